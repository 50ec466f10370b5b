/*
 * Carries a mercenary's scene object from placeholder to fighting actor and out again.
 * RequestModel starts the load, TakeModel receives its result, and Init binds the renderer, the
 * animation machine and the sizes once the model's parts exist. The info supplies the values at
 * each call, and the methods fall back or do nothing without one. Death and revival enter through
 * OnAliveStateUpdate, which compares the reported flag with the actor's own state before acting.
 */
#include "world/mercenary/entourage_base.h"

#include "assets/ex_resources.h"
#include "assets/shader_manager.h"
#include "behaviour/anim/smart_actor_anim_fsm.h"
#include "behaviour/head/head_text_ctrl.h"
#include "behaviour/query/game_stage_utility.h"
#include "config/config_mng.h"
#include "config/rows/mercenary_rows.h"
#include "config/rows/player_rows.h"
#include "engine/core/class_info.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/device/preferences.h"
#include "foundation/utils/hierarchy.h"
#include "game/game_center.h"
#include "game/stage/game_stage.h"
#include "platform/system_setting_mng.h"
#include "presentation/effects/fx_ctrl.h"
#include "presentation/render/smart_actor_renderer_ctrl.h"
#include "world/mercenary/entourage_info.h"
#include "world/player/other_player.h"

MIREL_REGISTER(EntourageBase);

namespace {

struct QualityShader {
    RendererQuality quality;
    const char* shader;
    bool shadow;
};

// Searched by value, so the order of the rows is free. A quality without a row leaves the shaders
// and the shadow as they are.
constexpr QualityShader kQualityShaders[] = {
    {RendererQuality::LOW, "Unlit/Transparent Cutout Characters_L", true},
    {RendererQuality::MID, "Unlit/Transparent Cutout Characters_M", false},
    {RendererQuality::HIGHT, "Unlit/Transparent Cutout Characters_H", false},
};

}  // namespace

void EntourageBase::OnCreate() {
    typeID = ObjectType::Entourage;
    SmartActor::OnCreate();
}

EntourageInfo* EntourageBase::actorInfo() const {
    return dynamic_cast<EntourageInfo*>(SmartActor::actorInfo());
}

std::shared_ptr<EntourageInfo> EntourageBase::EntourageInfoPtr() const {
    return std::dynamic_pointer_cast<EntourageInfo>(ActorInfoPtr());
}

std::int32_t EntourageBase::Pos() const {
    const EntourageInfo* info = actorInfo();
    return info ? info->Pos() : 0;
}

SmartActor* EntourageBase::GetOwner() {
    if (!owner) owner = FindOwner();
    return owner.Get();
}

engine::Ref<SmartActor> EntourageBase::FindOwner() const {
    // A stored owner is returned without comparing its id with the info's again, so a change of
    // owner in the info has no effect while this reference is set.
    if (owner) return owner;
    const EntourageInfo* info = actorInfo();
    if (!info) return nullptr;
    const engine::Ref<SmartActor>& mainPlayer = GameCenter::curMainPlayer;
    if (mainPlayer && mainPlayer->id() == info->OwnerInstanceID()) return mainPlayer;
    // Reached when the main player is absent or has another id, so a mercenary of the main player
    // is found without searching the stage.
    return GameStageUtility::GetOtherPlayer(GameCenter::curGameStage.Get(), info->OwnerInstanceID());
}

std::string EntourageBase::OwnName() const {
    const EntourageInfo* info = actorInfo();
    return info ? info->OwnerName() : std::string();
}

std::int32_t EntourageBase::EntourageCamp() const {
    if (const engine::Ref<SmartActor> found = FindOwner()) return found->Camp();
    const EntourageInfo* info = actorInfo();
    return info ? info->Camp() : 0;
}

void EntourageBase::Init() {
    // Lowered while the parts are being bound and raised as the last step, so that a half-bound
    // actor does not read as ready.
    inited(false);
    const EntourageInfo* info = actorInfo();
    if (info) {
        // Set ahead of the base Init, so that it runs with the row's height in place. Without an
        // info both heights keep their former values.
        height = info->NameHeight();
        nameHeight = info->NameHeight();
    }
    SmartActor::Init();
    // Inactive children are searched as well, because the model may be hidden at this moment. A
    // machine that is already known is kept.
    if (!GetSmartAnimFSM()) animFSM = GetComponentInChildren<SmartActorAnimFSM>(engine::Inactive::Include).Get();
    if (!GetSmartRendererCtrl()) {
        rendererCtrl = GetComponentInChildren<SmartActorRendererCtrl>(engine::Inactive::Include).Get();
    }
    if (SmartActorRendererCtrl* renderer = GetSmartRendererCtrl()) renderer->Init(ActorInfoPtr(), fxCtrl);
    if (info && animationRoot) {
        const float scale = info->ModelScale();
        animationRoot->SetLocalScale({scale, scale, scale});
    }
    if (SmartActorAnimFSM* anim = GetSmartAnimFSM()) {
        anim->SetMoveSpeed(MovePlaybackSpeed(CurRealSpeed()));
        // The method is virtual, so the end of the death animation lands in the override of the
        // concrete kind.
        anim->OnDeadEnd = engine::Action(this, &EntourageBase::OnDeadEnd);
    }
    inited(true);
}

