/*
 * Brings another player into the scene in two stages. CreateDummy places a placeholder from the
 * record; StartAsyncCreate then runs a routine that requests the model of the player's profession
 * and waits, frame by frame, until the player is inited. The loaded model arrives in
 * OnModelLoaded, which attaches it, adds the animation, renderer and effect components and calls
 * Init, and Init sets the flag that the routine waits for. Death, the caller's callback and a
 * pending order to hide are handled only after that.
 */
#include "world/player/other_player.h"

#include <limits>

#include "assets/ex_resources.h"
#include "behaviour/anim/player_anim_fsm.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "foundation/utils/hierarchy.h"
#include "game/game_center.h"
#include "presentation/effects/fx_ctrl.h"
#include "presentation/render/player_renderer_ctrl.h"
#include "world/player/other_player_info.h"

namespace {

/// Scripted performers draw on their own layer.
const char* PlayerLayerName(const ActorInfo* info) {
    return info && info->IsActor() ? "CGPlayer" : "OtherPlayer";
}

}  // namespace

// Needs a non-null info with a record: the name and the start height are read from them unchecked.
engine::Ref<OtherPlayer> OtherPlayer::CreateDummy(const std::shared_ptr<OtherPlayerInfo>& info) {
    const std::string name = "Dummy OPC[" + std::to_string(info->ServerInstanceID()) + "]";
    const engine::Ref<OtherPlayer> player =
        CreatePlaceholder<OtherPlayer>(name, "Player", PlayerLayerName(info.get()), info, 10);
    player->PlacePlaceholder(info->serverData->startPosY);
    return player;
}

OtherPlayerInfo* OtherPlayer::actorInfo() const {
    return dynamic_cast<OtherPlayerInfo*>(PlayerBase::actorInfo());
}

void OtherPlayer::OnCreate() {
    // Set before the base class runs, so its creation step already sees the type.
    typeID = ObjectType::Player;
    PlayerBase::OnCreate();
}

void OtherPlayer::StartAsyncCreate(engine::Action callback) {
    StartRoutine(CreateAsync(std::move(callback)));
}

engine::Routine OtherPlayer::CreateAsync(engine::Action callback) {
    // The model is loaded for a placeholder only; a later request is logged and dropped, and its
    // callback is not called.
    if (!isDummy()) {
        engine::Log::Error("You can only start create other player in dummy: {0}", id());
        co_return;
    }
    isDownloading(true);
    // The load may finish after the player is destroyed. The reference then tests false and the
    // callback does nothing.
    const engine::Ref<OtherPlayer> self(this);
    const OtherPlayerInfo* info = actorInfo();
    auto handle = exResources::GetRace(info ? info->Prof() : 0, [self](const auto& loaded) {
        if (self) self->OnModelLoaded(loaded);
    });
    // A load that finished inside the request has already kept its handle.
    if (!assetRef) assetRef = std::move(handle);
    while (!inited()) co_await engine::NextFrame{};
    isDownloading(false);
    // The record is read again here, because the player may have died while the model was loading.
    if (actorInfo() && !actorInfo()->IsAlive()) Dead(true);
    if (callback) callback();
    // A server order to hide that came while the player was a placeholder applies
    // now; hiding ends this routine.
    OnHideUpdate();
}

void OtherPlayer::OnModelLoaded(const std::shared_ptr<AssetMng::AssetResRef>& handle) {
    // A profession without a row delivers no handle at all: the player stays a
    // placeholder.
    if (!handle) return;
    assetRef = handle;
    // The server may have removed the player during the load; in that case no model is attached.
    if (GameCenter::IsDummyDestroyed(static_cast<int>(ObjectType::Player), id())) return;
    const engine::Ref<engine::SceneObject> modelTemplate = handle->GetAsset<engine::SceneObject>();
    if (!modelTemplate) return;

    const engine::Ref<engine::SceneObject> instance =
        AttachModel(*modelTemplate, "Other Player [" + std::to_string(id()) + "]");
    // These components must exist before Init below, which uses the animation machine, the
    // renderer controller and the effects.
    instance->AddComponent<PlayerAnimFSM>();
    instance->AddComponent<PlayerRendererCtrl>();
    fxCtrl = Owner().AddComponent<FXCtrl>();
    FinishModel(*instance);
    Init();
    if (const engine::Ref<PlayerRendererCtrl> renderer = Owner().GetComponentInChildren<PlayerRendererCtrl>()) {
        renderer->Show(true, false);
    }
}

void OtherPlayer::Init() {
    PlayerBase::Init();
    // The model joined after the placeholder received its layer, so the same rule is applied
    // again.
    const int layer = engine::Layers::NameToLayer(PlayerLayerName(actorInfo()));
    EngineExtends::SetMaskLayer(&Owner(), layer);
    if (PlayerRendererCtrl* renderer = GetPlayerRendererCtrl()) {
        renderer->ResetOriginalLayer(layer);
        renderer->ResetLayer();
    }
    if (!mouseCollider) mouseCollider = Owner().GetComponent<engine::BoxCollider>();
    // Comes before the stored buffs, which need an inited player, and it releases the routine
    // waiting in CreateAsync.
    inited(true);
    if (animFSM) InitAnimation();
    if (stateMachine) stateMachine->Start();
    if (fxCtrl) fxCtrl->DoShadowEffect(true);
    // The buffs that came while the player was a placeholder show now that he is inited.
    ShowStoredBuffs();
}

void OtherPlayer::Regist() {
    PlayerBase::Regist();
    if (OtherPlayerInfo* info = actorInfo()) info->OnJump.Add(this, &OtherPlayer::Jump);
}

void OtherPlayer::UnRegist() {
    PlayerBase::UnRegist();
    // Has to reach the same record that Regist added the handler to, so unregister before the
    // record is exchanged.
    if (OtherPlayerInfo* info = actorInfo()) info->OnJump.Remove(this, &OtherPlayer::Jump);
}

void OtherPlayer::MoveStart() {
    PlayerBase::MoveStart();
    // A changed real speed reaches the walk cycle here.
    ApplyMoveAnimationSpeed();
}

// The argument is ignored: the distance is measured to the main player. Offsets of 3, 0 and 4 give
// 25. Without a main player the largest float is returned, so this player counts as farthest away.
float OtherPlayer::GetDistanceSqr(engine::Vector3) const {
    const engine::Ref<SmartActor> mainPlayer = GameCenter::curMainPlayer;
    if (!mainPlayer) return std::numeric_limits<float>::max();
    const engine::Vector3 offset = GetTransform().Position() - mainPlayer->GetTransform().Position();
    return offset.x * offset.x + offset.y * offset.y + offset.z * offset.z;
}

void OtherPlayer::OnDestroy() {
    PlayerBase::OnDestroy();
    // Comes last, so the base class finishes its own clean-up while the model is still attached.
    TearDownModel();
}
