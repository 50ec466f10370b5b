/*
 * Sends a SmartActorAnimFSM requests such as Move, Durative or Dead and checks which state it has
 * reached some frames later. State changes show after an update, so the tests step the game
 * between a request and its check, while clip speeds and some flags can be read straight after the
 * call. The clips hold the bone at different positions, so BoneX() tells which one is showing. The
 * fixture starts the machine and steps one frame, so that a test begins in idle.
 */
#include "behaviour/anim/smart_actor_anim_fsm.h"

#include <gmock/gmock.h>

#include <functional>

#include "anim_rig.h"
#include "engine/core/time.h"
#include "support/engine/harness.h"

namespace {

using engine::Ref;
using E = ActorAnimFSM::EventType;

constexpr float kIdleX = 1;
constexpr float kMoveX = 2;

class SmartActorAnimFSMTest : public testing::Test {
protected:
    SmartActorAnimFSMTest() {
        rig.AddClip("idle1", 1, kIdleX);
        rig.AddClip("move1", 1, kMoveX);
        rig.AddClip("guard", 1, 8);
        rig.AddClip("charge", 1, 9);
        rig.AddClip("lasting", 1, 10);
        rig.AddClip("refreshed", 1, 11);
        fsm = rig.AddMachine<SmartActorAnimFSM>();
        fsm->SetupIdleAndMoveAnimationName("idle1", "move1");
        fsm->combatIdleName = "guard";
        fsm->combatMoveName = "charge";
        fsm->StartStateMachine();
        test::Step();
    }

    /// Game seconds until `done`, stepping frames of 0.02 s; -1 after 10 s.
    static float SecondsUntil(const std::function<bool()>& done) {
        const float start = engine::Time::Now();
        // The 500 frames of 0.02 s make up the 10 s. The condition is tested before the first
        // step, so one that already holds gives 0, not a frame's time.
        for (int frame = 0; frame < 500; ++frame) {
            if (done()) return engine::Time::Now() - start;
            test::Step();
        }
        // Negative, so that a timeout fails the checks for nearness and for "greater than 0"
        // alike.
        return -1;
    }

    bool Current(const fsm::State* state) const {
        const auto& current = fsm->basicState->CurrentStates();
        return std::find(current.begin(), current.end(), state) != current.end();
    }

