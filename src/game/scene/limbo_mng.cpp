#include "game/scene/limbo_mng.h"

#include "game/game_center.h"

std::shared_ptr<LimboMng> LimboMng::CreateNew() {
    return GameCenter::limboMng ? GameCenter::limboMng : std::make_shared<LimboMng>();
}
void LimboMng::C2C_TransToLimbo(const pt_req_load_scene_b104&) {}
void LimboMng::C2S_ApplyTransLimbo(int) {}
