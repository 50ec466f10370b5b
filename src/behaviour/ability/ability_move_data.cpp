/*
 * Fixes where, which way and for how long an actor is shifted, either by its own skill or by one
 * knock-back section of a hit. The constructors copy the figures from the instance or the result,
 * so later changes there do not reach them. Only the server's confirmation and the end of the
 * prepare phase are read through dataInfo at the time of the call. InitBeforeUse then fixes the
 * start time and place.
 */
#include "behaviour/ability/ability_move_data.h"

#include "behaviour/ability/ability_instance.h"
#include "behaviour/ability/ability_result_info.h"
#include "behaviour/move/actor_move_fsm.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "world/smart_actor.h"

// Without an instance the other members keep their defaults, so moveType stays NO.
AbilityMoveData::AbilityMoveData(std::shared_ptr<AbilityInstance> instance, engine::Ref<engine::SceneObject> userObject)
    : user(std::move(userObject)), dataInfo(std::move(instance)) {
    if (!dataInfo) return;
    if (dataInfo->needPrepare) {
        startCaculatTime = engine::Time::Now();
        prepareDuration = dataInfo->PrepareDuration();
    }
    moveType = dataInfo->MoveType();
    if (dataInfo->target) target = engine::Ref<engine::SceneObject>(&dataInfo->target->Owner());
    abilityDestPos = ActorMoveFSM::LineCast(dataInfo->EndPos(), true);
    direction = engine::Quaternion::Euler(0, static_cast<float>(dataInfo->DirY()), 0) * engine::Vector3{0, 0, 1};
    rushValue = dataInfo->RushValue();
    rushHoldTime = dataInfo->RushHoldTime();
    if (rushHoldTime == 0) engine::Log::Error("Catch 移动时间为0 {}", dataInfo->AbilityName());
    // Runs last because it reads moveType, target, direction and rushValue.
    InitDirection();
}

AbilityMoveData::AbilityMoveData(const AbilityResultInfo& result, engine::Ref<engine::SceneObject> userObject)
    : isForce(true), user(std::move(userObject)), dataInfo(result.instance) {
    // A section whose move flag is false gets NO, yet its end point and time are still filled in.
    moveType = result.NeedMove() ? SelfShiftType::DIRECTION : SelfShiftType::NO;
    abilityDestPos = ActorMoveFSM::LineCast(result.curDestPos(), true);
    direction = result.Dir();
    rushHoldTime = result.curMoveTime();
    if (rushHoldTime == 0) engine::Log::Error("Catch 移动时间为0");
    if (result.target) target = engine::Ref<engine::SceneObject>(&result.target->Owner());
    // The knocked object keeps facing its attacker.
    if (const engine::Ref<SmartActor> caster = result.UserActor()) faceToPos = caster->GetTransform().Position();
}

// A missing user counts as standing at the origin. The extra 1 keeps the point ahead of the user
// when rushValue is 0; with a rushValue of 3 it lies 4 units along direction.
void AbilityMoveData::InitDirection() {
    const engine::Vector3 userPos = user ? user->GetTransform().Position() : engine::Vector3{};
    switch (moveType) {
        case SelfShiftType::BLINK:
        case SelfShiftType::NO:
            faceToPos = userPos + direction * (rushValue + 1);
            break;
        case SelfShiftType::PATH:
        case SelfShiftType::DIRECTION:
            faceToPos = target ? target->GetTransform().Position() : userPos + direction * (rushValue + 1);
            break;
        default:
            break;
    }
}

bool AbilityMoveData::CanStartMove() const {
    if (!dataInfo) return true;
    // Without a prepare phase both figures stay 0, the test fails, and the confirmation alone
    // decides.
    if (engine::Time::Now() - startCaculatTime < prepareDuration) return true;
    return dataInfo->hasServerConfirm;
}

bool AbilityMoveData::AbilityPrepareFinished() const {
    return dataInfo && dataInfo->abilityPrepareFinished;
}

void AbilityMoveData::InitBeforeUse() {
    if (hasInit) return;
    abilityStartTime = engine::Time::Now();
    if (user) startPos = user->GetTransform().LocalPosition();
    hasInit = true;
}
