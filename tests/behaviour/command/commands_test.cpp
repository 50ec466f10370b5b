/*
 * Runs the move, chase, cast and distance-check commands against real actors on a small yard with
 * a wall. The fixture puts a stage and an entered scene into GameCenter, then creates an actor and
 * a queue for it. A test pushes a command, alternates engine frames with queue ticks, and looks at
 * where the actor stands, whether it still moves and whether the command has left the queue.
 * Leaving the scene again shows that moves and casts wait in the queue instead of failing.
 */
#include <gtest/gtest.h>

#include "behaviour/ability/ability_instance.h"
#include "behaviour/command/command_cast_ability_on.h"
#include "behaviour/command/command_check_if_distance_valid.h"
#include "behaviour/command/command_mng.h"
#include "behaviour/command/command_move_to.h"
#include "behaviour/command/command_trace_target.h"
#include "behaviour/move/actor_move_fsm.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "game/game_center.h"
#include "game/modes/main_un_limit_mng.h"
#include "game/scene/scene_mng.h"
#include "game/stage/game_stage.h"
#include "protocol/records/scene_ply.h"
#include "support/engine/harness.h"
#include "support/play/yard.h"
#include "world/data/actor_data.h"
#include "world/data/actor_info.h"
#include "world/player/other_player.h"
#include "world/player/other_player_info.h"
#include "world/smart_actor.h"

namespace {

using engine::Ref;
using engine::Vector3;

/// A fighting actor of speed 5 at (10, 0, 10) on the yard, in an entered scene, with its queue.
class CommandTest : public testing::Test {
protected:
    CommandTest() {
        stage = engine::SceneObject::Create("Stage")->AddComponent<GameStage>();
        stage->InitSector(100, 100, 1, 10, 0, 0);
        GameCenter::curGameStage = stage;
        GameCenter::sceneMng = std::make_shared<SceneMng>();
        // Moves and casts stay queued until the scene is entered, so without this they would never
        // start.
        GameCenter::sceneMng->EnterSucceed(true);
        actor = Walker(1, {10, 0, 10});
        queue = std::make_unique<CommandMng>(*actor);
        test::Step();
    }

    // The start position goes in through the actor's data, which takes x and z only: the height of
    // `at` is not used.
    Ref<SmartActor> Walker(std::uint64_t id, Vector3 at) const {
        auto data = std::make_shared<ActorData>();
        data->serverInstanceID = id;
        data->startPosX = at.x;
        data->startPosZ = at.z;
        const Ref<SmartActor> walker =
            Actor::CreatePlaceholder<SmartActor>("walker", "Monster", "Default", std::make_shared<ActorInfo>(data), 5);
        walker->typeID = ObjectType::MOB;
        walker->id(id);
        walker->PlacePlaceholder(0);
        walker->isDummy(false);
        walker->Show(true);
        return walker;
    }

    Vector3 Position() const { return actor->GetTransform().Position(); }

    /// Ticks the queue after each frame until it is empty; false after `frames`.
    bool RunQueue(int frames = 1000) {
        // The frame limit turns a command that never finishes into a false result instead of a
        // hang. Stepping before ticking lets the command judge the position the actor has just
        // reached.
        for (int frame = 0; frame < frames && queue->HasCommand(); ++frame) {
            test::Step();
            queue->Tick();
        }
        return !queue->HasCommand();
    }

