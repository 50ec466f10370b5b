/*
 * Joins a scene object to its data record, its movement machine and its animation machine. Move
 * and turn requests go down to moveFSM, and its events come back through the handlers subscribed
 * in RegistMoveEvent, which drive animFSM and inform the stage. An actor starts as a placeholder
 * with movement but no model; AttachModel, FinishModel and Init add the rest later. Until then the
 * model's components are null, which is why the methods test them before use.
 */
#include "world/actor.h"

#include "behaviour/anim/actor_anim_fsm.h"
#include "behaviour/head/head_text_ctrl.h"
#include "behaviour/move/actor_move_fsm.h"
#include "engine/core/class_info.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/math/scalar.h"
#include "engine/physics/collider.h"
#include "foundation/fsm/machine.h"
#include "foundation/utils/hierarchy.h"
#include "game/game_center.h"
#include "game/stage/game_stage.h"
#include "presentation/effects/fx_ctrl.h"
#include "presentation/mesh_helper.h"
#include "presentation/render/actor_renderer_ctrl.h"
#include "world/data/actor_info.h"

MIREL_REGISTER(Actor);

// The kinds' creation.

void Actor::SetUpPlaceholder(const std::string& tag, const std::string& layer, std::shared_ptr<ActorInfo> info,
                             float speed) {
    Owner().SetTag(tag);
    EngineExtends::SetMaskLayer(&Owner(), engine::Layers::NameToLayer(layer));
    actorInfo(std::move(info));
    isDummy(true);
    // The machine has to exist before the next two calls: CurRealSpeed stores the speed in it and
    // logs an error without it, and RegistMoveEvent returns without subscribing.
    moveFSM = Owner().AddComponent<ActorMoveFSM>();
    CurRealSpeed(speed);
    RegistMoveEvent(true);
}

void Actor::PlacePlaceholder(float height) {
    const std::int32_t facing = actorInfo_ ? actorInfo_->RotationY() : 0;
    GetTransform().SetLocalEulerAngles({0, static_cast<float>(facing), 0});
    const engine::Ref<GameStage> stage = GameCenter::curGameStage;
    // With no current stage the actor keeps the rotation set above but is neither placed nor
    // registered.
    if (!stage) return;
    const engine::Vector3 server = actorInfo_ ? actorInfo_->ServerPos() : engine::Vector3::zero;
    // The server's own facing, not the angle read back, which comes back a hair off the whole degree.
    stage->PlaceGameObjectFromServer(*this, server.x, server.z, facing, height);
    stage->AddObject(*this);
}

engine::Ref<engine::SceneObject> Actor::AttachModel(const engine::SceneObject& model, const std::string& newName) {
    Owner().SetName(newName);
    engine::Ref<engine::SceneObject> instance = engine::Instantiate(model);
    instance->SetName(model.Name());
    engine::Transform& transform = instance->GetTransform();
    transform.SetParent(&GetTransform(), engine::Keep::Local);
    transform.SetLocalRotation(engine::Quaternion::identity);
    transform.SetLocalPosition(engine::Vector3::zero);
    return instance;
}

void Actor::FinishModel(engine::SceneObject& instance) {
    // The new components of the instance wake up with it.
    instance.SetActive(false);
    instance.SetActive(true);
    isDummy(false);
    animationRoot = &instance.GetTransform();
}

// Fields are cleared as well as their components destroyed, so a second call finds nothing to do,
// and queries such as GetActorRendererCtrl return null from here on.
void Actor::TearDownModel() {
    if (assetRef) assetRef->Destroy(false);
    assetRef.reset();
    const auto destroy = [](auto& field) {
        if (field) engine::Destroy(engine::Ref<engine::Object>(field.Get()));
        field = nullptr;
    };
    destroy(rendererCtrl);
    destroy(animFSM);
    destroy(headTextCtrl);
    destroy(fxCtrl);
}

// Queries.

void Actor::actorInfo(std::shared_ptr<ActorInfo> info) {
    actorInfo_ = std::move(info);
    // Passing null leaves the object's earlier id in place, whereas Id() reads the record and
    // returns 0.
    if (actorInfo_) id(actorInfo_->ServerInstanceID());
}

std::int32_t Actor::Camp() const {
    return actorInfo_ ? actorInfo_->Camp() : 0;
}
std::uint64_t Actor::Id() const {
    return actorInfo_ ? actorInfo_->ServerInstanceID() : 0;
}
std::int32_t Actor::Prof() const {
    return actorInfo_ ? actorInfo_->Prof() : 0;
}
float Actor::ColliderRadius() const {
    return actorInfo_ ? actorInfo_->ColliderRadius() : 0;
}

