/*
 * Builds another player's mercenary in two stages and keeps its view in step with its record. A
 * placeholder is made and placed first; a later model load attaches the instance, adds the
 * animation, renderer and effect components and calls Init, which wires them up and starts the
 * state machine. Those steps share animFSM, fxCtrl and headTextCtrl, so the components must exist
 * before Init and the head widgets before InitAnimation. After that the methods answer events such
 * as state updates, moves, death and a finished renderer.
 */
#include "world/mercenary/other_entourage.h"

#include "assets/ex_resources.h"
#include "behaviour/ability/ability_mng.h"
#include "behaviour/fight/entourage_anim_fsm.h"
#include "behaviour/head/head_text_ctrl.h"
#include "behaviour/query/game_stage_utility.h"
#include "engine/core/class_info.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "foundation/fsm/machine.h"
#include "game/game_center.h"
#include "game/stage/city_stage.h"
#include "presentation/effects/fx_ctrl.h"
#include "presentation/render/smart_actor_renderer_ctrl.h"
#include "world/mercenary/entourage_info.h"
#include "world/player/other_player.h"

MIREL_REGISTER(OtherEntourage);

using engine::Ref;

namespace {

const std::string kEntourageLayer = "Entourage";

}  // namespace

Ref<OtherEntourage> OtherEntourage::CreateDummy(const std::shared_ptr<EntourageInfo>& info) {
    // Without a record the id is 0, which gives the name "Dummy OPE[0]".
    const std::uint64_t id = info ? info->ServerInstanceID() : 0;
    const Ref<OtherEntourage> entourage = CreatePlaceholder<OtherEntourage>("Dummy OPE[" + std::to_string(id) + "]",
                                                                            kEntourageLayer, kEntourageLayer, info, 10);
    entourage->PlacePlaceholder(0);
    return entourage;
}

void OtherEntourage::StartAsyncCreate(Created callback) {
    if (createStarted) return;
    // Set before the request and not cleared afterwards, so a second call returns at once and its
    // callback is dropped, even when the first load failed.
    createStarted = true;
    RequestModel([self = Ref<OtherEntourage>(this), callback](const exResources::Reference& loaded) {
        if (self) self->OnModelLoaded(loaded, callback);
    });
}

void OtherEntourage::OnModelLoaded(const std::shared_ptr<AssetMng::AssetResRef>& loaded, const Created& callback) {
    const Ref<engine::SceneObject> model = TakeModel(loaded);
    // Both ways out skip the callback, so a caller can't count on hearing back.
    if (!model || GameCenter::IsDummyDestroyed(static_cast<int>(ObjectType::Entourage), id())) return;
    const Ref<engine::SceneObject> instance = AttachModel(*model, "Other Entourage [" + std::to_string(id()) + "]");
    // These go on before Init, which skips the setup of a renderer or animation machine it cannot
    // find.
    instance->AddComponent<EntourageAnimFSM>();
    instance->AddComponent<SmartActorRendererCtrl>();
    fxCtrl = Owner().AddComponent<FXCtrl>().Get();
    FinishModel(*instance);
    Init();
    if (SmartActorRendererCtrl* renderer = GetSmartRendererCtrl()) renderer->Show(false, false);
    // The mercenary may have died while its model was loading.
    if (const EntourageInfo* info = actorInfo(); info && !info->IsAlive()) Dead(true);
    // The callback may destroy this object, so a Ref taken beforehand is tested before the last
    // step.
    const Ref<OtherEntourage> self(this);
    if (callback) callback(self);
    // A server order to hide that came while the mercenary was a placeholder applies now.
    if (self) OnHideUpdate();
}

