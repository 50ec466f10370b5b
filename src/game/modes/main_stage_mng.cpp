/*
 * Keeps the state of a main-line stage from the server's messages and answers with progress
 * reports. A destination message is stored first, then either reported back as a fresh route or
 * acted on by camera and battle player, and last announced to subscribers. Result messages only
 * leave a pending mark, which MainStageAllResult later hands to the scripts. The wave number is
 * compared with the current dungeon's row to decide whether the boss stage is reached, and that
 * answer also goes into the arrival report.
 */
#include "game/modes/main_stage_mng.h"

#include <utility>

#include "config/config_mng.h"
#include "game/game_center.h"
#include "game/scene/scene_mng.h"
#include "game/stage/game_stage.h"
#include "net/msg_hander.h"
#include "net/net_msg_mng.h"
#include "presentation/camera/camera_mng.h"
#include "protocol/messages/pt_action_d002.h"
#include "protocol/messages/pt_action_int_d003.h"
#include "protocol/messages/pt_main_boss_info_f165.h"
#include "protocol/messages/pt_main_scene_monster_wave_f204.h"
#include "protocol/messages/pt_main_scene_reset_f203.h"
#include "protocol/messages/pt_main_scene_result_f086.h"
#include "protocol/messages/pt_ret_guide_tag_point_e129.h"
#include "world/main_player/main_battle_player.h"
#include "world/player/main_player_info.h"
#include "world/player/main_player_mng.h"

namespace {

void SendAction(int action) {
    pt_action_d002 msg;
    msg.action = action;
    NetMsgMng::SendMsg(msg);
}

/// The main player when it is the battle player; the handlers skip their calls on it otherwise.
MainBattlePlayer* BattlePlayer() {
    return dynamic_cast<MainBattlePlayer*>(GameCenter::curMainPlayer.Get());
}

}  // namespace

std::shared_ptr<MainStageMng> MainStageMng::CreateNew() {
    if (const std::shared_ptr<MainStageMng> current = GameCenter::mainStageMng) {
        // Handlers are taken off before Init puts them on again, so that none is registered twice.
        // The wave, the points and a pending result stay as they are.
        current->UnRegist();
        current->Init();
        return current;
    }
    auto created = std::make_shared<MainStageMng>();
    created->Init();
    return created;
}

void MainStageMng::Init() {
    MsgHander::Regist(this, &MainStageMng::S2C_UpdateMonsterWave);
    MsgHander::Regist(this, &MainStageMng::S2C_UpdateDesPoint);
    MsgHander::Regist(this, &MainStageMng::S2C_MainStageResetFly);
    MsgHander::Regist(this, &MainStageMng::S2C_MainStageResult);
    MsgHander::Regist(this, &MainStageMng::S2C_MainStageBossHits);
}

void MainStageMng::UnRegist() {
    MsgHander::UnRegist(this, &MainStageMng::S2C_UpdateMonsterWave);
    MsgHander::UnRegist(this, &MainStageMng::S2C_UpdateDesPoint);
    MsgHander::UnRegist(this, &MainStageMng::S2C_MainStageResetFly);
    MsgHander::UnRegist(this, &MainStageMng::S2C_MainStageResult);
    MsgHander::UnRegist(this, &MainStageMng::S2C_MainStageBossHits);
}

bool MainStageMng::MonsetWave() const {
    const std::shared_ptr<MainPlayerMng> players = GameCenter::mainPlayerMng;
    if (!players || !players->MainPlayerInfo()) return false;
    // A dungeon id beyond the table's range names no row; narrowed, it would name another one.
    const auto dungeon = players->MainPlayerInfo()->DungeonID();
    if (!std::in_range<int>(dungeon)) return false;
    const auto row = ConfigMng::Instance().GetDungeonRef(static_cast<int>(dungeon));
    // The comparison is strict: with a row value of 5, wave 5 still gives false and wave 6 gives
    // true.
    return row && row->coordinateValue < monsetWave;
}

bool MainStageMng::BossAndWin() const {
    return MonsetWave() && GameCenter::instance && GameCenter::instance->IsAutoBoss;
}

void MainStageMng::MainStageAllResult(bool state) {
    const engine::Ref<GameCenter> root = GameCenter::instance;
    // A pending result goes first and ends the call, whatever the state says, so one call never
    // runs both callbacks. Without a root the empty action still uses up the result.
    if (HandOnResult(root ? root->onMainSceneResult : engine::Action())) return;
    if (state && root && root->onMonsterWaveAllDead) {
        // Runs a copy, because the script may replace or clear the root's callback while it is
        // running.
        const engine::Action call = root->onMonsterWaveAllDead;
        call();
    }
}

void MainStageMng::C2S_ReportPosResetFly() {
    SendAction(20089);
}

void MainStageMng::C2S_ReportPoint() {
    pt_action_int_d003 msg;
    msg.action = 20001;
    // Taken at the moment of sending, so it depends on the last wave message, the player's dungeon
    // and the scripts' boss choice at that time.
    msg.data = BossAndWin() ? 1 : 0;
    NetMsgMng::SendMsg(msg);
}

void MainStageMng::C2S_ReportMonster() {
    SendAction(20002);
}

void MainStageMng::S2C_UpdateMonsterWave(const pt_main_scene_monster_wave_f204& msg) {
    monsetWave = static_cast<int>(msg.wave);
}

void MainStageMng::S2C_UpdateDesPoint(const pt_ret_guide_tag_point_e129& msg) {
    // The unlimited mode handles the same message and skips it in MAIN scenes, so the two never
    // both take a destination. Without a scene manager this one drops it and the other takes it.
    if (!GameCenter::sceneMng || GameCenter::sceneMng->GetSceneType() != SceneType::MAIN) return;
    TakeDestination(msg);
    isFirstDesPoint = msg.is_first == 1;
    // The first destination of a route only sends the report; camera and player are left alone.
    // Later ones switch the camera and set the battle player moving, which is why the points are
    // stored before this.
    if (isFirstDesPoint) {
        C2S_ReportPosResetFly();
    } else {
        const engine::Ref<GameStage> stage = GameCenter::curGameStage;
        if (GameCenter::cameraMng && stage) {
            GameCenter::cameraMng->OnlyEntourageCameraSwitch(stage->SceneID(), 2, false, false);
        }
        if (MainBattlePlayer* player = BattlePlayer()) player->GoMoving();
    }
    // Raised on both branches and last, so subscribers read the new points and the new
    // first-destination flag.
    RaiseDesPointUpdate();
}

void MainStageMng::S2C_MainStageResetFly(const pt_main_scene_reset_f203& msg) {
    MainBattlePlayer* player = BattlePlayer();
    if (!player) return;
    // The position is set before the flight starts, so GoFlyPoint begins from the server's point.
    // Without a battle player the message is dropped whole.
    player->RefreshMainBatterPlayerPos(
        {static_cast<float>(msg.x), static_cast<float>(msg.y), static_cast<float>(msg.z)});
    player->GoFlyPoint();
}

void MainStageMng::S2C_MainStageResult(const pt_main_scene_result_f086& msg) {
    ResultPos = {msg.x, msg.y, msg.z};
    // Rewritten by each result message, so a later result other than 3 takes the escape mark back.
    IsEscape = msg.result == 3;
    // A message with is_timer 1 updates the position and the escape mark but makes no result
    // pending. It does not cancel one that already waits either.
    if (msg.is_timer != 1) IsResult = true;
}

void MainStageMng::S2C_MainStageBossHits(const pt_main_boss_info_f165& /*msg*/) {
    // The arrival of the message is the whole signal; its contents are not read.
    hitsState = true;
}
