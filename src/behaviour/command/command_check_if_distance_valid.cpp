#include "behaviour/command/command_check_if_distance_valid.h"

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "game/game_center.h"
#include "game/scene/scene_mng.h"
#include "game/scripting/lua_engine.h"
#include "game/stage/game_stage.h"
#include "world/actor.h"

bool Command_CheckIfDistanceValid::Exec(Actor& actor) {
    engine::Vector3 rest = targetPosition - actor.GetTransform().Position();
    if (ignoreY) rest.y = 0;
    if (engine::Length(rest) > minDistance) return false;
    // TODO: MainUnLimitMng::entourageStopNum: wait while GameCenter::mainUnLimitMng->entourageStopNum differs from
    // GameCenter::curMainEntourageDic.Count().
    const GameStage* stage = GameCenter::curGameStage.Get();
    if (!stage || stage->GetSceneType() != SceneType::HERO_EXPEDITION) return true;
    // TODO: MainGeneralPlayer::GoUnLimitWait on GameCenter::curMainPlayer, a MainGeneralPlayer.
    if (const engine::Ref<LuaEngine>& lua = LuaEngine::Instance()) {
        if (const engine::LuaFunctionRef done = lua->GetLuaFunction("HeroExpeditionMgr.MoveToTargetSuccess")) {
            engine::Log::Guarded([&] { done.Call(); });
        }
    }
    return true;
}