ActorRendererCtrl* Actor::GetActorRendererCtrl() const {
    return dynamic_cast<ActorRendererCtrl*>(rendererCtrl.Get());
}

float Actor::CurRealSpeed() const {
    return moveFSM ? moveFSM->curRealSpeed() : 0;
}

// The playback speed and OnRealSpeedUpdate follow even when there is no movement machine to hold
// the value; CurRealSpeed() still reads 0 in that case.
void Actor::CurRealSpeed(float value) {
    if (moveFSM) {
        moveFSM->curRealSpeed(value);
    } else {
        engine::Log::Error("找不到移动组件！无法设置速度！");
    }
    if (animFSM) animFSM->SetMoveSpeed(MovePlaybackSpeed(value));
    OnRealSpeedUpdate();
}

float Actor::MovePlaybackSpeed(float realSpeed) const {
    // With an animation base of 4 and a model scale of 1.5 the base is 6, so a real speed of 3
    // plays the clip at 0.5. Without a record the base is 5, and a speed of 5 plays at 1.
    const float base = actorInfo_ ? actorInfo_->AnimationMoveSpeedBase() * actorInfo_->ModelScale() : 5.0f;
    return base == 0 ? 1.0f : realSpeed / base;
}

bool Actor::IsMoving() const {
    return moveFSM && moveFSM->isMoving();
}
bool Actor::isPathMoving() const {
    return moveFSM && moveFSM->isMovingTo();
}
bool Actor::isMovingTowards() const {
    return moveFSM && moveFSM->isMovingTowards();
}
bool Actor::isMoveLocked() const {
    return !moveFSM || moveFSM->isMoveLocked();
}

engine::Transform& Actor::HitPoint() {
    if (!hitPoint) {
        for (const char* name : {"hitPoint", "hitpoint", "HitPoint"}) {
            hitPoint = MeshHelper::GetBone(&GetTransform(), name);
            if (hitPoint) break;
        }
    }
    return hitPoint ? *hitPoint : GetTransform();
}

bool Actor::CaculateSetorRange(const Actor* target, int range) const {
    if (!target) return false;
    return GameStage::IsSectorInRange(target->curSector.get(), curSector.get(), range);
}

// Commands.

void Actor::RegistMoveEvent(bool regist) {
    // The machine is looked up afresh and cached, so this works before Init has run; without one,
    // nothing is subscribed or removed.
    const engine::Ref<ActorMoveFSM> found = GetComponent<ActorMoveFSM>();
    if (!found) return;
    moveFSM = found;
    if (regist) {
        // The handlers are virtual, so a call through these member pointers reaches a derived
        // kind's override.
        moveFSM->OnPositionChange.Add(this, &Actor::PositionChange);
        moveFSM->OnMoveStart.Add(this, &Actor::MoveStart);
        moveFSM->OnMoveEnd.Add(this, &Actor::MoveEnd);
    } else {
        moveFSM->OnPositionChange.Remove(this, &Actor::PositionChange);
        moveFSM->OnMoveStart.Remove(this, &Actor::MoveStart);
        moveFSM->OnMoveEnd.Remove(this, &Actor::MoveEnd);
    }
}

void Actor::PositionChange() {
    if (gameStage) gameStage->OnPositionChanged(*this);
}

void Actor::Show(bool show) {
    isShowing = show;
    if (ActorRendererCtrl* renderer = GetActorRendererCtrl()) renderer->Show(show, true);
    if (fxCtrl) fxCtrl->ShowBoneEffect(show);
    // A hidden actor's movement machine runs as a dummy. Init clears that flag just while the
    // actor is showing, so one hidden before its model arrived stays that way.
    if (moveFSM) moveFSM->IsDummy(!show);
    if (headTextCtrl) headTextCtrl->SetFlagsActive(show);
    if (mouseCollider) mouseCollider->SetEnabled(show);
}

void Actor::MoveStart() {
    if (!animFSM) return;
    // Set again here because CurRealSpeed skips the animation while animFSM is null, so a speed
    // given to the placeholder would otherwise not reach the clip.
    animFSM->SetMoveSpeed(MovePlaybackSpeed(CurRealSpeed()));
    animFSM->Move();
}

void Actor::MoveEnd() {
    if (animFSM) animFSM->StopMoving();
}

void Actor::StopMovingTo() {
    if (moveFSM) moveFSM->StopMovingTo();
}

