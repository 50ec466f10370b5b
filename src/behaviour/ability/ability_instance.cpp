/*
 * Carries a skill cast from its request to the server's result and reads the skill's figures from
 * configuration rows. A server message arrives through FromResult, which builds a new instance, or
 * through AbilityResult, which completes an existing one. Both lead to ApplyResults, which passes
 * on the caster's move, the hits and the projectiles. ResetResult and IsTringEnd close a try and
 * report its sequence number through OnTringEnd, while tryNumber and arrivedTry tie a projectile's
 * arrival to the try that launched it. The row readers at the end fall back to a default when the
 * row is missing.
 */
#include "behaviour/ability/ability_instance.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "behaviour/ability/ability_mng.h"
#include "behaviour/query/game_stage_utility.h"
#include "config/config_mng.h"
#include "config/rows/buff_rows.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/math/scalar.h"
#include "game/game_center.h"
#include "game/scene/scene_mng.h"
#include "game/stage/game_stage.h"
#include "protocol/messages/pt_scene_skill_effect_c006.h"
#include "world/data/actor_info.h"
#include "world/smart_actor.h"

namespace {

/// Adds a name once, skipping the empty one.
void AddName(std::vector<std::string>& names, const std::string& name) {
    if (name.empty() || std::find(names.begin(), names.end(), name) != names.end()) return;
    names.push_back(name);
}

engine::Vector3 PositionOf(const engine::Ref<SmartActor>& actor) {
    return actor ? actor->GetTransform().Position() : engine::Vector3{};
}

}  // namespace

AbilityInstance::AbilityInstance(int abilityID_, engine::Ref<SmartActor> user_, engine::Ref<SmartActor> target_,
                                 int level_)
    : abilityID(abilityID_), level(level_), user(std::move(user_)), target(std::move(target_)) {}

std::shared_ptr<AbilityInstance> AbilityInstance::FromResult(const std::shared_ptr<pt_scene_skill_effect_c006>& message,
                                                             engine::Ref<SmartActor> user) {
    // The target starts out null and is looked up on the stage below, once the message's other
    // fields are in place.
    const auto instance = std::make_shared<AbilityInstance>(static_cast<int>(message->skill), std::move(user), nullptr,
                                                            static_cast<int>(message->lev));
    instance->isPassiveSkill = static_cast<int>(message->cast_type);
    instance->endPosX = message->shift_x;
    instance->endPosY = message->shift_y;
    instance->endPosZ = message->shift_z;
    const engine::Ref<InteractiveObject> found =
        GameStageUtility::GetInterActiveObj(GameCenter::curGameStage.Get(), message->target_id);
    instance->target = found.As<SmartActor>();
    instance->hasServerConfirm = true;
    instance->serializeID = 0;
    instance->lastComfirmTime = engine::Time::Now();
    instance->needPrepare = false;
    // An aliasing pointer: it points at the list inside the message but shares ownership of the
    // whole message, which therefore lives as long as result_list is held.
    instance->result_list = std::shared_ptr<SkillEffectList>(message, &message->effect_list);
    // Must come last. ApplyResults reads the fields set above and calls shared_from_this, which
    // works only once a shared_ptr owns the object; that is why this is a factory and not a
    // constructor.
    instance->ApplyResults();
    return instance;
}

void AbilityInstance::AbilityResult(const std::shared_ptr<pt_scene_skill_effect_c006>& message) {
    SetHasServerConfirm(true);
    // A refused cast leaves result_list and the end position as they were and queues no
    // displacement.
    if (message->error_code != 0) return;
    result_list = std::shared_ptr<SkillEffectList>(message, &message->effect_list);
    endPosX = message->shift_x;
    endPosY = message->shift_y;
    endPosZ = message->shift_z;
    ApplyResults();
}

