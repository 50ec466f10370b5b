/*
 * Keeps one actor's shared server record and tables up to date and turns the changes into events
 * for whoever watches the actor. The fight, alive and hide flags are compared, stored and only
 * then announced, so a handler reads the new state. Buff removals run the other way round: they
 * are announced while the buff is still stored. A hit that brings HP to 0 leads from Update
 * through IsAlive to CleanBuff before OnAliveUpdate is raised.
 */
#include "world/data/actor_info.h"

#include <algorithm>

#include "behaviour/ability/ability_result_info.h"
#include "behaviour/ability/buff_info.h"
#include "world/mercenary/equipment_info.h"

ActorInfo::ActorInfo() : serverData(std::make_shared<ActorData>()) {}

// A null record is replaced by a blank one, because the other methods read serverData without
// checking it. A given record is shared, not copied, so changes made here show up for its other
// holders too.
ActorInfo::ActorInfo(std::shared_ptr<ActorData> data, bool isActor)
    : serverData(data ? std::move(data) : std::make_shared<ActorData>()), isActor(isActor) {}

ActorInfo::~ActorInfo() = default;

void ActorInfo::IsInFight(bool value) {
    if (serverData->isInFight == value) return;
    serverData->isInFight = value;
    OnFightStateUpdate(value);
}

// The record wins: a value written straight to the serverPos field is lost at the next call.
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
    // Set before the cleaning, so that buff handlers already see a dead actor, the buff Update
    // ignores new buffs, and a nested IsAlive(false) returns at once.
    isAlive = value;
    if (!isAlive) CleanBuff();
    OnAliveUpdate(isAlive);
}

std::int32_t ActorInfo::GetSingleBaseVal(ActorBaseTag tag) const {
    const std::uint64_t* value = serverData->baseValueDic.Find(tag);
    // The upper half is cut off before the sign is applied: 4294967301 (2^32 + 5) reads as 5, and
    // 4294967295 reads as -1.
    return value ? static_cast<std::int32_t>(static_cast<std::uint32_t>(*value)) : 0;
}

std::int32_t ActorInfo::GetSingleFightVal(ActorPropertyTag tag) const {
    const std::int32_t* value = serverData->propertyValueDic.Find(tag);
    return value ? *value : 0;
}

std::shared_ptr<BuffInfo> ActorInfo::GetBuffInfo(std::int32_t buffID) const {
    return buffList.Get(buffID);
}

// The first match in the map's order decides, not the stronger effect: a silence that comes before
// a stun gives 2.
std::int32_t ActorInfo::GetNowControlState() const {
    for (const auto& [type, buff] : buffList) {
        const BuffControlSortType sort = buff->ContrlType();
        if (sort == BuffControlSortType::FEAR || sort == BuffControlSortType::STUN) return 1;
        if (sort == BuffControlSortType::SILENT) return 2;
    }
    return 0;
}

// Compares the object and not its type id, so a new buff of the same type does not count as
// announced. The flag is needed because curList keeps its entries after the cleaning has ended.
bool ActorInfo::IsRemovalAnnounced(const BuffInfo* buff) const {
    return cleaning &&
           std::any_of(curList.begin(), curList.end(), [&](const auto& held) { return held.get() == buff; });
}

void ActorInfo::UpadateEquipments(const std::vector<std::shared_ptr<EquipmentInfo>>& equipList) {
    // Cosmetics are dropped as well and have to be filled in again by the caller's side. With the
    // shown table empty, each slot that ends up with an item counts as changed and is announced,
    // even if the item is the same as before.
    cosmeticDictionary.Clear();
    equipmentDictionary.Clear();
    curShowDictionary.Clear();
    for (const std::shared_ptr<EquipmentInfo>& item : equipList) {
        if (!item) continue;
        const EquipmentSort slot = item->OldSort();
        equipmentDictionary.Set(slot, item);
    }
    UpdateCurShowEquipments();
}

