/*
 * Drives the tutorial mask with real touches and checks what reaches the button below it, what the
 * mask reports and what is drawn. A press on the target is handed on, and the release decides
 * between a click reported as true and a miss reported as false. A miss darkens the screen and
 * closes a hole in on the target over about a second, so several tests step time to set points of
 * that animation. Others cover drags, the ring and arrow, hiding, destruction and the scroll
 * offset for a target in a list.
 */
#include "ui/guide/guide_mask.h"

#include <functional>

#include <gmock/gmock.h>

#include "engine/canvas/controls/scroll_view.h"
#include "engine/core/scene_object.h"
#include "engine/render/material.h"
#include "guide_fixture.h"
#include "support/engine/harness.h"
#include "support/engine/pixels.h"
#include "ui/i_event_tigger.h"

namespace {

using engine::Color;
using engine::Ref;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using testing::ElementsAre;
using testing::IsEmpty;

/// The white backdrop under black at 50/255, and under black at 200/255.
const Color kDimmed{205 / 255.f, 205 / 255.f, 205 / 255.f, 1};
const Color kDark{55 / 255.f, 55 / 255.f, 55 / 255.f, 1};

class GuideMaskTest : public testing::Test {
protected:
    // Tests begin with a click guide, type 1, aimed at the red button with the arrow above it.
    // Those that need a drag guide call SetType themselves.
    GuideMaskTest() {
        world.mask->SetType(1, 0);
        world.mask->SetTarget(&world.target->Owner(), 1);
    }

    // Reads the red channel only, so it means something just over the white backdrop: a pixel of
    // 205 gives a darkness of 50.
    int Darkness(const engine::Bitmap& frame, Vector2 point) const {
        return 255 - frame.At(static_cast<int>(point.x), static_cast<int>(point.y)).r;
    }

