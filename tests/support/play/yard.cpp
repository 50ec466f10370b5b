/*
 * Builds the walking ground twice: as triangles for the navigation mesh and as box colliders for
 * physics. The two differ on purpose of use: the wall is only in the mesh, and the ramp is only a
 * collider. Everything hangs under one root object, which the destructor removes. GroundHeight
 * works out the expected height without asking physics, so tests can compare the two.
 */
#include "support/play/yard.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/layers.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/navigation/navigation_baker.h"
#include "engine/navigation/navigation_surface.h"
#include "presentation/layer_mng.h"

namespace test {

using engine::Vector3;

namespace {

constexpr float kRampDegrees = 8;

engine::NavigationPolygons BakeYard() {
    std::vector<Vector3> positions;
    std::vector<std::uint32_t> indices;
    // Adds a rectangle as two triangles that face along first x second; for the ground, z x x
    // points up. The indices are written before the corners, while the size is still the number of
    // the first new corner: the second quad gets 4, 5, 6, 4, 6, 7.
    const auto quad = [&](Vector3 corner, Vector3 first, Vector3 second) {
        for (const std::uint32_t index : {0, 1, 2, 0, 2, 3}) {
            indices.push_back(static_cast<std::uint32_t>(positions.size()) + index);
        }
        positions.insert(positions.end(), {corner, corner + first, corner + first + second, corner + second});
    };
    quad({0, 0, 0}, {0, 0, 40}, {40, 0, 0});
    // The wall: its two faces and its top, 3 high.
    quad({18, 0, 0}, {0, 0, 30}, {0, 3, 0});
    quad({20, 0, 0}, {0, 3, 0}, {0, 0, 30});
    quad({18, 0, 30}, {2, 0, 0}, {0, 3, 0});
    quad({18, 3, 0}, {0, 0, 30}, {2, 0, 0});
    quad({50, 5, 0}, {0, 0, 10}, {10, 0, 0});
    return engine::BakeNavigation(positions, indices, {});
}

engine::Ref<engine::BoxCollider> PutBox(const engine::Ref<engine::SceneObject>& parent, const char* name,
                                        Vector3 center, Vector3 size, const char* layer) {
    const engine::Ref<engine::SceneObject> object = engine::SceneObject::Create(name);
    object->GetTransform().SetParent(&parent->GetTransform());
    object->GetTransform().SetPosition(center);
    object->SetLayer(engine::Layers::NameToLayer(layer));
    const engine::Ref<engine::BoxCollider> box = object->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    return box;
}

}  // namespace

Yard::Yard() : root(engine::SceneObject::Create("yard")) {
    std::vector<std::string> names(32);
    names[0] = "Default";
    names[4] = "Water";
    names[8] = "Terrain";
    names[9] = "Block";
    names[10] = "SceneItem";
    engine::Layers::SetNames(names);
    LayerMng::Init();

    root->AddComponent<engine::NavigationSurface>()->mesh = engine::MakeAsset<engine::NavigationMesh>(BakeYard());
    // A box is placed by its middle, so y -0.5 with height 1 puts the top at 0; the island's 4.5
    // puts its top at 5.
    PutBox(root, "floor", {20, -0.5f, 20}, {40, 1, 40}, "Terrain");
    PutBox(root, "island", {55, 4.5f, 5}, {10, 1, 10}, "Terrain");
    // Its top face runs through (30, 0, 36) and rises toward +x.
    ramp = PutBox(root, "ramp", {30, 0, 36}, {20, 1, 8}, "Terrain");
    // Moves the box half its height down, so that the object's origin lies in the top face and the
    // rotation turns the face about that point.
    ramp->SetCenter({0, -0.5f, 0});
    ramp->GetTransform().SetRotation(engine::Quaternion::Euler(0, 0, kRampDegrees));
}

Yard::~Yard() {
    // The test may have destroyed the root already; the reference is then empty.
    if (root) engine::DestroyNow(root);
}

engine::Ref<engine::BoxCollider> Yard::PutBlock(Vector3 center, Vector3 size, const char* layer) const {
    return PutBox(root, "block", center, size, layer);
}

// Returns the highest surface over the point, or -1000 where there is no ground.
float Yard::GroundHeight(float x, float z) const {
    float height = x >= 0 && x <= 40 && z >= 0 && z <= 40 ? 0 : -1000;
    if (x >= 50 && x <= 60 && z >= 0 && z <= 10) height = 5;
    const engine::Transform& transform = ramp->GetTransform();
    const Vector3 origin = transform.Position();
    const Vector3 normal = transform.Rotation() * Vector3::up;
    const Vector3 local = engine::Inverse(transform.Rotation()) * (Vector3{x, 0, z} - origin);
    if (std::abs(local.x) <= 10 && std::abs(local.z) <= 4) {
        // Solves the plane through the origin with this normal for y. At x 35, z 36 that is 5 *
        // tan 8°, about 0.70. At x 25 it is about -0.70, below the floor, so the maximum keeps 0.
        const float rampHeight = origin.y - (normal.x * (x - origin.x) + normal.z * (z - origin.z)) / normal.y;
        height = std::max(height, rampHeight);
    }
    return height;
}

}  // namespace test