void ActorInfo::UpdateCurShowEquipments() {
    const auto withModel = [](const std::shared_ptr<EquipmentInfo>& item) { return item && item->HasModel(); };
    for (int value = 0; value <= static_cast<int>(EquipmentSort::COUNT); ++value) {
        const auto slot = static_cast<EquipmentSort>(value);
        const std::shared_ptr<EquipmentInfo> before = curShowDictionary.Get(slot);
        const std::shared_ptr<EquipmentInfo> cosmetic = cosmeticDictionary.Get(slot);
        const std::shared_ptr<EquipmentInfo> worn = equipmentDictionary.Get(slot);
        const std::shared_ptr<EquipmentInfo> fallback = defaultDictionary.Get(slot);
        std::shared_ptr<EquipmentInfo> shown;
        // A cosmetic that is disallowed or has no model falls through to the worn item, and a worn
        // item without a model to the default, which may itself be null.
        if (CheckCosmeticState(slot, serverData) && withModel(cosmetic)) {
            shown = cosmetic;
        } else if (withModel(worn)) {
            shown = worn;
        } else {
            shown = fallback;
        }
        if (shown && !shown->HasModel() && fallback) shown = fallback;
        // Stored before the event, so that a handler finds the new item in CurShowDictionary.
        curShowDictionary.Set(slot, shown);
        if (shown != before && !(OnCurShowEquipUpdate == nullptr)) OnCurShowEquipUpdate(slot);
    }
}

void ActorInfo::UpdateHide(bool hide, float x, float z) {
    // The position goes in ahead of the event, so a handler that shows the actor reads the new
    // place. The height is left as it was.
    serverData->startPosX = x;
    serverData->startPosZ = z;
    if (serverData->isHide == hide) return;
    serverData->isHide = hide;
    OnHideUpdate();
}

void ActorInfo::UseSkillUpateCurMp(ActorBaseTag tag, std::uint64_t val) {
    if (tag != ActorBaseTag::CurMP) return;
    serverData->baseValueDic.Set(tag, val);
    // The record keeps all 64 bits while the event carries the low 32. There is no comparison, so
    // an unchanged value is announced too.
    OnBaseUpdate(tag, static_cast<std::int32_t>(static_cast<std::uint32_t>(val)), true);
}

void ActorInfo::Update(const qz::net::NetBase::skill_effect& abilityResult) {
    // Results 10 and 11 set MP; 0 to 9 except 2 set HP; 2 and anything from 12 up change nothing.
    // The values are absolute, not differences, and HP above 0 does not revive a dead actor.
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
    // Stored first, so that the buff handlers below read the new numbers.
    if (!list.empty()) RefreshPropDic(list);
    if (buff) {
        const std::int32_t type = buff->BuffTypeID();
        // A replaced buff is first announced as removed, so its effects can be reverted before the
        // new one applies. With type 7 already stored, a new 7 raises OnBuffUpdate(7, false), then
        // (7, true), but OnHeadBuffUpdate only with true.
        if (buffList.Contains(type) && OnBuffUpdate) {
            OnBuffUpdate(type, false);
            buffList.Remove(type);
        }
        buffList.Set(type, buff);
        OnBuffUpdate(type, true);
        OnHeadBuffUpdate(type, true);
    } else if (id == serverData->serverInstanceID && buffList.Contains(buffID)) {
        // Announced while still stored, so that the actor can read what it reverts.
        OnBuffUpdate(buffID, false);
        OnHeadBuffUpdate(buffID, false);
        buffList.Remove(buffID);
    }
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
    unFinishedAbilityResultList.push_back(std::make_shared<AbilityResultInfo>(instance, result));
}

void ActorInfo::CleanBuff() {
    curList.clear();
    if (OnBuffUpdate) {
        cleaning = true;
        // This pass only announces; removal waits for the second loop, so the map keeps its
        // entries while handlers read it. With types 3, 7 and 9 where 7 is retained on death,
        // curList ends as 3 and 9, and 7 stays stored.
        for (const std::int32_t type : buffList.Keys()) {
            const std::shared_ptr<BuffInfo> buff = buffList.Get(type);
            if (!buff || buff->DieRetain()) continue;
            // Noted before the announcement, so that the buffs announced so far no longer count for the others.
            curList.push_back(buff);
            OnBuffUpdate(type, false);
        }
        cleaning = false;
    }
    for (const std::shared_ptr<BuffInfo>& buff : curList) {
        const std::int32_t type = buff->BuffTypeID();
        // Removes just the object that was announced: if a handler has stored another buff under
        // the same type, that one stays.
        if (buffList.Get(type) == buff) buffList.Remove(type);
    }
    OnCleanBuff();
}
