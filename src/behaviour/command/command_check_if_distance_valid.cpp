/*
 * Holds the queue until position and mercenary count both fit in the same tick; no progress is
 * stored, so an actor pushed away again goes on waiting.
 */
#include "behaviour/command/command_check_if_distance_valid.h"

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "game/game_center.h"
#include "game/modes/main_un_limit_mng.h"
#include "game/scene/scene_mng.h"
#include "game/scripting/lua_engine.h"
#include "game/stage/game_stage.h"
#include "world/actor.h"
#include "world/main_player/main_general_player.h"

bool Command_CheckIfDistanceValid::Exec(Actor& actor) {
    engine::Vector3 rest = targetPosition - actor.GetTransform().Position();
    if (ignoreY) rest.y = 0;
    // A distance of exactly `minDistance` counts as arrived.
    if (engine::Length(rest) > minDistance) return false;
    // The party waits until every own mercenary has reported its arrival.
    const int stopped = GameCenter::mainUnLimitMng ? GameCenter::mainUnLimitMng->entourageStopNum : 0;
    // With three mercenaries and two reports the command waits; with none, 0 equals 0 and it
    // passes at once. Without the manager the count is 0, so only an empty party passes.
    if (stopped != GameCenter::curMainEntourageDic.Count()) return false;
    const GameStage* stage = GameCenter::curGameStage.Get();
    if (!stage || stage->GetSceneType() != SceneType::HERO_EXPEDITION) return true;
    if (const auto player = GameCenter::curMainPlayer.As<MainGeneralPlayer>()) player->GoUnLimitWait();
    if (const engine::Ref<LuaEngine>& lua = LuaEngine::Instance()) {
        if (const engine::LuaFunctionRef done = lua->GetLuaFunction("HeroExpeditionMgr.MoveToTargetSuccess")) {
            engine::Log::Guarded([&] { done.Call(); });
        }
    }
    return true;
}
