// The root component's operations that the scripts use to steer the stage modes' main players.
#include "game/game_center.h"
#include "game/scene/scene_mng.h"
#include "game/stage/game_stage.h"
#include "presentation/camera/camera_mng.h"
#include "world/main_player/main_battle_player.h"
#include "world/main_player/main_general_player.h"

namespace {

// Without a scene manager the type is NONE, so the comparisons below simply fail and need no null
// test of their own.
SceneType CurrentSceneType() {
    return GameCenter::sceneMng ? GameCenter::sceneMng->GetSceneType() : SceneType::NONE;
}

}  // namespace

void GameCenter::SetMainBatterPlayerFSMState() {
    // The battle player goes to its result in any scene type. The cast of a null pointer gives
    // null, so a missing main player falls through to the return below.
    if (auto* battle = dynamic_cast<MainBattlePlayer*>(curMainPlayer.Get())) {
        battle->GoResult();
        return;
    }
    auto* general = dynamic_cast<MainGeneralPlayer*>(curMainPlayer.Get());
    if (!general) return;
    // The general player serves several modes, so the scene type picks the result; in other scenes
    // the request does nothing.
    switch (CurrentSceneType()) {
        case SceneType::HERO_EXPEDITION:
            general->OnHeroExpeditionResult();
            break;
        case SceneType::SINGLE_BOSS:
            general->OnUnLimitResult();
            break;
        default:
            break;
    }
}

void GameCenter::HeroExpeditionCameraUpdate() {
    // The camera switch happens in every scene type; only the player's step below is bound to the
    // hero expedition.
    if (cameraMng && curGameStage) cameraMng->OnlyPlayerCameraSwitch(curGameStage->SceneID(), 2, false, false);
    if (CurrentSceneType() != SceneType::HERO_EXPEDITION) return;
    if (auto* general = dynamic_cast<MainGeneralPlayer*>(curMainPlayer.Get())) general->OnHeroExpeditionResult();
}
