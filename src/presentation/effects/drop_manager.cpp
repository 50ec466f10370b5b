/*
 * Fills a disc around the manager with copies of one template and clears them again. Creation
 * switches the templates off, enabling runs Play, and Play records what it spawns in templist, the
 * list that disabling destroys and empties. The placement uses local space, so the copies follow
 * the manager's transform. The update does nothing but draw the area in the editor.
 */
#include "presentation/effects/drop_manager.h"

#include "engine/core/class_info.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/device/application.h"
#include "engine/math/random.h"
#include "engine/render/debug_draw.h"
#include "foundation/dispatch/delay.h"

namespace {

/// A point of the unit disc strictly inside the quarter that the copy's number chooses: 1 is x < 0 and y > 0, 2 is
/// x < 0 and y < 0, 3 is x > 0 and y < 0, 0 is x > 0 and y > 0.
engine::Vector2 PointInQuarter(int copy) {
    // Indexed by the remainder of four, so later copies go round again: copy 5 gives 5 % 4 = 1,
    // the signs {-1, 1}, the same quarter as copy 1.
    static constexpr float signs[4][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    const auto& [signX, signY] = signs[copy % 4];
    // Draws until a point falls in the wanted quarter, which takes about four tries if the draws
    // are spread evenly. The strict comparison also rejects points on an axis.
    for (;;) {
        const engine::Vector2 point = engine::Random::InsideUnitCircle();
        if (point.x * signX > 0 && point.y * signY > 0) return point;
    }
}

}  // namespace

void DropManager::Describe(engine::Fields<DropManager>& fields) {
    fields.Add("areaRadius", &DropManager::areaRadius)
        .Add("birthHeight", &DropManager::birthHeight)
        .Add("maxCountSize", &DropManager::maxCountSize)
        .Add("minCountSize", &DropManager::minCountSize)
        .Add("maxDelayTime", &DropManager::maxDelayTime)
        .Add("minDelayTime", &DropManager::minDelayTime)
        .Add("preSources", &DropManager::preSources)
        .Add("bottomObj", &DropManager::bottomObj);
}

void DropManager::OnCreate() {
    for (const auto& source : preSources) {
        if (source) source->SetActive(false);
    }
}

void DropManager::OnEnable() {
    Play();
}

void DropManager::OnDisable() {
    for (const auto& copy : templist) engine::Destroy(copy);
    templist.clear();
}

void DropManager::OnUpdate() {
    if (!engine::Application::IsEditor()) return;
    // The area is in the manager's own space, like the copies' positions.
    const engine::Matrix4& space = GetTransform().LocalToWorld();
    // The bits of the corner number choose the sides: bit 0 for x, bit 1 for y, bit 2 for z.
    // Corner 5 is +x, the lower y and +z.
    const auto corner = [&](int i) {
        const float x = (i & 1) ? areaRadius : -areaRadius;
        const float y = birthHeight + ((i & 2) ? 0.1f : -0.1f);
        const float z = (i & 4) ? areaRadius : -areaRadius;
        return space.MultiplyPoint({x, y, z});
    };
    // The twelve edges join the corners that differ in one axis.
    for (int i = 0; i < 8; ++i) {
        for (const int axis : {1, 2, 4}) {
            // Starting only from the corner whose bit is clear draws an edge once: 0 to 1 is
            // drawn, 1 to 0 is not. That makes 8 * 3 / 2 = 12 lines.
            if (!(i & axis)) engine::DebugDraw::Line(corner(i), corner(i | axis));
        }
    }
    engine::DebugDraw::Sphere(GetTransform().Position(), areaRadius);
}

int DropManager::CountSize() const {
    return engine::Random::Range(minCountSize, maxCountSize);
}

engine::Ref<engine::SceneObject> DropManager::GetRandomSource() const {
    engine::Ref<engine::SceneObject> source;
    if (preSources.size() == 1) {
        source = preSources.front();
    } else if (preSources.size() > 1) {
        source = preSources[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(preSources.size())))];
    }
    // A chosen entry that is null ends in the same error and empty object as an empty list.
    if (source) return source;
    engine::Log::Error("preSources is null");
    return engine::SceneObject::Create();
}

void DropManager::Play() {
    // Picked once per call, so the whole batch shares one source.
    const engine::Ref<engine::SceneObject> source = GetRandomSource();
    const int count = CountSize();
    for (int i = 0; i < count; ++i) {
        const engine::Ref<engine::SceneObject> copy = engine::Instantiate(*source, &GetTransform());
        // The disc's y becomes the local z, which lays the disc flat: copy 1 lands at negative x
        // and positive z.
        const engine::Vector2 point = i == 0 ? engine::Vector2::zero : PointInQuarter(i);
        copy->GetTransform().SetLocalPosition({point.x * areaRadius, 0, point.y * areaRadius});
        copy->GetOrAddComponent<Delay>()->delayTime = engine::Random::Range(minDelayTime, maxDelayTime);
        // Activation comes last, so a copy of an inactive source has its place and delay before it
        // wakes.
        copy->SetActive(true);
        // A further Play without a disable in between adds to the list, and the next disable
        // destroys both batches.
        templist.push_back(copy);
    }
}

MIREL_REGISTER(DropManager);
