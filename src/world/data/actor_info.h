#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/enums.h"
#include "engine/core/event.h"
#include "engine/math/vector.h"
#include "foundation/containers/ordered_map.h"
#include "protocol/records/attr_info.h"
#include "protocol/records/skill_effect.h"
#include "world/data/actor_data.h"

class AbilityInstance;
class AbilityResultInfo;
class BuffInfo;
class EquipmentInfo;

/// The model of one actor that its scene object watches: the server record with the alive, hidden and in-fight flags,
/// the buffs, the equipment tables from which the shown item of each slot is chosen, and the hits that still have to
/// be played on the actor. Every change is announced through an event.
///
/// An info is made when the server announces the object, before the scene object exists, and outlives it; the object
/// subscribes once its model has loaded and replays the stored buffs then.
class ActorInfo : public std::enable_shared_from_this<ActorInfo> {
public:
    using BuffMap = OrderedMap<std::int32_t, std::shared_ptr<BuffInfo>>;
    using EquipmentMap = OrderedMap<EquipmentSort, std::shared_ptr<EquipmentInfo>>;

    ActorInfo();
    explicit ActorInfo(std::shared_ptr<ActorData> data, bool isActor = false);
    virtual ~ActorInfo();

    // The record.
    std::uint64_t ServerInstanceID() const { return serverData->serverInstanceID; }
    std::int32_t Camp() const { return serverData->camp; }
    std::int32_t Prof() const { return serverData->prof; }
    std::int32_t Pos() const { return serverData->pos; }
    std::int32_t RotationY() const { return serverData->dir; }
    bool IsHide() const { return serverData->isHide; }
    bool IsInFight() const { return serverData->isInFight; }
    /// Raises OnFightStateUpdate on a change.
    void IsInFight(bool value);
    /// Copies the record's position.
    engine::Vector3 ServerPos();
    /// Also moves the record's position.
    void ServerPos(engine::Vector3 value);

    bool IsAlive() const { return isAlive; }
    /// On a change: dying cleans the buffs; then OnAliveUpdate.
    void IsAlive(bool value);
    bool IsActor() const { return isActor; }
    float ColliderRadius() const { return colliderRadius; }

    // Numbers, 0 when absent. Base values read as their low 32 bits, signed.
    std::int32_t MaxHP() const { return GetSingleFightVal(ActorPropertyTag::HPLIMIT); }
    std::int32_t MaxMP() const { return GetSingleFightVal(ActorPropertyTag::MPLIMIT); }
    std::int32_t CurHP() const { return GetSingleBaseVal(ActorBaseTag::CurHP); }
    std::int32_t CurMP() const { return GetSingleBaseVal(ActorBaseTag::CurMP); }
    std::int32_t GetSingleBaseVal(ActorBaseTag tag) const;
    std::int32_t GetSingleFightVal(ActorPropertyTag tag) const;

    // Buffs.
    const BuffMap& BuffList() const { return buffList; }
    std::shared_ptr<BuffInfo> GetBuffInfo(std::int32_t buffID) const;
    /// 1 at the first fear or stun buff, 2 at the first silence, 0 without either.
    std::int32_t GetNowControlState() const;
    /// While CleanBuff announces its removals: whether the buff's removal has been announced already. Such a buff no
    /// longer counts for the silence, the movement lock and the lasting animation of the others.
    bool IsRemovalAnnounced(const BuffInfo* buff) const;

    // Equipment.
    const EquipmentMap& DefaultDictionary() const { return defaultDictionary; }
    EquipmentMap& DefaultDictionary() { return defaultDictionary; }
    const EquipmentMap& EquipmentDictionary() const { return equipmentDictionary; }
    const EquipmentMap& CosmeticDictionary() const { return cosmeticDictionary; }
    EquipmentMap& CosmeticDictionary() { return cosmeticDictionary; }
    const EquipmentMap& CurShowDictionary() const { return curShowDictionary; }
    /// Refills the worn table by slot (a later item of a slot wins) and chooses again what is shown.
    void UpadateEquipments(const std::vector<std::shared_ptr<EquipmentInfo>>& equipList);
    /// Per slot, the cosmetic with a model, else the worn item with a model, else the default; raises
    /// OnCurShowEquipUpdate for each slot whose shown item changed.
    void UpdateCurShowEquipments();

