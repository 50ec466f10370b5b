#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"

class AbilityInstance;
class AbilityResultInfo;
class ActorInfo;
class EntourageBase;
class EntourageInfo;
class SmartActor;
struct SkillPerformanceRef;
struct pt_clear_skill_cd_c00a;
struct pt_scene_chg_buff_c008;
struct pt_scene_remove_buff_c009;
struct pt_scene_skill_effect_c006;

/// The one hub between the skills in play and the game server: it sends cast requests and keeps them until the
/// server answers, applies every skill result of the scene to the hit objects' records, confirms own casts or makes
/// instances for the casts of others, and passes on buff changes and cooldown clears. It also keeps the mercenaries'
/// skills and their effects loaded. Made once, in "awake"; the root component holds it.
class AbilityMng : public std::enable_shared_from_this<AbilityMng> {
public:
    /// How a mercenary's data model is found for a skill result or a buff.
    enum class Lookup {
        /// Through the main mercenaries and the fighting table, quietly.
        Quiet,
        /// As Quiet, but a main mercenary missing from the fighting table is logged.
        LogUnfought,
        /// Straight in the fighting table, then the scene's record.
        Buff,
    };

    /// The root's manager with its handlers registered anew, or else a new one for the caller to store.
    static std::shared_ptr<AbilityMng> CreateNew();
    virtual ~AbilityMng() = default;
    virtual void Init();
    virtual void UnRegist();

    /// Sends the cast request and files the instance as waiting; a skill that needs a target sends nothing without
    /// one.
    void C2S_UseAbility(const std::shared_ptr<AbilityInstance>& instance);
    void S2C_AbilityResult(const std::shared_ptr<pt_scene_skill_effect_c006>& message);
    void S2C_BuffUpdate(const std::shared_ptr<pt_scene_chg_buff_c008>& message);
    void S2C_BuffDelete(const std::shared_ptr<pt_scene_remove_buff_c009>& message);
    /// Only sort 7 (the mercenaries) counts.
    void S2C_CleanSkillCD(const pt_clear_skill_cd_c00a& message);
    /// Attached to a waiting instance's OnTringEnd: drops the waiting entry.
    void OnAbilityInstanceTringEnd(std::uint32_t serializeID);
    /// One frame of the player's skill effect sequence.
    void PlayArtifactUseEffect();

    /// Lists the mercenary's skills, one instance each, and brings the effects to preload in line.
    void SetMainEntourage(const engine::Ref<EntourageBase>& entourage, const std::shared_ptr<EntourageInfo>& info);
    void RefreshMainEntourageAbilityEffectList();
    std::set<std::string> GetDefaultAbilityEffectNames() const;
    /// Resets the mercenaries' skills; the current stage calls it when it unregisters.
    void UnLockRef();
    void ClearAllHeroSkillList();
    bool HasLockState() const { return !lockStateList.empty(); }

    /// The data model of the object of kind `sort` (an ObjectType number) and server id `id`, or none.
    static std::shared_ptr<ActorInfo> FindActorInfo(std::uint32_t sort, std::uint64_t id, Lookup lookup);

    /// Casts sent and not yet answered, by the sequence number of their request.
    std::unordered_map<std::uint32_t, std::shared_ptr<AbilityInstance>> waitServerConfirmAbilityDic;
    /// Nothing in the client adds lock states.
    std::unordered_map<int, std::shared_ptr<AbilityResultInfo>> lockStateList;
    /// One instance per skill of every mercenary registered, in registration order.
    std::vector<std::shared_ptr<AbilityInstance>> entourageDefaultAbilityList;
    /// Whether the last skill result had `cast_type` 1; the instances read it while they apply that result.
    bool IsPassiveSkill = false;
    engine::Event<const std::shared_ptr<AbilityInstance>&> OnEntourageC2SAbility;
    engine::Event<bool> OnMonsterDeadFromMainPlayer;
    engine::Event<> OnClearHeroSkillCD;
    /// The player whose skill effect sequence plays, and the skill's performance row.
    engine::Ref<SmartActor> artifactUser;
    std::shared_ptr<const SkillPerformanceRef> ar;
    /// The next effect of the sequence.
    int curEffectIndex = 0;
    /// Seconds since the current effect of the sequence started.
    float playTimeCount = 0;
    bool isPlay = false;

private:
    /// Starts the player's skill effect sequence; the per-frame step is registered at most once.
    void StartArtifactUseEffect(const engine::Ref<SmartActor>& player, int skill);
    void StopArtifactUseEffect();

    bool artifactRegistered = false;
};