void EntourageBase::MoveStart() {
    if (animFSM) animFSM->Move();
}

void EntourageBase::MoveEnd() {
    if (animFSM) animFSM->StopMoving();
}

void EntourageBase::OnAliveStateUpdate(bool alive) {
    if (isDummy()) return;
    // The two flags are opposites, so unequal values mean that nothing changed: alive true with
    // isDead false returns here. Alive true with isDead true goes on to ReLive, and alive false
    // with isDead false goes on to Dead.
    if (alive != isDead()) return;
    if (alive) {
        ReLive();
    } else {
        Dead(false);
    }
}

void EntourageBase::ReLive() {
    if (!isDead()) return;
    SmartActor::ReLive();
    Show(true);
    if (SmartActorAnimFSM* anim = GetSmartAnimFSM()) anim->RandIdle();
}

void EntourageBase::DestorySelf() {
    // The component belongs to this object, so a caller must not use it after the call.
    engine::DestroyNow(engine::Ref<engine::Object>(&Owner()));
}

void EntourageBase::EquipUpdate(EquipmentSort slot) {
    if (SmartActorRendererCtrl* renderer = GetSmartRendererCtrl()) renderer->EquipUpdate(slot);
}

void EntourageBase::ApplyRenderQuality(RendererQuality quality) {
    SmartActorRendererCtrl* renderer = GetSmartRendererCtrl();
    if (!renderer) return;
    for (const QualityShader& row : kQualityShaders) {
        if (row.quality != quality) continue;
        const engine::Ref<engine::Shader> shader = ShaderManager::GetShader(row.shader);
        if (fxCtrl) fxCtrl->DoShadowEffect(row.shadow);
        renderer->SetSkinMeshShaderOrDouble(shader, true);
        renderer->SetWeaponShader(shader, engine::Color::white, "");
        return;
    }
}

RendererQuality EntourageBase::StoredRenderQuality() {
    // The stored number is cast without a range check; one that matches no quality makes
    // ApplyRenderQuality change nothing.
    return static_cast<RendererQuality>(engine::Preferences::GetInt(SystemSettingMng::RENDERER_QUALITY));
}

void EntourageBase::SetObjBloodAndBlueBar(bool show) {
    if (!headTextCtrl) return;
    const EntourageInfo* info = actorInfo();
    if (!info) return;
    headTextCtrl->SetObjIsBoss(false);
    headTextCtrl->SetBlood(BarRate(info->CurHP(), info->MaxHP()), IsFriend());
    // Tested first because Profession() gives 0 without a row, and that 0 would then be looked up
    // as if it were a profession.
    if (info->GetEntourageRef()) {
        if (const auto energy = ConfigMng::Instance().GetOccupationInitBlueBarRef(info->Profession())) {
            headTextCtrl->SetBlueBar(BarRate(info->CurMP(), info->MaxMP()));
            // The icon takes the first two entries; with a shorter list the bar is still filled
            // and the icon stays as it was.
            if (energy->energy_bar.size() >= 2)
                headTextCtrl->SetBlueBarIcon(energy->energy_bar[0], energy->energy_bar[1]);
        }
    }
    // False does not hide the bars; it only leaves their visibility untouched.
    if (show) headTextCtrl->HideBlood(false);
}

void EntourageBase::SetLayerRecursively(const std::string& layerName) {
    EngineExtends::SetMaskLayer(engine::Ref<engine::SceneObject>(&Owner()), engine::Layers::NameToLayer(layerName));
}

void EntourageBase::OnDestroy() {
    SmartActor::OnDestroy();
    TearDownModel();
}

void EntourageBase::RequestModel(AssetMng::LoadCallback loaded) {
    // On either early return `loaded` is never called, so a caller must not wait for it.
    if (!isDummy()) {
        engine::Log::Error("You can only start create other player in dummy: {}", id());
        return;
    }
    const EntourageInfo* info = actorInfo();
    if (!info) return;
    // Raised before the request, so that a load which ended inside the call would still leave the
    // flag cleared by TakeModel.
    isDownloading(true);
    assetRef = exResources::GetEntourage(info->Assetname(), std::move(loaded));
}

engine::Ref<engine::SceneObject> EntourageBase::TakeModel(const std::shared_ptr<AssetMng::AssetResRef>& loaded) {
    assetRef = loaded;
    // Cleared for a failed load too; the caller learns of the failure from the null template.
    isDownloading(false);
    return loaded ? loaded->GetAsset<engine::SceneObject>() : nullptr;
}