    test::GuideWorld world;
};

TEST_F(GuideMaskTest, AClickOnTheTargetReachesItAndReportsTrue) {
    world.Tap(test::GuideWorld::kTargetCentre);
    EXPECT_THAT(world.heard, ElementsAre("Target down", "Target up", "Target click", "mask true"));
    const engine::Bitmap frame = world.Frame();
    EXPECT_THAT(frame.At(700, 500), test::IsColor(kDimmed)) << "no darkening";
    EXPECT_FALSE(world.mask->showCullAnim);
}

// A target that was handed a press is owed a release, however the guide ends in between. Without
// it the button would stay shrunk and counted as pressed.
TEST_F(GuideMaskTest, TheObjectThatTookAPressGetsItsReleaseWhenTheGuideGoesOrMovesOn) {
    const Ref<SceneObject> guide = &world.mask->Owner();
    bool closeOnPress = false;
    world.target->pressCallBack.Add([&](Ref<SceneObject>, bool down) {
        if (down && closeOnPress) guide->SetActive(false);
    });
    // The counter is static, so it is compared with its value at the start and not with zero.
    const int held = IEventTigger::clickCount;
    struct Case {
        const char* what;
        std::function<void()> midPress;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"the target's press handler closes the guide", [] {}, {"Target down", "Target up"}},
        {"the guide closed mid-press", [&] { guide->SetActive(false); }, {"Target down", "Target up"}},
        {"the mask switched off mid-press", [&] { world.mask->SetEnabled(false); }, {"Target down", "Target up"}},
        {"the guide moved on to another target",
         [&] { world.mask->SetTarget(&world.other->Owner(), 1); },
         {"Target down", "Target up", "mask false"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world.heard.clear();
        // Only the first case closes the guide from inside the target's own press handler, while
        // the mask is still handing the press on. Its midPress is empty for that reason.
        closeOnPress = &c == &cases[0];
        world.Press(test::GuideWorld::kTargetCentre);
        c.midPress();
        // In the first three cases the mask is off by now and reports nothing. In the last it is
        // still on, and the release counts as a miss of the new target, hence the "mask false".
        world.Release(test::GuideWorld::kTargetCentre);
        EXPECT_EQ(world.heard, c.heard);
        EXPECT_EQ(IEventTigger::clickCount, held) << "no trigger stays pressed";
        EXPECT_EQ(world.target->GetTransform().LocalScale(), (Vector3{1, 1, 1})) << "the target is not left shrunk";

        // The flag has to be cleared before the trial tap, or that press would close the guide
        // again. CullAnimFinish ends a miss animation left by the case, and the full click that
        // follows shows that no state of the broken press remains.
        closeOnPress = false;
        guide->SetActive(true);
        world.mask->SetEnabled(true);
        world.mask->SetTarget(&world.target->Owner(), 1);
        world.mask->CullAnimFinish();
        world.heard.clear();
        world.Tap(test::GuideWorld::kTargetCentre);
        EXPECT_THAT(world.heard, ElementsAre("Target down", "Target up", "Target click", "mask true"));
    }
}

TEST_F(GuideMaskTest, EveryOtherReleaseIsSwallowedAndReportsFalse) {
    struct Case {
        const char* name;
        Vector2 press;
        Vector2 release;
        std::vector<std::string> heard;
    };
    const Vector2 inside = test::GuideWorld::kTargetCentre;
    // The target covers 300 to 500 across and 250 to 350 up, so this point is off it, and off the
    // other button too.
    const Vector2 beside{600, 450};
    const Case cases[] = {
        {"pressed on the target, released beside it", inside, beside, {"Target down", "Target up", "mask false"}},
        {"pressed beside it, released on it", beside, inside, {"mask false"}},
        {"another button", test::GuideWorld::kOtherCentre, test::GuideWorld::kOtherCentre, {"mask false"}},
    };
    for (const Case& one : cases) {
        // Ends the animation of the case before, so that showCullAnim below can only have been set
        // by this case's release.
        world.mask->CullAnimFinish();
        world.heard.clear();
        world.Press(one.press);
        world.MoveTo(one.release);
        world.Release(one.release);
        EXPECT_EQ(world.heard, one.heard) << one.name;
        EXPECT_TRUE(world.mask->showCullAnim) << one.name;
    }

    // In a drag guide even a clean tap on the target counts as a miss: press and release are
    // passed on, the click is not.
    world.mask->SetType(2, 1);
    world.heard.clear();
    world.Tap(inside);
    EXPECT_THAT(world.heard, ElementsAre("Target down", "Target up", "mask false")) << "a drag guide passes no click";
}

TEST_F(GuideMaskTest, AMissDarkensAndClosesAHoleOnTheTargetThenTheMaskIsAsBefore) {
    world.mask->SetType(1, 1);
    const engine::ShaderId hole("_MaskCull");
    // The same times are checked with short and long frames, so the animation has to follow
    // elapsed time and not a number of frames.
    for (const double frame : {0.02, 0.125}) {
        SCOPED_TRACE(frame);
        world.mask->SetTarget(&world.target->Owner(), 1);
        world.Press(test::GuideWorld::kOtherCentre, frame);
        world.Release(test::GuideWorld::kOtherCentre, frame);
        // The release's own frame counts.
        double elapsed = frame;
        engine::Bitmap picture;
        // Steps whole frames without passing the given time; the small allowance absorbs rounding
        // in the sum. With frames of 0.125 s, runUntil(0.5) ends at 0.5 and runUntil(0.99) at
        // 0.875, as one more frame would reach 1.0. With 0.02 s the latter ends at 0.98.
        const auto runUntil = [&](double seconds) {
            while (elapsed + frame < seconds + 1e-6) picture = world.Frame(frame), elapsed += frame;
        };
        EXPECT_EQ(world.mask->maskImage->GetColor().a, 200 / 255.f);

        // From a radius of 640 the hole closes on r + 15, with r = 75, half the mean of 200 and 100.
        runUntil(0.5);
        // This corner is about 490 from the centre and the next point is 250, so together they
        // hold the radius at half a second between those two.
        EXPECT_THAT(picture.At(5, 590), test::IsColor(kDark));
        EXPECT_THAT(picture.At(150, 300), test::IsColor(Color::white)) << "250 from the centre, still in the hole";
        EXPECT_THAT(picture.At(400, 300), test::IsColor(Color::red)) << "the target shows through the hole";
        test::SavePicture(picture, "guide_mask_miss");
        runUntil(0.99);
        // For a circle z is the radius. With the white pixel checked below, 85 from the centre, it
        // is held between 85 and 160 for both frame lengths.
        EXPECT_LT(world.mask->maskMat->GetVector(hole).z, 160);
        EXPECT_THAT(picture.At(150, 300), test::IsColor(kDark)) << "the hole has closed in";
        EXPECT_THAT(picture.At(400, 215), test::IsColor(Color::white)) << "85 from the centre, inside r + 15";
        test::SavePicture(picture, "guide_mask_closing");

        runUntil(1.15);
        EXPECT_TRUE(world.mask->showCullAnim) << "the last hole stands for 0.2 s";
        EXPECT_THAT(picture.At(150, 300), test::IsColor(kDark));
        runUntil(1.3);
        EXPECT_FALSE(world.mask->showCullAnim);
        EXPECT_TRUE(world.mask->cullAnimFinished);
        // The dark of 200/255 gives way to the lighter one of 50/255, which stays on and lies over
        // the target as well.
        EXPECT_THAT(picture.At(150, 300), test::IsColor(kDimmed));
        EXPECT_EQ(Darkness(picture, {700, 500}), 50);
        EXPECT_THAT(picture.At(400, 300), testing::Not(test::IsColor(Color::red))) << "no hole any more";
    }
}

TEST_F(GuideMaskTest, ARectangularHoleKeepsItsMarginAndSetTypeAlwaysMakesACircle) {
    // Set directly, because SetType would turn the hole into a circle.
    world.mask->cullType = 0;
    world.Tap(test::GuideWorld::kOtherCentre);
    const Ref<engine::Material> material = world.mask->maskMat;
    EXPECT_TRUE(material->IsKeywordOn("Cull_Rect"));
    EXPECT_FALSE(material->IsKeywordOn("Cull_Circle"));
    // Lower corner in xy and upper corner in zw, measured from the middle of the mask. The target
    // is 200 x 100 and centred on the 800 x 600 screen, which gives -100, -50, 100, 50.
    const engine::Vector4 corners = world.mask->cullInfo;
    EXPECT_NEAR(corners.x, -100, 1e-3) << "the target's corners";
    EXPECT_NEAR(corners.y, -50, 1e-3);
    EXPECT_NEAR(corners.z, 100, 1e-3);
    EXPECT_NEAR(corners.w, 50, 1e-3);
    test::Advance(0.99);
    const engine::Vector4 hole = material->GetVector("_MaskCull");
    // The margin of 15 moves the edges out to -115 and 65. The tolerance of 10 leaves room for a
    // hole that has not quite finished closing.
    EXPECT_NEAR(hole.x, -100 - 15, 10);
    EXPECT_NEAR(hole.w, 50 + 15, 10);
    const engine::Bitmap picture = world.Frame();
    // 60 above the centre is 10 beyond the target's edge at 50 and inside the hole's at 65. The
    // next point is 250 to the left, well past 115.
    EXPECT_THAT(picture.At(400, 300 + 60), test::IsColor(Color::white)) << "within the margin";
    EXPECT_THAT(picture.At(150, 300), test::IsColor(kDark));
    test::Advance(0.3);
    // With the keyword off the shader discards nothing, so the hole is gone whatever _MaskCull
    // still holds.
    EXPECT_FALSE(material->IsKeywordOn("Cull_Rect"));

    world.mask->SetType(2, 0);
    EXPECT_EQ(world.mask->cullType, 1);
    world.Tap(test::GuideWorld::kOtherCentre);
    EXPECT_TRUE(material->IsKeywordOn("Cull_Circle"));
    EXPECT_FALSE(material->IsKeywordOn("Cull_Rect"));
}

// Follows one animation through its stages. Counting the tap's own frames, the second tap falls at
// about 0.5 s, while the hole closes, and the third at about 1.06 s, while the last hole stands.
// Neither restarts it. By about 1.3 s it has ended, and the next miss begins again from near zero.
TEST_F(GuideMaskTest, ASecondMissChangesNothingUntilTheFirstHasEnded) {
    world.Tap(test::GuideWorld::kOtherCentre);
    test::Advance(0.5);
    const float time = world.mask->cullAnimTime;
    world.Tap(test::GuideWorld::kOtherCentre);
    EXPECT_GT(world.mask->cullAnimTime, time) << "not started again";
    test::Advance(0.5);
    EXPECT_TRUE(world.mask->showCullAnim) << "waiting for the end";
    world.Tap(test::GuideWorld::kOtherCentre);
    test::Advance(0.2);
    EXPECT_TRUE(world.mask->cullAnimFinished);
    world.Tap(test::GuideWorld::kOtherCentre);
    EXPECT_TRUE(world.mask->showCullAnim) << "a miss after the end starts it again";
    EXPECT_LT(world.mask->cullAnimTime, 0.1f);
}

TEST_F(GuideMaskTest, ADragGuideHandsOnDragsFromTheTargetAndReportsThoseLongEnough) {
    world.mask->SetType(2, 1);
    world.mask->SetDragDistance(100);
    int dragged = 0;
    world.target->dragCallBack.Add([&](Ref<SceneObject>, float, float) { ++dragged; });
    const Vector2 from = test::GuideWorld::kTargetCentre;

    // The release at x = 480 is still on the target, yet it counts as a miss, as a drag guide
    // passes no click. 80 is short of the 100 asked for, so no drag is reported either.
    world.Drag(from, from + Vector2{80, 0});
    EXPECT_GT(dragged, 0) << "the moves reach the target";
    EXPECT_THAT(world.heard, ElementsAre("Target down", "Target up", "mask false"));

    world.heard.clear();
    world.mask->CullAnimFinish();
    // Exactly 100 is long enough. The release still reports false first, and the drag callback
    // comes after it, so a listener has to expect both.
    world.Drag(from, from + Vector2{100, 0});
    EXPECT_THAT(world.heard, ElementsAre("Target down", "Target up", "mask false", "mask drag"));

    world.heard.clear();
    dragged = 0;
    world.Drag(test::GuideWorld::kOtherCentre, test::GuideWorld::kOtherCentre + Vector2{150, 0});
    EXPECT_THAT(world.heard, ElementsAre("mask false")) << "a drag that does not begin on the target is swallowed";
    EXPECT_EQ(dragged, 0);
}

TEST_F(GuideMaskTest, TheRingAndTheArrowMarkTheTargetAndGoWithIt) {
    const auto ring = world.mask->ringObj;
    const auto arrow = world.mask->arrowObj;
    EXPECT_TRUE(ring->Owner().ActiveSelf());
    // The mean of 200 and 100 is 150, above the floor of 2 x 30 = 60, so the target decides the
    // size here.
    EXPECT_EQ(ring->Size(), (Vector2{150, 150})) << "the mean of width and height, at least twice ringMinRadius";
    EXPECT_EQ(ring->AnchoredPosition(), (Vector2{0, 0}));

    struct Case {
        int direction;
        Vector2 place;
        float angle;
    };
    // The arrow stands half the ring's size, 75, from the centre along each axis, so the diagonal
    // places lie outside the ring's circle. Directions outside 1 to 8 leave it in the centre,
    // unturned. No frame is stepped in the loop, so SetTarget itself has to place the arrow.
    const Case cases[] = {{1, {0, 75}, 90},    {2, {0, -75}, 270}, {3, {-75, 0}, 180},   {4, {75, 0}, 0},
                          {5, {-75, 75}, 135}, {6, {75, 75}, 45},  {7, {-75, -75}, 225}, {8, {75, -75}, 315},
                          {0, {0, 0}, 0},      {9, {0, 0}, 0}};
    for (const Case& one : cases) {
        world.mask->SetTarget(&world.target->Owner(), one.direction);
        EXPECT_EQ(arrow->AnchoredPosition(), one.place) << one.direction;
        EXPECT_NEAR(arrow->LocalEulerAngles().z, one.angle, 1e-3) << one.direction;
    }

    // Setting the target again starts the swing from its first position. It runs from 75 to 90 in
    // one second and back in the next, so 1.5 s finds it at 82.5.
    world.mask->SetTarget(&world.target->Owner(), 1);
    test::Advance(0.5);
    EXPECT_NEAR(arrow->AnchoredPosition().y, 75 + 7.5f, 0.5f) << "half way along its 15";
    test::Advance(0.5);
    EXPECT_NEAR(arrow->AnchoredPosition().y, 90, 0.5f);
    test::Advance(0.5);
    EXPECT_NEAR(arrow->AnchoredPosition().y, 82.5f, 0.5f) << "and back";
    test::SavePicture(world.Frame(), "guide_mask_arrow");

    const Ref<SceneObject> bare = SceneObject::Create("Bare");
    // An object with nothing added to it is treated like no target at all: both marks are hidden
    // and touches are still swallowed.
    for (const Ref<SceneObject>& none : {Ref<SceneObject>(), bare}) {
        world.mask->SetTarget(none, 3);
        EXPECT_FALSE(ring->Owner().ActiveSelf());
        EXPECT_FALSE(arrow->Owner().ActiveSelf());
        world.heard.clear();
        world.Tap(test::GuideWorld::kTargetCentre);
        EXPECT_THAT(world.heard, ElementsAre("mask false")) << "without a target every release reports false";
        EXPECT_FALSE(world.mask->showCullAnim) << "and starts no miss feedback";
    }
}

TEST_F(GuideMaskTest, TheCastingWayOfPassingFindsTheTargetUnderTheMask) {
    // Only the position is filled in, so PassEvent has to find what lies there by itself. The
    // handler's member function says which event is delivered, and so a click arrives without a
    // press before it.
    engine::PointerEvent event;
    event.position = test::GuideWorld::kTargetCentre;
    world.mask->PassEvent(event, &engine::PointerClickHandler::OnPointerClick);
    EXPECT_THAT(world.heard, ElementsAre("Target click"));
    event.position = test::GuideWorld::kOtherCentre;
    world.mask->PassEvent(event, &engine::PointerClickHandler::OnPointerClick);
    EXPECT_THAT(world.heard, ElementsAre("Target click")) << "only the target's own object";
}

TEST_F(GuideMaskTest, HidingLeavesTheMaskBlockingAndDestroyingReleasesTheMaterial) {
    // Hiding takes away the arrow and the ring but not the mask, which goes on swallowing touches.
    world.mask->HideGuide();
    EXPECT_FALSE(world.mask->arrowObj->Owner().ActiveSelf());
    EXPECT_FALSE(world.mask->ringObj->Owner().ActiveSelf());
    world.Tap(test::GuideWorld::kOtherCentre);
    EXPECT_THAT(world.heard, ElementsAre("mask false"));

    const Ref<engine::Material> material = world.mask->maskMat;
    ASSERT_TRUE(material);
    EXPECT_EQ(world.mask->maskImage->GetMaterial(), material);
    engine::DestroyNow(Ref<SceneObject>(&world.mask->Owner()));
    // The Ref is still held here and yet tests false, so it shows that the material was destroyed
    // with its mask and not merely let go.
    EXPECT_FALSE(material);
}

TEST_F(GuideMaskTest, TheScrollMoveBringsATargetIntoItsView) {
    Ref<engine::RectTransform> content;
    // Both start at 1 so that the zeros below prove they were written. The button is in no scroll
    // view, and so no content is found.
    float x = 1, y = 1;
    GuideMask::GetScrollMove(&world.target->Owner(), content, x, y);
    EXPECT_FALSE(content);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);

    const Ref<engine::ScrollView> view = world.rig->Add<engine::ScrollView>({0, 0, 300, 200}, {}, "View");
    const Ref<engine::RectTransform> list = world.rig->AddRect({0, 0, 300, 1000}, view, "Content");
    // List and cell both have their pivot at the top left, and the cell is anchored to that corner
    // too. Its position of -400 thus puts its top edge 400 below the list's top.
    list->SetPivot({0, 1});
    view->content = list;
    view->horizontal = false;
    const Ref<engine::RectTransform> cell = world.rig->AddRect({0, 0, 300, 100}, list, "Cell");
    cell->SetAnchors({0, 1}, {0, 1});
    cell->SetPivot({0, 1});
    cell->SetAnchoredPosition({0, -400});
    GuideMask::GetScrollMove(&cell->Owner(), content, x, y);
    EXPECT_EQ(content, list);
    EXPECT_EQ(x, list->AnchoredPosition().x) << "a view that does not scroll across keeps its x";
    // Works out to 300: the cell's 400 less its own height of 100, with the second term zero. An
    // offset of 300 moves the cell from 400 to 500 below the list's top to 100 to 200, the lowest
    // place where it fits whole in the 200 high view.
    EXPECT_FLOAT_EQ(y, -(-400 + 100) - (1 - 1) * 1000);
}

}  // namespace
