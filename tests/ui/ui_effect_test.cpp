/*
 * Runs effects inside real panels and checks their loading, sorting, clipping, timing and removal.
 * UIEffect::AddEffect puts a component on a cell and loads an instance of the packed glow template
 * over some frames, so the tests step until the instance is complete before they look at its
 * materials or objects. From then on the component keeps scale, clip rectangle and visibility in
 * line with the cell and its mask. Other tests cover effects that a panel template loads by
 * itself, and UIEffectFly, which moves an object to a target and then destroys it.
 */
#include "ui/effects/ui_effect.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "assets/i_prefab.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "support/engine/harness.h"
#include "support/engine/pixels.h"
#include "ui/ui_depth.h"
#include "ui/ui_manager.h"
#include "ui_fixture.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vector3;
using engine::Vector4;
using testing::ElementsAre;

constexpr const char* kGlow = "uires/effect/fx_glow.pakx";

// Anchors and pivot lie at the lower-left corner, so x and y are plain offsets from the parent's
// lower-left corner. The text in "more" is spliced into the component list and has to begin with a
// comma.
std::string Rect(const std::string& name, int x, int y, int width, int height, const std::string& more,
                 const std::string& children = {}) {
    return fmt::format(R"({{"name": "{0}", "layer": 5, "components": [
        {{"class": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
          "anchoredPosition": [{1}, {2}], "sizeDelta": [{3}, {4}]}}{5}], "children": [{6}]}})",
                       name, x, y, width, height, more, children);
}

// The root stretches over its whole parent, which lets the children's offsets be read as screen
// positions.
std::string Panel(const std::string& children) {
    return fmt::format(R"({{"layer": 5, "components": [
        {{"class": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
        {{"class": "UIComponent"}}], "children": [{0}]}})",
                       children);
}

// Paints flat yellow and discards fragments outside _ClipRect, which holds the lower-left corner
// in x and y and the upper-right corner in z and w, in world units. The default rectangle is so
// large that nothing is clipped until an effect sets its own.
constexpr char kClippedShader[] = R"(shader Effect/Clipped
queue 3000
color _Color 1 1 0 1
vector _ClipRect -100000 -100000 100000 100000
blend srcAlpha oneMinusSrcAlpha
cull off
depthWrite off

[common]
varying vec3 world;

[vertex]
void main() {
    vec4 at = WorldPosition();
    world = at.xyz;
    gl_Position = u_ViewProjection * at;
}

[fragment]
void main() {
    if (world.x < _ClipRect.x || world.y < _ClipRect.y || world.x > _ClipRect.z || world.y > _ClipRect.w) discard;
    o_Color = _Color;
}
)";

