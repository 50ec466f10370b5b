/*
 * Checks the sorting numbers that a UILayer gives its panels, what hiding a layer or moving a
 * panel does to them, and two components, UIDepth and ICanvasScaler. The layer tests open panels
 * through Tips(), which has the panel by the time it returns, and read the result from Entries()
 * and the panel's canvas. The last two tests need no UI root and build their objects by hand.
 */
#include "ui/ui_layer.h"

#include <gmock/gmock.h>

#include "engine/canvas/canvas.h"
#include "engine/device/screen.h"
#include "engine/render/mesh_renderer.h"
#include "support/engine/canvas_rig.h"
#include "support/engine/harness.h"
#include "ui/i_canvas_scaler.h"
#include "ui/ui_depth.h"
#include "ui/ui_manager.h"
#include "ui/ui_ray_caster.h"
#include "ui_fixture.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using test::SortingOrderOf;

class UILayerTest : public testing::Test {
protected:
    // No frame is stepped here: the callback runs inside the call for a package that nothing has
    // begun to load asynchronously. A test that also uses LoadUIAsync therefore takes another name
    // for it.
    std::shared_ptr<IPrefab> Tips(const std::string& name, int order) {
        std::shared_ptr<IPrefab> shown;
        UIManager::LoadPrefabTips(name, "Normal", order, [&](const std::shared_ptr<IResourceInstance>& instance) {
            shown = std::dynamic_pointer_cast<IPrefab>(instance);
        });
        return shown;
    }

    UILayer& Normal() const { return *UIManager::GetLayer("Normal"); }

    test::UIWorld world;
};

// The entries are sorted by ascending order, 1 before 5, and a new panel goes after those with its
// own order. Numbers go up by two from 2, which gives 2, 4 and 6.
TEST_F(UILayerTest, EqualOrdersListTheNewestLastAndNumberingStepsByTwo) {
    const auto first = Tips("Filler0", 5);
    const auto second = Tips("Filler1", 1);
    const auto third = Tips("Filler2", 5);
    ASSERT_TRUE(first && second && third);
    std::vector<std::shared_ptr<IPrefab>> listed;
    for (const auto& entry : Normal().Entries()) listed.push_back(entry->prefab);
    EXPECT_EQ(listed, (std::vector{second, first, third}));
    EXPECT_EQ(SortingOrderOf(second), 2);
    EXPECT_EQ(SortingOrderOf(first), 4);
    EXPECT_EQ(SortingOrderOf(third), 6);

    Normal().RemoveUI(first);
    EXPECT_EQ(SortingOrderOf(third), 6) << "the others keep their orders until the next numbering";
    EXPECT_EQ(Normal().FindUI(first), -1);
    EXPECT_EQ(Normal().RemoveUI(first), nullptr);
    // Renumbering from index 0 leaves Filler1 at 2 and moves Filler2 into the gap at 4.
    Normal().UpdateOrder(0);
    EXPECT_EQ(SortingOrderOf(third), 4);
    first->Destroy();
}

TEST_F(UILayerTest, APanelThatFinishesFirstStillCoversThoseBelow) {
    const auto bottom = Tips("PanelA", 1);
    UIManager::LoadUIAsync("PanelB", "Normal", 2, nullptr);
    const auto top = Tips("PanelC", 3);
    EXPECT_EQ(SortingOrderOf(bottom), 2);
    EXPECT_EQ(SortingOrderOf(top), 4) << "numbered above the last numbered panel, not the loading one";

    const auto loading = Normal().Entries()[1]->prefab;
    ASSERT_TRUE(test::StepUntil([&] { return loading->Complete(); }));
    // On completion PanelB gets 4. Its inner UIDepth of 10 raises the entry's canvasOrder to 14,
    // and PanelC is moved up to 14 + 2 = 16.
    EXPECT_EQ(SortingOrderOf(loading), 4);
    EXPECT_EQ(SortingOrderOf(top), 16) << "above the depth of 10 inside PanelB";
    EXPECT_EQ(Normal().Entries()[1]->canvasOrder, 14);
}

// Layer 0 is outside the mask of the UI camera; showing the layer again puts the panel back on 5,
// the root's layer.
TEST_F(UILayerTest, AHiddenLayerGivesNewPanelsLayerZeroAndNoRayCasts) {
    UIManager::SetLayerVisible("Normal", false);
    const auto panel = Tips("PanelA", 0);
    EXPECT_EQ(test::ObjectOf(panel).Layer(), 0);
    EXPECT_EQ(test::ObjectOf(panel).GetTransform().Find("Button")->Owner().Layer(), 0);
    EXPECT_FALSE(Normal().Entries()[0]->rayCaster->Enabled());
    UIManager::SetLayerVisible("Normal", true);
    EXPECT_EQ(test::ObjectOf(panel).Layer(), 5);
    EXPECT_TRUE(Normal().Entries()[0]->rayCaster->Enabled());
}

