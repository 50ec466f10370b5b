/*
 * Keeps the state of the scenes outside the main line from three server messages. Destinations are
 * stored and announced to subscribers, status messages switch between rest and fight, and a result
 * clears the destinations and leaves a pending mark. UnLimitAllResult later passes that mark to
 * the scripts, once for each time it was set and collected. Progress goes back to the server as a
 * plain action message.
 */
#include "game/modes/main_un_limit_mng.h"

#include "game/game_center.h"
#include "game/scene/scene_mng.h"
#include "net/msg_hander.h"
#include "net/net_msg_mng.h"
#include "presentation/effects/spawner.h"
#include "protocol/messages/pt_action_d002.h"
#include "protocol/messages/pt_main_scene_status_f085.h"
#include "protocol/messages/pt_ret_guide_tag_point_e129.h"
#include "protocol/messages/pt_single_boss_result_f153.h"

std::shared_ptr<MainUnLimitMng> MainUnLimitMng::CreateNew() {
    if (const std::shared_ptr<MainUnLimitMng> current = GameCenter::mainUnLimitMng) {
        // Deregistering first keeps the handlers from being registered twice on the manager that
        // stays in use.
        current->UnRegist();
        current->Init();
        return current;
    }
    auto created = std::make_shared<MainUnLimitMng>();
    created->Init();
    return created;
}

void MainUnLimitMng::Init() {
    MsgHander::Regist(this, &MainUnLimitMng::S2C_UpdateUnLimitDesPoint);
    MsgHander::Regist(this, &MainUnLimitMng::S2C_UpdateSceneStatus);
    MsgHander::Regist(this, &MainUnLimitMng::S2C_UnLimitresult);
}

void MainUnLimitMng::UnRegist() {
    MsgHander::UnRegist(this, &MainUnLimitMng::S2C_UpdateUnLimitDesPoint);
    MsgHander::UnRegist(this, &MainUnLimitMng::S2C_UpdateSceneStatus);
    MsgHander::UnRegist(this, &MainUnLimitMng::S2C_UnLimitresult);
}

void MainUnLimitMng::UnLimitAllResult() {
    const engine::Ref<GameCenter> root = GameCenter::instance;
    // Unlike the main-line mode there is no other callback to fall back on, so whether a result
    // was pending does not matter here.
    HandOnResult(root ? root->onUnLimitResult : engine::Action());
}

void MainUnLimitMng::C2S_ReportUnLimitMonster() {
    pt_action_d002 msg;
    msg.action = 20095;
    NetMsgMng::SendMsg(msg);
}

void MainUnLimitMng::S2C_UpdateUnLimitDesPoint(const pt_ret_guide_tag_point_e129& msg) {
    // Only a known MAIN scene is refused. Before there is a scene manager the destination is
    // accepted here, since the main-line manager drops it then.
    if (GameCenter::sceneMng && GameCenter::sceneMng->GetSceneType() == SceneType::MAIN) return;
    TakeDestination(msg);
    RaiseDesPointUpdate();
}

void MainUnLimitMng::S2C_UpdateSceneStatus(const pt_main_scene_status_f085& msg) {
    // Status 0 means rest and gives true; any other value means fight, gives false and clears the
    // spawner's effect ticks. The field is set before the event below, so subscribers read the new
    // state.
    sceneStatus = msg.status == 0;
    if (msg.status != 0) {
        if (const engine::Ref<Spawner>& spawner = Spawner::Instance()) spawner->ClearAllEffectTick();
    }
    if (OnSceneStatusUpdate) OnSceneStatusUpdate();
}

void MainUnLimitMng::S2C_UnLimitresult(const pt_single_boss_result_f153& msg) {
    // A result ends the current route, so both points go back to zero. No destination event is
    // raised for this.
    MonsterDesPoint(engine::Vector3::zero);
    DesPoint(engine::Vector3::zero);
    UnLimitPos = {msg.x, msg.y, msg.z};
    // With is_timer 1 the position above is still taken, but nothing becomes pending for the
    // scripts.
    if (msg.is_timer != 1) IsResult = true;
}
