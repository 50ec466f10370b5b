#include "behaviour/ability/buff_info.h"

// TODO: the bodies follow the declarations.

BuffInfo::BuffInfo(std::shared_ptr<const pt_scene_chg_buff_c008> message) : serverData(std::move(message)) {}
std::shared_ptr<const SkillBuffRef> BuffInfo::RefData() {
    return refData;
}
engine::Ref<SmartActor> BuffInfo::User() {
    return user;
}
std::uint64_t BuffInfo::ActorID() const {
    return 0;
}
int BuffInfo::BuffTypeID() const {
    return 0;
}
bool BuffInfo::IsUnTimeLimit() const {
    return false;
}
int BuffInfo::Value() const {
    return 0;
}
int BuffInfo::Count() const {
    return 0;
}
float BuffInfo::HoldTime() const {
    return 0;
}
int BuffInfo::RestSeconds() const {
    return 0;
}
std::string BuffInfo::EffectName() {
    return {};
}
std::string BuffInfo::BuffDes() {
    return {};
}
std::string BuffInfo::AnimName() {
    return {};
}
BuffType BuffInfo::Sort() {
    return BuffType::NONE;
}
BuffControlSortType BuffInfo::ContrlType() {
    return BuffControlSortType::NONE;
}
bool BuffInfo::ClientShow() {
    return false;
}
std::string BuffInfo::IconName() {
    return {};
}
int BuffInfo::AnimLevel() {
    return 0;
}
int BuffInfo::ChangeModelKey() {
    return -1;
}
int BuffInfo::DelayTime() {
    return -1;
}
bool BuffInfo::Positive() {
    return false;
}
ActorPropertyTag BuffInfo::Data1() {
    return ActorPropertyTag::NONE;
}
std::string BuffInfo::Name() {
    return {};
}
int BuffInfo::Data2() {
    return -1;
}
std::string BuffInfo::AddSound() {
    return {};
}
BuffDisplayType BuffInfo::ExtraDisPlayType() {
    return BuffDisplayType::NONE;
}
std::string BuffInfo::ExtraDisPlayEffectName() {
    return {};
}
bool BuffInfo::DieRetain() {
    return false;
}
