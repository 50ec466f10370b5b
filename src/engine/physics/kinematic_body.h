#pragma once

#include "engine/core/behaviour.h"

namespace engine {

/// Marks the colliders on and below its object as moved by the game. Triggers report only contacts in which at least
/// one of the two colliders belongs to a body. There are no dynamics, so no gravity either.
class KinematicBody : public Behaviour {
private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
