#include "world/world_utils.h"

#include "config/config_mng.h"
#include "engine/core/scene_object.h"
#include "game/game_center.h"
#include "game/stage/city_stage.h"
#include "world/smart_actor.h"

namespace Utils {

bool IsEnemy(const engine::Ref<engine::SceneObject>& object) {
    if (!object) return false;
    const engine::Ref<SmartActor> mainPlayer = GameCenter::curMainPlayer;
    const engine::Ref<GameStage> stage = GameCenter::curGameStage;
    if (!mainPlayer || !stage || stage.As<CityStage>()) return false;
    const engine::Ref<Actor> actor = object->GetComponent<Actor>();
    if (!actor) return false;
    if (actor->typeID != ObjectType::Player && actor->typeID != ObjectType::MOB &&
        actor->typeID != ObjectType::Entourage) {
        return false;
    }
    // TODO: a mercenary that the main player owns is no enemy, and another's counts with its owner's camp
    // (EntourageBase's owner), once the mercenaries are in.
    return ConfigMng::Instance().GetRelationType(mainPlayer->Camp(), actor->Camp(), stage->GetSceneType()) !=
           RelationType::NO_ATTAK;
}

}  // namespace Utils
