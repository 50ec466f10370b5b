#include "game/scene/limbo_mng.h"

#include "game/game_center.h"
#include "game/scene/scene_mng.h"
#include "net/net_msg_mng.h"
#include "protocol/messages/pt_req_fly_planes_d320.h"

std::shared_ptr<LimboMng> LimboMng::CreateNew() {
    return GameCenter::limboMng ? GameCenter::limboMng : std::make_shared<LimboMng>();
}

void LimboMng::C2C_TransToLimbo(const pt_req_load_scene_b104&) {
    // Before the first scene there is no scene to stay in, so the order loads one as any other would.
    if (!GameCenter::sceneMng) {
        if (GameCenter::instance) GameCenter::instance->GoInitDungeon();
        return;
    }
    GameCenter::sceneMng->CleanAll(true);
    GameCenter::sceneMng->C2S_EnterSceneSucceed();
}

void LimboMng::C2S_ApplyTransLimbo(int limboID) {
    pt_req_fly_planes_d320 request;
    request.id = limboID;
    request.seq = NetMsgMng::CreateNewSerializeID();
    NetMsgMng::SendMsg(request);
}
