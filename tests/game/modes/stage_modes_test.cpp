/*
 * Tests the two stage modes, main line and unlimited, which the main player manager creates and
 * GameCenter also holds. Server messages are delivered through a loopback peer and change a mode's
 * fields or raise its events, while reports that a mode sends are read back as pairs of action and
 * data. Both modes listen for the same destination message, and the type of the current scene
 * decides which one takes it. Results are stored first and reach the script callbacks only when a
 * mode is asked to hand them on.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/game_center.h"
#include "game/modes/main_stage_mng.h"
#include "game/modes/main_un_limit_mng.h"
#include "net/msg_hander.h"
#include "protocol/messages/pt_main_boss_info_f165.h"
#include "protocol/messages/pt_main_scene_monster_wave_f204.h"
#include "protocol/messages/pt_main_scene_result_f086.h"
#include "protocol/messages/pt_main_scene_status_f085.h"
#include "protocol/messages/pt_ret_guide_tag_point_e129.h"
#include "protocol/messages/pt_single_boss_result_f153.h"
#include "support/play/modes_rig.h"
#include "world/player/main_player_info.h"
#include "world/player/main_player_mng.h"

namespace {

using engine::Vector3;
using test::LoopbackPeer;
using Actions = std::vector<std::pair<int, std::int64_t>>;

// Fixes z at 4 and mz at 8, so the expected points differ only in x: the first pair is the squad's
// destination, the second the monsters'.
pt_ret_guide_tag_point_e129 Destination(std::uint8_t first, std::uint32_t x, std::uint32_t mx) {
    pt_ret_guide_tag_point_e129 msg;
    msg.is_first = first;
    msg.x = x;
    msg.z = 4;
    msg.mx = mx;
    msg.mz = 8;
    return msg;
}

class StageModes : public testing::Test {
protected:
    // Must stay the first member: members are built in order of declaration, and the references
    // below bind to managers that the rig brings into being.
    test::ModesRig rig;
    MainStageMng& mainLine = *GameCenter::mainStageMng;
    MainUnLimitMng& unlimited = *GameCenter::mainUnLimitMng;
};

TEST_F(StageModes, TheMainPlayerManagerMakesTheModesOnceAndTheRootKeepsThem) {
    ASSERT_TRUE(GameCenter::mainStageMng);
    ASSERT_TRUE(GameCenter::mainUnLimitMng);
    EXPECT_EQ(GameCenter::mainPlayerMng->mainStageMng, GameCenter::mainStageMng);
    EXPECT_EQ(GameCenter::mainPlayerMng->mainUnLimitMng, GameCenter::mainUnLimitMng);

    // A new login keeps the fields and registers each handler once again.
    mainLine.monsetWave = 3;
    unlimited.sceneStatus = false;
    EXPECT_EQ(MainStageMng::CreateNew(), GameCenter::mainStageMng);
    EXPECT_EQ(MainUnLimitMng::CreateNew(), GameCenter::mainUnLimitMng);
    EXPECT_EQ(mainLine.monsetWave, 3);
    EXPECT_FALSE(unlimited.sceneStatus);
    pt_main_scene_status_f085 status;
    int raised = 0;
    unlimited.OnSceneStatusUpdate.Add(engine::Action([&raised] { ++raised; }));
    LoopbackPeer::Deliver(status);
    // One delivery, one event: a handler left over from before CreateNew would raise it twice.
    EXPECT_EQ(raised, 1);
}

// GameCenter and the player manager each share ownership of the modes, so both pointers must be
// cleared before a mode is destroyed. The fixture's references to the modes must not be used after
// that.
TEST_F(StageModes, ModesThatTheScriptsDropTakeTheirHandlersWithThem) {
    const std::size_t before = MsgHander::HandlerCount();
    GameCenter::mainStageMng = nullptr;
    GameCenter::mainPlayerMng->mainStageMng = nullptr;
    GameCenter::mainUnLimitMng = nullptr;
    GameCenter::mainPlayerMng->mainUnLimitMng = nullptr;

    LoopbackPeer::Deliver(pt_main_scene_monster_wave_f204{});
    LoopbackPeer::Deliver(pt_main_scene_status_f085{});
    // The two modes account for eight handlers together, so registering one more in either changes
    // this number.
    EXPECT_EQ(MsgHander::HandlerCount(), before - 8);
}

TEST_F(StageModes, EachDestinationGoesToTheModeOfItsSceneType) {
    int mainRaised = 0;
    int unlimitedRaised = 0;
    mainLine.OnDesPointUpdate.Add(engine::Action([&] { ++mainRaised; }));
    unlimited.OnUnLimitDesPointUpdate.Add(engine::Action([&] { ++unlimitedRaised; }));

    rig.EnterScene(2001);
    EXPECT_EQ(StageDestination::Current(), &mainLine);
    // Set to a nonzero value so that the reset by the incoming destination can be seen.
    mainLine.entourageStopNum = 2;
    LoopbackPeer::Deliver(Destination(0, 6, 9));
    EXPECT_EQ(mainLine.DesPoint(), (Vector3{6, 0, 4}));
    EXPECT_EQ(mainLine.MonsterDesPoint(), (Vector3{9, 0, 8}));
    EXPECT_EQ(mainLine.entourageStopNum, 0);
    EXPECT_FALSE(mainLine.IsFirstDesPoint());
    EXPECT_EQ(mainRaised, 1);
    EXPECT_EQ(unlimitedRaised, 0) << "left to the main line";
    EXPECT_EQ(unlimited.DesPoint(), Vector3::zero);
    // Actions() returns what was sent since it was last called, so each check covers only the
    // messages between two calls.
    EXPECT_EQ(rig.Actions(), Actions{}) << "a walk, no report";

    // The first point of a route answers with the position reset.
    LoopbackPeer::Deliver(Destination(1, 6, 9));
    EXPECT_TRUE(mainLine.IsFirstDesPoint());
    EXPECT_EQ(mainRaised, 2);
    EXPECT_EQ(rig.Actions(), (Actions{{20089, -1}}));

    rig.EnterScene(3001);
    EXPECT_EQ(StageDestination::Current(), &unlimited);
    unlimited.entourageStopNum = 1;
    LoopbackPeer::Deliver(Destination(1, 2, 3));
    EXPECT_EQ(unlimited.DesPoint(), (Vector3{2, 0, 4}));
    EXPECT_EQ(unlimited.MonsterDesPoint(), (Vector3{3, 0, 8}));
    EXPECT_EQ(unlimited.entourageStopNum, 0);
    EXPECT_EQ(unlimitedRaised, 1);
    EXPECT_EQ(mainRaised, 2);
    EXPECT_EQ(mainLine.DesPoint(), (Vector3{6, 0, 4}));
    EXPECT_EQ(rig.Actions(), Actions{}) << "the unlimited mode reads no first flag";
}

// Wave 5 is not past and wave 6 is, so the comparison with the dungeon's row is strict. The report
// carries 1 only if the waves are past and the automatic challenge is on; with either missing it
// carries 0.
TEST_F(StageModes, ThePointReportAsksForTheBossOnlyPastTheWavesWithTheAutomaticChallenge) {
    const struct {
        std::uint32_t wave;
        bool autoBoss;
        bool past;
        std::int64_t data;
    } cases[] = {{5, true, false, 0}, {6, false, true, 0}, {6, true, true, 1}, {0, true, false, 0}};
    for (const auto& each : cases) {
        pt_main_scene_monster_wave_f204 wave;
        wave.wave = each.wave;
        LoopbackPeer::Deliver(wave);
        rig.root->SetIsAutoBoss(each.autoBoss);
        EXPECT_EQ(mainLine.MonsetWave(), each.past) << each.wave;
        EXPECT_EQ(mainLine.BossAndWin(), each.past && each.autoBoss) << each.wave;
        mainLine.C2S_ReportPoint();
        EXPECT_EQ(rig.Actions(), (Actions{{20001, each.data}})) << each.wave;
    }
    mainLine.C2S_ReportMonster();
    unlimited.C2S_ReportUnLimitMonster();
    EXPECT_EQ(rig.Actions(), (Actions{{20002, -1}, {20095, -1}}));

    // Without the dungeon's row the waves are never past, also for an id that would narrow to a row's.
    pt_main_scene_monster_wave_f204 past;
    past.wave = 6;
    LoopbackPeer::Deliver(past);
    // Makes sure that the waves are past with the rig's own dungeon, so the false below can come
    // only from the changed id.
    ASSERT_TRUE(mainLine.MonsetWave());
    // The second id has 5 in its lower 32 bits, so cutting it to 32 bits would find row 5 and
    // wrongly report the waves as past.
    for (const std::uint64_t id : {std::uint64_t{99}, (std::uint64_t{1} << 32) + 5}) {
        rig.info->serverData->baseValueDic.Set(ActorBaseTag::DungeonID, id);
        EXPECT_FALSE(mainLine.MonsetWave()) << id;
    }
}

// A timed result records an escape and its position but leaves IsResult false, so there is nothing
// to hand on. An ordinary one sets IsResult, and the first MainStageAllResult call clears it,
// which keeps a second call from running the callbacks again.
TEST_F(StageModes, AResultIsHandedToTheScriptsOnceAndATimedOneNever) {
    int results = 0;
    int wavesDead = 0;
    rig.root->onMainSceneResult = [&results] { ++results; };
    rig.root->onMonsterWaveAllDead = [&wavesDead] { ++wavesDead; };

    pt_main_scene_result_f086 timed;
    timed.is_timer = 1;
    timed.result = 3;
    timed.x = 4;
    timed.z = 5;
    LoopbackPeer::Deliver(timed);
    EXPECT_FALSE(mainLine.IsResult);
    EXPECT_TRUE(mainLine.IsEscape);
    EXPECT_EQ(mainLine.ResultPos, (Vector3{4, 0, 5}));
    mainLine.MainStageAllResult(false);
    EXPECT_EQ(results + wavesDead, 0) << "nothing pending, nothing asked";

    pt_main_scene_result_f086 result;
    LoopbackPeer::Deliver(result);
    EXPECT_TRUE(mainLine.IsResult);
    EXPECT_FALSE(mainLine.IsEscape);
    mainLine.MainStageAllResult(true);
    mainLine.MainStageAllResult(true);
    EXPECT_EQ(results, 1);
    EXPECT_EQ(wavesDead, 1) << "the second call finds no result";
    EXPECT_FALSE(mainLine.IsResult);

    // A callback that the scripts did not set is skipped; the result still counts as handed on.
    rig.root->onMainSceneResult = nullptr;
    LoopbackPeer::Deliver(result);
    mainLine.MainStageAllResult(true);
    EXPECT_FALSE(mainLine.IsResult);
    EXPECT_EQ(wavesDead, 1);

    // A default boss message is enough to set hitsState; none of its fields is filled in.
    pt_main_boss_info_f165 boss;
    LoopbackPeer::Deliver(boss);
    EXPECT_TRUE(mainLine.hitsState);
}

TEST_F(StageModes, TheUnlimitedModeFollowsTheSceneStatusAndItsResult) {
    int raised = 0;
    unlimited.OnSceneStatusUpdate.Add(engine::Action([&raised] { ++raised; }));
    // Of the two values tried, 2 turns sceneStatus off and 0 turns it on. The event is raised for
    // both.
    pt_main_scene_status_f085 status;
    status.status = 2;
    LoopbackPeer::Deliver(status);
    EXPECT_FALSE(unlimited.sceneStatus);
    status.status = 0;
    LoopbackPeer::Deliver(status);
    EXPECT_TRUE(unlimited.sceneStatus);
    EXPECT_EQ(raised, 2);

    int results = 0;
    rig.root->onUnLimitResult = [&results] { ++results; };
    // The scene has to be entered first, or the destination would not reach this mode and the
    // points would be zero before the result arrives, leaving the checks below without meaning.
    rig.EnterScene(3001);
    LoopbackPeer::Deliver(Destination(0, 2, 3));
    pt_single_boss_result_f153 timed;
    timed.is_timer = 1;
    timed.x = 7;
    LoopbackPeer::Deliver(timed);
    EXPECT_EQ(unlimited.DesPoint(), Vector3::zero) << "even a timed result ends the walk";
    EXPECT_EQ(unlimited.MonsterDesPoint(), Vector3::zero);
    EXPECT_EQ(unlimited.UnLimitPos, (Vector3{7, 0, 0}));
    unlimited.UnLimitAllResult();
    EXPECT_EQ(results, 0);

    // With is_timer at its default the result becomes pending; the first call hands it to the
    // script and the second finds nothing left.
    LoopbackPeer::Deliver(pt_single_boss_result_f153{});
    unlimited.UnLimitAllResult();
    unlimited.UnLimitAllResult();
    EXPECT_EQ(results, 1);
}

}  // namespace
