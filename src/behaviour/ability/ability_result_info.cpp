/*
 * Turns one server result into a timed series of hits and plays them on the actor that was struck.
 * The constructor works out parallel lists of damage, knock-back sections, effects and sounds. One
 * index, moved on by Show, selects the entry in each of them. The caller asks NeedShow first and
 * calls Show when it returns true, until HasFinished reports the end. The number of hit times
 * alone decides how many hits there are; the other lists may be shorter.
 */
#include "behaviour/ability/ability_result_info.h"

#include <cmath>

#include "behaviour/ability/ability_instance.h"
#include "behaviour/ability/damage_mgr.h"
#include "behaviour/query/game_stage_utility.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/scalar.h"
#include "game/game_center.h"
#include "game/stage/game_stage.h"
#include "presentation/camera/camera_mng.h"
#include "presentation/sound/sound_mng.h"
#include "world/player/other_player.h"
#include "world/smart_actor.h"

namespace {

// Lets lists of different lengths share one index: an entry that is not there reads as the
// fallback, by default zero, false or an empty value.
template <class T>
T At(const std::vector<T>& list, int index, T fallback = T()) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)] : fallback;
}

// These types only keep the victim from being stopped; the knock-back sections are built for them
// all the same.
bool IsNoKick(DefResultType type) {
    return type == DefResultType::DEF_SORT_NOKICKDOWN || type == DefResultType::DEF_SORT_NOSTIFLE ||
           type == DefResultType::DEF_SORT_NOKICK;
}

// Null means that the type has no animation, and hitAnimList then stays empty.
const char* HitAnimation(DefResultType type) {
    switch (type) {
        case DefResultType::DEF_SORT_NO:
        case DefResultType::DEF_SORT_STIFLE:
            return "hit";
        case DefResultType::DEF_SORT_KICK2:
            return "kickdown";
        case DefResultType::DEF_SORT_KICK:
            return "kickfly";
        default:
            return nullptr;
    }
}

}  // namespace

