#include "behaviour/ability/ability_instance.h"

// TODO: the bodies follow the declarations.

AbilityInstance::AbilityInstance(int abilityID_, engine::Ref<SmartActor> user_, engine::Ref<SmartActor> target_,
                                 int level_)
    : abilityID(abilityID_), level(level_), user(std::move(user_)), target(std::move(target_)) {}

std::shared_ptr<AbilityInstance> AbilityInstance::FromResult(const std::shared_ptr<pt_scene_skill_effect_c006>&,
                                                             engine::Ref<SmartActor> user) {
    return std::make_shared<AbilityInstance>(0, std::move(user), nullptr, 0);
}
void AbilityInstance::AbilityResult(const std::shared_ptr<pt_scene_skill_effect_c006>&) {}
void AbilityInstance::ResetResult(engine::Ref<SmartActor>) {}
bool AbilityInstance::IsTringEnd() {
    return true;
}
float AbilityInstance::RestCD() const {
    return 0;
}
void AbilityInstance::FullCD() {}
void AbilityInstance::ResetCD() {}
bool AbilityInstance::CanUseFor(const engine::Ref<InteractiveObject>&) const {
    return false;
}
int AbilityInstance::DirY() const {
    return 0;
}
bool AbilityInstance::IsDummy() {
    return false;
}
const std::vector<std::string>& AbilityInstance::AllNeedEffectNames() {
    return allNeedEffectNames;
}
void AbilityInstance::PushTarTransform(const engine::Ref<engine::Transform>&) {}
engine::Ref<engine::Transform> AbilityInstance::PopTarTransform() {
    return nullptr;
}
void AbilityInstance::SetActor(engine::Ref<SmartActor> newUser, engine::Ref<SmartActor> newTarget) {
    user = std::move(newUser);
    target = std::move(newTarget);
}
void AbilityInstance::SetHasServerConfirm(bool value) {
    hasServerConfirm = value;
}
engine::Vector3 AbilityInstance::UserPostion() const {
    return {};
}
engine::Vector3 AbilityInstance::TargetPostion() const {
    return targetPostion;
}
std::shared_ptr<const SkillMainConfigRef> AbilityInstance::RefData() {
    return refData;
}
std::shared_ptr<const SkillLvDataRef> AbilityInstance::LvDataRef() const {
    return nullptr;
}
std::shared_ptr<const SkillPerformanceRef> AbilityInstance::PerformanceRef() const {
    return nullptr;
}
int AbilityInstance::ArrowID() const {
    return -1;
}
bool AbilityInstance::SpeicalArrowID() const {
    return false;
}
SkillTargetType AbilityInstance::ThisSkillTargetType() const {
    return SkillTargetType::NONE;
}
std::string AbilityInstance::AbilityName() const {
    return {};
}
float AbilityInstance::WarnningTime() const {
    return 0;
}
float AbilityInstance::WarnningLength() const {
    return 0;
}
float AbilityInstance::WarnningWidth() const {
    return 0;
}
AlertAreaType AbilityInstance::WarnningType() const {
    return AlertAreaType::NONE;
}
bool AbilityInstance::HasWarnning() const {
    return false;
}
bool AbilityInstance::IsFastMove() const {
    return false;
}
ClientShowType AbilityInstance::CurClientShowType() const {
    return ClientShowType::NONE;
}
float AbilityInstance::AttackDistance() const {
    return 1;
}
std::string AbilityInstance::WholetimeEffect() const {
    return {};
}
TurnType AbilityInstance::DirTurnType() const {
    return TurnType::TURN;
}
float AbilityInstance::ProtectDuration() const {
    return 0;
}
std::string AbilityInstance::PrepareAnimationName() const {
    return {};
}
std::string AbilityInstance::PrepareEffectName() const {
    return {};
}
float AbilityInstance::PrepareDuration() const {
    return 0;
}
std::vector<std::string> AbilityInstance::ProcessAnimationNameList() const {
    return {};
}
std::vector<std::string> AbilityInstance::ProcessEffectList() const {
    return {};
}
std::vector<std::string> AbilityInstance::ProcessDefEffectList() const {
    return {};
}
std::vector<float> AbilityInstance::ProcessDurationList() const {
    return {};
}
std::vector<SkillSoundPair> AbilityInstance::ProcessSoundPairList() const {
    return {};
}
std::vector<float> AbilityInstance::ProcessShakePowerList() const {
    return {};
}
std::vector<AbilityDelayEffectRefData> AbilityInstance::AbilityDelayEffectRefDataList() const {
    return {};
}
engine::Vector3 AbilityInstance::ProcessShakeV3() const {
    return {};
}
std::string AbilityInstance::EndingAnimationName() const {
    return {};
}
std::string AbilityInstance::EndingEffectName() const {
    return {};
}
float AbilityInstance::EndingDuration() const {
    return 0;
}
int AbilityInstance::TrapID() const {
    return -1;
}
bool AbilityInstance::NeedTarget() const {
    return true;
}
float AbilityInstance::RigidityTime() const {
    return 0;
}
float AbilityInstance::RigidityStartTime() const {
    return 0;
}
SelfShiftType AbilityInstance::MoveType() const {
    return SelfShiftType::NO;
}
float AbilityInstance::RushValue() const {
    return 0;
}
float AbilityInstance::RushHoldTime() const {
    return 0;
}
float AbilityInstance::SkillUseNeedMp() const {
    return 0;
}
SkillMode AbilityInstance::thisSkillMode() {
    return SkillMode::NORMALSKILL;
}
bool AbilityInstance::showLightEffect() {
    return false;
}
void AbilityInstance::ApplyResults() {}
