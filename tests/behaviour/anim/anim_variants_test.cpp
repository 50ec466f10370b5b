/*
 * Runs the machines derived for players, monsters, other characters, items and the creation model
 * on one kind of rig, and checks where each departs from the common behaviour: what it ignores,
 * how it starts and which states end by themselves. The tests send an event, step at least one
 * frame and then look at the current states, because an event waits for the next update. Timed
 * states are measured in game seconds, so results don't depend on how fast the test runs.
 */
#include <gmock/gmock.h>

#include <functional>

#include "anim_rig.h"
#include "behaviour/anim/mob_anim_fsm.h"
#include "behaviour/anim/npc_anim_fsm.h"
#include "behaviour/anim/player_anim_fsm.h"
#include "behaviour/anim/scene_item_anim_fsm.h"
#include "engine/core/time.h"
#include "support/engine/harness.h"

namespace {

using engine::Ref;
using E = ActorAnimFSM::EventType;

// Equal to the x of "idle1"; a bone exactly here means that no other clip is mixed into the pose.
constexpr float kIdleX = 1;

// Asks the parent, which holds the list of running children. Several can be current at once, as a
// monster's idle and movie are, so the list is searched. The state must have a parent.
bool Current(const fsm::State* state) {
    const auto& current = state->Parent()->CurrentStates();
    return std::find(current.begin(), current.end(), state) != current.end();
}

/// Game seconds until `done`, stepping frames of 0.02 s; -1 after 10 s.
float SecondsUntil(const std::function<bool()>& done) {
    // The condition is tested before each step, so one that already holds gives 0. The -1 of a
    // timeout lies outside every range the callers accept.
    const float start = engine::Time::Now();
    for (int frame = 0; frame < 500; ++frame) {
        if (done()) return engine::Time::Now() - start;
        test::Step();
    }
    return -1;
}

class AnimVariantsTest : public testing::Test {
protected:
    AnimVariantsTest() {
        rig.AddClip("idle1", 1, kIdleX);
        rig.AddClip("move1", 1, 2);
        rig.AddClip("lasting", 1, 3);
    }

