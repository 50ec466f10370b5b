/*
 * Answers the server's scene-load orders and sends the player's side's move reports. A scene order
 * updates the player's record and then either opens a limbo copy or starts the dungeon flow. Moves
 * take two steps: C2S_Move keeps the newest message of each object kind, and C2S_TickMove numbers
 * and sends what has gathered. Init may run again on the same manager for a new record, and the
 * old handler must be unregistered before that.
 */
#include "world/player/main_player_mng.h"

#include "config/config_mng.h"
#include "engine/core/frame.h"
#include "engine/core/log.h"
#include "game/game_center.h"
#include "game/modes/main_stage_mng.h"
#include "game/modes/main_un_limit_mng.h"
#include "game/scene/limbo_mng.h"
#include "net/msg_hander.h"
#include "net/net_msg_mng.h"
#include "protocol/messages/pt_client_error_report_f130.h"
#include "protocol/messages/pt_req_load_scene_b104.h"
#include "protocol/messages/pt_scene_move_c001.h"
#include "world/artifact/artifact_mng.h"
#include "world/mercenary/entourage_mng.h"
#include "world/player/main_player_info.h"

namespace {

/// The listeners belong to the run that added them.
void Forget() {
    MainPlayerMng::OnCreateNew.Clear();
}

const engine::Frame::System forget{engine::Frame::Phase::Restart, &Forget};

}  // namespace

std::shared_ptr<MainPlayerMng> MainPlayerMng::CreateNew(std::shared_ptr<::MainPlayerInfo> info) {
    // The local copy keeps the manager alive through the calls below, even if the root's pointer
    // changes meanwhile.
    if (const std::shared_ptr<MainPlayerMng> current = GameCenter::mainPlayerMng) {
        // Init registers the handler again, so the old registration has to go first.
        current->UnRegist();
        current->Init(std::move(info));
        return current;
    }
    auto created = std::make_shared<MainPlayerMng>();
    created->Init(std::move(info));
    return created;
}

void MainPlayerMng::Init(std::shared_ptr<::MainPlayerInfo> info) {
    hasApplySubData = false;
    mainPlayerInfo = std::move(info);
    // Set again for each new record, so its first scene order is not compared with an earlier
    // scene.
    isFirstLoginInGame = true;
    MsgHander::Regist(this, &MainPlayerMng::S2C_OnLoginInGame);
    // Each sub-manager is published in GameCenter before the next one is created, so a later one
    // can already reach it there.
    entourageMng = EntourageMng::CreateNew(this);
    GameCenter::entourageMng = entourageMng;
    mainStageMng = MainStageMng::CreateNew();
    GameCenter::mainStageMng = mainStageMng;
    mainUnLimitMng = MainUnLimitMng::CreateNew();
    GameCenter::mainUnLimitMng = mainUnLimitMng;
    artifactMng = ArtifactMng::CreateNew(this);
    GameCenter::artifactMng = artifactMng;
}

void MainPlayerMng::UnRegist() {
    MsgHander::UnRegist(this, &MainPlayerMng::S2C_OnLoginInGame);
}

void MainPlayerMng::S2C_OnLoginInGame(const pt_req_load_scene_b104& msg) {
    if (!mainPlayerInfo) return;
    const int scene = static_cast<int>(msg.scene);
    // The first order has no previous scene to compare with, so the answer is simply false.
    if (isFirstLoginInGame) {
        curIsTransSameTypeScene = false;
        isFirstLoginInGame = false;
    } else {
        // Must run before EnterScene, which overwrites the scene id that is compared here.
        curIsTransSameTypeScene = ConfigMng::Instance().IsSameTypeScene(mainPlayerInfo->SceneID(), scene);
    }
    mainPlayerInfo->EnterScene(msg);
    // A missing row is logged by the lookup; the order goes on either way.
    ConfigMng::Instance().GetSceneRef(scene);
    if (msg.is_planes > 0) {
        // A limbo copy of this scene: the stage stays.
        LimboMng::CreateNew()->C2C_TransToLimbo(msg);
        return;
    }
    if (GameCenter::instance) GameCenter::instance->GoInitDungeon();
}

void MainPlayerMng::C2S_Move(ObjectType type, std::uint64_t instanceID, engine::Vector3 curPos,
                             const std::optional<std::vector<engine::Vector3>>& path, bool isPathMove, int dir) {
    auto message = std::make_shared<pt_scene_move_c001>();
    message->oid = instanceID;
    message->dir = static_cast<float>(dir);
    message->obj_sort = static_cast<std::uint32_t>(type);
    message->is_path_move = isPathMove ? 1 : 0;
    // A path that is present but empty sends no points at all; the current position stands in only
    // when no path was given.
    if (path) {
        message->point_list.reserve(path->size());
        for (const engine::Vector3& point : *path) message->point_list.push_back(Vector2Point(point));
    } else {
        message->point_list.push_back(Vector2Point(curPos));
    }
    moveCatch.Set(static_cast<int>(type), std::move(message));
}

void MainPlayerMng::C2S_TickMove() {
    if (moveCatch.Empty()) return;
    // Sending may reach code that queues again; what it queues waits for the next tick.
    const OrderedMap<int, std::shared_ptr<pt_scene_move_c001>> pending = std::move(moveCatch);
    // A moved-from container is valid but its content is unspecified, so it is emptied explicitly
    // before anything can queue again.
    moveCatch.Clear();
    for (const auto& [kind, message] : pending) {
        // Numbered at sending and not at queueing, so a report that was replaced uses up no number
        // and the numbers follow the sending order.
        message->seq = NetMsgMng::CreateNewUnLockSerializeID();
        NetMsgMng::SendMsg(*message);
    }
}

void MainPlayerMng::C2S_LogReport(std::uint32_t reportType, const std::string& msgStr) {
    pt_client_error_report_f130 report;
    report.report_type = reportType;
    report.msg = msgStr;
    NetMsgMng::SendMsg(report);
}

qz::net::NetBase::point3 MainPlayerMng::Vector2Point(engine::Vector3 v) {
    qz::net::NetBase::point3 point;
    point.x = v.x;
    point.y = v.y;
    point.z = v.z;
    return point;
}

void MainPlayerMng::NetworkTime(std::int64_t value) {
    networkTime = value;
    // Tells a received time of 0 from the initial 0.
    isNetworkTime = true;
}