class UIEffectTest : public testing::Test {
protected:
    // The content must be packed before a test shows a panel or adds an effect. The glow template
    // has a renderer and a material but no mesh, so it draws nothing until a test gives it one.
    UIEffectTest() {
        world.content.Pack({
            {"packages/uires/effect/fx_glow.pakx/clipped.shader", kClippedShader},
            {"packages/uires/effect/fx_glow.pakx/glow.material.json", R"({"shader": "#Effect/Clipped"})"},
            {"packages/uires/effect/fx_glow.pakx/fx_glow.template.json",
             R"({"components": [{"class": "MeshRenderer", "materials": ["#glow"]}]})"},
            // A view of 400 x 200 that clips a list of 100 x 100 cells.
            {"packages/uires/panel/List.pakx/List.template.json",
             Panel(Rect("View", 100, 100, 400, 200, R"(, {"class": "RectMask"})",
                        Rect("Content", 0, 0, 400, 200, "", Rect("Cell", 0, 0, 100, 100, R"(, {"class": "Image"})"))))},
            {"packages/uires/panel/Auto.pakx/Auto.template.json",
             Panel(Rect("Glow", 0, 0, 100, 100,
                        R"(, {"class": "AutoLoadUIEffect", "effectPath": "fx_glow", "effectSize": [50, 50]})"))},
        });
    }

    // The path must exist, since the result of the lookup is dereferenced unchecked.
    SceneObject& Find(const std::shared_ptr<IPrefab>& panel, const std::string& path) {
        return test::ObjectOf(panel).GetTransform().Find(path)->Owner();
    }

    // Reads the instance's own material, so the instance must have finished loading.
    static Vector4 ClipRectOf(const Ref<UIEffect>& effect) {
        return effect->Instance()->materials().at(0)->GetVector("_ClipRect");
    }

    test::UIWorld world;
};

TEST_F(UIEffectTest, AClippedEffectSortsAboveItsPanelFollowsItsMaskAndEndsWithBothCallbacks) {
    const std::shared_ptr<IPrefab> panel = world.Show("List");
    SceneObject& cell = Find(panel, "View/Content/Cell");
    // After the path come the show time in seconds, whether masks clip the effect, the design
    // width and height that scaling starts from, and the sorting order above the panel.
    const Ref<UIEffect> effect = UIEffect::AddEffect(Ref<SceneObject>(&cell), kGlow, 2, true, 0, 0, 1);
    std::vector<std::string> heard;
    effect->SetDestroyCallback([&] { heard.push_back("destroyed"); });
    effect->SetPlayFinishCallback([&] { heard.push_back("finished"); });
    // The instance arrives over several frames, and the show time is measured from its completion.
    // The extra step after that lets the effect run once with its loaded instance before anything
    // is read.
    ASSERT_TRUE(test::StepUntil([&] { return effect->Instance() && effect->Instance()->Complete(); }));
    const float started = engine::Time::Now();
    test::Step();

    const Ref<SceneObject> instance = effect->Instance()->gameObject();
    ASSERT_TRUE(instance);
    EXPECT_EQ(&instance->GetTransform().Parent()->Owner(), &cell);
    EXPECT_EQ(instance->Layer(), cell.Layer());
    EXPECT_EQ(instance->GetComponent<engine::Renderer>()->SortingOrder(), test::SortingOrderOf(panel) + 1)
        << "above its own panel";

    const auto corners = engine::RectTransform::Of(Find(panel, "View"))->WorldCorners();
    // Corners 0 and 2 are the lower-left and upper-right ones, which gives the layout the shader
    // compares against.
    const Vector4 view{corners[0].x, corners[0].y, corners[2].x, corners[2].y};
    EXPECT_EQ(ClipRectOf(effect), view);

    auto* content = engine::RectTransform::Of(Find(panel, "View/Content"));
    // Moves the cell to x -100 to 0 of the view, so that it shares just an edge with the mask.
    content->SetAnchoredPosition({-100, 0});
    test::Step();
    EXPECT_FALSE(instance->ActiveSelf()) << "touching the mask's edge is outside";
    // Wiping the rectangle by hand makes the next check mean something: the old value would
    // otherwise still be there, whether or not the effect sent it again. At -50 half of the cell
    // is back inside the view.
    effect->Instance()->materials().at(0)->SetVector("_ClipRect", {});
    content->SetAnchoredPosition({-50, 0});
    test::Step();
    EXPECT_TRUE(instance->ActiveSelf());
    EXPECT_EQ(ClipRectOf(effect), view) << "sent again after it was hidden";

    // The show time of 2 s is over with a margin of 0.1 s. By then both the component and the
    // object it loaded are gone, and the destroy callback has come before the finish callback.
    EXPECT_TRUE(test::StepUntil([&] { return engine::Time::Now() - started > 2.1f; }));
    EXPECT_THAT(heard, ElementsAre("destroyed", "finished"));
    EXPECT_FALSE(effect);
    EXPECT_FALSE(instance);
}

TEST_F(UIEffectTest, TheEffectDrawsBetweenItsPanelAndTheNextOneAndOnlyInsideItsMask) {
    const std::shared_ptr<IPrefab> panel = world.Show("List");
    SceneObject& cell = Find(panel, "View/Content/Cell");
    cell.GetComponent<engine::Image>()->SetColor(engine::Color::red);
    const Ref<UIEffect> effect = UIEffect::AddEffect(Ref<SceneObject>(&cell), kGlow, 0, true, 0, 0, 1);
    ASSERT_TRUE(test::StepUntil([&] { return effect->Instance() && effect->Instance()->Complete(); }));
    // A square far larger than the view, about the cell's lower-left corner.
    effect->Instance()->gameObject()->AddComponent<engine::MeshFilter>()->SetSharedMesh(
        engine::MakeAsset<engine::Mesh>(test::QuadData(1000)));
    const std::shared_ptr<IPrefab> next = world.Show("PanelB");
    // The next panel has to leave room in the sorting order for an effect one step above this
    // panel.
    ASSERT_GT(test::SortingOrderOf(next), test::SortingOrderOf(panel) + 1);

    const engine::Bitmap frame = test::DrawFrame("ui_effect_clipped");
    const engine::Color yellow{1, 1, 0, 1};
    // The first point lies on the red cell, so yellow there proves the order. The second is
    // outside the cell and inside the view, so the mask does the clipping and not the cell. The
    // third lies inside the view too and shows the next panel's colour.
    EXPECT_THAT(frame.At(150, 150), test::IsColor(yellow)) << "above its own panel's cell";
    EXPECT_THAT(frame.At(300, 120), test::IsColor(yellow));
    EXPECT_THAT(frame.At(450, 200), test::IsColor(engine::Color(0x40 / 255.f, 0xa0 / 255.f, 0x40 / 255.f, 1)))
        << "below the next panel";
    // The view covers x 100 to 500 and y 100 to 300 of the screen.
    int outside = 0;
    for (int y = 0; y < frame.Height(); ++y) {
        for (int x = 0; x < frame.Width(); ++x) {
            // Allows a pixel of leeway at the mask's edge, where coverage may round either way.
            const bool inside = x >= 99 && x <= 500 && y >= 99 && y <= 300;
            if (!inside && test::IsColor(yellow, 40).Matches(frame.At(x, y))) ++outside;
        }
    }
    EXPECT_EQ(outside, 0);
}

TEST_F(UIEffectTest, RePlayRestartsTheShowTimeAndAStoppedClockNeverEndsIt) {
    const std::shared_ptr<IPrefab> panel = world.Show("List");
    const Ref<UIEffect> effect =
        UIEffect::AddEffect(Ref<SceneObject>(&Find(panel, "View/Content/Cell")), kGlow, 2, false, 0, 0, 1);
    ASSERT_TRUE(test::StepUntil([&] { return effect->Instance()->Complete(); }));
    test::Advance(1.5);
    effect->RePlay();
    // 1.5 + 1.5 = 3 s in all, beyond the show time of 2 s, but just 1.5 s since RePlay.
    test::Advance(1.5);
    EXPECT_TRUE(effect) << "the show time began again";
    // With the clock at scale 0 the five seconds add nothing. After the scale is put back, 1.5 +
    // 0.6 = 2.1 s ends the effect.
    engine::Time::SetScale(0);
    test::Advance(5);
    EXPECT_TRUE(effect);
    engine::Time::SetScale(1);
    test::Advance(0.6);
    EXPECT_FALSE(effect);
}

TEST_F(UIEffectTest, EffectsAddUpAndThePathDecidesWhetherAnythingChanges) {
    const std::shared_ptr<IPrefab> panel = world.Show("List");
    const Ref<SceneObject> cell = &Find(panel, "View/Content/Cell");
    const Ref<UIEffect> first = UIEffect::AddEffect(cell, kGlow, 0, false, 50, 25, 3);
    // The overload for a component adds to that component's object, so the cell now carries two
    // effects, each with its own instance.
    const Ref<UIEffect> second = UIEffect::AddEffect(Ref<engine::Component>(first), kGlow, 5, false, 0, 0, 1);
    EXPECT_EQ(cell->GetComponents<UIEffect>().size(), 2u);
    ASSERT_TRUE(test::StepUntil([&] { return first->Instance()->Complete() && second->Instance()->Complete(); }));
    EXPECT_NE(first->Instance(), second->Instance());
    // The cell is 100 x 100 and the design size 50 x 25, so the scale is 100 / 50 = 2 and 100 / 25
    // = 4, with depth left at 1. At 200 x 100 it becomes 4 and 4.
    EXPECT_EQ(first->Instance()->GetScale(), (Vector3{2, 4, 1})) << "from the design size to the cell's";
    engine::RectTransform::Of(*cell)->SetSizeDelta({200, 100});
    test::Step();
    EXPECT_EQ(first->Instance()->GetScale(), (Vector3{4, 4, 1})) << "and again when the cell's size changes";
    engine::RectTransform::Of(*cell)->SetSizeDelta({100, 100});
    EXPECT_EQ(first->Instance()->gameObject()->GetComponent<UIDepth>()->order, 3);

    const std::shared_ptr<IPrefab> shown = second->Instance();
    // The path is what decides: with the same one the new show time of 9 is ignored along with the
    // rest, and the loaded instance is kept.
    second->SetEffectInfo(kGlow, 9, true, 1, 1);
    EXPECT_EQ(second->showTimeLength, 5) << "the same path changes nothing";
    EXPECT_EQ(second->Instance(), shown);

    int destroyed = 0;
    first->SetDestroyCallback([&] { ++destroyed; });
    // Holding the pointer keeps the handle usable after the effect is gone, so it can still be
    // asked whether it was destroyed.
    const std::shared_ptr<IPrefab> firstInstance = first->Instance();
    first->Destroy();
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(first);
    EXPECT_TRUE(firstInstance->Destroyed());

    second->SetEnabled(false);
    EXPECT_TRUE(shown->Destroyed()) << "switching off destroys the instance";
    // Without autoDestroy, switching off deactivates the instance and keeps it. The effect is
    // switched on first, because the previous instance is already destroyed and a new one has to
    // load.
    second->autoDestroy = false;
    second->SetEnabled(true);
    ASSERT_TRUE(test::StepUntil([&] { return second->Instance()->Complete(); }));
    const std::shared_ptr<IPrefab> kept = second->Instance();
    second->SetEnabled(false);
    EXPECT_FALSE(kept->Destroyed());
    EXPECT_FALSE(kept->gameObject()->ActiveSelf());
}

TEST_F(UIEffectTest, APanelDestroyedWhileItsEffectLoadsLeavesNothingAndCallsNothingLate) {
    const std::shared_ptr<IPrefab> panel = world.Show("List");
    const Ref<UIEffect> effect =
        UIEffect::AddEffect(Ref<SceneObject>(&Find(panel, "View/Content/Cell")), kGlow, 1, true, 0, 0, 1);
    std::vector<std::string> heard;
    effect->SetDestroyCallback([&] { heard.push_back("destroyed"); });
    effect->SetPlayFinishCallback([&] { heard.push_back("finished"); });
    const std::shared_ptr<IPrefab> instance = effect->Instance();
    ASSERT_TRUE(instance);
    // No frame has passed since AddEffect, so the instance is still loading. Destroying the panel
    // has to report "destroyed" at once and cancel the rest.
    engine::DestroyNow(Ref<SceneObject>(&test::ObjectOf(panel)));
    EXPECT_THAT(heard, ElementsAre("destroyed"));
    EXPECT_TRUE(instance->Destroyed());
    // Twice the show time of 1 s, enough for a late load or a forgotten timer to show itself.
    // "finished" must stay unheard, because the effect never played to its end.
    test::Advance(2);
    EXPECT_THAT(heard, ElementsAre("destroyed"));
    EXPECT_FALSE(instance->gameObject());
    EXPECT_FALSE(SceneObject::Find("fx_glow"));
}

TEST_F(UIEffectTest, AnAutoLoadedEffectIsThereOnceAfterThePreloadAndEachReuse) {
    // Preloads the panel without showing it, and the steps give that time to happen. An effect
    // added at this stage and again on Show would be counted twice below.
    UIManager::CacheUI("Auto");
    test::Step(3);
    const std::shared_ptr<IPrefab> panel = world.Show("Auto");
    test::Step(2);
    SceneObject& glow = Find(panel, "Glow");
    ASSERT_EQ(glow.GetComponents<UIEffect>().size(), 1u);
    // The template names just "fx_glow"; the loader turns it into the full package path.
    EXPECT_EQ(glow.GetComponent<UIEffect>()->effectPath, kGlow);
    // Parking and showing go round twice because a leftover effect would add up: the count has to
    // fall to zero and come back to one each time.
    for (int reuse = 0; reuse < 2; ++reuse) {
        UIManager::RemoveUI("Normal", panel);
        EXPECT_TRUE(glow.GetComponents<UIEffect>().empty()) << "parking removes the effect";
        ASSERT_EQ(world.Show("Auto"), panel);
        test::Step(2);
        EXPECT_EQ(glow.GetComponents<UIEffect>().size(), 1u) << reuse;
    }
}

TEST(UIEffectFlyTest, FliesFasterAndFasterAtDepth100AndCallsBackAFrameAfterArriving) {
    const Ref<SceneObject> flyer = SceneObject::Create("Flyer");
    const Ref<UIEffectFly> fly = flyer->AddComponent<UIEffectFly>();
    fly->destLocalPos = {300, 0, 0};
    int arrived = 0;
    fly->completeAction = [&] { ++arrived; };
    // The first frame puts the flyer at depth 100. It stays in front only for the flight, as the
    // final position has the target's depth of 0.
    test::Step();
    EXPECT_EQ(flyer->GetTransform().LocalPosition().z, 100);
    test::Advance(0.3);
    EXPECT_LT(flyer->GetTransform().LocalPosition().x, 300);
    // The comparison is exact, so the flyer must be set onto its target on arrival rather than
    // stop near it or overshoot.
    ASSERT_TRUE(test::StepUntil([&] { return flyer->GetTransform().LocalPosition() == Vector3{300, 0, 0}; }));
    EXPECT_NEAR(fly->usedTime, 0.358, 0.021);
    // Arrival, callback and removal fall in three successive frames: none called yet here, one
    // call after the next step, and the object gone after the one that follows.
    EXPECT_EQ(arrived, 0);
    test::Step();
    EXPECT_EQ(arrived, 1);
    test::Step();
    EXPECT_FALSE(flyer);
}

TEST(UIEffectFlyTest, ACallbackThatRaisesIsCalledOnceAndTheFlyerStillGoes) {
    const Ref<SceneObject> flyer = SceneObject::Create("Flyer");
    const Ref<UIEffectFly> fly = flyer->AddComponent<UIEffectFly>();
    fly->destLocalPos = {30, 0, 0};
    int arrived = 0;
    fly->completeAction = [&] {
        // Counted before the throw, so a second call would show up even though each one fails.
        ++arrived;
        throw std::runtime_error("arrival failed");
    };
    const test::LogCapture log;
    // The exception must not leave the frame loop: it is logged, and the three further steps
    // neither repeat the callback nor keep the flyer alive.
    ASSERT_TRUE(test::StepUntil([&] { return arrived > 0; }));
    test::Step(3);
    EXPECT_EQ(arrived, 1);
    EXPECT_FALSE(flyer);
    EXPECT_TRUE(log.Has("arrival failed"));
}

}  // namespace
