#include "world/world_utils.h"

#include "config/config_mng.h"
#include "engine/core/scene_object.h"
#include "game/game_center.h"
#include "game/stage/city_stage.h"
#include "world/mercenary/entourage_base.h"
#include "world/mercenary/main_entourage.h"
#include "world/monster/monster.h"
#include "world/player/other_player.h"
#include "world/smart_actor.h"

namespace Utils {

bool IsEnemy(const engine::Ref<engine::SceneObject>& object) {
    if (!object) return false;
    const engine::Ref<SmartActor> mainPlayer = GameCenter::curMainPlayer;
    const engine::Ref<GameStage> stage = GameCenter::curGameStage;
    if (!mainPlayer || !stage || stage.As<CityStage>()) return false;
    const engine::Ref<Actor> actor = object->GetComponent<Actor>();
    if (!actor) return false;
    // A player must be another player and a monster a monster: the main player, a player too, is nobody's enemy.
    switch (actor->typeID) {
        case ObjectType::Player:
            if (!actor.As<OtherPlayer>()) return false;
            break;
        case ObjectType::MOB:
            if (!actor.As<Monster>()) return false;
            break;
        case ObjectType::Entourage:
            break;
        default:
            return false;
    }
    std::int32_t camp = actor->Camp();
    if (const engine::Ref<EntourageBase> mercenary = actor.As<EntourageBase>()) {
        // The player's own squad is never hostile; another player's mercenary takes its owner's side.
        if (mercenary.As<MainEntourage>() || mercenary->GetOwner() == mainPlayer.Get()) return false;
        camp = mercenary->EntourageCamp();
    }
    return ConfigMng::Instance().GetRelationType(mainPlayer->Camp(), camp, stage->GetSceneType()) !=
           RelationType::NO_ATTAK;
}

}  // namespace Utils
