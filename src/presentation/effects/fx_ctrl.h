#pragma once

#include "engine/core/behaviour.h"

/// The effects of one actor.
///
/// TODO: the actor effect controller itself (its attack, hit, buff, line and bone effects) joins these operations.
class FXCtrl : public engine::Behaviour {
public:
    // The playback of any effect instance, given by its root object. An effect without an FXRoot is left alone.

    /// With a delay above 0 it plays at speed 1 after that delay.
    static void RePlay(const engine::Ref<engine::SceneObject>& target, float delayTime);
    /// Stretches the effect's natural length over `duration`, within the speed range 0..10. A duration of 0 does
    /// nothing at all.
    static void RePlayMatchingSpeed(const engine::Ref<engine::SceneObject>& target, float duration, float delayTime);
    /// Readies the effect for a later replay.
    static void Stop(const engine::Ref<engine::SceneObject>& target);
    static void AdjustSpeedRuntime(const engine::Ref<engine::SceneObject>& target, float rate);
};
