#pragma once

#include "engine/core/behaviour.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {
class Camera;
class SceneObject;
}  // namespace engine

/// Turns its object like the target camera, so that a flat text above an actor faces the screen.
class LookAt : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> target;
    /// The object's local scale at creation.
    engine::Vector3 originScale;
    float correctionValue = 0.4f;

    /// A size factor from the depth distance to the target camera, at most 1.5.
    float GetCaculate() const;

private:
    void OnCreate() override;
    void OnUpdate() override;
};

/// Turns its object about the vertical axis toward a point on the ground, set on the template.
class DesPointCtrl : public engine::Behaviour {
public:
    static void Describe(engine::Fields<DesPointCtrl>& fields);

    /// Zero means none.
    engine::Vector3 desPoint;
    /// The last facing.
    engine::Quaternion quaternion = engine::Quaternion::identity;

private:
    void OnUpdate() override;
};

/// Copies the position, rotation and field of view of another object while its owner has it on.
class PositionSynchronism : public engine::Behaviour {
public:
    bool Synchronism = false;
    engine::Ref<engine::SceneObject> targetObj;
    engine::Ref<engine::Camera> targetCam;
    engine::Ref<engine::Camera> ThisCam;

private:
    void OnStart() override;
    void OnUpdate() override;
};
