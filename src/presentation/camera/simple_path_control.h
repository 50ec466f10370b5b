#pragma once

#include "engine/core/behaviour.h"

namespace engine {
class PathAnimator;
}

/// Plays and pauses a camera-path animation with the mouse: the primary button toggles, the secondary one restarts.
class SimplePathControl : public engine::Behaviour {
public:
    static void Describe(engine::Fields<SimplePathControl>& fields);

private:
    void OnStart() override;
    void OnUpdate() override;

    engine::Ref<engine::PathAnimator> animator;
};

/// Marks an object of a camera path; it has no data and no behaviour.
class CameraPathEvent : public engine::Behaviour {
public:
    static void Describe(engine::Fields<CameraPathEvent>&) {}
};
