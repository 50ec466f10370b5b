#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/rows/skill_rows.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "protocol/records/skill_effect.h"

class InteractiveObject;
class SmartActor;
struct pt_scene_skill_effect_c006;

namespace engine {
class Transform;
}

/// One skill of one caster: what the mercenaries' automatic fight chooses and casts, what the animation machine plays
/// through its prepare, process and ending stages, what the cast request is made from, and what the server's result
/// is applied to. It also answers every presentation question about the skill from its configuration rows.
///
/// A client instance lives long and is reused for every cast of its skill: idle, trying (request sent), confirmed
/// (cooldown running), then reset for the next try. Instances made from a server result start confirmed and never
/// send a request; per-target instances only carry one target into its projectile and hit result.
class AbilityInstance : public std::enable_shared_from_this<AbilityInstance> {
public:
    using SkillEffect = qz::net::NetBase::skill_effect;
    using SkillEffectList = std::vector<SkillEffect>;
    using InstanceList = std::vector<std::shared_ptr<AbilityInstance>>;

    /// The client-side instance.
    AbilityInstance(int abilityID, engine::Ref<SmartActor> user, engine::Ref<SmartActor> target, int level);

    /// The instance of a cast that the server announced. It starts confirmed, queues the caster's displacement and
    /// applies the results at once, which may launch projectiles.
    static std::shared_ptr<AbilityInstance> FromResult(const std::shared_ptr<pt_scene_skill_effect_c006>& message,
                                                       engine::Ref<SmartActor> user);

    /// Applies the server's answer to this client's try. It confirms the try (the cooldown starts) also for an error
    /// result, which applies nothing else.
    void AbilityResult(const std::shared_ptr<pt_scene_skill_effect_c006>& message);
    /// Prepares the instance for a new try against `target`; a confirmed try is closed and its results emptied.
    void ResetResult(engine::Ref<SmartActor> target);
    /// Closes a try that is confirmed or has timed out. Always true: callers use it for that side effect.
    bool IsTringEnd();
    /// Seconds of cooldown left; 0 or less means ready.
    float RestCD() const;
    void FullCD();
    void ResetCD();
    /// Whether the caster is in range of `target`; without one, whether the skill needs none.
    bool CanUseFor(const engine::Ref<InteractiveObject>& target) const;
    /// The caster's facing for the cast, in whole degrees 0..359.
    int DirY() const;
    /// Whether the projectile is not to be shown; marks it arrived when so, so that the hits do not wait for it.
    bool IsDummy();

    /// Numbers the tries of a reused instance: each ResetResult starts the next.
    int TryNumber() const { return tryNumber; }
    /// The projectile launched in try `number` has arrived, or will not be shown.
    void ArrowArrived(int number);
    /// Whether the projectile of try `number`, or of a later one, has arrived. A result waits for its own try's: the
    /// instance's next try may begin in the very frame in which the last projectile arrived, before its hits show.
    bool HasArrowArrived(int number) const;
    /// Every effect resource the skill may use, each once; filled on the first call.
    const std::vector<std::string>& AllNeedEffectNames();

    /// Appends when not listed yet.
    void PushTarTransform(const engine::Ref<engine::Transform>& transform);
    /// The point at the cursor, which then moves on and wraps; none on an empty list.
    engine::Ref<engine::Transform> PopTarTransform();
    const std::vector<engine::Ref<engine::Transform>>& TargetTransforms() const { return targetTransforms; }

    void SetActor(engine::Ref<SmartActor> newUser, engine::Ref<SmartActor> newTarget);
    const engine::Ref<SmartActor>& UserActor() const { return user; }
    void SetUserActor(engine::Ref<SmartActor> value) { user = std::move(value); }
    const engine::Ref<SmartActor>& TargetActor() const { return target; }

    int AbilityID() const { return abilityID; }
    int Level() const { return level; }
    bool HasServerConfirm() const { return hasServerConfirm; }
    /// True also clears serializeID and starts the cooldown.
    void SetHasServerConfirm(bool value);
    bool NeedPrepare() const { return needPrepare; }
    bool AbilityPrepareFinished() const { return abilityPrepareFinished; }
    void SetAbilityPrepareFinished(bool value) { abilityPrepareFinished = value; }
    float LastTryTime() const { return lastTryTime; }
    void SetLastTryTime(float value) { lastTryTime = value; }
    bool IsAutoUse() const { return isAutoUse; }
    void SetIsAutoUse(bool value) { isAutoUse = value; }
    /// The caster's position, zero without caster.
    engine::Vector3 UserPostion() const;
    /// The target's position, else the stored target point.
    engine::Vector3 TargetPostion() const;
    bool IsPassiveSkill() const { return isPassiveSkill == 1; }
    engine::Vector3 WarnningPos() const { return {warnningX, warnningY, warnningZ}; }
    engine::Vector3 EndPos() const { return {endPosX, endPosY, endPosZ}; }