TEST_F(UILayerTest, ATipsPanelMovesToAnotherLayer) {
    const auto panel = Tips("PanelA", 0);
    UIManager::SetUITipsObjParent(panel, "Normal", "Top", nullptr);
    EXPECT_TRUE(Normal().Entries().empty());
    EXPECT_TRUE(UIManager::GetLayer("Top")->ContainsUI(panel));
    EXPECT_EQ(panel->oldLayerName, "Top");
    EXPECT_EQ(engine::Canvas::On(test::ObjectOf(panel))->SortingLayerName(), "Top");
    EXPECT_EQ(test::ObjectOf(panel).GetTransform().Parent()->Name(), "TopCanvas");
    EXPECT_THROW(UIManager::SetUITipsObjParent(panel, "Top", "Nowhere", nullptr), std::runtime_error);
    EXPECT_FALSE(UIManager::GetLayer("Top")->ContainsUI(panel)) << "it left its old layer first";
    // The failed move took it off "Top", so the test destroys it itself.
    panel->Destroy();
}

TEST(UIDepth, SortsItsCanvasOrItsRenderersAboveTheCanvasAbove) {
    const test::CanvasRig rig;
    const Ref<engine::RectTransform> panel = rig.AddRect({0, 0, 100, 100});
    const Ref<engine::Canvas> canvas = panel->Owner().AddComponent<engine::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingLayerName("Top");
    canvas->SetSortingOrder(6);
    // Its offset is still zero, so the first sums below are canvas order plus UIDepth order: 6 + 3
    // = 9 and 6 + 1 = 7.
    const Ref<UIDepthOrder> offset = panel->Owner().AddComponent<UIDepthOrder>();

    const Ref<UIDepth> own = UIDepth::Get(&rig.AddRect({0, 0, 10, 10}, panel)->Owner());
    own->needClick = true;
    own->SetOrder(3, true);
    const Ref<engine::Canvas> added = engine::Canvas::On(own->Owner());
    ASSERT_TRUE(added);
    EXPECT_EQ(added->SortingOrder(), 9);
    EXPECT_EQ(added->SortingLayerName(), "Top");
    EXPECT_TRUE(own->GetComponent<UIRayCaster>());

    const Ref<SceneObject> effect = SceneObject::Create("Effect");
    effect->GetTransform().SetParent(&panel->GetTransform());
    const Ref<engine::MeshRenderer> renderer = SceneObject::Create("Sparks")->AddComponent<engine::MeshRenderer>();
    renderer->GetTransform().SetParent(&effect->GetTransform());
    const Ref<UIDepth> sorted = UIDepth::Get(effect);
    EXPECT_EQ(sorted->adjustOrder, offset);
    sorted->SetOrder(1, false);
    EXPECT_EQ(renderer->SortingOrder(), 7);
    EXPECT_EQ(renderer->SortingLayer(), "Top");

    // The offset is added to both: 6 + 10 + 1 = 17 and 6 + 10 + 3 = 19.
    offset->SetOrder(10);
    EXPECT_EQ(renderer->SortingOrder(), 17);
    EXPECT_EQ(added->SortingOrder(), 19) << "every UIDepth below is sorted again";

    engine::DestroyNow(own);
    EXPECT_FALSE(added) << "the canvas that it added goes with it";
    EXPECT_EQ(UIDepth::Get(SceneObject::Create("Alone"))->RefreshOrder(), 0);
}

TEST(ICanvasScaler, ScalesToTheSafeArea) {
    using Mode = engine::CanvasScaler::ScreenMatchMode;
    engine::Screen::SetDisplaySize(1500, 640);
    engine::Screen::SetSafeInsets(75, 40, 75, 0);
    const Ref<ICanvasScaler> scaler = SceneObject::Create()->AddComponent<ICanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1350, 640};
    // The safe area is 1350 x 600.
    const std::tuple<Mode, float, float> cases[] = {
        {Mode::MatchWidthOrHeight, 0, 1},
        {Mode::MatchWidthOrHeight, 1, 0.9375f},
        {Mode::Expand, 0, 0.9375f},
        {Mode::Shrink, 0, 1},
    };
    for (const auto& [mode, match, scale] : cases) {
        scaler->screenMatchMode = mode;
        scaler->matchWidthOrHeight = match;
        EXPECT_NEAR(scaler->ComputeScaleFactor(), scale, 1e-5);
    }
    // Without insets the full width of 1500 counts. The screen is global state, so this also
    // clears them for later tests.
    engine::Screen::SetSafeInsets(0, 0, 0, 0);
    scaler->screenMatchMode = Mode::MatchWidthOrHeight;
    scaler->matchWidthOrHeight = 0;
    EXPECT_NEAR(scaler->ComputeScaleFactor(), 1500.0f / 1350, 1e-5);
}

}  // namespace
