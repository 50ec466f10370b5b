#pragma once

#include "behaviour/command/actor_command.h"
#include "engine/math/vector.h"

/// Waits until the actor stands at a point and all the player's own mercenaries have stopped; in the hero expedition it
/// then puts the main player into its wait state and tells the scripts.
class Command_CheckIfDistanceValid : public ActorCommand {
public:
    bool Exec(Actor& actor) override;

    engine::Vector3 targetPosition;
    float minDistance = 0;
    /// The distance is measured without the height.
    bool ignoreY = true;
};