void AbilityInstance::ApplyResults() {
    // The caster's displacement first, so that it is queued before any projectile is launched.
    if (user) user->AbilityMove(shared_from_this());

    // The manager sets this flag from the message's cast_type before it lets an instance apply
    // anything. When it is set, the projectiles are launched at the end of this call.
    const bool launchNow = GameCenter::abilityMng && GameCenter::abilityMng->IsPassiveSkill;
    SceneMng* scene = GameCenter::sceneMng.get();
    InstanceList local;
    // Per-target instances of a passive cast are gathered locally and launched below. Those of
    // other casts go on the scene's pending list; without a scene they end up in the local list
    // and are dropped with it.
    InstanceList* perTarget = launchNow ? &local : (scene ? &scene->MoreBallisticSkillList : &local);
    const bool special = SpeicalArrowID();

    // Hold the list: a data model may empty it while it is walked.
    const std::shared_ptr<SkillEffectList> results = result_list;
    if (results) {
        // Holding the pointer is not enough: a clear() on the shared list would invalidate the
        // loop's iterators, so the walk uses a copy.
        const SkillEffectList effects = *results;
        for (const SkillEffect& effect : effects) {
            const std::shared_ptr<ActorInfo> info =
                AbilityMng::FindActorInfo(effect.target_sort, effect.target_id, AbilityMng::Lookup::Quiet);
            // Skipped before the per-target instance is made, so a target without a data model
            // gets neither a hit nor a projectile.
            if (!info) {
                engine::Log::Message("找不到技能承受对象 {}", effect.target_id);
                continue;
            }
            std::shared_ptr<AbilityInstance> instance = shared_from_this();
            if (special) {
                const engine::Ref<SmartActor> hit =
                    GameStageUtility::GetInterActiveObj(GameCenter::curGameStage.Get(), effect.target_id)
                        .As<SmartActor>();
                // A separate instance per target, with its own try number and arrival state, keeps
                // one projectile's arrival from releasing the hits of another. Three targets found
                // give three entries in perTarget.
                instance = std::make_shared<AbilityInstance>(abilityID, user, hit, level);
                perTarget->push_back(instance);
            }
            // For an ordinary skill this is the cast's own instance, shared by all targets; for a
            // special one it is the instance just made.
            info->BeInfluencedByOther(instance, effect);
        }
    }

    if (!launchNow || !scene) return;
    if (special) {
        // The entries were all made with this instance's abilityID, so checking the first one
        // speaks for the whole list.
        if (!local.empty() && local.front()->abilityID > 0) scene->C2C_AddMoreBallisticCurve(local);
    } else if (ArrowID() > 0) {
        scene->C2C_AddBallisticCurve(shared_from_this());
    }
}

void AbilityInstance::ResetResult(engine::Ref<SmartActor> newTarget) {
    target = std::move(newTarget);
    ++tryNumber;
    ArrowFinished = false;
    targetTransforms.clear();
    // A cursor left past the end would make every later pop of the next cast come up empty.
    curTarTransformIndex = 0;
    // The target, try number, arrival flag and hit points are renewed in either case. A try that
    // is still unconfirmed stops here and keeps its lastTryTime, serializeID and listener, so the
    // server's answer can still find it.
    if (!hasServerConfirm) return;
    hasServerConfirm = false;
    abilityPrepareFinished = false;
    lastTryTime = -1;
    // The number is taken and cleared before the event, so listeners see an instance that is
    // already idle. After a confirmation it is usually 0, because SetHasServerConfirm clears it.
    const std::uint32_t ended = serializeID;
    serializeID = 0;
    if (!(OnTringEnd == nullptr)) OnTringEnd(ended);
    // Emptied in place, so whoever shares the list sees it empty too. lastComfirmTime is left
    // alone: the cooldown goes on across the reset.
    if (result_list) result_list->clear();
}

bool AbilityInstance::IsTringEnd() {
    // No try is open, so there is nothing to close and no event to raise.
    if (lastTryTime <= 0) return true;
    const float now = engine::Time::Now();
    if (!hasServerConfirm) {
        const auto row = PerformanceRef();
        // The wait for an answer lasts as long as the longer of the two times. With timeYz 0.5 and
        // protectTime 2, a try begun at 10 stays open at 11.5 and is logged and closed at 12.
        // Without a row the limit is 0, and the try is closed at once without a log line.
        const float limit = row ? std::max(row->timeYz, row->protectTime) : 0;
        if (now - lastTryTime < limit) return true;
        if (limit > 0) engine::Log::Error("{}技能释放超时{}", AbilityName(), now);
    }
    // Cleared before the event, so a nested call returns at the first check and does not report
    // the same try twice. The confirmation flag and the cooldown stay as they are.
    lastTryTime = -1;
    const std::uint32_t ended = serializeID;
    serializeID = 0;
    if (!(OnTringEnd == nullptr)) OnTringEnd(ended);
    return true;
}

float AbilityInstance::RestCD() const {
    const auto row = LvDataRef();
    if (!row || lastComfirmTime == 0) return 0;
    // With a cd of 8 and a confirmation at 100, the result is 5 at 103 and -2 at 110; it is not
    // clamped at 0.
    return row->cd - (engine::Time::Now() - lastComfirmTime);
}

