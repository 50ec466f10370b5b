/*
 * Wires a player's model to its avatar and then drives the walk, the jump, death and revival.
 * `Init` finds the renderer controller and the animation machine below the owner, so the model
 * must already be attached when it runs. The other methods reach both through getters that cast on
 * each call and give null when there is none of the player's kind, which turns the animation calls
 * into no-ops. Changes of the alive state enter through `OnAliveStateUpdate`, which leads to
 * `ReLive` or `Dead`.
 */
#include "world/player/player_base.h"

#include "behaviour/anim/player_anim_fsm.h"
#include "behaviour/head/head_text_ctrl.h"
#include "behaviour/move/actor_move_fsm.h"
#include "engine/core/scene_object.h"
#include "engine/math/scalar.h"
#include "engine/physics/kinematic_body.h"
#include "game/game_center.h"
#include "game/stage/game_stage.h"
#include "presentation/render/player_renderer_ctrl.h"
#include "presentation/scene/foliage_shock_wave.h"
#include "world/player/player_base_info.h"

PlayerBaseInfo* PlayerBase::actorInfo() const {
    return dynamic_cast<PlayerBaseInfo*>(SmartActor::actorInfo());
}

PlayerRendererCtrl* PlayerBase::GetPlayerRendererCtrl() const {
    return dynamic_cast<PlayerRendererCtrl*>(rendererCtrl.Get());
}

PlayerAnimFSM* PlayerBase::GetPlayerAnimFSM() const {
    return dynamic_cast<PlayerAnimFSM*>(animFSM.Get());
}

void PlayerBase::Init() {
    PlayerBaseInfo* info = actorInfo();
    // Without a record both heights keep the values they had.
    if (info) {
        height = info->NameHeight();
        nameHeight = info->NameHeight();
    }
    SmartActor::Init();
    if (!headTextCtrl) headTextCtrl = Owner().GetOrAddComponent<HeadTextCtrl>();

    // The machine and the controller of the model, which may sit below an
    // inactive child.
    if (!GetPlayerAnimFSM()) {
        // The getter's cast also gives null for a machine of another kind, so such a one is
        // replaced here; one that fits is kept.
        animFSM = Owner().GetComponentInChildren<PlayerAnimFSM>(engine::Inactive::Include);
    }
    if (!GetPlayerRendererCtrl()) {
        rendererCtrl = Owner().GetComponentInChildren<PlayerRendererCtrl>(engine::Inactive::Include);
    }

    ActiveBoxCollider(true, ColliderRadius());
    if (PlayerRendererCtrl* renderer = GetPlayerRendererCtrl()) renderer->Init(ActorInfoPtr(), fxCtrl);
    const float modelScale = info ? info->ModelScale() : 1.0f;
    // The record's scale multiplies the root's own scale and does not replace it: a root at 2 with
    // a model scale of 1.5 ends at 3. The factor is applied at each call of `Init`.
    if (animationRoot) animationRoot->SetLocalScale(animationRoot->LocalScale() * modelScale);
    if (PlayerAnimFSM* anim = GetPlayerAnimFSM()) {
        anim->SetMoveSpeed(MovePlaybackSpeed(CurRealSpeed()));
        anim->OnDeadEnd = engine::Action(this, &PlayerBase::OnDeadEnd);
    }

    const engine::Ref<engine::SceneObject> shockWave = engine::SceneObject::Create("ShokWaveObj");
    shockWave->GetTransform().SetParent(&GetTransform(), engine::Keep::Local);
    // Zero offset and rotation under the avatar make the wave's object sit at his origin and
    // follow him.
    shockWave->GetTransform().SetLocalPosition({});
    shockWave->GetTransform().SetLocalRotation({});
    const engine::Ref<FoliageShockWave> wave = shockWave->AddComponent<FoliageShockWave>();
    wave->ShockSpeed = 1;
    wave->ShockPower = 1;
    wave->ShockDelay = 1;
    shockWave->AddComponent<engine::KinematicBody>();
}

void PlayerBase::DestroySelf() {
    // The whole scene object goes, and this component with it, so nothing may use the avatar after
    // this call.
    engine::DestroyNow(&Owner());
}

void PlayerBase::MoveStart() {
    if (PlayerAnimFSM* anim = GetPlayerAnimFSM()) anim->Move();
}

void PlayerBase::MoveEnd() {
    if (PlayerAnimFSM* anim = GetPlayerAnimFSM()) anim->StopMoving();
}

void PlayerBase::ApplyMoveAnimationSpeed() {
    // `Init` sets this speed once; a later change of the real speed reaches the walk cycle only
    // through another call.
    if (PlayerAnimFSM* anim = GetPlayerAnimFSM()) anim->SetMoveSpeed(MovePlaybackSpeed(CurRealSpeed()));
}

engine::Transform& PlayerBase::GetReceivePoint() {
    // Has to be read before the base call, which makes the point when there is none. Only a new
    // point is moved, so the height is set once: a name height of 5 puts it at 2.5.
    const bool made = static_cast<bool>(receivePoint);
    engine::Transform& point = SmartActor::GetReceivePoint();
    if (!made) {
        const PlayerBaseInfo* info = actorInfo();
        point.SetLocalPosition({0, (info ? info->NameHeight() : 5.0f) * 0.5f, 0});
    }
    return point;
}

void PlayerBase::OnBuffUpdate(std::int32_t buffID, bool add) {
    SmartActor::OnBuffUpdate(buffID, add);
}

void PlayerBase::Dead(bool already) {
    SmartActor::Dead(already);
}

void PlayerBase::ReLive() {
    if (isDead()) {
        SmartActor::ReLive();
        const engine::Ref<GameStage> stage = GameCenter::curGameStage;
        // Without a stage or a record the avatar revives where it stands; showing it and the idle
        // do not depend on the placement.
        if (stage && actorInfo()) {
            const engine::Vector3 position = actorInfo()->ServerPos();
            // A read-back angle is rounded: cut toward zero, each revival would turn the actor a degree.
            stage->PlaceGameObjectFromServer(*this, position.x, position.z,
                                             engine::RoundToInt(GetTransform().EulerAngles().y), 0);
        }
        Show(true);
        if (PlayerAnimFSM* anim = GetPlayerAnimFSM()) anim->RandIdle();
    }
    // Outside the check above, so it also runs for a player who was not dead.
    if (headTextCtrl) headTextCtrl->HideBlood(true);
}

void PlayerBase::OnAliveStateUpdate(bool alive) {
    // A placeholder has no model to play a death or revival on. For another player the creation
    // routine looks at the record once the model is in place.
    if (isDummy()) return;
    // Equal sides mean there is nothing to change: `alive` false for a dead player compares false
    // with false and returns, so no death is played twice.
    if (alive == !isDead()) return;
    if (alive) {
        ReLive();
    } else {
        Dead(false);
    }
}

void PlayerBase::OnBaseUpdate(ActorBaseTag tag, std::int32_t value, bool fromAbility) {
    SmartActor::OnBaseUpdate(tag, value, fromAbility);
}

void PlayerBase::TickAnimation() {
    SmartActor::TickAnimation();
}

void PlayerBase::Jump() {
    if (isDummy()) return;
    if (PlayerAnimFSM* anim = GetPlayerAnimFSM()) anim->Jump();
}