    // Declared before `fsm`, so it is destroyed after that reference has been released.
    test::AnimRig rig;
    Ref<SmartActorAnimFSM> fsm;
};

TEST_F(SmartActorAnimFSMTest, IdleLeadsOutOfMoveOnlyAsStopMovingAndDeathOnlyAsIdle) {
    EXPECT_TRUE(Current(fsm->idle));
    fsm->Move();
    test::Step();
    EXPECT_TRUE(Current(fsm->move));
    EXPECT_TRUE(fsm->IsMoving());
    fsm->Idle();
    test::Step();
    EXPECT_TRUE(Current(fsm->move)) << "Idle is dropped in \"move\"";
    fsm->StopMoving();
    test::Step();
    EXPECT_TRUE(Current(fsm->idle));
    EXPECT_FALSE(fsm->IsMoving());

    fsm->Dead(false);
    test::Step();
    EXPECT_EQ(fsm->CurEventType(), E::Dead);
    // Both requests fall into one frame while dead, and neither may lead out of the state; the
    // Idle below does.
    fsm->Move();
    fsm->Dead(true);
    test::Step();
    EXPECT_TRUE(Current(fsm->dead));
    fsm->Idle();
    test::Step();
    EXPECT_TRUE(Current(fsm->idle));
}

TEST_F(SmartActorAnimFSMTest, CombatSwitchGoesThroughOneUpdateAndWaitsWhileMoving) {
    fsm->SetInCombat(true);
    // Repeating the same value must not cause a second switch: one update shows SwitchToCombat and
    // the next is already back in idle.
    fsm->SetInCombat(true);
    test::Step();
    EXPECT_EQ(fsm->CurEventType(), E::SwitchToCombat);
    test::Step();
    EXPECT_TRUE(Current(fsm->idle));
    test::Advance(0.6);
    EXPECT_FLOAT_EQ(rig.BoneX(), 8) << "the combat idle clip";

    fsm->Move();
    test::Step();
    fsm->SetInCombat(false);
    test::Step();
    EXPECT_TRUE(Current(fsm->move)) << "the switch is dropped while moving";
    // The name is the ordinary one although no switch state was passed. After the stop the bone
    // therefore reads 1, not the 8 of "guard".
    EXPECT_EQ(fsm->curMoveName, "move1");
    fsm->StopMoving();
    test::Advance(0.6);
    EXPECT_FLOAT_EQ(rig.BoneX(), kIdleX);
}

TEST_F(SmartActorAnimFSMTest, ATimedLastingClipIsStretchedAndEndsThroughStopDurative) {
    fsm->Durative("lasting", 2, engine::WrapMode::Once);
    // The clip lasts 1 s and 2 s are asked for, so it plays at 1 / 2 = 0.5. The speed is set in
    // the call itself, before any update.
    EXPECT_FLOAT_EQ(rig.player->State("lasting")->Speed(), 0.5f);
    test::Step();
    EXPECT_TRUE(Current(fsm->durative));
    EXPECT_TRUE(fsm->IsCasting());
    EXPECT_TRUE(fsm->IsProtecting());

    const float seconds = SecondsUntil([&] { return Current(fsm->stopDurative); });
    EXPECT_NEAR(seconds, 2, 0.05);
    // Casting is over as soon as stopDurative is current; protection is checked one update later,
    // in idle.
    EXPECT_FALSE(fsm->IsCasting());
    test::Step();
    EXPECT_TRUE(Current(fsm->idle));
    EXPECT_FLOAT_EQ(fsm->durativeTime, -1);
    EXPECT_FALSE(fsm->IsProtecting());

    // Nothing starts without a time, a name or the clip.
    fsm->Durative("lasting", 0, engine::WrapMode::Loop);
    fsm->Durative("", 1, engine::WrapMode::Loop);
    fsm->Durative("absent", 1, engine::WrapMode::Loop);
    // The name is stored even though the clip does not exist, so it is no sign that anything
    // plays.
    EXPECT_EQ(fsm->curDurativeName, "absent");
    test::Step(2);
    EXPECT_TRUE(Current(fsm->idle));
}

TEST_F(SmartActorAnimFSMTest, ARefreshedLastingClipShowsAtOnceAndOutlivesTheStopBeforeIt) {
    // 5 s is far more than this test runs, so only a stop can end the state here.
    fsm->Durative("lasting", 5, engine::WrapMode::Loop);
    test::Step();
    ASSERT_TRUE(Current(fsm->durative));

    // A renewed buff: its removal, then its addition, in one frame.
    fsm->StopDurative();
    // No step lies between the stop and this call. If the pending stop were still carried out, it
    // would end the new clip instead of the old one.
    fsm->Durative("refreshed", 5, engine::WrapMode::Loop);
    test::Advance(0.5);
    EXPECT_TRUE(Current(fsm->durative));
    EXPECT_FLOAT_EQ(rig.BoneX(), 11);

    fsm->StopDurative();
    test::Step(2);
    EXPECT_TRUE(Current(fsm->idle)) << "a later stop still counts";
}

TEST_F(SmartActorAnimFSMTest, RandomIdlePlaysItsClipOnceAndWithoutOneReturnsAtTheNextUpdate) {
    EXPECT_FALSE(fsm->hasRamdomIdle);
    // With no clip set, the request still enters the random idle event for one update before idle
    // returns.
    fsm->RandIdle();
    test::Step();
    EXPECT_EQ(fsm->CurEventType(), E::RndIdle);
    test::Step();
    EXPECT_TRUE(Current(fsm->idle));

    fsm->SetRandIdleAnimationName("waiting", rig.AddClip("waiting", 1, 5)->Clip(), false);
    EXPECT_TRUE(fsm->hasRamdomIdle);
    fsm->RandIdle();
    test::Advance(0.5);
    EXPECT_TRUE(Current(fsm->randIdle));
    EXPECT_FLOAT_EQ(rig.BoneX(), 5);
    const float seconds = SecondsUntil([&] { return Current(fsm->idle); });
    // About 0.5 s of the 1 s clip remain after the advance above; two frames of 0.02 s on top give
    // 0.54.
    EXPECT_NEAR(seconds, 0.54, 0.03) << "the clip's second, then one update to leave";
    test::Advance(1);
    EXPECT_FLOAT_EQ(rig.BoneX(), kIdleX);
}

TEST_F(SmartActorAnimFSMTest, RigidityIsTakenOnlyWhenLongerThanWhatIsLeft) {
    fsm->BeRigidity(1);
    EXPECT_TRUE(fsm->IsRigiditing());
    test::Advance(0.5);
    const float castTime = fsm->castTime;
    // 0.5 s of the first second are left, so 0.3 is dropped and both the start and the length stay
    // as they were.
    fsm->BeRigidity(0.3f);
    EXPECT_EQ(fsm->castTime, castTime);
    EXPECT_FLOAT_EQ(fsm->rigidityTime, 1);
    // 0.7 exceeds the 0.5 s left and counts from now, so it is over before the 0.8 s below have
    // passed.
    fsm->BeRigidity(0.7f);
    EXPECT_FLOAT_EQ(fsm->rigidityTime, 0.7f);
    test::Advance(0.8);
    EXPECT_FALSE(fsm->IsRigiditing());
}

TEST_F(SmartActorAnimFSMTest, ARestartFromMoveKeepsTheMovingFlag) {
    fsm->SetRandIdleAnimationName("waiting", rig.AddClip("waiting", 1, 5)->Clip(), false);
    // Shorter than the 6 s waited below, so that the random idle stays away because of the moving
    // flag and not for lack of time.
    fsm->randomLimit = 5;
    fsm->Move();
    test::Step();
    fsm->ReStart();
    test::Step();
    EXPECT_TRUE(Current(fsm->idle));
    EXPECT_TRUE(fsm->IsMoving());
    test::Advance(6);
    EXPECT_TRUE(Current(fsm->idle)) << "no random idle while the flag stands";
    // Going through move again and leaving it by StopMoving clears the flag that ReStart left
    // standing, after which the random idle comes.
    fsm->Move();
    test::Step();
    fsm->StopMoving();
    EXPECT_GT(SecondsUntil([&] { return Current(fsm->randIdle); }), 0);
}

}  // namespace