void Actor::MoveTo(engine::Vector3 pos, float maxDistance, bool noStop) {
    if (moveFSM) moveFSM->MoveTo(pos, maxDistance, noStop);
}

void Actor::MoveTo(const std::vector<engine::Vector3>& path, float rotY, bool faceWhenStop) {
    if (moveFSM) moveFSM->MoveTo(MovePath(path), rotY, faceWhenStop);
}

void Actor::MoveTowards(engine::Vector3 dir) {
    if (moveFSM) moveFSM->MoveTowards(dir);
}

void Actor::BubbleTalk(const std::string& text, float time) {
    // The controller found or added here is not stored in headTextCtrl; until Init fills that
    // field, later calls find it again through GetComponent.
    engine::Ref<HeadTextCtrl> ctrl = headTextCtrl;
    if (!ctrl) ctrl = GetComponent<HeadTextCtrl>();
    if (!ctrl) ctrl = Owner().AddComponent<HeadTextCtrl>();
    ctrl->SetBubble(FlagType::Bubble, text, time);
}

void Actor::FaceTo(float angle) {
    if (moveFSM) moveFSM->FaceTo(angle);
}

void Actor::FaceTo(engine::Vector3 dir) {
    if (moveFSM) moveFSM->FaceTo(dir);
}

void Actor::FaceToNoLerp(float angle) {
    if (moveFSM) {
        moveFSM->FaceToNoLerp(angle);
    } else {
        // A placeholder or static actor without a movement machine can still be turned by angle;
        // the overload taking a direction does nothing in that case.
        GetTransform().SetLocalEulerAngles({0, angle, 0});
    }
}

void Actor::FaceToNoLerp(engine::Vector3 dir) {
    if (dir == engine::Vector3::zero) return;
    if (moveFSM) moveFSM->FaceToNoLerp(dir);
}

// Set-up and events.

void Actor::InitStateMachine() {
    normal = stateMachine->AddChild("normal");
    stateMachine->SetInitState(normal);
}

void Actor::OnCreate() {
    InteractiveObject::OnCreate();
    // CreatePlaceholder adds the component before SetUpPlaceholder installs the record and the
    // movement machine, so both may be absent here; the set-up then supplies the id and the
    // machine itself.
    if (actorInfo_) id(actorInfo_->ServerInstanceID());
    moveFSM = GetComponent<ActorMoveFSM>();
}

void Actor::Init() {
    InteractiveObject::Init();
    if (!moveFSM) moveFSM = GetComponent<ActorMoveFSM>();
    if (moveFSM && IsShowing()) moveFSM->IsDummy(false);
    // Searched among the children because the model, with the machines its kind adds, hangs below
    // the actor.
    animFSM = GetComponentInChildren<ActorAnimFSM>();
    headTextCtrl = GetComponentInChildren<HeadTextCtrl>();
    // SetUpPlaceholder has already subscribed by the time the model arrives, and Init can run
    // again for another model. Removing first leaves one subscription, so a move event is not
    // handled twice.
    RegistMoveEvent(false);
    RegistMoveEvent(true);
    Regist();
}

void Actor::Regist() {
    InteractiveObject::Regist();
    // The subscription sits on the record held at this moment, so UnRegist has to run before
    // actorInfo swaps in another one.
    if (actorInfo_) actorInfo_->OnHideUpdate.Add(this, &Actor::OnHideUpdate);
}

void Actor::UnRegist() {
    InteractiveObject::UnRegist();
    if (actorInfo_) actorInfo_->OnHideUpdate.Remove(this, &Actor::OnHideUpdate);
}

void Actor::OnHideUpdate() {
    if (!actorInfo_) return;
    const bool hide = actorInfo_->IsHide();
    // Repeated notifications with an unchanged flag stop here, so calling this by hand after Init
    // does not move an actor that was visible all along.
    if (hide == IsHide()) return;
    if (typeID != ObjectType::MOB && headTextCtrl) headTextCtrl->HideBlood(true);
    IsHide(hide);
    if (!hide) {
        // Height 0: the actor lands on the ground.
        if (const engine::Ref<GameStage> stage = GameCenter::curGameStage) {
            const engine::Vector3 server = actorInfo_->ServerPos();
            stage->PlaceGameObjectFromServer(*this, server.x, server.z, actorInfo_->RotationY(), 0);
        }
    } else if (!actorInfo_->IsAlive()) {
        engine::Destroy(this);
    }
}

void Actor::OnDestroy() {
    InteractiveObject::OnDestroy();
}
