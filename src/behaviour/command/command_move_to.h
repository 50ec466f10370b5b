#pragma once

#include "behaviour/command/actor_command.h"
#include "behaviour/move/actor_move_fsm.h"
#include "engine/core/callback.h"
#include "engine/math/vector.h"

/// Walks the actor to a point along a navigation path, planned on the first run, and calls back on arrival. When the
/// actor stops short it plans again from where it stands.
class Command_MoveTo : public ActorCommand {
public:
    bool Exec(Actor& actor) override;

    /// Replaced by the last point of the planned path.
    engine::Vector3 destPos;
    /// Planned on the first run when none is given.
    MovePath path;
    /// The arrival distance; 0 or less means arrival within a tenth of a second's walk.
    float maxDistance = -1;
    /// Arrival distances are measured without the height.
    bool ignoreY = false;
    /// The move order has not been given yet.
    bool firstTime = true;
    engine::Action _callback;
};