void AbilityInstance::FullCD() {
    // Only the cooldown's start is moved; the confirmation flag and an open try are not touched.
    lastComfirmTime = engine::Time::Now();
}

void AbilityInstance::ResetCD() {
    ResetResult(nullptr);
    // ResetResult leaves the confirmation time alone, so it has to be cleared here. RestCD takes 0
    // to mean that no cooldown runs.
    lastComfirmTime = 0;
}

bool AbilityInstance::CanUseFor(const engine::Ref<InteractiveObject>& other) const {
    // Without a target only a NOTARGET skill can be used; a missing row refuses the cast.
    if (!other) {
        const auto row = PerformanceRef();
        return row && row->castType == CastType::NOTARGET;
    }
    const engine::Vector3 from = UserPostion();
    const engine::Vector3 to = other->GetTransform().Position();
    const float dx = to.x - from.x;
    const float dz = to.z - from.z;
    // Range is measured on the ground plane, so a difference in height does not count. Comparing
    // squares saves the root.
    const float squared = dx * dx + dz * dz;
    float reach = AttackDistance();
    if (other->typeID == ObjectType::MOB) {
        // A monster's size extends the reach. With a castRange of 3 and a radius of 1.5 the reach
        // is 3 + 1.2 = 4.2, so a monster at dx 4 and dz 1 is in range: 17 against 17.64.
        if (const Actor* actor = dynamic_cast<const Actor*>(other.Get())) reach += 0.8f * actor->ColliderRadius();
    }
    return squared <= reach * reach;
}

int AbilityInstance::DirY() const {
    float yaw = 0;
    if (DirTurnType() == TurnType::TURN && target) {
        const engine::Vector3 toward = PositionOf(target) - UserPostion();
        // LookRotation needs a usable direction. When the two positions are closer than about
        // 0.03, the yaw stays 0 and the caster's own facing is not used.
        if (engine::Dot(toward, toward) > 0.001f) yaw = engine::Quaternion::LookRotation(toward).EulerAngles().y;
    } else if (user) {
        yaw = user->GetTransform().EulerAngles().y;
    }
    const int whole = engine::ToInt(yaw);
    // The remainder of a negative number is negative in C++, hence the second step: -90 becomes
    // -90 + 360 = 270, and 360 becomes 0.
    return ((whole % 360) + 360) % 360;
}

bool AbilityInstance::IsDummy() {
    // With either actor missing the projectile is not marked as arrived.
    if (!user || !target) return false;
    const bool userShown = !user->isDummy() && user->IsShowing();
    const bool targetShown = !target->isDummy() && target->IsShowing();
    // If either end is shown, the projectile is dropped only when the attack point lies beyond the
    // hit point. With the caster at x 0, the target and its hit point at 1 and the attack point at
    // 1.5, a points to -x and b to +x; the dot product is -1, so nothing is shown. If neither end
    // is shown, it is dropped in any case.
    if (userShown || targetShown) {
        const engine::Vector3 a = engine::Normalized(PositionOf(user) - PositionOf(target));
        const engine::Vector3 b = engine::Normalized(user->AttackPoint().Position() - target->HitPoint().Position());
        // Within 90 degrees; the dot product avoids the arc cosine, which is NaN for two equal directions.
        if (engine::Dot(a, b) >= 0) return false;
    }
    ArrowArrived(tryNumber);
    return true;
}

void AbilityInstance::ArrowArrived(int number) {
    // The maximum keeps a late arrival from moving the mark back: after try 3, an arrival for try
    // 2 leaves arrivedTry at 3. ArrowFinished speaks for the current try alone, so an older number
    // does not set it.
    arrivedTry = std::max(arrivedTry, number);
    if (number == tryNumber) ArrowFinished = true;
}

bool AbilityInstance::HasArrowArrived(int number) const {
    // The second test covers an ArrowFinished set directly on the public field, which does not
    // move arrivedTry.
    return arrivedTry >= number || (number == tryNumber && ArrowFinished);
}

