#pragma once

#include <memory>

#include "behaviour/command/actor_command.h"
#include "engine/core/callback.h"
#include "engine/core/ref.h"
#include "engine/math/vector.h"

class AbilityInstance;
class InteractiveObject;

/// Chases a target until it is within reach, or until an ability can be used on it, refreshing the path as it goes.
class Command_TraceTarget : public ActorCommand {
public:
    bool Exec(Actor& actor) override;

    /// The target's position at the last run.
    engine::Vector3 DestPos() const { return destPos; }

    engine::Ref<InteractiveObject> target;
    /// The reach, without the height.
    float minDistance = 0.5f;
    /// When set, the chase ends as soon as the ability can be used on the target.
    std::shared_ptr<AbilityInstance> abilityInstance;
    /// Seconds between path refreshes while moving; 0 or less turns refreshing off.
    float updatePathDeltaTime = 0.1f;
    /// The engine time of the next allowed refresh.
    float updatePathTime = 0;
    /// Called when the chase ends through the ability check.
    engine::Action _callback;
    /// No path has been planned yet.
    bool firstTime = true;
    engine::Vector3 destPos;
};
