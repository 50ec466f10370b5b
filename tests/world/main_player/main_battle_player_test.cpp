/*
 * Drives the main player of the battle scene, whose state machine decides when the squad waits,
 * walks or reports. The tests push it by calling its Go methods, by delivering server messages
 * through LoopbackPeer and by advancing time. Events are handled in a later frame, so a step has
 * to come between a request and a look at the state. Outcomes are read from the state name, the
 * command queue and the actions recorded by the rig. A separate test at the end covers the
 * component that hands out stand places.
 */
#include <gtest/gtest.h>

#include "behaviour/command/command_mng.h"
#include "behaviour/command/command_move_to.h"
#include "engine/core/scene_object.h"
#include "foundation/fsm/machine.h"
#include "game/game_center.h"
#include "game/modes/main_stage_mng.h"
#include "game/stage/game_stage.h"
#include "protocol/messages/pt_main_scene_monster_wave_f204.h"
#include "protocol/messages/pt_main_scene_reset_f203.h"
#include "protocol/messages/pt_main_scene_result_f086.h"
#include "protocol/messages/pt_ret_guide_tag_point_e129.h"
#include "support/play/modes_rig.h"
#include "world/main_player/huo_dui_pos.h"
#include "world/main_player/main_battle_player.h"
#include "world/mercenary/entourage_info.h"
#include "world/mercenary/entourage_mng.h"
#include "world/mercenary/main_entourage.h"
#include "world/player/main_player_info.h"

namespace {

using engine::Vector3;
using test::LoopbackPeer;
using Actions = std::vector<std::pair<int, std::int64_t>>;
using enum MainBattlePlayer::EventType;

// Reads the first current state, so the actor needs a machine that has been set up and is running.
// This can differ from CurFSMState, which gives the last event asked for.
const std::string& StateOf(const FSMBase& actor) {
    return actor.stateMachine->CurrentStates().at(0)->name;
}

class BattlePlayer : public testing::Test {
protected:
    BattlePlayer() {
        // The scene is entered before the player is created, and the machine is set up before the
        // player becomes the current one. The closing step gives the machine a first frame, so
        // that each test begins in a settled state.
        rig.EnterScene(2001);
        player = MainBattlePlayer::CreateDummy(rig.info);
        player->InitFSM();
        GameCenter::curMainPlayer = player;
        test::Step();
    }