const std::vector<std::string>& AbilityInstance::AllNeedEffectNames() {
    // Once filled, the list is not rebuilt, even if abilityID changes. A skill without any effect
    // names leaves it empty and is gathered again at the next call.
    if (!allNeedEffectNames.empty()) return allNeedEffectNames;
    std::vector<std::string>& names = allNeedEffectNames;
    AddName(names, PrepareEffectName());
    for (const std::string& name : ProcessEffectList()) AddName(names, name);
    AddName(names, EndingEffectName());
    for (const AbilityDelayEffectRefData& delay : AbilityDelayEffectRefDataList()) AddName(names, delay.effectName);
    ConfigMng& config = ConfigMng::Instance();
    // ArrowID gives -1 for skills that are not of an arrow type, so the lookup is skipped for
    // them.
    if (ArrowID() > 0) {
        if (const auto arrow = config.GetArrowRef(ArrowID())) AddName(names, arrow->effect_res);
    }
    if (TrapID() > 0) {
        if (const auto trap = config.GetTrapRef(TrapID())) AddName(names, trap->effectRes);
    }
    if (const auto levelRow = LvDataRef()) {
        for (const SkillLvBuff& buff : levelRow->selfBuff) {
            if (const auto row = config.GetSkillBuffRef(buff.buffId)) AddName(names, row->effect_res);
        }
        for (const SkillLvBuff& buff : levelRow->targetBuff) {
            if (const auto row = config.GetSkillBuffRef(buff.buffId)) AddName(names, row->effect_res);
        }
    }
    for (const std::string& name : ProcessDefEffectList()) AddName(names, name);
    return allNeedEffectNames;
}

void AbilityInstance::PushTarTransform(const engine::Ref<engine::Transform>& transform) {
    if (std::find(targetTransforms.begin(), targetTransforms.end(), transform) != targetTransforms.end()) return;
    targetTransforms.push_back(transform);
}

engine::Ref<engine::Transform> AbilityInstance::PopTarTransform() {
    if (curTarTransformIndex < 0 || curTarTransformIndex >= static_cast<int>(targetTransforms.size())) return nullptr;
    engine::Ref<engine::Transform> point = targetTransforms[static_cast<std::size_t>(curTarTransformIndex)];
    ++curTarTransformIndex;
    // The cursor wraps as soon as it passes the end: with two points, successive calls give the
    // first, the second and the first again. That leaves the check at the top to catch an empty
    // list or an index changed from outside.
    if (curTarTransformIndex >= static_cast<int>(targetTransforms.size())) curTarTransformIndex = 0;
    return point;
}

void AbilityInstance::SetActor(engine::Ref<SmartActor> newUser, engine::Ref<SmartActor> newTarget) {
    // Swaps the actors and nothing else; starting a new try on another target goes through
    // ResetResult.
    user = std::move(newUser);
    target = std::move(newTarget);
}

void AbilityInstance::SetHasServerConfirm(bool value) {
    hasServerConfirm = value;
    // Passing false drops the flag alone; the sequence number and the cooldown are kept.
    if (!value) return;
    serializeID = 0;
    lastComfirmTime = engine::Time::Now();
}

engine::Vector3 AbilityInstance::UserPostion() const {
    return PositionOf(user);
}
engine::Vector3 AbilityInstance::TargetPostion() const {
    return target ? PositionOf(target) : targetPostion;
}

std::shared_ptr<const SkillMainConfigRef> AbilityInstance::RefData() {
    // A missing row is not remembered, so it is looked up again at the next call.
    if (refData && refData->skillId == abilityID) return refData;
    refData = ConfigMng::Instance().GetSkillMainConfigRef(abilityID);
    return refData;
}

std::shared_ptr<const SkillLvDataRef> AbilityInstance::LvDataRef() const {
    // The row is found by skill id; the instance's level takes no part in the lookup.
    return ConfigMng::Instance().GetSkillLvDataRef(abilityID);
}

std::shared_ptr<const SkillPerformanceRef> AbilityInstance::PerformanceRef() const {
    return ConfigMng::Instance().GetSkillPerformanceRef(abilityID);
}

// Every reader of the performance row: the field, or its default without a row.
#define MIREL_PERFORMANCE(Type, Name, field, fallback)               \
    Type AbilityInstance::Name() const {                             \
        const auto row = PerformanceRef();                           \
        return row ? static_cast<Type>(row->field) : Type(fallback); \
    }

