/*
 * Carries out one walk order over many runs: false keeps the command at the head of its queue,
 * true ends it. A run plans the path if there is none, tests for arrival, then gives the move
 * order once. When the actor stands still before arriving, a later run plans and orders again, and
 * a failed plan ends the command without the callback.
 */
#include "behaviour/command/command_move_to.h"

#include <fmt/format.h>

#include "behaviour/query/game_stage_utility.h"
#include "engine/core/transform.h"
#include "foundation/utils/utils.h"
#include "world/smart_actor.h"

using engine::Vector3;

namespace {

std::string Text(Vector3 v) {
    return fmt::format("({:.1f}, {:.1f}, {:.1f})", v.x, v.y, v.z);
}

}  // namespace

bool Command_MoveTo::Exec(Actor& actor) {
    SmartActor* const fighter = dynamic_cast<SmartActor*>(&actor);
    if (!StageReady() || (fighter && fighter->isRigidity())) return false;
    if (fighter && actor.typeID != ObjectType::Player && (fighter->isCasting() || fighter->isCastingAttackEffect())) {
        fighter->CancelAbility();
    }

    const Vector3 position = actor.GetTransform().Position();
    if (!path) {
        path = GameStageUtility::StartPath(position, destPos, 24);
        // A path of no points leads nowhere either.
        if (!path || path->empty()) {
            Utils::DebugLog(fmt::format("{}     {}     寻路失败!     {}", Text(position), Text(destPos), actor.Id()));
            actor.StopMovingTo();
            return true;
        }
        destPos = path->back();
    }

    Vector3 rest = destPos - position;
    if (ignoreY) rest.y = 0;
    if (maxDistance > 0 && engine::Length(rest) <= maxDistance) {
        actor.StopMovingTo();
        // The callback is emptied before it is called, so it cannot run twice.
        if (_callback) std::exchange(_callback, nullptr)();
        return true;
    }
    if (firstTime) {
        // firstTime stays true while movement is locked, so the order is tried again on the next
        // run.
        if (actor.isMoveLocked()) return false;
        firstTime = false;
        // The stop facing comes from maxDistance read as a yaw.
        actor.MoveTo(*path, maxDistance, true);
        return false;
    }
    if (maxDistance <= 0) {
        // At speed 5 the reach is 0.5, and the squared distance must be below 0.25.
        const double reach = 0.1 * static_cast<double>(actor.CurRealSpeed());
        const double x = rest.x, y = rest.y, z = rest.z;
        if (x * x + y * y + z * z < reach * reach) {
            if (!fighter) return true;
            actor.StopMovingTo();
            if (_callback) std::exchange(_callback, nullptr)();
            return true;
        }
    }
    if (actor.IsMoving()) return false;

    // It stopped short: plan again from where it stands.
    path = GameStageUtility::StartPath(position, destPos, 24);
    if (!path || path->empty()) return true;
    actor.MoveTo(*path, maxDistance, true);
    return false;
}