    // Has to stay the first member: members are built in the order of declaration, and mode
    // dereferences a GameCenter pointer as soon as the rig stands. In the same way the player,
    // declared last, is released before the rig.
    test::ModesRig rig;
    MainStageMng& mode = *GameCenter::mainStageMng;
    engine::Ref<MainBattlePlayer> player;
};

TEST_F(BattlePlayer, IsAModelLessPointInTheRegistryThatStartsNormal) {
    EXPECT_EQ(player->Owner().Name(), "MainPlayerBattleCamer[77]");
    EXPECT_EQ(player->Owner().Tag(), "Player");
    EXPECT_EQ(rig.stage->GetObject(ObjectType::Player, 77).Get(), player.Get());
    EXPECT_FALSE(player->isDummy());
    EXPECT_FLOAT_EQ(player->CurRealSpeed(), 15);
    EXPECT_EQ(StateOf(*player), "normal");
    EXPECT_EQ(player->CurFSMState(), AI_NORMAL);
}

// Compares the recorded event with the real state. They part at the end of the test, where the
// record already says AI_WAIT while the machine still stands in aiFlyPoint.
TEST_F(BattlePlayer, RecordsTheEventAskedForEvenWhereTheMachineIgnoresIt) {
    player->GoWait();
    player->GoWait();
    test::Step();
    EXPECT_EQ(StateOf(*player), "aiWait");

    // A fly point waits at once, and from there the machine takes only the wait.
    player->GoFlyPoint();
    // Takes two frames because the first enters the fly point and the second handles the wait that
    // the fly point sent on entering.
    test::Step(2);
    EXPECT_EQ(StateOf(*player), "aiWait") << "the fly point sent the wait itself";
    EXPECT_EQ(player->CurFSMState(), AI_WAIT);
    player->GoFlyPoint();  // recorded AI_WAIT, so it is sent
    player->GoNormal();    // handled in "aiFlyPoint", where nothing leads to normal
    test::Step();
    EXPECT_EQ(StateOf(*player), "aiFlyPoint");
    EXPECT_EQ(player->CurFSMState(), AI_WAIT) << "the fly point's own wait, recorded after the normal";
    test::Step();
    EXPECT_EQ(StateOf(*player), "aiWait");
}

TEST_F(BattlePlayer, WithoutMercenariesItNeitherReportsNorWalks) {
    // An empty squad does not count as ready, whichever argument is passed.
    EXPECT_FALSE(MainPlayerAnchor::GetAllState(true));
    EXPECT_FALSE(MainPlayerAnchor::GetAllState(false));
    // Three seconds are longer than the two after which a ready squad reports, so the missing
    // report comes from the empty squad and not from too short a wait.
    test::Advance(3);
    EXPECT_EQ(rig.Actions(), Actions{}) << "no point report without a ready squad";

    pt_ret_guide_tag_point_e129 destination;
    destination.x = 30;
    destination.z = 30;
    LoopbackPeer::Deliver(destination);
    test::Step(2);
    EXPECT_EQ(StateOf(*player), "aiMoving");
    test::Advance(1);
    EXPECT_FALSE(player->Commands().HasCommand()) << "no walk";
    EXPECT_EQ(StateOf(*player), "aiMoving");
}

TEST_F(BattlePlayer, AReadySquadReportsThePointTwoSecondsAfterTheLastTargetAndWalksToEachDestination) {
    const auto info = std::make_shared<EntourageInfo>(std::make_shared<EntourageMngData>());
    const engine::Ref<MainEntourage> mercenary = MainEntourage::CreateDummy(info);
    // The dictionary is shared through GameCenter, so the test clears it at its end; otherwise
    // this mercenary would stay listed after the test.
    GameCenter::curMainEntourageDic.Set(1, mercenary);
    EXPECT_FALSE(MainPlayerAnchor::GetAllState(false)) << "not awake yet";
    info->HasAwake(true);
    EXPECT_TRUE(MainPlayerAnchor::GetAllState(true));

    // Brackets the two-second delay: nothing after 1.9 s, the report after 2.1 s.
    test::Advance(1.9);
    EXPECT_EQ(rig.Actions(), Actions{});
    test::Advance(0.2);
    EXPECT_EQ(rig.Actions(), (Actions{{20001, 0}}));
    EXPECT_EQ(StateOf(*player), "aiWait");

    // A destination 0.9 units away arrives at once; one farther off is walked to.
    mode.DesPoint(player->GetTransform().Position() + Vector3{0.9f, 0, 0});
    player->GoMoving();
    test::Step(2);
    EXPECT_FALSE(player->Commands().HasCommand());
    EXPECT_EQ(player->CurFSMState(), AI_WAIT) << "arrived: the squad is ready and no target is left";
    EXPECT_EQ(rig.Actions(), (Actions{{20001, 0}}));

    pt_ret_guide_tag_point_e129 destination;
    destination.x = 30;
    destination.z = 30;
    LoopbackPeer::Deliver(destination);
    test::Step(2);
    ASSERT_TRUE(player->Commands().HasCommand());
    const auto walk = std::dynamic_pointer_cast<Command_MoveTo>(player->Commands().CurrentCommand());
    ASSERT_TRUE(walk);
    EXPECT_EQ(walk->destPos.x, 30);
    EXPECT_EQ(walk->destPos.z, 30);
    EXPECT_FLOAT_EQ(walk->maxDistance, 0.1f);
    GameCenter::curMainEntourageDic.Clear();
}

TEST_F(BattlePlayer, ADestinationMovedDuringTheWalkIsWalkedOnToAndOnlyThereReportedReached) {
    const auto info = std::make_shared<EntourageInfo>(std::make_shared<EntourageMngData>());
    const engine::Ref<MainEntourage> mercenary = MainEntourage::CreateDummy(info);
    GameCenter::curMainEntourageDic.Set(1, mercenary);
    info->HasAwake(true);
    player->GoWait();
    test::Step();

    pt_ret_guide_tag_point_e129 destination;
    destination.x = 30;
    destination.z = 30;
    LoopbackPeer::Deliver(destination);
    test::Step(3);
    ASSERT_TRUE(player->Commands().HasCommand());
    // The walk already queued keeps x 30 while the mode's destination becomes 60. Its end at 30
    // therefore must not count as the arrival; it has to lead to a second walk, to 60.
    destination.x = 60;
    LoopbackPeer::Deliver(destination);

    // The walk ends where it began to lead; the rig's stage runs no commands, so the end is played here.
    const auto finish = [&](Vector3 at) {
        const auto walk = std::dynamic_pointer_cast<Command_MoveTo>(player->Commands().PopCommand());
        if (!walk) return 0.0f;
        player->GetTransform().SetPosition(at);
        // The callback is emptied before it runs, so the same command cannot call it a second
        // time.
        if (walk->_callback) std::exchange(walk->_callback, nullptr)();
        return walk->destPos.x;
    };
    EXPECT_EQ(finish({30, 0, 30}), 30);
    test::Step(2);
    EXPECT_EQ(rig.Actions(), Actions{}) << "not the destination any more";
    EXPECT_EQ(player->CurFSMState(), AI_MOVING);
    EXPECT_EQ(finish({60, 0, 30}), 60) << "walked on";
    test::Step(2);
    EXPECT_EQ(player->CurFSMState(), AI_WAIT);
    EXPECT_EQ(rig.Actions(), (Actions{{20001, 0}})) << "reached once, at the new destination";
    GameCenter::curMainEntourageDic.Clear();
}

TEST_F(BattlePlayer, FacesTheNextRoutePointAndPastTheLastTheEndPoint) {
    // GetInitDir gives the point to face, not a difference: from x 10.05 it returns (20, 0, 5) and
    // not 9.95 for x. That case also shows the tolerance, as 0.05 beside the point at x 10 still
    // counts as standing on it. Only x and z are compared.
    const struct {
        Vector3 at;
        Vector3 facing;
    } cases[] = {{{10.05f, 0, 0}, {20, 0, 5}}, {{0, 0, 0}, {10, 0, 0}}, {{3, 0, 3}, Vector3::zero}};
    for (const auto& each : cases) {
        rig.info->ServerPos(each.at);
        const Vector3 facing = player->GetInitDir();
        EXPECT_EQ(facing.x, each.facing.x) << each.at.x;
        EXPECT_EQ(facing.z, each.facing.z) << each.at.x;
    }
}

TEST_F(BattlePlayer, TheArrivalReportsTheNextPointUnlessTheBossWaits) {
    mode.DesPoint({10, 0, 0});
    player->OnArrived();
    EXPECT_EQ(rig.info->ServerPos().x, 10);
    test::Step();
    EXPECT_EQ(rig.Actions(), Actions{}) << "no mercenary is ready: back to normal, no report";
    EXPECT_EQ(player->CurFSMState(), AI_NORMAL);

    // The wave and the automatic boss setting are both in place before the second arrival. That
    // arrival records AI_WAIT, where the first one recorded AI_NORMAL.
    pt_main_scene_monster_wave_f204 wave;
    wave.wave = 6;
    LoopbackPeer::Deliver(wave);
    rig.root->SetIsAutoBoss(true);
    player->OnArrived();
    EXPECT_EQ(player->CurFSMState(), AI_WAIT);
    EXPECT_EQ(rig.Actions(), Actions{}) << "after a boss win it waits without a report";
}

TEST_F(BattlePlayer, AWaitAsksForTheResultOnlyAfterFourSecondsWithoutTargets) {
    int results = 0;
    rig.root->onMainSceneResult = [&results] { ++results; };
    player->GoWait();
    test::Step();
    pt_main_scene_result_f086 result;
    result.x = 12;
    result.z = 3;
    LoopbackPeer::Deliver(result);
    // The result is known from here on, as IsResult shows, and only the wait holds the request
    // back: none after 3.8 s, exactly one after 4.3 s.
    test::Advance(3.8);
    EXPECT_EQ(StateOf(*player), "aiWait");
    EXPECT_TRUE(mode.IsResult);
    EXPECT_EQ(results, 0);
    test::Advance(0.5);
    EXPECT_EQ(results, 1);

    // The scripts' answer puts the player at the result's position, and the result state returns nothing.
    rig.root->SetMainBatterPlayerFSMState();
    test::Step();
    EXPECT_EQ(StateOf(*player), "aiResult");
    EXPECT_EQ(rig.info->ServerPos().x, 12);
    EXPECT_EQ(rig.info->ServerPos().z, 3);
    EXPECT_EQ(mode.DesPoint(), Vector3::zero);
    EXPECT_FALSE(rig.root->GetCurMainPlayerAiFightFSMState()) << "no targets";
}

TEST_F(BattlePlayer, AResetPutsThePlayerOnItsFlyPointWithoutAWalk) {
    pt_main_scene_reset_f203 reset;
    reset.x = 10;
    reset.z = 0;
    LoopbackPeer::Deliver(reset);
    test::Step(2);
    EXPECT_EQ(StateOf(*player), "aiWait");
    EXPECT_FLOAT_EQ(player->GetTransform().Position().x, 10);
    EXPECT_FALSE(player->Commands().HasCommand());
    EXPECT_EQ(rig.Actions(), Actions{}) << "no boss: no monster report";

    // A failed scene change forgets the destinations.
    mode.DesPoint({5, 0, 5});
    player->OnSceneStateChange(false);
    EXPECT_EQ(mode.DesPoint(), Vector3::zero);
}

TEST(HuoDuiPos, GivesTheStandPlacesFromOneAndLogsWhatItCannotGive) {
    const engine::Ref<engine::SceneObject> object = engine::SceneObject::Create("Spot");
    const engine::Ref<HuoDuiPos> spot = object->AddComponent<HuoDuiPos>();
    for (std::size_t i = 0; i < spot->StandPos.size(); ++i) {
        // Leaves the third place empty, so that GetPos(3) meets a valid index without an object.
        if (i == 2) continue;
        const engine::Ref<engine::SceneObject> stand = engine::SceneObject::Create("S" + std::to_string(i + 1));
        stand->GetTransform().SetParent(&object->GetTransform());
        spot->StandPos[i] = &stand->GetTransform();
    }
    const test::LogCapture log;
    EXPECT_EQ(spot->GetPos(1)->Owner().Name(), "S1");
    EXPECT_EQ(spot->GetPos(6)->Owner().Name(), "S6");
    // Callers count the six places from 1 while the list counts from 0. An index out of range is
    // logged after the subtraction, so 7 appears as 6 and -2 as -3, whereas an empty place is
    // logged with the number asked for. Zero has a message of its own.
    const struct {
        int index;
        const char* logged;
    } refused[] = {
        {0, "索引从0开始的??"}, {7, "6 -- Index error"}, {3, "3 - Index Is Null!"}, {-2, "-3 -- Index error"}};
    for (const auto& each : refused) {
        EXPECT_FALSE(spot->GetPos(each.index)) << each.index;
        EXPECT_TRUE(log.Has(each.logged)) << each.logged;
    }

    const engine::Ref<engine::SceneObject> box = engine::SceneObject::Create("Box");
    spot->touchBox = box;
    // SwitchModel needs the light as well as the box. Without the light it logs and changes
    // nothing, so a half-filled component does not end up half switched. With both present, true
    // hides the two of them and false shows the box again.
    spot->SwitchModel(true);
    EXPECT_TRUE(log.Has("Light  obj is null!"));
    EXPECT_TRUE(box->ActiveSelf()) << "left as it was";
    spot->NormalLight = engine::SceneObject::Create("Light");
    spot->SwitchModel(true);
    EXPECT_FALSE(box->ActiveSelf());
    EXPECT_FALSE(spot->NormalLight->ActiveSelf());
    spot->SwitchModel(false);
    EXPECT_TRUE(box->ActiveSelf());
}

}  // namespace
