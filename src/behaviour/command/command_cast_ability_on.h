#pragma once

#include <memory>

#include "behaviour/command/actor_command.h"
#include "engine/core/ref.h"

class AbilityInstance;
class InteractiveObject;

/// Casts an ability as soon as the actor may act; a normal attack out of range is dropped, a player turning to the
/// target first.
class Command_CastAbilityOn : public ActorCommand {
public:
    bool Exec(Actor& actor) override;
    /// Forgets the actor's pending try of this command's ability.
    void OnCancel(Actor& actor) override;

    std::shared_ptr<AbilityInstance> abilityInstance;
    /// May be empty.
    engine::Ref<InteractiveObject> target;
};
