/*
 * Checks how the machine handles knock-downs, knock-flies, deaths and light hits, mostly by timing
 * its states in game time. A knock-down runs through two states, injury for falling and lying and
 * injuryFinish for getting up, and then returns to idle. The requested rigidity decides how fast
 * the clips play and how long each phase lasts. Light hits are the exception, as they blend a clip
 * over the current state without changing it. Tests choose their clips first, because missing ones
 * change the course.
 */
#include <gmock/gmock.h>

#include <functional>

#include "anim_rig.h"
#include "behaviour/anim/smart_actor_anim_fsm.h"
#include "engine/core/time.h"
#include "support/engine/harness.h"

namespace {

using engine::Ref;
using E = ActorAnimFSM::EventType;

constexpr float kIdleX = 1;
constexpr float kDownX = 3;

// The constructor builds nothing, so `fsm` is empty until a test calls Build or adds its own clips
// and machine.
class InjuryTest : public testing::Test {
protected:
    /// A model with the idle clip and, as asked, the knock-down clips of 0.6 s and 0.4 s.
    void Build(bool withDown = true, bool withUp = true) {
        // These clips are not announced to the machine by any Setup call, so their names must be
        // the ones it looks for by itself.
        rig.AddClip("idle1", 1, kIdleX);
        rig.AddClip("move1", 1, 2);
        if (withDown) rig.AddClip("kickdown", 0.6f, kDownX);
        if (withUp) rig.AddClip("getup", 0.4f, 4);
        rig.AddClip("strike_fly", 0.5f, 7);
        rig.AddClip("die", 3, 6);
        fsm = rig.AddMachine<SmartActorAnimFSM>();
        fsm->StartStateMachine();
        test::Step();
    }

    bool Current(const fsm::State* state) const {
        const auto& current = fsm->basicState->CurrentStates();
        return std::find(current.begin(), current.end(), state) != current.end();
    }

    /// Game seconds until `done`, stepping frames of 0.02 s; -1 after 10 s.
    static float SecondsUntil(const std::function<bool()>& done) {
        const float start = engine::Time::Now();
        for (int frame = 0; frame < 500; ++frame) {
            if (done()) return engine::Time::Now() - start;
            test::Step();
        }
        return -1;
    }