    // The rows. The main row is cached while its skill id matches; the others are looked up at every call.
    std::shared_ptr<const SkillMainConfigRef> RefData();
    std::shared_ptr<const SkillLvDataRef> LvDataRef() const;
    std::shared_ptr<const SkillPerformanceRef> PerformanceRef() const;

    // What the rows say; each has a default for a missing row.
    int ArrowID() const;
    /// Whether each target gets its own projectile.
    bool SpeicalArrowID() const;
    SkillTargetType ThisSkillTargetType() const;
    std::string AbilityName() const;
    float WarnningTime() const;
    float WarnningLength() const;
    float WarnningWidth() const;
    AlertAreaType WarnningType() const;
    bool HasWarnning() const;
    bool IsFastMove() const;
    ClientShowType CurClientShowType() const;
    float AttackDistance() const;
    std::string WholetimeEffect() const;
    TurnType DirTurnType() const;
    float ProtectDuration() const;
    std::string PrepareAnimationName() const;
    std::string PrepareEffectName() const;
    float PrepareDuration() const;
    std::vector<std::string> ProcessAnimationNameList() const;
    std::vector<std::string> ProcessEffectList() const;
    std::vector<std::string> ProcessDefEffectList() const;
    std::vector<float> ProcessDurationList() const;
    std::vector<SkillSoundPair> ProcessSoundPairList() const;
    std::vector<float> ProcessShakePowerList() const;
    std::vector<AbilityDelayEffectRefData> AbilityDelayEffectRefDataList() const;
    engine::Vector3 ProcessShakeV3() const;
    std::string EndingAnimationName() const;
    std::string EndingEffectName() const;
    float EndingDuration() const;
    int TrapID() const;
    bool NeedTarget() const;
    float RigidityTime() const;
    float RigidityStartTime() const;
    SelfShiftType MoveType() const;
    float RushValue() const;
    /// The sum of the process times.
    float RushHoldTime() const;
    float SkillUseNeedMp() const;
    SkillMode thisSkillMode();
    bool showLightEffect();

    int abilityID = 0;
    /// The `cast_type` of the result that made the instance.
    int isPassiveSkill = 0;
    int level = 0;
    float endPosX = 0;
    float endPosY = 0;
    float endPosZ = 0;
    // Nothing in the client sets the warning area.
    float warnningX = 0;
    float warnningY = 0;
    float warnningZ = 0;
    float warnningDir = 0;
    engine::Ref<SmartActor> user;
    engine::Ref<SmartActor> target;
    /// The results of the last result applied: the very list of the message, which ResetResult empties.
    std::shared_ptr<SkillEffectList> result_list;
    std::shared_ptr<const SkillMainConfigRef> refData;
    /// Not caches: the level and performance rows are looked up at every use.
    std::shared_ptr<const SkillLvDataRef> lvDataRef;
    std::shared_ptr<const SkillPerformanceRef> performanceRef;
    /// Game time of the last cast request; -1 or 0 while no try is open.
    float lastTryTime = 0;
    bool isAutoUse = true;
    /// Told serializeID when the open try ends; the ability manager listens while the instance waits.
    engine::Event<std::uint32_t> OnTringEnd;
    /// The sequence number of the request that waits for the server; 0 when none.
    std::uint32_t serializeID = 0;
    /// Game time of the last confirmation, the start of the cooldown; 0 while none runs.
    float lastComfirmTime = 0;
    bool hasServerConfirm = false;
    bool abilityPrepareFinished = false;
    /// The cast plays from the prepare stage on; false for instances made from a result.
    bool needPrepare = true;
    /// The target point when there is no target actor.
    engine::Vector3 targetPostion;
    /// The projectile of the current try has arrived or will not be shown.
    bool ArrowFinished = false;
    std::vector<std::string> allNeedEffectNames;
    int curTarTransformIndex = 0;
    /// Hit points collected for the chained presentation.
    std::vector<engine::Ref<engine::Transform>> targetTransforms;

private:
    int tryNumber = 0;
    /// The latest try whose projectile has arrived; -1 before any.
    int arrivedTry = -1;

    /// Queues the caster's displacement and hands each result to its target's data model; shared by the result
    /// constructor and AbilityResult.
    void ApplyResults();
};
