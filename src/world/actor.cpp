#include "world/actor.h"

// TODO: remove once the bodies are in.
#pragma GCC diagnostic ignored "-Wunused-parameter"

#include "engine/core/class_info.h"
#include "world/data/actor_info.h"

MIREL_REGISTER(Actor);

// TODO: the bodies that reach the movement and animation machines, the renderer controllers and the head widgets
// follow once their classes are in.

void Actor::PlacePlaceholder(float height) {}

engine::Ref<engine::SceneObject> Actor::AttachModel(const engine::SceneObject& model, const std::string& newName) {
    Owner().SetName(newName);
    engine::Ref<engine::SceneObject> instance = engine::Instantiate(model);
    instance->SetName(model.Name());
    instance->GetTransform().SetParent(&GetTransform(), engine::Keep::Local);
    instance->GetTransform().SetLocalRotation(engine::Quaternion::identity);
    instance->GetTransform().SetLocalPosition(engine::Vector3::zero);
    return instance;
}

void Actor::FinishModel(engine::SceneObject& instance) {
    instance.SetActive(false);
    instance.SetActive(true);
    isDummy(false);
    animationRoot = &instance.GetTransform();
}

void Actor::TearDownModel() {
    assetRef.reset();
}

void Actor::actorInfo(std::shared_ptr<ActorInfo> info) {
    actorInfo_ = std::move(info);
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
    return nullptr;
}
float Actor::CurRealSpeed() const {
    return 0;
}
void Actor::CurRealSpeed(float value) {
    OnRealSpeedUpdate();
}
bool Actor::IsMoving() const {
    return false;
}
bool Actor::isPathMoving() const {
    return false;
}
bool Actor::isMovingTowards() const {
    return false;
}
bool Actor::isMoveLocked() const {
    return true;
}
engine::Transform& Actor::HitPoint() {
    return GetTransform();
}
bool Actor::CaculateSetorRange(const Actor* target, int range) const {
    return false;
}

float Actor::MovePlaybackSpeed(float realSpeed) const {
    const float base = actorInfo_ ? actorInfo_->AnimationMoveSpeedBase() * actorInfo_->ModelScale() : 5.0f;
    return base == 0 ? 1.0f : realSpeed / base;
}

void Actor::RegistMoveEvent(bool regist) {}
void Actor::PositionChange() {}
void Actor::Show(bool show) {
    isShowing = show;
}
void Actor::MoveStart() {}
void Actor::MoveEnd() {}
void Actor::StopMovingTo() {}
void Actor::MoveTo(engine::Vector3 pos, float maxDistance, bool noStop) {}
void Actor::MoveTo(const std::vector<engine::Vector3>& path, float rotY, bool faceWhenStop) {}
void Actor::MoveTowards(engine::Vector3 dir) {}
void Actor::BubbleTalk(const std::string& text, float time) {}
void Actor::FaceTo(float angle) {}
void Actor::FaceTo(engine::Vector3 dir) {}
void Actor::FaceToNoLerp(float angle) {}
void Actor::FaceToNoLerp(engine::Vector3 dir) {}
void Actor::Init() {
    InteractiveObject::Init();
}
void Actor::Regist() {
    InteractiveObject::Regist();
}
void Actor::UnRegist() {
    InteractiveObject::UnRegist();
}
void Actor::OnHideUpdate() {}
void Actor::InitStateMachine() {}
void Actor::OnCreate() {
    InteractiveObject::OnCreate();
}
void Actor::OnDestroy() {
    InteractiveObject::OnDestroy();
}

void Actor::SetUpPlaceholder(const std::string& tag, const std::string& layer, std::shared_ptr<ActorInfo> info,
                             float speed) {
    Owner().SetTag(tag);
    actorInfo(std::move(info));
    isDummy(true);
}