    test::AnimRig rig;
    Ref<SmartActorAnimFSM> fsm;
};

TEST_F(InjuryTest, AKnockDownFitsBothClipsIntoTheRigidityOrLiesLonger) {
    Build();
    const struct {
        // The clips take 0.6 + 0.4 = 1 s together. Rigidity 0 keeps that pace; 0.5 doubles the
        // speed and halves both phases to 0.3 and 0.2; 3 is longer than the clips, so the speed
        // stays 1, getting up keeps its 0.4 and lying is extended to 3 - 0.4 = 2.6.
        float rigidity, speed, down, up;
    } cases[] = {{0, 1, 0.6f, 0.4f}, {0.5f, 2, 0.3f, 0.2f}, {3, 1, 2.6f, 0.4f}};
    // All cases share one machine, so each has to be back in idle before the next begins.
    for (const auto& c : cases) {
        fsm->BeKickDown(0, c.rigidity);
        test::Step();
        ASSERT_TRUE(Current(fsm->injury)) << c.rigidity;
        EXPECT_FLOAT_EQ(fsm->downState->Speed(), c.speed) << c.rigidity;
        EXPECT_FLOAT_EQ(fsm->upState->Speed(), c.speed) << c.rigidity;
        EXPECT_NEAR(fsm->injuryDuration, c.down, 1e-5) << c.rigidity;
        // The phase ends at the first update that finds its time over; the next update enters the next state.
        EXPECT_NEAR(SecondsUntil([&] { return Current(fsm->injuryFinish); }), c.down + 0.02f, 0.025) << c.rigidity;
        EXPECT_EQ(fsm->CurEventType(), E::Injury);
        // The same field now holds the length of the second phase, which was entered without a new
        // event.
        EXPECT_NEAR(fsm->injuryDuration, c.up, 1e-5) << c.rigidity;
        EXPECT_NEAR(SecondsUntil([&] { return Current(fsm->idle); }), c.up + 0.02f, 0.025) << c.rigidity;
        test::Advance(0.6);
        EXPECT_FLOAT_EQ(rig.BoneX(), kIdleX) << c.rigidity;
    }
    // The last requested rigidity stays readable after the knock-down is over.
    EXPECT_FLOAT_EQ(fsm->kickrigidityTime, 3);
}

TEST_F(InjuryTest, ASecondKnockDownIsDroppedWhileLyingAndRestartsWhileGettingUp) {
    Build();
    fsm->BeKickDown(0, 3);
    test::Advance(1);
    // Falls 1 s into a down phase of 2.6 s. Had it been taken, injuryDuration would read 0.3.
    fsm->BeKickDown(0, 0.5f);
    fsm->Idle();
    test::Step();
    EXPECT_TRUE(Current(fsm->injury));
    EXPECT_NEAR(fsm->injuryDuration, 2.6f, 1e-5) << "Injury and Idle are dropped in \"injury\"";

    ASSERT_GT(SecondsUntil([&] { return Current(fsm->injuryFinish); }), 0);
    // The same request is accepted while getting up and starts again from the down phase, at
    // double speed: 0.6 / 2 = 0.3.
    fsm->BeKickDown(0, 0.5f);
    test::Step();
    EXPECT_TRUE(Current(fsm->injury));
    EXPECT_NEAR(fsm->injuryDuration, 0.3f, 1e-5);

    fsm->Move();
    test::Step();
    EXPECT_TRUE(Current(fsm->move)) << "moving ends a knock-down";
}

TEST_F(InjuryTest, AModelWithoutBothClipsPassesStraightThroughToIdle) {
    Build(true, false);
    fsm->BeKickDown(0, 1);
    // The event type is asked for as well, because idle may still be the current state from before
    // the request.
    const float seconds = SecondsUntil([&] { return Current(fsm->idle) && fsm->CurEventType() == E::Idle; });
    EXPECT_GE(seconds, 0);
    // Five frames, far less than the 0.6 s clip or the rigidity of 1, so no phase was waited out.
    // The down clip alone is not played either.
    EXPECT_LE(seconds, 0.1f);
    EXPECT_FALSE(rig.Playing("kickdown"));
    test::Advance(0.6);
    EXPECT_FLOAT_EQ(rig.BoneX(), kIdleX);
}

TEST_F(InjuryTest, ADownClipAboveTheBaseLayerDoesNotOutlastTheKnockDown) {
    // An own mercenary lies down with its death clip, which sits on layer 5, and gets up with "enter".
    Build(false, false);
    const Ref<engine::ClipState> enter = rig.AddClip("enter", 0.4f, 4);
    fsm->SetupDeathAnimation("die", {}, false);
    fsm->SetupInjuryAnimation("die", {}, false);
    fsm->SetupInjuryUpAnimation("enter", {}, false);
    // The raised layer is the point of this test; on the base layer the idle clip would replace
    // "die" anyway.
    ASSERT_EQ(rig.player->State("die")->Layer(), 5);

    fsm->BeKickDown(0, 0.5f);
    // The 3 s and 0.4 s clips are squeezed into 0.5 s, which leaves about 0.44 s for lying down,
    // so at 0.2 s "die" still shows.
    test::Advance(0.2);
    EXPECT_FLOAT_EQ(rig.BoneX(), 6);
    ASSERT_GT(SecondsUntil([&] { return Current(fsm->idle); }), 0);
    test::Advance(0.6);
    EXPECT_FALSE(rig.Playing("die"));
    EXPECT_FLOAT_EQ(rig.BoneX(), kIdleX);
}

TEST_F(InjuryTest, AKnockFlyShowsOnlyTheFlyUpClipFittedIntoTheRigidity) {
    Build();
    fsm->BeKickFly(0, 0.25f);
    test::Step();
    EXPECT_EQ(fsm->CurEventType(), E::InjuryFlyPrepare);
    // A clip of 0.5 s in a rigidity of 0.25 gives 0.5 / 0.25 = 2.
    EXPECT_FLOAT_EQ(fsm->flyUpState->Speed(), 2);
    EXPECT_NEAR(SecondsUntil([&] { return Current(fsm->idle); }), 0.25, 0.05);
}

TEST_F(InjuryTest, WithoutAFlyUpClipTheKnockFlyEndsAtOnce) {
    // Build always adds "strike_fly", so this test sets up its own model without it.
    rig.AddClip("idle1", 1, kIdleX);
    fsm = rig.AddMachine<SmartActorAnimFSM>();
    fsm->StartStateMachine();
    test::Step();
    fsm->BeKickFly(0, 1);
    test::Step(2);
    EXPECT_TRUE(Current(fsm->idle));
}

TEST_F(InjuryTest, TheOwnerHearsOfADeathOnceASecondAfterItBegan) {
    Build();
    int ends = 0;
    fsm->OnDeadEnd = [&] { ++ends; };
    fsm->Dead(false);
    test::Step();
    EXPECT_FALSE(fsm->IsCasting());
    EXPECT_NEAR(SecondsUntil([&] { return ends > 0; }), 1, 0.05) << "however long \"die\" is";
    // Runs past the end of the 3 s clip, where a second call would show up in the count.
    test::Advance(3);
    EXPECT_EQ(ends, 1);

    // A monster's death opens nothing outside a main-line or single-boss scene.
    fsm->Idle();
    fsm->smartObjType = ObjectType::MOB;
    test::Step();
    fsm->Dead(false);
    test::Advance(2);
    // The end of the death is recorded, yet the callback is not called and the count stays at 1.
    EXPECT_TRUE(fsm->hasDeadEnd);
    EXPECT_EQ(ends, 1);
}

TEST_F(InjuryTest, ADeathWithoutItsClipIsLoggedAndStillEnds) {
    rig.AddClip("idle1", 1, kIdleX);
    fsm = rig.AddMachine<SmartActorAnimFSM>();
    fsm->StartStateMachine();
    int ends = 0;
    fsm->OnDeadEnd = [&] { ++ends; };
    const test::LogCapture log;
    fsm->Dead(false);
    // Just over the 1 s after which a death ends, which therefore does not depend on a clip.
    test::Advance(1.1);
    EXPECT_TRUE(log.Has("Actor没有死亡动画 die"));
    EXPECT_EQ(ends, 1);
}

TEST_F(InjuryTest, ALightHitBlendsItsClipInOnTheThirdLayer) {
    Build();
    rig.AddClip("flinch", 1, 8);
    const test::LogCapture log;
    fsm->BeHit(0.5f, 0.6f, "absent");
    EXPECT_TRUE(log.Has("找不到动画:absent"));
    fsm->BeHit(0.5f, 0.6f, "");

    fsm->BeHit(0.5f, 0.6f, "flinch");
    const Ref<engine::ClipState> flinch = rig.player->State("flinch");
    EXPECT_EQ(flinch->Layer(), 3);
    EXPECT_EQ(flinch->GetWrapMode(), engine::WrapMode::Once);
    // One frame more than the 0.5 s passed to BeHit, by when the weight has risen to the 0.6
    // passed with it.
    test::Advance(0.52);
    EXPECT_NEAR(flinch->Weight(), 0.6f, 1e-4);
    EXPECT_TRUE(Current(fsm->idle)) << "the machine is not involved";
}

}  // namespace
