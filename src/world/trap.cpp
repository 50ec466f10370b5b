#include "world/trap.h"

// TODO: remove once the bodies are in.
#pragma GCC diagnostic ignored "-Wunused-parameter"

#include <cmath>

#include "engine/core/class_info.h"
#include "engine/core/layers.h"
#include "engine/core/scene_object.h"
#include "game/game_center.h"
#include "game/stage/game_stage.h"
#include "presentation/effects/fx_ctrl.h"
#include "world/data/trap_info.h"

MIREL_REGISTER(Trap);

Trap::Trap() {
    typeID = ObjectType::Trap;
}

engine::Ref<Trap> Trap::CreateDummy(const std::shared_ptr<TrapInfo>& info) {
    if (!info || info->IsDead()) return nullptr;
    const std::string did = std::to_string(info->serverData.did);
    engine::Ref<engine::SceneObject> object = engine::SceneObject::Create("Dummy Trap[" + did + "]");
    object->SetTag("collider");
    object->SetLayer(engine::Layers::NameToLayer("DropItem"));
    engine::Ref<Trap> trap = object->AddComponent<Trap>();
    trap->id(info->InstanceID());
    trap->typeID = ObjectType::Trap;
    trap->info = info;
    trap->isDummy(true);
    if (engine::Ref<GameStage> stage = GameCenter::curGameStage) {
        stage->PlaceGameObjectFromStaticRef(*trap, static_cast<int>(std::trunc(info->ServerPosX())),
                                            static_cast<int>(std::trunc(info->ServerPosY())),
                                            static_cast<int>(std::trunc(info->Dir())), static_cast<int>(info->Hight()));
        stage->AddObject(*trap);
    }
    return trap;
}

void Trap::StartAsyncCreate() {
    // TODO: play the effect through the FXCtrl and the sound through the sound manager once their members are in.
    isDummy(false);
}

void Trap::OnUpdate() {
    if (info && info->IsDead()) DestroySelf();
}
