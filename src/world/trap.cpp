/*
 * A trap is built here in two stages. CreateDummy turns a live record into a tagged scene object
 * and hands it to the current stage as a placeholder, and StartAsyncCreate later gives that same
 * object its effect, its final name and its sound. Both stages and OnUpdate share the record in
 * info, and OnUpdate asks it on each update whether the trap must destroy itself.
 */
#include "world/trap.h"

#include "engine/core/class_info.h"
#include "engine/core/layers.h"
#include "engine/core/scene_object.h"
#include "engine/math/scalar.h"
#include "game/game_center.h"
#include "game/stage/game_stage.h"
#include "presentation/effects/fx_ctrl.h"
#include "presentation/sound/sound_mng.h"
#include "world/data/trap_info.h"
#include "world/smart_actor.h"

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
    // With no current stage the trap is still returned, but it is neither placed nor registered.
    if (engine::Ref<GameStage> stage = GameCenter::curGameStage) {
        // The ground coordinates and the direction are cut to whole numbers; the height stays as it came.
        stage->PlaceGameObjectFromStaticRef(*trap, engine::ToInt(info->ServerPosX()), engine::ToInt(info->ServerPosY()),
                                            engine::ToInt(info->Dir()), info->Hight());
        stage->AddObject(*trap);
    }
    return trap;
}

void Trap::StartAsyncCreate() {
    const std::string effect = info ? info->EffectName() : std::string();
    // An effect name of "0" counts as none, just like an empty one. The object then keeps its
    // "Dummy Trap[...]" name and plays no sound, yet it still stops being a dummy below.
    if (!effect.empty() && effect != "0") {
        engine::Ref<FXCtrl> fx = GetComponent<FXCtrl>();
        if (!fx) fx = Owner().AddComponent<FXCtrl>();
        fx->DoNormalEffect(effect);
        Owner().SetName("Trap[" + std::to_string(info->serverData.did) + "]");
        if (GameCenter::curMainPlayer && GameCenter::soundMng) {
            const float volume =
                SoundMng::GetSceneSoundValue(&GetTransform(), &GameCenter::curMainPlayer->GetTransform(), 20);
            GameCenter::soundMng->PlaySound(info->PlaySound(), volume, false, true);
        }
    }
    // The placeholder itself becomes the trap.
    isDummy(false);
}

void Trap::OnUpdate() {
    if (info && info->IsDead()) DestroySelf();
}