void OtherEntourage::Init() {
    EntourageBase::Init();
    SetLayerRecursively(kEntourageLayer);
    if (SmartActorRendererCtrl* renderer = GetSmartRendererCtrl()) {
        renderer->ResetOriginalLayer(engine::Layers::NameToLayer(kEntourageLayer));
        renderer->ResetLayer();
        // Removing first keeps a single subscription when Init runs again.
        renderer->OnCombineSuceess.Remove(this, &OtherEntourage::CombineSuceess);
        renderer->OnCombineSuceess.Add(this, &OtherEntourage::CombineSuceess);
    }
    if (!mouseCollider) mouseCollider = GetComponent<engine::BoxCollider>().Get();
    const std::shared_ptr<EntourageInfo> info = EntourageInfoPtr();
    if (info && !info->IsActor()) {
        if (!headTextCtrl) headTextCtrl = Owner().AddComponent<HeadTextCtrl>().Get();
        SetObjBloodAndBlueBar(false);
    }
    inited(true);
    if (animFSM) InitAnimation();
    stateMachine->Start();
    if (GameCenter::abilityMng) GameCenter::abilityMng->SetMainEntourage(this, info);
    ShowStoredBuffs();
}

void OtherEntourage::InitAnimation() {
    SmartActorAnimFSM* anim = GetSmartAnimFSM();
    if (!anim) return;
    anim->SetupIdleAndMoveAnimationName("idle1", "move1");
    anim->SetupCombatAnimationName("idle1", {}, false);
    anim->SetRandIdleAnimationName("waiting", {}, false);
    anim->SetupInjuryAnimation("kickdown", {}, false);
    anim->SetupInjuryUpAnimation("getup", {}, false);
    anim->SetupDeathAnimation("striked", {}, false);
    // The machine receives these as they stand now, which is why Init adds the head widgets before
    // it calls this method.
    anim->fxCtrlRef = fxCtrl;
    anim->headTextCtrlRef = headTextCtrl;
    anim->moveFSMRef = moveFSM;
    // Only a city stage gives false; with no stage at all the cast is null too, so the mercenary
    // counts as in combat.
    anim->SetInCombat(dynamic_cast<const CityStage*>(GameCenter::curGameStage.Get()) == nullptr);
    anim->StartStateMachine();
}

void OtherEntourage::Regist() {
    EntourageBase::Regist();
    if (EntourageInfo* info = actorInfo()) info->OnStateUpdata.Add(this, &OtherEntourage::UpdateName);
}

// Needs the same record that Regist used, or the handler stays on the old one.
void OtherEntourage::UnRegist() {
    EntourageBase::UnRegist();
    if (EntourageInfo* info = actorInfo()) info->OnStateUpdata.Remove(this, &OtherEntourage::UpdateName);
}

void OtherEntourage::UpdateName() {
    if (!headTextCtrl) headTextCtrl = Owner().AddComponent<HeadTextCtrl>().Get();
}

void OtherEntourage::MoveStart() {
    EntourageBase::MoveStart();
    if (animFSM) animFSM->SetMoveSpeed(MovePlaybackSpeed(CurRealSpeed()));
}

void OtherEntourage::OnDeadEnd() {
    engine::Destroy(Ref<engine::Object>(&Owner()));
}

void OtherEntourage::CombineSuceess() {
    OnUpdateRenderQuality(StoredRenderQuality());
}

void OtherEntourage::OnUpdateRenderQuality(RendererQuality quality) {
    ApplyRenderQuality(quality);
}

OtherPlayer* OtherEntourage::OwnerPlayer() {
    // A failed lookup stores an empty Ref, so the next call searches again and an owner who
    // appears after the mercenary is still found.
    if (ownerPlayer) return ownerPlayer.Get();
    const EntourageInfo* info = actorInfo();
    if (!info) return nullptr;
    ownerPlayer = GameStageUtility::GetOtherPlayer(GameCenter::curGameStage.Get(), info->OwnerInstanceID());
    return ownerPlayer.Get();
}

float OtherEntourage::GetDistanceSqr(engine::Vector3) {
    const Ref<SmartActor>& mainPlayer = GameCenter::curMainPlayer;
    // Without a main player the result is 0, the same as standing on the spot. An offset of (3, 0,
    // 4) gives 25.
    if (!mainPlayer) return 0;
    const engine::Vector3 d = GetTransform().Position() - mainPlayer->GetTransform().Position();
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

void OtherEntourage::OnDestroy() {
    EntourageBase::OnDestroy();
}