    // Server changes.
    /// Stores x and z always; the flag and OnHideUpdate only on a change.
    void UpdateHide(bool hide, float x, float z);
    /// Only CurMP is taken; it raises OnBaseUpdate from an ability.
    virtual void UseSkillUpateCurMp(ActorBaseTag tag, std::uint64_t val);
    /// One skill effect: HP or MP by its defence result; HP 0 kills. Raises no OnBaseUpdate, since the actor refreshes
    /// its bars when it shows the hit.
    virtual void Update(const qz::net::NetBase::skill_effect& abilityResult);
    /// One buff change: a buff to add or replace, or none to remove `buffID` from object `id`. Nothing for a dead
    /// actor. A removal is announced while the buff is still stored, so that the actor can read what it reverts.
    virtual void Update(std::shared_ptr<BuffInfo> buff, std::int32_t buffID, std::uint64_t id,
                        const std::vector<qz::net::NetBase::attr_info>& list);
    /// Stores the properties without an event.
    void RefreshPropDic(const std::vector<qz::net::NetBase::attr_info>& list);
    virtual void ProcessServerData(const std::shared_ptr<ActorData>& /*data*/) {}
    /// True for every slot; a kind may hide cosmetics.
    virtual bool CheckCosmeticState(EquipmentSort /*slot*/, const std::shared_ptr<ActorData>& /*data*/) { return true; }
    /// The model's bone root; empty here.
    virtual std::string Bone_Name() const { return {}; }
    /// Queues the hit for the actor to play out; nothing for a scripted performer.
    virtual void BeInfluencedByOther(const std::shared_ptr<AbilityInstance>& instance,
                                     const qz::net::NetBase::skill_effect& result);
    /// Announces the removal of every buff that is not kept on death, drops them, then raises OnCleanBuff. With no
    /// subscriber to OnBuffUpdate nothing is removed.
    virtual void CleanBuff();
    virtual void CleanUnFinishedAbilityResult() { unFinishedAbilityResultList.clear(); }
    /// The move speed at which the move clip plays at speed 1.
    virtual float AnimationMoveSpeedBase() const { return 5; }
    virtual float ModelScale() const { return 1; }

    std::shared_ptr<ActorData> serverData;
    engine::Event<> OnHideUpdate;
    engine::Vector3 serverPos;
    engine::Event<bool> OnFightStateUpdate;
    engine::Event<EquipmentSort> OnCurShowEquipUpdate;
    /// Raised by the player kinds.
    engine::Event<> OnEquipUpdate;
    /// Hits on this actor that it has yet to show, in order.
    std::vector<std::shared_ptr<AbilityResultInfo>> unFinishedAbilityResultList;
    /// Scratch list of CleanBuff.
    std::vector<std::shared_ptr<BuffInfo>> curList;
    /// The buff type id and whether it was added.
    engine::Event<std::int32_t, bool> OnBuffUpdate;
    engine::Event<std::int32_t, bool> OnHeadBuffUpdate;
    engine::Event<> OnCleanBuff;
    /// The tag, the value and whether an ability changed it.
    engine::Event<ActorBaseTag, std::int32_t, bool> OnBaseUpdate;
    /// Raised by the kinds' infos.
    engine::Event<ActorPropertyTag, std::int32_t, bool> OnPropertyUpdate;
    /// Raised by the player infos.
    engine::Event<std::int32_t> OnCampUpdate;
    engine::Event<bool> OnAliveUpdate;
    float colliderRadius = 0.5;

protected:
    bool isAlive = true;
    bool isActor = false;
    bool cleaning = false;
    BuffMap buffList;
    EquipmentMap defaultDictionary;
    EquipmentMap equipmentDictionary;
    EquipmentMap cosmeticDictionary;
    EquipmentMap curShowDictionary;
};

/// The model of a scene item.
class SceneItemInfo : public ActorInfo {
public:
    using ActorInfo::ActorInfo;
};
