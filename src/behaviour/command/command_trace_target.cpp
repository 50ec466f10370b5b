/*
 * Chases a target over many runs: false goes on, true ends the chase. Each run checks that both
 * sides can still take part, tests the ability and then the reach, and otherwise keeps the actor
 * moving along a path to the target's current position. A chase ends without the callback when the
 * reach alone is met.
 */
#include "behaviour/command/command_trace_target.h"

#include "behaviour/ability/ability_instance.h"
#include "behaviour/query/game_stage_utility.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/game_center.h"
#include "game/stage/game_stage.h"
#include "world/smart_actor.h"

using engine::Vector3;

bool Command_TraceTarget::Exec(Actor& actor) {
    // A placeholder becomes its finished object in place, so the chase goes on through the model's arrival.
    if (!target) return true;
    if (!StageReady()) return false;
    if (const Actor* targetActor = dynamic_cast<const Actor*>(target.Get()); targetActor && targetActor->isDead()) {
        return true;
    }
    SmartActor* const fighter = dynamic_cast<SmartActor*>(&actor);
    if (fighter) {
        if (fighter->isRigidity()) return false;
        if (fighter->isDead()) return true;
    }

    const Vector3 position = actor.GetTransform().Position();
    const Vector3 targetPosition = target->GetTransform().Position();
    const Vector3 d = (targetPosition - position).WithY(0);
    if (abilityInstance) {
        const engine::Ref<SmartActor> caster = abilityInstance->UserActor();
        const int crowd = GameStageUtility::GetDistanceAllFriendSmartActor(GameCenter::curGameStage.Get(), caster.Get(),
                                                                           caster ? caster->ColliderRadius() : 0);
        const bool canUse = abilityInstance->CanUseFor(target);
        if (crowd <= 0 && canUse) {
            actor.StopMovingTo();
            actor.FaceToNoLerp(d);
            if (_callback) std::exchange(_callback, nullptr)();
            return true;
        }
        // The ability is usable but friends crowd the caster, so the reach shrinks on every such
        // run and draws the actor closer: 0.5 becomes 0.35, then 0.245.
        if (crowd > 0 && canUse) minDistance *= 0.7f;
    }
    if (engine::SqrLength(d) <= minDistance * minDistance) {
        actor.StopMovingTo();
        actor.FaceToNoLerp(d);
        return true;
    }

    destPos = targetPosition;
    // An order without a path is a stop, so that the actor does not run on along a way that no longer leads there.
    const auto order = [&] {
        const MovePath path = GameStageUtility::StartPath(position, destPos, 24);
        if (path) {
            actor.MoveTo(*path, 0, false);
        } else {
            actor.StopMovingTo();
        }
        return path.has_value();
    };
    if (firstTime) {
        firstTime = false;
        order();
        return false;
    }
    if (actor.IsMoving()) {
        const float now = engine::Time::Now();
        // updatePathTime starts at 0, so the first moving run refreshes. With a delta of 0.1, a
        // refresh at 12.0 allows the next from 12.1.
        if (now >= updatePathTime && updatePathDeltaTime > 0) {
            order();
            updatePathTime = now + updatePathDeltaTime;
        }
        return false;
    }
    // The actor stands still out of reach, so it needs a new path; without one it changes its
    // target and gives up this chase.
    if (!order()) {
        actor.ChangeTarget();
        return true;
    }
    return false;
}
