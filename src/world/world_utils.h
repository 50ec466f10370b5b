#pragma once

#include "engine/core/ref.h"

namespace engine {
class SceneObject;
}

// The helpers of the shared namespace that need actors and stages.
namespace Utils {

/// Whether the object is hostile to the main player: the configured relation of the two camps in the current scene
/// type. False without an object, a main player or a stage, in the city, for kinds other than players, monsters and
/// mercenaries, and for the main player's own mercenaries.
bool IsEnemy(const engine::Ref<engine::SceneObject>& object);

}  // namespace Utils
