#include "world/smart_actor.h"

// TODO: remove once the bodies are in.
#pragma GCC diagnostic ignored "-Wunused-parameter"

#include "engine/core/class_info.h"
#include "world/data/actor_info.h"

MIREL_REGISTER(SmartActor);

// TODO: the bodies follow once the machines, the ability classes and the head widgets are in.

bool SmartActor::IsActor() const {
    return actorInfo() && actorInfo()->IsActor();
}
bool SmartActor::MainPlayerFocus() const {
    return mainPlayerFocus;
}
SmartActorRendererCtrl* SmartActor::GetSmartRendererCtrl() const {
    return nullptr;
}
SmartActorAnimFSM* SmartActor::GetSmartAnimFSM() const {
    return nullptr;
}
std::int32_t SmartActor::GetSingleBaseVal(std::int32_t tag) const {
    return 0;
}
bool SmartActor::isCasting() const {
    return true;
}
bool SmartActor::isRigidity() const {
    return false;
}
bool SmartActor::IsProtecting() const {
    return false;
}
bool SmartActor::isCastingAttackEffect() const {
    return false;
}
engine::Transform& SmartActor::AttackPoint() {
    return GetTransform();
}
const engine::Ref<HeadTextCtrl>& SmartActor::GetHeadTextCtrl() const {
    return headTextCtrl;
}
engine::Vector3 SmartActor::CaculateDefEffectPos(engine::Vector3 from, engine::Vector3 accept, float radius,
                                                 float atkDis) {
    return accept;
}
void SmartActor::InitAnimation() {}
void SmartActor::UseAbility(const std::shared_ptr<AbilityInstance>& instance) {}
void SmartActor::AbilityMove(const std::shared_ptr<AbilityInstance>& instance) {}
void SmartActor::BeHit(AbilityResultInfo& info) {}
void SmartActor::CancelAbilityMove(bool isPathMove) {}
void SmartActor::ForceCancelAbility() {}
void SmartActor::CancelAbility() {}
void SmartActor::OnCleanBuff() {}
void SmartActor::OnBuffUpdate(std::int32_t buffID, bool add) {}
void SmartActor::Durative(bool durative, const BuffInfo& info) {}
void SmartActor::Silent(bool silent, const BuffInfo& info) {}
void SmartActor::CheckUnlockMove(std::int32_t deleteBuffID) {}
void SmartActor::HideModel(bool hide) {}
Actor* SmartActor::GetTauntUser() const {
    return nullptr;
}
void SmartActor::SetInCombat(bool combat) {}
void SmartActor::Dead(bool already) {}
void SmartActor::ReLive() {}
void SmartActor::OnAliveStateUpdate(bool alive) {}
void SmartActor::OnPropertyUpdate(ActorPropertyTag tag, std::int32_t value, bool fromAbility) {}
void SmartActor::OnBaseUpdate(ActorBaseTag tag, std::int32_t value, bool fromAbility) {}
void SmartActor::TickAnimation() {}
void SmartActor::LerpToPos(engine::Vector3 pos, float time, const std::string& animName) {}
float SmartActor::BarRate(std::int32_t value, std::int32_t maximum) {
    return maximum <= 0 ? 0.0f : static_cast<float>(value) / static_cast<float>(maximum);
}
void SmartActor::RefreshBloodBar(std::int32_t pendingDamage) {}
void SmartActor::RefreshBlueBar() {}
void SmartActor::PlayDefEffect(AbilityResultInfo& info) {}
void SmartActor::Init() {
    Actor::Init();
}
void SmartActor::Regist() {
    Actor::Regist();
}
void SmartActor::UnRegist() {
    Actor::UnRegist();
}
void SmartActor::OnUpdateHide(bool hide) {
    Actor::OnUpdateHide(hide);
}
void SmartActor::Show(bool show) {
    Actor::Show(show);
}
void SmartActor::MoveStart() {
    Actor::MoveStart();
}
void SmartActor::OnUpdate() {
    FrameStep();
}
void SmartActor::OnDestroy() {
    UnRegist();
    Actor::OnDestroy();
}
void SmartActor::FrameStep() {
    PositionNotifyCam();
    PlayUnfinishedResults();
}
void SmartActor::PlayUnfinishedResults() {}