    // Being a member, the yard is built before the constructor body creates any actor, and as the
    // first one it is destroyed after the others.
    test::Yard yard;
    Ref<GameStage> stage;
    Ref<SmartActor> actor;
    // A pointer, because the queue takes its actor by reference and the actor exists only once the
    // constructor body has made it.
    std::unique_ptr<CommandMng> queue;
};

TEST_F(CommandTest, AMoveGoesRoundTheWallAndCallsBackOnceAtItsEnd) {
    auto move = std::make_shared<Command_MoveTo>();
    move->destPos = {30, 0, 10};
    move->maxDistance = 0.1f;
    int calls = 0;
    // The callback empties the queue while the move itself is still its head. The move must
    // neither call back again when cancelled nor have another command removed for it when it
    // finishes.
    move->_callback = [&] {
        ++calls;
        queue->CancelCommands();
    };
    queue->PushCommand(move);
    queue->PushCommand(std::make_shared<Command_MoveTo>());
    // Start and destination both lie at z 10, so a walk straight through the wall would never
    // raise this above 10. The loop is written out instead of using RunQueue in order to record
    // it.
    float highestZ = 0;
    for (int frame = 0; frame < 1000 && queue->HasCommand(); ++frame) {
        test::Step();
        queue->Tick();
        highestZ = std::max(highestZ, Position().z);
    }
    EXPECT_FALSE(queue->HasCommand()) << "the callback cancelled the second command";
    EXPECT_EQ(calls, 1);
    EXPECT_GT(highestZ, 30) << "round the end of the wall";
    EXPECT_LT(engine::Distance(Position(), move->destPos), 0.1f);
    EXPECT_FALSE(actor->IsMoving());
    ASSERT_TRUE(move->path);
    EXPECT_GE(move->path->size(), 4u);
}

TEST_F(CommandTest, AnUnreachablePointOrAStageNotEnteredYet) {
    auto move = std::make_shared<Command_MoveTo>();
    move->destPos = test::Yard::kUnreachable;
    int calls = 0;
    move->_callback = [&] { ++calls; };
    GameCenter::sceneMng->EnterSucceed(false);
    queue->PushCommand(move);
    EXPECT_FALSE(RunQueue(5)) << "it waits for the scene";
    GameCenter::sceneMng->EnterSucceed(true);
    // With the scene entered, the same command that waited five frames gives up within two: no
    // path is found, so the actor stays put and the callback is not called.
    EXPECT_TRUE(RunQueue(2));
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(move->path);
    EXPECT_EQ(Position(), Vector3(10, 0, 10));
}

TEST_F(CommandTest, WithoutADistanceAMoveEndsWithinATenthOfASecondsWalk) {
    // A tenth of a second at speed 6 is 0.6 units, the upper bound below. Speed 5 would give 0.5.
    actor->CurRealSpeed(6);
    auto move = std::make_shared<Command_MoveTo>();
    move->destPos = {10, 0, 16};
    int calls = 0;
    move->_callback = [&] { ++calls; };
    queue->PushCommand(move);
    EXPECT_TRUE(RunQueue());
    const float left = engine::Distance(Position(), move->destPos);
    EXPECT_LT(left, 0.6f);
    EXPECT_GT(left, 0.4f) << "it stops a frame or so early";
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(actor->IsMoving());
}

TEST_F(CommandTest, AMoveAlreadyWithinItsDistanceCallsBackWithoutMoving) {
    auto move = std::make_shared<Command_MoveTo>();
    move->destPos = {10, 0, 11};
    move->maxDistance = 2;
    int calls = 0;
    move->_callback = [&] { ++calls; };
    queue->PushCommand(move);
    // One tick without a frame is enough: the actor stands 1 unit away and 2 are allowed. No walk
    // is ordered, so `firstTime` stays true.
    queue->Tick();
    EXPECT_FALSE(queue->HasCommand());
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(move->firstTime);
}

TEST_F(CommandTest, ABlockAcrossTheWayCutsThePathBeforeIt) {
    yard.PutBlock({10, 0.5f, 14}, {6, 3, 0.2f});
    auto move = std::make_shared<Command_MoveTo>();
    move->destPos = {10, 0, 18};
    move->maxDistance = 0.1f;
    int calls = 0;
    move->_callback = [&] { ++calls; };
    queue->PushCommand(move);
    EXPECT_TRUE(RunQueue());
    ASSERT_TRUE(move->path);
    // The path ends at 13.8, short of the block's centre at 14. Reaching that cut end counts as
    // arrival: the callback comes although the actor is still about 4.2 units from destPos, far
    // more than maxDistance.
    EXPECT_NEAR(move->path->back().z, 13.8f, 1e-3f);
    EXPECT_NEAR(Position().z, 13.8f, 0.1f);
    EXPECT_EQ(calls, 1);
}

TEST_F(CommandTest, AChaseEndsWithinReachAndWhenItsTargetIsGoneOrDead) {
    const Ref<SmartActor> prey = Walker(2, {16, 0, 10});
    auto chase = std::make_shared<Command_TraceTarget>();
    chase->target = prey;
    chase->minDistance = 1;
    queue->PushCommand(chase);
    EXPECT_TRUE(RunQueue());
    // The prey starts 6 units away, so the actor walks about 5 and stops; the extra 0.01 allows
    // for rounding.
    EXPECT_LE(engine::Distance(Position(), prey->GetTransform().Position()), 1.01f);
    EXPECT_FALSE(actor->IsMoving());
    EXPECT_EQ(chase->DestPos(), prey->GetTransform().Position());

    chase = std::make_shared<Command_TraceTarget>();
    chase->target = prey;
    prey->SetIsDead(true);
    queue->PushCommand(chase);
    queue->Tick();
    EXPECT_FALSE(queue->HasCommand());

    chase = std::make_shared<Command_TraceTarget>();
    chase->target = prey;
    queue->PushCommand(chase);
    // The target goes after the chase was queued, so the command's first tick meets a reference
    // whose object is already destroyed.
    engine::DestroyNow(Ref<engine::Object>(&prey->Owner()));
    queue->Tick();
    EXPECT_FALSE(queue->HasCommand());
}

TEST_F(CommandTest, AChaseAfterATargetThatNoPathReachesStopsTheActorAndAsksForAnother) {
    const Ref<SmartActor> prey = Walker(2, test::Yard::kUnreachable);
    // This walk of 4 units takes 0.8 s at speed 5, so it is far from over at the first tick, and
    // the stop seen there comes from the chase.
    actor->MoveTo(std::vector<Vector3>{{10, 0, 10}, {14, 0, 10}}, 0, false);
    test::Step();
    ASSERT_TRUE(actor->IsMoving());
    auto chase = std::make_shared<Command_TraceTarget>();
    chase->target = prey;
    chase->minDistance = 1;
    queue->PushCommand(chase);
    queue->Tick();
    EXPECT_FALSE(actor->IsMoving()) << "the first order has no path, so it stops the earlier walk";
    test::Step();
    queue->Tick();
    EXPECT_FALSE(queue->HasCommand()) << "standing, it plans again, finds nothing and gives up";
}

TEST_F(CommandTest, AChaseFollowsAMovingTargetRefreshingItsPath) {
    const Ref<SmartActor> prey = Walker(2, {10, 0, 20});
    // The prey walks 6 units in 1.2 s. The chaser has the same speed and at least 10 units to go,
    // so it cannot catch up before the prey stands at (16, 0, 20). A path planned once to the
    // prey's starting point would end 6 units short of it.
    prey->MoveTo(std::vector<Vector3>{{10, 0, 20}, {16, 0, 20}}, 0, false);
    auto chase = std::make_shared<Command_TraceTarget>();
    chase->target = prey;
    chase->minDistance = 0.5f;
    chase->updatePathDeltaTime = 0.2f;
    queue->PushCommand(chase);
    EXPECT_TRUE(RunQueue());
    EXPECT_LE(engine::Distance(Position().WithY(0), Vector3{16, 0, 20}), 0.51f);
}

TEST_F(CommandTest, CastingWaitsForTheStageAndDropsWhatCannotBeDone) {
    auto cast = std::make_shared<Command_CastAbilityOn>();
    queue->PushCommand(cast);
    queue->Tick();
    EXPECT_FALSE(queue->HasCommand()) << "no ability";

    cast->abilityInstance = std::make_shared<AbilityInstance>(1, actor, nullptr, 1);
    GameCenter::sceneMng->EnterSucceed(false);
    queue->PushCommand(cast);
    queue->Tick();
    EXPECT_TRUE(queue->HasCommand());

    // Set by hand, since the waiting command has not tried the ability yet. The command is still
    // the head, so the cancel reaches it.
    actor->curTryUseAbility = cast->abilityInstance;
    queue->CancelCommands();
    EXPECT_FALSE(actor->curTryUseAbility) << "the cancel forgets the pending try";

    GameCenter::sceneMng->EnterSucceed(true);
    actor->SetIsDead(true);
    queue->PushCommand(cast);
    queue->Tick();
    EXPECT_FALSE(queue->HasCommand());
}

TEST_F(CommandTest, ANormalAttackOutOfRangeEndsWithoutACastAndOneInRangeCasts) {
    // One target is 5 units away and the other 0.5; only the nearer is within the attack's range.
    const Ref<SmartActor> far = Walker(2, {15, 0, 10});
    const Ref<SmartActor> near = Walker(3, {10.5f, 0, 10});
    auto cast = std::make_shared<Command_CastAbilityOn>();
    cast->abilityInstance = std::make_shared<AbilityInstance>(1, actor, far, 1);
    cast->target = far;
    const Vector3 facing = actor->GetMoveFSM()->destDir;
    queue->PushCommand(cast);
    queue->Tick();
    EXPECT_FALSE(queue->HasCommand());
    EXPECT_FALSE(actor->curTryUseAbility);
    EXPECT_EQ(actor->GetMoveFSM()->destDir, facing) << "only a player turns";

    cast->target = near;
    queue->PushCommand(cast);
    queue->Tick();
    EXPECT_EQ(actor->curTryUseAbility, cast->abilityInstance);

    actor->curTryUseAbility = nullptr;
    // The dead target still stands 5 units away, where the living one was refused, so the range
    // does not hold back a cast on the dead.
    far->SetIsDead(true);
    cast->target = far;
    queue->PushCommand(cast);
    queue->Tick();
    EXPECT_EQ(actor->curTryUseAbility, cast->abilityInstance) << "a dead target is still cast on";
}

TEST_F(CommandTest, APlayerTurnsTowardATargetOutOfRange) {
    qz::net::NetBase::scene_ply record;
    record.pid = 9;
    record.x = 10;
    record.z = 20;
    const Ref<OtherPlayer> player =
        OtherPlayer::CreateDummy(std::make_shared<OtherPlayerInfo>(record, std::vector<std::int32_t>{}, true));
    player->GetTransform().SetPosition({10, 0, 20});
    player->isDummy(false);
    player->Show(true);
    // The fixture's queue drives the monster, so the player needs one of its own.
    CommandMng playerQueue(*player);
    auto cast = std::make_shared<Command_CastAbilityOn>();
    cast->abilityInstance = std::make_shared<AbilityInstance>(1, player, actor, 1);
    cast->target = actor;
    playerQueue.PushCommand(cast);
    playerQueue.Tick();
    EXPECT_FALSE(playerQueue.HasCommand());
    EXPECT_FALSE(player->curTryUseAbility);
    // From (10, 0, 20) to the target at (10, 0, 10) is (0, 0, -10), which normalises to (0, 0,
    // -1).
    EXPECT_EQ(engine::Normalized(player->GetMoveFSM()->destDir), Vector3(0, 0, -1));
}

TEST_F(CommandTest, ADistanceCheckWaitsForTheActorToArrive) {
    auto check = std::make_shared<Command_CheckIfDistanceValid>();
    check->targetPosition = {12, 5, 10};
    check->minDistance = 0.5f;
    queue->PushCommand(check);
    queue->Tick();
    EXPECT_TRUE(queue->HasCommand());
    // The check moves nobody, so the test places the actor itself. The gap along x falls from 2 to
    // 0.2, under the 0.5 allowed, while the heights still differ by 5.
    actor->GetTransform().SetPosition({11.8f, 0, 10});
    queue->Tick();
    EXPECT_FALSE(queue->HasCommand()) << "the height is left out";
}

TEST_F(CommandTest, ADistanceCheckAlsoWaitsForEveryOwnMercenaryToArrive) {
    GameCenter::mainUnLimitMng = std::make_shared<MainUnLimitMng>();
    // Null entries will do, as only their number is compared with the count of mercenaries that
    // have stopped. The actor already stands on the target, so nothing else can hold the check
    // back.
    GameCenter::curMainEntourageDic.Set(7, nullptr);
    GameCenter::curMainEntourageDic.Set(8, nullptr);
    auto check = std::make_shared<Command_CheckIfDistanceValid>();
    check->targetPosition = Position();
    check->minDistance = 0.1f;
    queue->PushCommand(check);
    GameCenter::mainUnLimitMng->entourageStopNum = 1;
    queue->Tick();
    EXPECT_TRUE(queue->HasCommand()) << "one of two has reported";
    GameCenter::mainUnLimitMng->entourageStopNum = 2;
    queue->Tick();
    EXPECT_FALSE(queue->HasCommand());
    // These are statics that outlive the fixture; left in place, two mercenaries would hold up the
    // distance checks of later tests.
    GameCenter::curMainEntourageDic.Clear();
    GameCenter::mainUnLimitMng.reset();
}

}  // namespace
