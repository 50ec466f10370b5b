#include "behaviour/ability/ability_result_info.h"

// TODO: the bodies follow the declarations.

AbilityResultInfo::AbilityResultInfo(std::shared_ptr<AbilityInstance> instance_, const SkillEffect& result_)
    : result(result_), instance(std::move(instance_)) {}
bool AbilityResultInfo::NeedShow() {
    return false;
}
void AbilityResultInfo::Show(const engine::Ref<SmartActor>&) {}
bool AbilityResultInfo::HasFinished() const {
    return true;
}
void AbilityResultInfo::SetHasFinished(bool) {}
bool AbilityResultInfo::HasMoveFinished() {
    return true;
}
engine::Ref<SmartActor> AbilityResultInfo::TargetActor() {
    return myTargetActor;
}
int AbilityResultInfo::curDamage() const {
    return 0;
}
float AbilityResultInfo::curRigidityTime() const {
    return 0;
}
std::string AbilityResultInfo::curDefEffect() const {
    return {};
}
float AbilityResultInfo::curDefTime() const {
    return 0;
}
std::string AbilityResultInfo::curDefSound() const {
    return {};
}
engine::Vector3 AbilityResultInfo::curDestPos() const {
    return {};
}
float AbilityResultInfo::curMoveTime() const {
    return 0;
}
bool AbilityResultInfo::NeedMove() const {
    return false;
}
float AbilityResultInfo::curShakePower() const {
    return 0;
}
engine::Vector3 AbilityResultInfo::curCameraShakeV3() const {
    return {};
}
engine::Ref<SmartActor> AbilityResultInfo::UserActor() const {
    return nullptr;
}