// Without an instance or its performance row the lists stay empty, so the result counts as
// finished from the start. Past that early return the instance is known to exist, which is why the
// code below uses it unchecked.
AbilityResultInfo::AbilityResultInfo(std::shared_ptr<AbilityInstance> instance_, const SkillEffect& result_)
    : result(result_), instance(std::move(instance_)), startTime(engine::Time::Now()) {
    if (instance) arrowTry = instance->TryNumber();
    const auto row = instance ? instance->PerformanceRef() : nullptr;
    if (!row) return;

    damageTimeList = row->damageTimeList;
    damageRateList = row->damageRateList;
    // The wire gives 32 bits without a sign; a whole past the largest int counts as that.
    totalDamage = engine::ToInt(result.demage);

    const engine::Vector3 effectPoint{result.effect_x, result.effect_y, result.effect_z};
    // An effect point of exactly zero on all three axes stands for no point.
    const bool hasEffectPoint = !(effectPoint == engine::Vector3{});
    const engine::Ref<Actor> hit =
        GameStageUtility::GetInterActiveObj(GameCenter::curGameStage.Get(), result.target_id).As<Actor>();

    const ClientShowType show = instance->CurClientShowType();
    if (hit && (show == ClientShowType::Invinciblechop || show == ClientShowType::Lightingskill)) {
        instance->PushTarTransform(engine::Ref<engine::Transform>(&hit->HitPoint()));
    }

    const bool noKick = IsNoKick(DefType());
    if (hasEffectPoint || row->kickTimes > 0) {
        // The instance's own target goes before the object named by the result; the latter is used
        // only when the instance has none.
        if (instance->target) {
            target = instance->target;
            if (!noKick && row->kickTimes > 0) instance->target->StopMovingTo();
        } else if (hit) {
            target = hit;
        }
    }

    if (hasEffectPoint && target) {
        // Each victim of an area skill is pushed along its own line toward its own effect point.
        const engine::Vector3 from = hit ? hit->GetTransform().Position() : target->GetTransform().Position();
        const float distance = engine::Length(effectPoint - from);
        dir = engine::Normalized(effectPoint - from);
        const std::vector<float>& sections = row->kickDisSectionList;
        // Without sections a single entry leads straight to the effect point, with its move flag
        // off, so NeedMove is false for it.
        if (sections.empty()) {
            moveList = {effectPoint};
            moveTimes = {row->kickShowTimes};
            rigidityTimes = {row->kickTimes};
            moveFlag = {false};
        } else {
            // Each share in the list is a fraction of the way. With shares 0.25 and 0.75, a
            // distance of 4, kickShowTimes 2 and kickTimes 1, the first section ends 1 unit along
            // and takes 0.5 seconds, with stiffness 1. The second ends at 4 units and takes 1.5
            // seconds, with stiffness 0.75, since stiffness counts the shares still to come. A
            // share of 0 adds an entry that does not move.
            float reached = 0;
            for (std::size_t i = 0; i < sections.size(); ++i) {
                reached += sections[i];
                float rest = 0;
                for (std::size_t j = i; j < sections.size(); ++j) rest += sections[j];
                moveList.push_back(from + dir * (distance * reached));
                moveTimes.push_back(row->kickShowTimes * sections[i]);
                rigidityTimes.push_back(row->kickTimes * rest);
                moveFlag.push_back(sections[i] > 0);
            }
        }
    }

    // Also reaches a target taken from the hit object, which the choice of target above does not
    // stop.
    if (row->kickTimes > 0 && !noKick) {
        if (const engine::Ref<SmartActor> actor = target.As<SmartActor>()) actor->StopMovingTo();
    }

    // Without rates the whole damage falls on the first hit, and later hits read 0.
    if (damageRateList.empty()) {
        damageList = {totalDamage};
    } else {
        for (const int rate : damageRateList) {
            // Single precision, halves to the even neighbour: the shares need not add up to the whole.
            const float share = static_cast<float>(totalDamage) * (static_cast<float>(rate) / 100.f);
            // A total of 5 at rates 50 and 50 gives 2.5 twice, rounded to 2 and 2, so 4 is shown
            // in all.
            damageList.push_back(engine::RoundToInt(share));
        }
    }

    hitEffectList = row->hitEffectList;
    hitEffectTimeList = row->hitEffectTimeList;
    hitSoundList = row->soundDefRes;

    if (const char* animation = HitAnimation(DefType())) {
        // One name per hit, and at least one even when there are no hit times.
        const std::size_t count = std::max<std::size_t>(1, damageTimeList.size());
        hitAnimList.assign(count, animation);
    }

    // Played once, while the result is being made, and not tied to the hit times.
    if (instance->thisSkillMode() == SkillMode::SCRIPTSKILL && GameCenter::soundMng) {
        GameCenter::soundMng->PlaySkillSoundList(row->soundAtkRes);
    }
}

// Not a plain query: for a projectile skill, the first call after the arrival restarts the
// schedule. With hit times 0.2 and 0.5 and index 1, the answer turns true 0.5 seconds after
// startTime. It stays true until Show moves the index, so a late hit is still played.
bool AbilityResultInfo::NeedShow() {
    if (instance && instance->ArrowID() > 0 && !lockFinished) {
        if (!instance->HasArrowArrived(arrowTry)) return false;
        // The hit times count from the projectile's arrival.
        startTime = engine::Time::Now();
        // Without this flag each call would set startTime again, and a hit with a time above 0
        // would never fall due.
        lockFinished = true;
    }
    if (index >= static_cast<int>(damageTimeList.size())) return false;
    return damageTimeList[static_cast<std::size_t>(index)] <= engine::Time::Now() - startTime;
}

