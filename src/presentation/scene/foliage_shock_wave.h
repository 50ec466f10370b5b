#pragma once

#include "engine/core/behaviour.h"

namespace engine {
class Collider;
class SceneObject;
}  // namespace engine

/// Sits on a body that bends the plants it walks through. Plants read only `ShockSpeed`.
class FoliageShockWave : public engine::Behaviour {
public:
    static void Describe(engine::Fields<FoliageShockWave>& fields);

    /// Gives a character its pusher: a child "ShokWaveObj" at its origin with a sphere and a kinematic body.
    static engine::Ref<FoliageShockWave> AddTo(engine::SceneObject& character);

    float ShockPower = 8;
    float ShockRadius = 3;
    float ShockSpeed = 5;
    /// A sphere of radius 0.5 is added at creation when none is set; `ShockRadius` does not size it.
    engine::Ref<engine::Collider> PushCollider;
    float ShockCount = 100;
    float ShockDelay = 5;

private:
    void OnCreate() override;
    /// Releasing Space punches the scale, to show where the pusher is.
    void OnUpdate() override;
};
