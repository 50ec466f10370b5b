/*
 * Checks rectangle placement, the conversion from screen to local points, and the scaling and
 * nesting of canvases. The rectangle tests write one of several linked values (anchors, pivot,
 * offsets, size, position) and read the others, since all describe the same placement. The canvas
 * tests change a setting or the tree and read what the canvases derive from it. Where a value is
 * refreshed per frame, a step must come between the write and the read.
 */
#include "engine/canvas/canvas_scaler.h"
#include "engine/canvas/graphics/graphic.h"
#include "engine/render/camera.h"
#include "near.h"
#include "support/engine/canvas_rig.h"
#include "support/engine/harness.h"

namespace engine {
namespace {

using test::AreaOf;
using test::Near;

struct SizeWatcher : CanvasBehaviour {
    // Calls the action directly, so a test sets one before it resizes a watcher.
    void OnRectSizeChanged() override { onResize(); }

    Action onResize;
};

TEST(RectTransform, AllValuesAgreeAfterAnyWrite) {
    const test::CanvasRig rig;
    const auto parent = rig.AddRect({0, 0, 400, 200});
    const auto child = rig.AddRect({}, parent);

    // In the 400 by 200 parent the anchors span x from 100 to 400 and y from 0 to 100. The offsets
    // move these edges to 110, 370, 20 and 140, hence 260 by 120. The pivot is the top-left
    // corner, (110, 140), and its anchor point is (100, 100), which gives the anchored position
    // (10, 40).
    child->SetAnchors({0.25f, 0}, {1, 0.5f});
    child->SetPivot({0, 1});
    child->SetOffsetMin({10, 20});
    child->SetOffsetMax({-30, 40});
    EXPECT_TRUE(Near(AreaOf(child), {110, 20, 260, 120}));
    EXPECT_TRUE(Near(child->LocalRect(), {0, -120, 260, 120}));
    EXPECT_TRUE(Near(child->SizeDelta(), {-40, 20}));
    EXPECT_TRUE(Near(child->AnchoredPosition(), {10, 40}));

    // Local zero is the parent's pivot, its centre at (200, 100), which is (100, 0) from the
    // anchor point.
    child->SetLocalPosition({0, 0, 3});
    EXPECT_TRUE(Near(child->AnchoredPosition(), {100, 0}));
    // The size grows about the pivot, so the left edge stays at 200 and, with 120 below the pivot,
    // the bottom is at -20.
    child->SetSizeOnAxis(0, 50);
    EXPECT_TRUE(Near(AreaOf(child), {200, -20, 50, 120}));
    EXPECT_EQ(child->AnchoredPosition3D().z, 3);

    const test::LogCapture log;
    // A NaN is refused as a whole with one logged error: the valid 1 for the height is not taken
    // either.
    child->SetSizeDelta({std::nanf(""), 1});
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_TRUE(Near(child->Size(), {50, 120}));
}

TEST(RectTransform, SizeHookComesThroughAParentOnceTheTreeAgrees) {
    const test::CanvasRig rig;
    const auto parent = rig.AddRect({0, 0, 100, 100});
    const auto first = rig.Add<SizeWatcher>({}, parent);
    const auto second = rig.Add<SizeWatcher>({}, parent);
    const auto fixed = rig.Add<SizeWatcher>({0, 0, 10, 10}, parent);
    // Stretching changes the size and may run the hook, so both need an action beforehand.
    first->onResize = second->onResize = [] {};
    first->Rectangle().Stretch();
    second->Rectangle().Stretch();

    Vector2 seen;
    // The hook of the first already sees the second at its new size, so sizes are settled before
    // hooks run. It then destroys the second, whose own hook must no longer come.
    first->onResize = [&] {
        seen = second->Rectangle().Size();
        DestroyNow(&second->Owner());
    };
    // The fixed watcher does not stretch, so its size stays and its hook has to stay silent as
    // well.
    second->onResize = fixed->onResize = [] { ADD_FAILURE(); };
    parent->SetSizeDelta({300, 50});
    EXPECT_TRUE(Near(seen, {300, 50}));
    EXPECT_TRUE(Near(AreaOf(fixed), {0, 0, 10, 10}));
}

TEST(RectTransform, ReparentingAndCopyingKeepTheRightPlacement) {
    const test::CanvasRig rig;
    const auto small = rig.AddRect({0, 0, 100, 100});
    const auto large = rig.AddRect({200, 200, 400, 400});
    const auto child = rig.AddRect({10, 10, 20, 20}, small);

    EXPECT_TRUE(Near(AreaOf(Instantiate(*child, large)), {10, 10, 20, 20}));
    child->SetParent(large, Keep::World);
    // The place on screen is kept: 10 from the old corner at 0 is -190 from the new corner at 200.
    EXPECT_TRUE(Near(AreaOf(child), {-190, -190, 20, 20}));
    child->SetParent(small, Keep::Local);
    // Local here means the offset from the anchors. Keeping the position relative to the parent's
    // pivot would have moved the corner to -340, as the two parents differ in size.
    EXPECT_TRUE(Near(AreaOf(child), {-190, -190, 20, 20}));

    const Ref<Transform> plain = &SceneObject::Create()->GetTransform();
    plain->SetParent(large, Keep::Local);
    plain->SetLocalPosition({5, 6, 0});
    // A graphic needs a rectangle, so the plain transform turns into one. The reference taken
    // earlier still works and the placement carries over.
    plain->Owner().AddComponent<Graphic>();
    EXPECT_TRUE(Near(plain.As<RectTransform>()->AnchoredPosition(), {5, 6}));
}

TEST(RectTransform, ConvertsScreenPointsUnlessTheRayMissesThePlane) {
    const test::CanvasRig rig;
    const auto rectangle = rig.AddRect({100, 100, 200, 100});
    for (const bool orthographic : {false, true}) {
        rig.camera->orthographic = orthographic;
        test::Step();
        const auto corners = rectangle->WorldCorners();
        // Corner 1 is the top left and corner 3 the bottom right. The centre is at (200, 150), so
        // the point (110, 190) is (-90, 40) from it.
        EXPECT_TRUE(Near(rig.camera->WorldToScreenPoint(corners[1]).XY(), {100, 200}));
        EXPECT_TRUE(Near(rig.camera->WorldToScreenPoint(corners[3]).XY(), {300, 100}));
        EXPECT_TRUE(Near(rectangle->ScreenToLocal({110, 190}, rig.camera).value(), {-90, 40}, 0.1f));
    }

    rectangle->SetLocalEulerAngles({0, 0, 90});
    rectangle->SetLocalScale({2, 2, 0});
    // The point is 100 pixels above the centre. The quarter turn makes that the local x axis, and
    // the scale of 2 halves it to 50. The zero scale in depth does no harm.
    EXPECT_TRUE(Near(rectangle->ScreenToLocal({200, 250}, rig.camera).value(), {50, 0}));
    rectangle->SetLocalScale({0, 1, 1});
    // With x squeezed to nothing, no single local point belongs to a screen point.
    EXPECT_FALSE(rectangle->ScreenToLocal({200, 150}, rig.camera));
    rectangle->SetLocalScale(Vector3::one);
    // The plane is now seen edge-on, and the ray runs along it without a crossing.
    rectangle->SetLocalEulerAngles({0, 90, 0});
    EXPECT_FALSE(rectangle->ScreenToLocal({200, 150}, rig.camera));
    rectangle->SetLocalEulerAngles({});
    rectangle->SetPosition({0, 0, -5});
    EXPECT_FALSE(rectangle->ScreenToLocal({200, 150}, rig.camera));
}

struct SafeAreaScaler : CanvasScaler {
    Vector2 AvailableSize() const override { return Screen::SafeArea().Size(); }
};

TEST(Canvas, TheScalerSizesTheRootWhichStillFillsTheScreen) {
    using Match = CanvasScaler::ScreenMatchMode;
    const test::CanvasRig rig({1600, 400});
    const auto scaler = rig.canvas->Owner().AddComponent<SafeAreaScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {400, 400};

    // The screen is 4 times the reference in width and 1 time in height. Equal weights give the
    // geometric mean, 2; Expand takes the smaller ratio and Shrink the larger. A notch of 400
    // leaves 1200 of the width, so the ratio is 3.
    const struct {
        Match mode;
        float weight;
        int notch;
        float scale;
    } cases[] = {{Match::MatchWidthOrHeight, 0, 0, 4},
                 {Match::MatchWidthOrHeight, 0.5f, 0, 2},
                 {Match::Expand, 0, 0, 1},
                 {Match::Shrink, 0, 0, 4},
                 {Match::Shrink, 0, 400, 3}};
    for (const auto& c : cases) {
        scaler->screenMatchMode = c.mode;
        scaler->matchWidthOrHeight = c.weight;
        Screen::SetSafeInsets(c.notch, 0, 0, 0);
        test::Step();
        EXPECT_FLOAT_EQ(rig.canvas->ScaleFactor(), c.scale);
        // The notch alters the scale alone: the root still covers all 1600 by 400 pixels.
        EXPECT_TRUE(Near(rig.canvas->Rectangle().Size() * c.scale, {1600, 400}));
        EXPECT_TRUE(Near(rig.camera->WorldToScreenPoint(rig.canvas->Rectangle().WorldCorners()[2]).XY(), {1600, 400}));
    }
}

TEST(Canvas, NestedCanvasesComeAndGo) {
    const test::CanvasRig rig;
    rig.canvas->SetSortingOrder(3);
    const auto panel = rig.AddRect({0, 0, 100, 100});
    const auto inner = rig.Add<Canvas>({0, 0, 10, 10}, panel);
    EXPECT_EQ(inner->WorldCamera(), rig.camera);
    EXPECT_EQ(inner->SortingOrder(), 3);

    const auto between = panel->Owner().AddComponent<Canvas>();
    between->SetOverrideSorting(true);
    between->SetSortingOrder(7);
    // The inner canvas follows the nearest ancestor that overrides sorting, and falls back to the
    // root's 3 once that is destroyed.
    EXPECT_EQ(inner->SortingOrder(), 7);
    DestroyNow(between);
    EXPECT_EQ(inner->SortingOrder(), 3);

    panel->SetParent(nullptr);
    // Without a canvas above it the inner one becomes a root in world space, and joins the list of
    // roots beside the rig's.
    EXPECT_TRUE(inner->IsRootCanvas());
    EXPECT_EQ(inner->GetRenderMode(), Canvas::RenderMode::WorldSpace);
    EXPECT_EQ(Canvas::ActiveRoots().size(), 2u);
    DestroyNow(&panel->Owner());
    EXPECT_EQ(Canvas::ActiveRoots().size(), 1u);
}

}  // namespace
}  // namespace engine
