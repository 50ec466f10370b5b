/*
 * Steps frames by hand and compares a scene object's transform with values that can be worked out
 * on paper. The fixture owns the object, and MoveToTen gives it a linear move to x = 10, so a
 * quarter of the way from 0 is 2.5. Setters shape a tween before Frame::Step advances it, and
 * `completions` tells how often its callback ran.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/frame.h"
#include "engine/core/time.h"
#include "engine/tween/transform_tweens.h"

namespace engine {
namespace {

TEST(Ease, GivesTheStandardCurvesUnderTheirCodes) {
    struct Case {
        int code;
        float time, progress;
    };
    // Codes 99 and -1 expect the same 0.75 as code 0, so an unlisted code falls back to that
    // curve. Progress may leave 0 to 1: code 24 reaches 1.25.
    const Case cases[] = {
        {0, 0.5f, 0.75f},      {99, 0.5f, 0.75f},      {-1, 0.5f, 0.75f},     {1, 0.3f, 0.3f},
        {2, 0.5f, 0.29289f},   {4, 0.25f, 0.14645f},   {5, 0.5f, 0.25f},      {9, 0.5f, 0.875f},
        {13, 0.75f, 0.96875f}, {14, 0.5f, 0.03125f},   {18, 0.5f, 0.96875f},  {20, 0.6f, 0.2f},
        {24, 0.1f, 1.25f},     {25, 0.4f, -0.11746f},  {26, 0.5f, -0.08770f}, {28, 0.25f, -0.09968f},
        {30, 0.5f, 0.765625f}, {31, 0.25f, 0.117188f}, {32, 0.5f, 0.5f},      {33, 0.5f, 0.25f},
    };
    for (const Case& c : cases) EXPECT_NEAR(EvaluateEase(Ease{c.code}, c.time), c.progress, 1e-4) << c.code;

    // Sampled just inside the ends, where a formula has to approach 0 and 1 by itself. The
    // tolerance is loose for steep starts: sqrt(2t) is already 0.0045 at 1e-5.
    for (int code = 0; code <= 35; ++code) {
        EXPECT_NEAR(EvaluateEase(Ease{code}, 1e-5f), 0, 0.01) << code;
        EXPECT_NEAR(EvaluateEase(Ease{code}, 1 - 1e-5f), 1, 0.01) << code;
    }
}

class TweenTest : public testing::Test {
protected:
    TweenHandle MoveToTen(float duration = 1) {
        TweenHandle tween = Tweens::LocalMoveAxis(body, 0, 10, duration);
        tween->SetEase(Ease::Linear).OnComplete([this] { ++completions; });
        return tween;
    }
    float X() const { return body.LocalPosition().x; }

    Ref<SceneObject> object = SceneObject::Create();
    // Refers into `object`, which therefore has to be declared first.
    Transform& body = object->GetTransform();
    int completions = 0;
};

TEST_F(TweenTest, ReadsItsStartAfterTheDelayAndRunsOnGameTime) {
    const TweenHandle tween = MoveToTen();
    tween->SetDelay(0.5f);
    Frame::Step(0.25);
    body.SetLocalPosition({2, 0, 0});
    // Has no effect once the tween has been stepped: five loops would not be over by the end of
    // this test.
    tween->SetLoops(5);
    object->SetActive(false);
    Time::SetScale(2);
    // At scale 2 this adds 0.5 s to the earlier 0.25 s, which is 0.25 s past the delay. The start
    // is read as 2, so x = 2 + 8 * 0.25 = 4.
    Frame::Step(0.25);
    EXPECT_FLOAT_EQ(X(), 4);

    for (int frame = 0; frame < 4; ++frame) Frame::Step(0.25);
    EXPECT_EQ(X(), 10);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween->IsAlive());
}

TEST_F(TweenTest, Loops) {
    struct Case {
        LoopType type;
        float inSecondLoop, atEnd;
    };
    // The first step is 1.25 loops of 0.2 s, a quarter into the second; the next one passes the
    // end at 0.4 s. Three completions in all mean one for each tween, not for each loop.
    for (const Case& c : {Case{LoopType::Restart, 2.5f, 10}, Case{LoopType::BackAndForth, 7.5f, 0},
                          Case{LoopType::Incremental, 12.5f, 20}}) {
        body.SetLocalPosition({});
        MoveToTen(0.2f)->SetLoops(2, c.type);
        Frame::Step(0.25);
        EXPECT_NEAR(X(), c.inSecondLoop, 1e-4);
        Frame::Step(0.25);
        EXPECT_EQ(X(), c.atEnd);
    }
    EXPECT_EQ(completions, 3);
}

TEST_F(TweenTest, KillingWithCompletionIsSynchronousAndCallsBackOnce) {
    const TweenHandle finite = MoveToTen();
    finite->SetDelay(5).SetAutoKill(false);
    // Jumps over the 5 s delay to the end without a frame; the second call finds nothing left to
    // do.
    finite->Kill(Completion::With);
    finite->Kill(Completion::With);
    EXPECT_EQ(X(), 10);
    EXPECT_EQ(completions, 1);

    body.SetLocalPosition({});
    const TweenHandle endless = MoveToTen();
    endless->SetLoops(Tween::kEndless);
    Frame::Step(0.25);
    // An endless tween has no end to jump to, so x stays at 2.5 and no callback runs.
    endless->Kill(Completion::With);
    Frame::Step(0.25);
    EXPECT_FLOAT_EQ(X(), 2.5f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, PausesFlipsAndCompletesByTarget) {
    Transform& other = SceneObject::Create()->GetTransform();
    const TweenHandle bystander = Tweens::Scale(other, {2, 2, 2}, 100);
    TweenHandle tween = MoveToTen();
    tween->SetAutoKill(false);
    Frame::Step(0.25);
    Tweens::Pause(&body);
    Frame::Step(0.25);
    EXPECT_FLOAT_EQ(X(), 2.5f);

    // Completing puts x at 10 and counts once. Flipped, the tween runs back from there, 7.5 after
    // a quarter, and its arrival at 0 is no second completion.
    Tweens::Complete(&body);
    Tweens::Flip(&body);
    Tweens::Play(&body);
    Frame::Step(0.25);
    EXPECT_FLOAT_EQ(X(), 7.5f);
    for (int frame = 0; frame < 5; ++frame) Frame::Step(0.25);
    EXPECT_EQ(X(), 0);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(bystander->IsPlaying());

    // A finished tween that nobody holds is let go.
    std::exchange(tween, nullptr)->Complete();
    // The exchanged handle died with its statement, so even without auto-kill the tween goes, and
    // only the bystander is counted.
    Frame::Step(0.25);
    EXPECT_EQ(Tweens::Count(), 1);
}

TEST_F(TweenTest, CallbacksMayMakeAndKillTweensDestroyTargetsAndThrow) {
    Transform& other = SceneObject::Create()->GetTransform();
    // This callback replaces the one that MoveToTen set, so `completions` stays 0.
    MoveToTen(0)->OnComplete([&] {
        for (int i = 0; i < 100; ++i) Tweens::LocalMoveBy(other, {1, 0, 0}, 0);
        DestroyNow(object);
        throw std::runtime_error("a faulty callback");
    });
    // Loses its target in the callback above before its own turn, so not even a kill with
    // completion may call back.
    const TweenHandle orphan = MoveToTen(0);
    Frame::Step(0.1);
    Frame::Step(0.1);
    orphan->Kill(Completion::With);

    EXPECT_EQ(completions, 0);
    EXPECT_EQ(other.LocalPosition().x, 100);
    EXPECT_EQ(Tweens::Count(), 0);
}

TEST_F(TweenTest, RelativeMovesShakesAndPunchesAddUp) {
    Tweens::LocalMoveBy(body, {4, 0, 0}, 0.5f);
    Tweens::MoveBy(body, {1, 2, 0}, 1)->SetEase(Ease::OutElastic);
    Tweens::ShakePosition(body, {0, 0, 3}, 0.7f);
    Tweens::PunchScale(body, {5, 5, 5}, 1);
    Frame::Step(0.1);
    EXPECT_NE(body.LocalPosition().z, 0);
    EXPECT_NEAR(body.LocalScale().x, 6, 1e-3);

    // Eleven steps make 1.1 s, past the longest tween. The moves sum to 4 + 1 = 5 in x, while
    // shake and punch leave nothing behind.
    for (int frame = 0; frame < 10; ++frame) Frame::Step(0.1);
    EXPECT_LT(Distance(body.LocalPosition(), Vector3{5, 2, 0}), 1e-4);
    EXPECT_LT(Distance(body.LocalScale(), Vector3::one), 1e-4);
}

TEST_F(TweenTest, TurnsAndJumps) {
    const auto yawAfterAQuarter = [this](const TweenHandle& tween) {
        body.SetLocalEulerAngles({0, 20, 0});
        tween->SetEase(Ease::Linear);
        Frame::Step(0.25);
        tween->Kill();
        return body.LocalEulerAngles().y;
    };
    // Plain rotation takes the short way, 20 to -20, so a quarter gives 10. Turning through keeps
    // the whole 720 degrees: 20 + 180 = 200. Looking along x is a yaw of 90: 20 + 70 / 4 = 37.5.
    EXPECT_NEAR(yawAfterAQuarter(Tweens::LocalRotate(body, Vector3{0, 340, 0}, 1)), 10, 0.01);
    EXPECT_NEAR(yawAfterAQuarter(Tweens::LocalRotateThrough(body, {0, 20, 0}, {0, 740, 0}, 1)), 200, 0.01);
    EXPECT_NEAR(yawAfterAQuarter(Tweens::LookAt(body, {5, 0, 0}, 1)), 37.5, 0.01);

    Tweens::Jump(body, {9, 0, 0}, 3, 2, 1, Tweens::Snap::ToWholeValues)->SetEase(Ease::Linear);
    // A quarter of the time is the top of the first of two jumps, y = 3, and x = 2.25 snaps to 2.
    Frame::Step(0.25);
    EXPECT_EQ(body.Position(), (Vector3{2, 3, 0}));
}

TEST_F(TweenTest, NumbersThatAreNotFiniteLeaveTheTargetSound) {
    // A NaN length and delay count as none: the move ends in the first step and still calls back.
    MoveToTen(NAN)->SetDelay(NAN);
    Tweens::Scale(body, {NAN, 1, 1}, 0.1f);
    Tweens::LocalRotate(body, Vector3{0, NAN, 0}, 0.1f);
    Tweens::MoveBy(body, {kInfinity, 0, 0}, 0.1f);
    Tweens::ShakePosition(body, {1, 1, 1}, NAN);
    Tweens::LocalMoveAxis(body, 1, 3, 0)->SetLoops(Tween::kEndless);
    Frame::Step(0.1);

    EXPECT_EQ(completions, 1);
    EXPECT_EQ(body.LocalPosition(), (Vector3{10, 3, 0}));
    EXPECT_EQ(body.LocalScale(), Vector3::one);
    EXPECT_EQ(body.LocalRotation(), Quaternion::identity);
    EXPECT_EQ(Tweens::Count(), 1);
}

}  // namespace
}  // namespace engine
