// The root component's operations that the scripts use to steer the stage modes' main players.
#include "behaviour/query/game_stage_utility.h"
#include "game/game_center.h"
#include "game/scene/scene_mng.h"
#include "game/stage/game_stage.h"
#include "presentation/camera/camera_mng.h"
#include "world/main_player/main_battle_player.h"
#include "world/main_player/main_general_player.h"

namespace {

SceneType CurrentSceneType() {
    return GameCenter::sceneMng ? GameCenter::sceneMng->GetSceneType() : SceneType::NONE;
}

}  // namespace

bool GameCenter::GetCurMainPlayerAiFightFSMState() {
    // -1 while a monster still plays an animation.
    const int targets = GameStageUtility::GetAllCanAttackNum(curGameStage.Get(), true);
    if (CurrentSceneType() == SceneType::MAIN) {
        if (const auto* player = dynamic_cast<const MainBattlePlayer*>(curMainPlayer.Get())) {
            using enum MainBattlePlayer::EventType;
            if (player->CurFSMState() != AI_NORMAL) return player->CurFSMState() == AI_WAIT && targets > 0;
        }
    }
    return targets > 0;
}

void GameCenter::SetMainBatterPlayerFSMState() {
    if (auto* battle = dynamic_cast<MainBattlePlayer*>(curMainPlayer.Get())) {
        battle->GoResult();
        return;
    }
    auto* general = dynamic_cast<MainGeneralPlayer*>(curMainPlayer.Get());
    if (!general) return;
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
    if (cameraMng && curGameStage) cameraMng->OnlyPlayerCameraSwitch(curGameStage->SceneID(), 2, false, false);
    if (CurrentSceneType() != SceneType::HERO_EXPEDITION) return;
    if (auto* general = dynamic_cast<MainGeneralPlayer*>(curMainPlayer.Get())) general->OnHeroExpeditionResult();
}