    test::AnimRig rig;
};

TEST_F(AnimVariantsTest, EveryMachineFindsTheStatesOfItsTables) {
    // The log is captured before the first machine exists, because the errors looked for would be
    // written while the machines are created; none of them is started here.
    const test::LogCapture log;
    rig.AddMachine<SmartActorAnimFSM>();
    rig.AddMachine<PlayerAnimFSM>();
    rig.AddMachine<CreatePlayerAnimFSM>();
    rig.AddMachine<MobAnimFSM>();
    rig.AddMachine<NPCAnimFSM>();
    rig.AddMachine<ItemAnimFSM>();
    rig.AddMachine<SceneItemAnimFSM>();
    EXPECT_THAT(log.Errors(), testing::IsEmpty());
}

TEST_F(AnimVariantsTest, AnItemMachineIgnoresTheFightingActorsEvents) {
    const Ref<ItemAnimFSM> fsm = rig.AddMachine<ItemAnimFSM>();
    fsm->StartStateMachine();
    fsm->Move();
    fsm->Dead(false);
    fsm->BeKickDown(0, 1);
    // Leaves 0.4 s for a wrongly accepted event to show, in the state or in the bone's position.
    test::Advance(0.4);
    EXPECT_TRUE(Current(fsm->idle));
    EXPECT_FLOAT_EQ(rig.BoneX(), kIdleX);
}

TEST_F(AnimVariantsTest, APlayerLeavesALastingClipAtOnceWhenItMoves) {
    const Ref<PlayerAnimFSM> fsm = rig.AddMachine<PlayerAnimFSM>();
    fsm->StartStateMachine();
    // The state is given 5 s and only two steps are taken, so it can't have run out: leaving it is
    // the work of Move.
    fsm->Durative("lasting", 5, engine::WrapMode::Loop);
    test::Step();
    ASSERT_TRUE(Current(fsm->durative));
    fsm->Move();
    test::Step();
    EXPECT_TRUE(Current(fsm->move));
    EXPECT_TRUE(fsm->IsCasting()) << "not passing through \"stopDurative\"";
}

TEST_F(AnimVariantsTest, AMonsterStartsInMovieAndPlaysItsBirthFittedIntoItsDuration) {
    const Ref<MobAnimFSM> fsm = rig.AddMachine<MobAnimFSM>();
    fsm->SetCreateAnimationName("create", rig.AddClip("create", 0.5f, 5)->Clip(), false);
    // The birth clip lasts 0.5 s and is stretched over 1 s, hence the speed of 0.5 checked below.
    fsm->CreateDuration(1);
    fsm->StartStateMachine();
    EXPECT_EQ(fsm->CurEventType(), E::Movie);
    EXPECT_TRUE(Current(fsm->idle));
    EXPECT_TRUE(Current(fsm->movie));

    fsm->Creating();
    test::Step();
    EXPECT_EQ(fsm->CurEventType(), E::Create);
    EXPECT_FLOAT_EQ(rig.player->State("create")->Speed(), 0.5f);
    EXPECT_EQ(rig.player->State("create")->GetWrapMode(), engine::WrapMode::Once)
        << "the player's default loop does not reach it";
    // The timer has counted two steps of 0.02 s afterwards; a birth begun anew would show 0.02.
    fsm->Creating();
    test::Step();
    EXPECT_FLOAT_EQ(fsm->createTimer, 0.04f) << "a second Creating does not begin the birth again";

    // 0.04 s of the second are already gone, so about 0.96 s remain, which the tolerance covers.
    EXPECT_NEAR(SecondsUntil([&] { return fsm->CurEventType() == E::Idle; }), 1, 0.05);
    EXPECT_TRUE(Current(fsm->idle));
    fsm->Move();
    test::Step();
    fsm->Creating();
    test::Step();
    EXPECT_TRUE(Current(fsm->move)) << "no birth while moving";
}

TEST_F(AnimVariantsTest, ANonPlayerCharacterCowersForItsClipAndLeavesMoveOnIdle) {
    rig.AddClip("Cower", 0.5f, 6);
    rig.AddClip("run", 1, 7);
    const Ref<NPCAnimFSM> fsm = rig.AddMachine<NPCAnimFSM>();
    // The flags follow the clips the player has: "Cower" was added above, "Beckon" was not. Of the
    // two movement names "run" becomes the current one.
    fsm->SetAnimationName("idle1", "run", "Beckon", "Cower", "RandomIdle", "walk");
    EXPECT_TRUE(fsm->hasCower);
    EXPECT_FALSE(fsm->hasBeckon);
    EXPECT_EQ(fsm->curMoveName, "run");
    fsm->StartStateMachine();

    fsm->Cower();
    test::Step();
    EXPECT_EQ(fsm->curStatus(), E::Cower);
    // Nothing sends an event here; the state ends with its clip of 0.5 s.
    EXPECT_NEAR(SecondsUntil([&] { return Current(fsm->idle); }), 0.5, 0.05);

    fsm->Move();
    test::Step();
    fsm->Idle();
    test::Step();
    EXPECT_TRUE(Current(fsm->idle));
}

TEST_F(AnimVariantsTest, TheCreationModelPreviewsFromIdleOnlyAndFiresEachShakeOnce) {
    const Ref<CreatePlayerAnimFSM> fsm = rig.AddMachine<CreatePlayerAnimFSM>();
    fsm->StartStateMachine();
    int shakes = 0;
    int finishes = 0;
    // The times are milliseconds. 300 and 320 fall within the first half second, while 2000 lies
    // beyond the one-second preview and stays in the list.
    fsm->shakeTimeList = {300, 320, 2000};
    fsm->DoPreviewAnim(
        nullptr, {}, [&] { ++shakes; }, [&] { ++finishes; }, {});
    test::Step();
    // The preview state is reached as the last child of basicState, so this check depends on the
    // order in which the children are added.
    ASSERT_TRUE(Current(fsm->basicState->Children().back()));
    EXPECT_FLOAT_EQ(fsm->abilityDutation, 1) << "a skill without process clips lasts a second";
    test::Advance(0.5);
    EXPECT_EQ(shakes, 2);
    EXPECT_THAT(fsm->shakeTimeList, testing::ElementsAre(2000));
    EXPECT_NEAR(SecondsUntil([&] { return finishes > 0; }), 0.52, 0.05);
    EXPECT_TRUE(Current(fsm->idle));
    EXPECT_EQ(shakes, 2);

    fsm->SetRandIdleAnimationName("waiting", rig.AddClip("waiting", 3, 4)->Clip(), false);
    fsm->RandIdle();
    test::Step();
    // Sent during the random idle, so the preview is dropped. Two seconds are twice its length,
    // enough for a finish to have been counted.
    fsm->DoPreviewAnim(nullptr, {}, {}, [&] { ++finishes; }, {});
    test::Advance(2);
    EXPECT_EQ(finishes, 1) << "dropped outside \"idle\"";
}

TEST_F(AnimVariantsTest, ASceneItemStartsItselfAndDisappearsOnlyFromNormal) {
    // Wrapping once makes the clip end on its last frame, and the time of 0 given below turns into
    // a speed of 1000, so that frame is reached within a step.
    rig.AddClip("dead", 1, 9)->SetWrapMode(engine::WrapMode::Once);
    const Ref<SceneItemAnimFSM> fsm = rig.AddMachine<SceneItemAnimFSM>();
    EXPECT_TRUE(Current(fsm->normal)) << "started when created";
    fsm->SetDeadAnim("dead", 0);
    fsm->Dead();
    test::Step(3);
    EXPECT_TRUE(Current(fsm->disappear));
    EXPECT_FLOAT_EQ(rig.player->State("dead")->Speed(), 1000);
    EXPECT_FLOAT_EQ(rig.BoneX(), 9) << "the last frame at once";

    fsm->Idle();
    test::Step();
    EXPECT_TRUE(Current(fsm->idle));
    fsm->Dead();
    // The qualified call sends the base class's idle event, whose number means something else to
    // this machine; the Idle called without qualification above is the one that leads to "idle".
    fsm->ActorAnimFSM::Idle();
    test::Step();
    EXPECT_TRUE(Current(fsm->idle)) << "both are dropped in \"idle\"";

    fsm->Reset();
    fsm->ActorAnimFSM::Idle();
    test::Step();
    EXPECT_TRUE(Current(fsm->normal)) << "1001 is Normal here, which nothing takes";
}

}  // namespace
