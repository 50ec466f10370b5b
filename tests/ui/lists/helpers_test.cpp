/*
 * Checks two prize wheels, the control that sizes and scrolls a scroll view's content, and the
 * tween helper. The tests start a motion, step frames or advance time past its end, then read the
 * transform and count the completion calls. Calls that must be refused are made as well, such as a
 * second spin during the first or a tween on a destroyed target, and the same counters show that
 * their callbacks stay silent.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/canvas/graphics/graphic.h"
#include "engine/canvas/text/text.h"
#include "engine/core/scene_object.h"
#include "support/engine/canvas_rig.h"
#include "support/engine/harness.h"
#include "ui/widgets/lists/scroll_rect_control.h"
#include "ui/widgets/lists/spin_wheel.h"
#include "ui/widgets/lists/tween_helper.h"

namespace {

using namespace engine;

// Eight children stand 45 degrees apart, so child i starts at i * 45 degrees clockwise from the
// top. The expected end angles below follow from that.
class SpinWheelTest : public testing::Test {
protected:
    SpinWheelTest() {
        for (int i = 0; i < 8; ++i) SceneObject::Create("Prize")->GetTransform().SetParent(&wheel->GetTransform());
        wheel->spedUpCurve = Curve::Linear(0, 0, 1, 1);
        // The idle rotation would shift the angles between steps, so it is off unless a test turns
        // it on.
        wheel->SetAutoRotate(false);
        test::Step();
    }

    /// The world angle of a child's upward direction; 0 is at the top.
    float AngleOf(int child) const {
        const Vector3 place = wheel->GetTransform().Child(child).Position() - wheel->GetTransform().Position();
        // The arguments are swapped from the usual y, x so that the angle counts clockwise from
        // the top: a child straight to the right, x = r and y = 0, gives 90.
        return std::atan2(place.x, place.y) * kRadToDeg;
    }

    Ref<SpinWheel1> wheel = SceneObject::Create("Wheel")->AddComponent<SpinWheel1>();
    int calls = 0;
};

TEST_F(SpinWheelTest, LaysTheChildrenOutAndStopsWithTheChosenOneAtTheTop) {
    EXPECT_NEAR(AngleOf(2), 90, 1e-3);
    EXPECT_NEAR(wheel->GetTransform().Child(0).LocalPosition().y, 50, 1e-3);

    wheel->PlayAnim(2, [this] { ++calls; });
    // Child 2 stands at 90, and three full turns clockwise are -1080, so the end is 90 - 1080 =
    // -990. Modulo a turn that is 90 counter-clockwise, which brings the child from the right to
    // the top.
    EXPECT_NEAR(wheel->EndAngle(), -990, 1e-3);
    EXPECT_TRUE(wheel->IsSpin());
    // A spin that is under way keeps its target and its callback. Had this call been accepted, the
    // end angle would change or 100 would show up in the count.
    wheel->PlayAnim(5, [this] { calls += 100; });
    EXPECT_NEAR(wheel->EndAngle(), -990, 1e-3);

    ASSERT_TRUE(test::StepUntil([this] { return !wheel->IsSpin(); }));
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(std::abs(AngleOf(2)), 0, 1e-2);
    const float rest = wheel->GetTransform().EulerAngles().z;
    test::Step(10);
    EXPECT_EQ(wheel->GetTransform().EulerAngles().z, rest) << "the idle rotation stays off";
    wheel->SetAutoRotate(true);
    test::Step();
    EXPECT_NE(wheel->GetTransform().EulerAngles().z, rest);
}

TEST_F(SpinWheelTest, ACounterClockwiseWheelSlowsDownWithoutAJumpOntoTheSameChild) {
    wheel->isClockwise = false;
    wheel->PlayAnim(3, [this] { ++calls; });
    // Child 3 stands at 135, and the three turns are now added instead of subtracted.
    EXPECT_NEAR(wheel->EndAngle(), 135 + 1080, 1e-3);
    float last = wheel->GetTransform().EulerAngles().z;
    float biggestStep = 0;
    while (wheel->IsSpin()) {
        test::Step();
        const float now = wheel->GetTransform().EulerAngles().z;
        // DeltaAngle measures the short way round, so a step from 359 to 1 counts as 2 and not as
        // 358.
        biggestStep = std::max(biggestStep, std::abs(DeltaAngle(last, now)));
        last = now;
    }
    // Three per cent of the whole 1215 degrees is 36.45, so a sound slow-down stays below 40
    // wherever it begins, while a snap onto the child would exceed it.
    EXPECT_LE(biggestStep, 40) << "the slow-down closes 3 % of the gap a frame";
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(std::abs(AngleOf(3)), 0, 1e-2);
}

TEST_F(SpinWheelTest, AnEndAngleThatIsNoNumberIsIgnoredAndTheSpinStillEnds) {
    wheel->PlayAnim(2, [this] { ++calls; });
    // The distance to such an angle would never close and the spin could not end, so the setter
    // has to keep the -990 it had.
    for (const float bad : {NAN, INFINITY, -INFINITY}) {
        wheel->SetEndAngle(bad);
        EXPECT_NEAR(wheel->EndAngle(), -990, 1e-3) << bad;
    }
    ASSERT_TRUE(test::StepUntil([this] { return !wheel->IsSpin(); }));
    EXPECT_EQ(calls, 1);
    wheel->PlayAnim(4, [this] { ++calls; });
    EXPECT_TRUE(wheel->IsSpin()) << "the next spin is taken";
}

TEST_F(SpinWheelTest, IgnoresANegativeIndexAndAWheelWithoutChildren) {
    wheel->PlayAnim(-1, [this] { ++calls; });
    EXPECT_FALSE(wheel->IsSpin());
    const Ref<SpinWheel1> empty = SceneObject::Create("Empty")->AddComponent<SpinWheel1>();
    empty->PlayAnim(0, [this] { ++calls; });
    EXPECT_FALSE(empty->IsSpin());
    // Gives a wrongly started spin time to finish, so that its callback would be counted.
    test::Advance(6);
    EXPECT_EQ(calls, 0);
}

TEST(SpinWheel, TurnsAlongItsCurveAndEndsOnTheChild) {
    const Ref<SpinWheel> wheel = SceneObject::Create("Wheel")->AddComponent<SpinWheel>();
    for (int i = 0; i < 4; ++i) SceneObject::Create("Prize")->GetTransform().SetParent(&wheel->GetTransform());
    wheel->spinCurve = Curve::Linear(0, 0, 1, 1);
    wheel->spinTime = 1;
    wheel->spinTimes = 2;
    wheel->isClockwise = true;
    int calls = 0;
    wheel->PlayAnim(1, [&calls] { ++calls; });
    EXPECT_TRUE(wheel->IsSpin());
    test::Advance(1.1);
    EXPECT_FALSE(wheel->IsSpin());
    EXPECT_EQ(calls, 1);
    // Child 1 of 4 is a quarter turn away. Two clockwise turns plus that quarter are -810, which
    // reads as 270 modulo 360.
    EXPECT_NEAR(wheel->GetTransform().LocalEulerAngles().z, 270, 1e-3);
}

class ScrollRectControlTest : public testing::Test {
protected:
    ScrollRectControlTest() {
        content->SetAnchors({0, 1}, {0, 1});
        content->SetPivot({0, 1});
        content->SetAnchoredPosition({});
        view->content = content;
        // Unrestricted movement keeps the scroll view itself from pulling the content back, so the
        // limits tested are the control's own.
        view->movementType = MovementType::Unrestricted;
    }

    test::CanvasRig rig;
    Ref<ScrollView> view = rig.Add<ScrollView>({0, 0, 200, 200});
    Ref<RectTransform> content = rig.AddRect({0, 0, 1000, 1000}, view);
    Ref<ScrollRectControl> control = view->Owner().AddComponent<ScrollRectControl>();
};

TEST_F(ScrollRectControlTest, SizesTheContentAndMovesItAtARate) {
    control->SetContentWidth(600);
    control->SetContentHeight(700);
    EXPECT_EQ(content->SizeDelta(), (Vector2{600, 700}));

    // The content is 600 wide in a view of 200, so its left edge can go no further than 200 - 600
    // = -400. A rate of 0 moves it within the call.
    control->ScrollToPosX(-900, 0);
    EXPECT_EQ(content->AnchoredPosition().x, -400) << "held at the far end";
    control->ScrollToPosX(50, 0);
    EXPECT_EQ(content->AnchoredPosition().x, 50) << "no upper limit";

    control->ScrollToPosY(-300, 4);
    EXPECT_EQ(content->AnchoredPosition().y, 0) << "nothing moves in the first step";
    test::Step(6);
    // The rate is the share of the way covered per second: a step of 0.02 s at rate 4 covers 8 %
    // of 300, which is 24, so six steps reach -144.
    EXPECT_NEAR(content->AnchoredPosition().y, -6 * 0.02f * 4 * 300, 1e-3);
    control->ScrollToPosY(-100, 2);
    const float from = content->AnchoredPosition().y;
    test::Step(1);
    // From -144 the way to -100 is 44, and one step at rate 2 covers 4 % of it, which gives
    // -142.24. If the first move were still running, it would pull the content further down.
    EXPECT_NEAR(content->AnchoredPosition().y, from + 0.04f * (-100 - from), 1e-3)
        << "the second move starts where the first had got to";
    // At rate 2 the whole way takes half a second, so 0.6 s is past the end and the position must
    // be exact.
    test::Advance(0.6);
    EXPECT_EQ(content->AnchoredPosition().y, -100);
    EXPECT_EQ(content->AnchoredPosition().x, 50);
}

/// A panel's named objects, as the tween helper sees them.
struct Panel final : NamedObjects {
    Ref<Transform> NamedTransform(std::string_view name) const override {
        const Ref<Transform> found = root->GetTransform().Find(name);
        return found;
    }
    Ref<SceneObject> root = SceneObject::Create("Panel");
};

TEST(TweenHelper, RelativeMovesAddUpAndKillByNameSparesTheFade) {
    test::CanvasRig rig;
    Panel panel;
    const Ref<Text> label = rig.Add<Text>({0, 0, 100, 20}, {}, "Label");
    // The panel looks names up below its root, so the label has to hang there before Kill can find
    // it.
    label->GetTransform().SetParent(&panel.root->GetTransform());
    Transform& body = label->GetTransform();
    const Vector3 start = body.LocalPosition();

    // Both moves run at once on one transform. If either wrote absolute positions it would wipe
    // out the other's share, so the test wants 10 in x and 20 in y together.
    TweenHelper::LocalMoveBy(&body, 10, 0, 0.5f, nullptr, 1);
    TweenHelper::LocalMoveBy(&body, 0, 20, 0.5f, nullptr, 1);
    test::Advance(0.6);
    EXPECT_NEAR(body.LocalPosition().x - start.x, 10, 1e-3);
    EXPECT_NEAR(body.LocalPosition().y - start.y, 20, 1e-3);

    TweenHelper::LocalMoveX(&body, 500, 1, nullptr, 1);
    int faded = 0;
    TweenHelper::TextFade(label, 0, 1, 1, [&faded] { ++faded; });
    test::Step(5);
    TweenHelper::Kill(&panel, "Label");
    // A name that finds no transform must do nothing, and the fade started above must survive this
    // call too.
    TweenHelper::Kill(&panel, "Nobody");
    const float stopped = body.LocalPosition().x;
    test::Advance(1.2);
    EXPECT_EQ(body.LocalPosition().x, stopped);
    EXPECT_EQ(faded, 1);
    EXPECT_NEAR(label->GetColor().a, 0, 1e-4);
}

TEST(TweenHelper, KillWithCompletionCallsBackInsideTheCallAndAMissingTargetStartsNothing) {
    const Ref<SceneObject> body = SceneObject::Create("Body");
    int calls = 0;
    const TweenHandle tween = TweenHelper::LocalMoveY(
        &body->GetTransform(), 8, 2, [&calls] { ++calls; }, 0);
    test::Step();
    // Completing on kill puts the target at its end value and runs the callback before the call
    // returns. The steps that follow show that it does not run a second time.
    TweenHelper::KillTweener(tween, true);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(body->GetTransform().LocalPosition().y, 8);
    test::Step(3);
    EXPECT_EQ(calls, 1);

    const test::LogCapture log;
    // The reference is taken while the body still exists, so after DestroyNow it stands for a
    // target that is gone rather than one that was never set.
    const Ref<Transform> gone = &body->GetTransform();
    DestroyNow(body);
    EXPECT_EQ(TweenHelper::Scale(
                  gone, 2, 1, [&calls] { ++calls; }, 3),
              nullptr);
    EXPECT_EQ(TweenHelper::Move(
                  nullptr, 1, 1, 1, [&calls] { ++calls; }, 3),
              nullptr);
    EXPECT_EQ(TweenHelper::TextFade(nullptr, 1, 1, 1, nullptr), nullptr);
    // The helpers above return a null handle when there is no target, so callers may pass one on:
    // these calls must accept it and log no error.
    TweenHelper::SetLoops(nullptr, 2, 1);
    TweenHelper::KillTweener(nullptr, true);
    test::Step(3);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_EQ(TweenHelper::EaseOf(0), Ease::OutQuad);
    EXPECT_EQ(TweenHelper::EaseOf(77), Ease::OutQuad);
    EXPECT_EQ(TweenHelper::EaseOf(30), Ease::OutBounce);
}

}  // namespace
