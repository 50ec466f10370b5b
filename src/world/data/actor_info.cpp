#include "world/data/actor_info.h"

// TODO: remove once the bodies are in.
#pragma GCC diagnostic ignored "-Wunused-parameter"

ActorInfo::ActorInfo() : serverData(std::make_shared<ActorData>()) {}

ActorInfo::ActorInfo(std::shared_ptr<ActorData> data, bool isActor)
    : serverData(data ? std::move(data) : std::make_shared<ActorData>()), isActor(isActor) {}

ActorInfo::~ActorInfo() = default;

void ActorInfo::IsInFight(bool value) {
    if (serverData->isInFight == value) return;
    serverData->isInFight = value;
    OnFightStateUpdate(value);
}

engine::Vector3 ActorInfo::ServerPos() {
    serverPos = {serverData->startPosX, serverData->startPosY, serverData->startPosZ};
    return serverPos;
}

void ActorInfo::ServerPos(engine::Vector3 value) {
    serverPos = value;
    serverData->startPosX = value.x;
    serverData->startPosY = value.y;
    serverData->startPosZ = value.z;
}

void ActorInfo::IsAlive(bool value) {
    if (isAlive == value) return;
    isAlive = value;
    if (!isAlive) CleanBuff();
    OnAliveUpdate(isAlive);
}

std::int32_t ActorInfo::GetSingleBaseVal(ActorBaseTag tag) const {
    const std::uint64_t* value = serverData->baseValueDic.Find(tag);
    return value ? static_cast<std::int32_t>(static_cast<std::uint32_t>(*value)) : 0;
}

std::int32_t ActorInfo::GetSingleFightVal(ActorPropertyTag tag) const {
    const std::int32_t* value = serverData->propertyValueDic.Find(tag);
    return value ? *value : 0;
}

std::shared_ptr<BuffInfo> ActorInfo::GetBuffInfo(std::int32_t buffID) const {
    return buffList.Get(buffID);
}

std::int32_t ActorInfo::GetNowControlState() const {
    // TODO: walk buffList for the first FEAR or STUN (1) or SILENT (2) buff once BuffInfo is in.
    return 0;
}

void ActorInfo::UpadateEquipments(const std::vector<std::shared_ptr<EquipmentInfo>>& equipList) {
    cosmeticDictionary.Clear();
    equipmentDictionary.Clear();
    curShowDictionary.Clear();
    // TODO: store each item under its OldSort slot once EquipmentInfo is in.
    UpdateCurShowEquipments();
}

void ActorInfo::UpdateCurShowEquipments() {
    // TODO: choose the shown item of each slot once EquipmentInfo (HasModel) is in.
}

void ActorInfo::UpdateHide(bool hide, float x, float z) {
    serverData->startPosX = x;
    serverData->startPosZ = z;
    if (serverData->isHide == hide) return;
    serverData->isHide = hide;
    OnHideUpdate();
}

void ActorInfo::UseSkillUpateCurMp(ActorBaseTag tag, std::uint64_t val) {
    if (tag != ActorBaseTag::CurMP) return;
    serverData->baseValueDic.Set(tag, val);
    OnBaseUpdate(tag, static_cast<std::int32_t>(static_cast<std::uint32_t>(val)), true);
}

void ActorInfo::Update(const qz::net::NetBase::skill_effect& abilityResult) {
    const std::uint32_t sort = abilityResult.def_sort;
    if (sort == 10 || sort == 11) {
        serverData->baseValueDic.Set(ActorBaseTag::CurMP, abilityResult.cur_mp);
    } else if (sort <= 9 && sort != 2) {
        serverData->baseValueDic.Set(ActorBaseTag::CurHP, abilityResult.cur_hp);
        if (abilityResult.cur_hp == 0) IsAlive(false);
    }
}

void ActorInfo::Update(std::shared_ptr<BuffInfo> buff, std::int32_t buffID, std::uint64_t id,
                       const std::vector<qz::net::NetBase::attr_info>& list) {
    if (!isAlive) return;
    if (!list.empty()) RefreshPropDic(list);
    // TODO: store or remove the buff once BuffInfo is in.
}

void ActorInfo::RefreshPropDic(const std::vector<qz::net::NetBase::attr_info>& list) {
    for (const qz::net::NetBase::attr_info& entry : list) {
        serverData->propertyValueDic.Set(static_cast<ActorPropertyTag>(entry.attr),
                                         static_cast<std::int32_t>(entry.val));
    }
}

void ActorInfo::BeInfluencedByOther(const std::shared_ptr<AbilityInstance>& instance,
                                    const qz::net::NetBase::skill_effect& result) {
    if (isActor) return;
    // TODO: append an AbilityResultInfo(instance, result) once its class is in.
}

void ActorInfo::CleanBuff() {
    curList.clear();
    // TODO: announce and drop the buffs that are not kept on death once BuffInfo is in.
    OnCleanBuff();
}