// Each entry defines a const method that returns a copy of the field. An empty last argument
// yields Type(), such as an empty list. Two defaults are not neutral: without a row the attack
// distance is 1 and the caster turns to its target.
MIREL_PERFORMANCE(SkillTargetType, ThisSkillTargetType, skillTargetType, SkillTargetType::NONE)
MIREL_PERFORMANCE(std::string, AbilityName, skillName, std::string())
MIREL_PERFORMANCE(float, WarnningTime, alertTimesShow, 0)
MIREL_PERFORMANCE(float, WarnningLength, alertAreaLength, 0)
MIREL_PERFORMANCE(float, WarnningWidth, alertAreaWidth, 0)
MIREL_PERFORMANCE(AlertAreaType, WarnningType, alertAreaType, AlertAreaType::NONE)
MIREL_PERFORMANCE(ClientShowType, CurClientShowType, clientShowType, ClientShowType::NONE)
MIREL_PERFORMANCE(float, AttackDistance, castRange, 1)
MIREL_PERFORMANCE(std::string, WholetimeEffect, wholetimeEffect, std::string())
MIREL_PERFORMANCE(TurnType, DirTurnType, turnType, TurnType::TURN)
MIREL_PERFORMANCE(float, ProtectDuration, protectTime, 0)
MIREL_PERFORMANCE(std::string, PrepareAnimationName, frontAction, std::string())
MIREL_PERFORMANCE(std::string, PrepareEffectName, frontEffect, std::string())
MIREL_PERFORMANCE(float, PrepareDuration, frontTime, 0)
MIREL_PERFORMANCE(std::vector<std::string>, ProcessAnimationNameList, processActionList, )
MIREL_PERFORMANCE(std::vector<std::string>, ProcessEffectList, processEffectList, )
MIREL_PERFORMANCE(std::vector<std::string>, ProcessDefEffectList, hitEffectList, )
MIREL_PERFORMANCE(std::vector<float>, ProcessDurationList, processTimeList, )
MIREL_PERFORMANCE(std::vector<SkillSoundPair>, ProcessSoundPairList, soundAtkRes, )
MIREL_PERFORMANCE(std::vector<float>, ProcessShakePowerList, shakePowerGroupList, )
MIREL_PERFORMANCE(std::vector<AbilityDelayEffectRefData>, AbilityDelayEffectRefDataList,
                  abilityDelayEffectRefDataList, )
MIREL_PERFORMANCE(engine::Vector3, ProcessShakeV3, shakeDirection, )
MIREL_PERFORMANCE(std::string, EndingAnimationName, afterAction, std::string())
MIREL_PERFORMANCE(std::string, EndingEffectName, afterEffect, std::string())
MIREL_PERFORMANCE(float, EndingDuration, afterTime, 0)
MIREL_PERFORMANCE(int, TrapID, aoeEffect, -1)
MIREL_PERFORMANCE(float, RigidityTime, timeYz, 0)
MIREL_PERFORMANCE(float, RigidityStartTime, timeYzStart, 0)
MIREL_PERFORMANCE(SelfShiftType, MoveType, selfShiftType, SelfShiftType::NO)
MIREL_PERFORMANCE(float, RushValue, selfShiftRange, 0)

#undef MIREL_PERFORMANCE

int AbilityInstance::ArrowID() const {
    const auto row = PerformanceRef();
    if (!row || (row->skillType != SkillType::FOLLOWARROW && row->skillType != SkillType::RANDARROW)) return -1;
    return row->arrowEffect;
}

bool AbilityInstance::SpeicalArrowID() const {
    // Without a row nothing goes on the scene's pending list.
    const auto row = PerformanceRef();
    return row && row->skillType == SkillType::RANDARROW;
}

bool AbilityInstance::HasWarnning() const {
    return WarnningType() != AlertAreaType::NONE;
}

bool AbilityInstance::IsFastMove() const {
    const auto row = PerformanceRef();
    return row && row->isFastMove == 1;
}

bool AbilityInstance::NeedTarget() const {
    const auto row = PerformanceRef();
    // A missing row counts as needing a target, so C2S_UseAbility does not send such a skill
    // without one.
    return !row || row->castType == CastType::TARGET;
}

float AbilityInstance::RushHoldTime() const {
    const auto row = PerformanceRef();
    // The sum starts from 0.f to stay in float; an int start would cut off the fractions. Times of
    // 0.2 and 0.3 give 0.5.
    return row ? std::accumulate(row->processTimeList.begin(), row->processTimeList.end(), 0.f) : 0;
}

float AbilityInstance::SkillUseNeedMp() const {
    const auto row = LvDataRef();
    return row ? static_cast<float>(row->mp) : 0;
}

SkillMode AbilityInstance::thisSkillMode() {
    const auto row = RefData();
    return row ? row->skillMode : SkillMode::NORMALSKILL;
}

bool AbilityInstance::showLightEffect() {
    const auto row = RefData();
    return row && row->showLight != 0;
}
