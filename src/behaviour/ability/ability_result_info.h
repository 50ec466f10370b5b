#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "behaviour/ability/ability_result_types.h"
#include "config/rows/skill_rows.h"
#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "protocol/records/skill_effect.h"

class AbilityInstance;
class InteractiveObject;
class SmartActor;

/// One server result of one skill on one hit object. It splits the damage over the skill's hits, schedules them on
/// the skill's damage times (from the projectile's arrival, for projectile skills), cuts the knock-back into
/// sections, and plays one hit at a time on the hit actor. The hit object's data model keeps it among its unfinished
/// results, which the actor walks once per frame.
class AbilityResultInfo : public std::enable_shared_from_this<AbilityResultInfo> {
public:
    using SkillEffect = qz::net::NetBase::skill_effect;

    /// Keeps its own copy of the result, since the instance's list may be emptied while hits still play.
    AbilityResultInfo(std::shared_ptr<AbilityInstance> instance, const SkillEffect& result);

    /// Whether the next hit is due.
    bool NeedShow();
    /// Plays the next hit on the hit actor; a missing or placeholder actor finishes the result instead. The result
    /// must be shared: the hit reaction may drop it from its list.
    void Show(const engine::Ref<SmartActor>& actor);
    bool HasFinished() const;
    /// Marks every hit as played, whatever the value.
    void SetHasFinished(bool value);
    /// True when the hit actor is missing or stands still.
    bool HasMoveFinished();
    /// The hit actor; cached once found.
    engine::Ref<SmartActor> TargetActor();

    // The current hit; a default past the end of the lists.
    int curDamage() const;
    float curRigidityTime() const;
    std::string curDefEffect() const;
    float curDefTime() const;
    std::string curDefSound() const;
    engine::Vector3 curDestPos() const;
    float curMoveTime() const;
    bool NeedMove() const;
    float curShakePower() const;
    engine::Vector3 curCameraShakeV3() const;

    int TotalDamage() const { return totalDamage; }
    /// In 64 bits: shares that add up past the whole, or round up past it, need not fit in an int.
    std::int64_t HasShowDamage() const { return hasShowDamage; }
    engine::Vector3 Dir() const { return dir; }
    AttackResultType AttackType() const { return static_cast<AttackResultType>(result.atk_sort); }
    DefResultType DefType() const { return static_cast<DefResultType>(result.def_sort); }
    const std::shared_ptr<AbilityInstance>& CurAbility() const { return instance; }
    engine::Ref<SmartActor> UserActor() const;

    SkillEffect result;
    std::shared_ptr<AbilityInstance> instance;
    /// Hit times in seconds after startTime; one hit per entry.
    std::vector<float> damageTimeList;
    /// Share of the whole damage per hit, in percent.
    std::vector<int> damageRateList;
    std::vector<std::string> hitEffectList;
    std::vector<float> hitEffectTimeList;
    /// Filled for the hit presentation; nothing here reads it.
    std::vector<std::string> hitAnimList;
    std::vector<SkillSoundPair> hitSoundList;
    int totalDamage = 0;
    std::int64_t hasShowDamage = 0;
    std::vector<int> damageList;
    /// The end point of each knock-back section.
    std::vector<engine::Vector3> moveList;
    std::vector<float> moveTimes;
    /// Stiffness from each section on.
    std::vector<float> rigidityTimes;
    std::vector<bool> moveFlag;
    engine::Vector3 dir;
    /// The next hit to play.
    int index = 0;
    /// The origin of the hit schedule.
    float startTime = 0;
    /// The projectile has arrived and the schedule was restarted.
    bool lockFinished = false;
    /// The instance's try that the result answers, whose projectile it waits for.
    int arrowTry = 0;
    /// The object that is knocked back.
    engine::Ref<InteractiveObject> target;
    engine::Ref<SmartActor> myTargetActor;
};