void AbilityResultInfo::Show(const engine::Ref<SmartActor>& actor) {
    // Finishing the result here makes the next check return, so a missing actor is never used
    // below.
    if (!actor || actor->isDummy()) SetHasFinished(true);
    if (HasFinished()) return;
    // The actor's hit reaction may empty the list that owns this result.
    const std::shared_ptr<AbilityResultInfo> self = shared_from_this();

    if (DamageMgr* numbers = DamageMgr::Instance.Get()) numbers->PlayAnim(*this);
    if (curShakePower() > 0 && GameCenter::cameraMng) {
        GameCenter::cameraMng->MainCameraShake(curCameraShakeV3(), curShakePower());
    }
    if (GameCenter::soundMng) {
        const engine::Ref<engine::Transform> center =
            GameCenter::curMainPlayer ? engine::Ref<engine::Transform>(&GameCenter::curMainPlayer->GetTransform())
                                      : nullptr;
        const float volume =
            SoundMng::GetSceneSoundValue(engine::Ref<engine::Transform>(&actor->GetTransform()), center, 20);
        GameCenter::soundMng->PlaySound(curDefSound(), volume, false, true);
    }
    // Added before BeHit, so the reaction sees a sum that already includes this hit.
    hasShowDamage += curDamage();
    actor->BeHit(*this);
    // Moves last, because the damage number, the shake, the sound and BeHit all read the current
    // hit through the index.
    ++index;
}

bool AbilityResultInfo::HasFinished() const {
    return index >= static_cast<int>(damageTimeList.size());
}

// Jumps past the remaining hits without adding their damage to hasShowDamage.
void AbilityResultInfo::SetHasFinished(bool) {
    index = static_cast<int>(damageTimeList.size());
}

bool AbilityResultInfo::HasMoveFinished() {
    const engine::Ref<SmartActor> actor = TargetActor();
    return !actor || !actor->IsMoving();
}

// Tries the main player, then the scene's objects, then the other players, by the result's target
// id, and last the instance's target. That last choice is cached like the others, so the id is not
// looked up again afterwards. If nothing is found, the next call searches anew.
engine::Ref<SmartActor> AbilityResultInfo::TargetActor() {
    if (myTargetActor) return myTargetActor;
    const GameStage* stage = GameCenter::curGameStage.Get();
    if (GameCenter::curMainPlayer && GameCenter::curMainPlayer->id() == result.target_id) {
        myTargetActor = GameCenter::curMainPlayer;
    } else if (const auto found = GameStageUtility::GetInterActiveObj(stage, result.target_id).As<SmartActor>()) {
        myTargetActor = found;
    } else if (const engine::Ref<OtherPlayer> other = GameStageUtility::GetOtherPlayer(stage, result.target_id)) {
        myTargetActor = other;
    } else if (instance) {
        myTargetActor = instance->target;
    }
    return myTargetActor;
}

int AbilityResultInfo::curDamage() const {
    return At(damageList, index);
}
float AbilityResultInfo::curRigidityTime() const {
    return At(rigidityTimes, index);
}
std::string AbilityResultInfo::curDefEffect() const {
    return At(hitEffectList, index);
}
float AbilityResultInfo::curDefTime() const {
    return At(hitEffectTimeList, index);
}
std::string AbilityResultInfo::curDefSound() const {
    return At(hitSoundList, index).res;
}
engine::Vector3 AbilityResultInfo::curDestPos() const {
    return At(moveList, index);
}
float AbilityResultInfo::curMoveTime() const {
    return At(moveTimes, index);
}
bool AbilityResultInfo::NeedMove() const {
    return At(moveFlag, index);
}

// Read from the instance at each call instead of being copied at construction; 0 means no shake.
float AbilityResultInfo::curShakePower() const {
    return instance ? At(instance->ProcessShakePowerList(), index) : 0;
}

engine::Vector3 AbilityResultInfo::curCameraShakeV3() const {
    return instance ? instance->ProcessShakeV3() : engine::Vector3{};
}

engine::Ref<SmartActor> AbilityResultInfo::UserActor() const {
    return instance ? instance->user : nullptr;
}
