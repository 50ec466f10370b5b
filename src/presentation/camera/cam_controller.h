#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/math/vector.h"
#include "engine/tween/tween.h"

/// A camera rig: orbits its target at a distance, a pitch and a yaw, keeps the orbit point above the terrain and moves
/// its own object there. It never moves a camera; the camera manager blends the real camera between two rigs. It also
/// carries the field of view and the camera's local offset that the manager gives the main camera.
class CamController : public engine::Behaviour {
public:
    enum class FollowMode : std::int32_t { Nomal = 0, Smooth = 1 };

    static void Describe(engine::Fields<CamController>& fields);

    /// Folds one turn only (-400 gives -40, 800 gives 440), then clamps.
    static float ClampAngle(float angle, float min, float max);

    /// Places the object on the terrain-checked orbit point, at once or smoothed. A development build always jumps.
    void CameraMove(FollowMode Mode, engine::Vector3 TargetVector);
    /// Puts the rig exactly on its orbit point; nothing without a target.
    void CorrectCameraAnchor();
    /// Shakes the object's position: `_rotation` is the amplitude per axis, `_power` the length in seconds. The
    /// orbit steps keep the shake's offset on top of the orbit point, whatever the frame rate.
    void CameraShake(engine::Vector3 _rotation, float _power);
    /// Takes this frame's orbit step now unless the rig's update has taken it: a rig switched on during the frame's
    /// updates gets its first update only in the next frame.
    void CatchUp();

    engine::Ref<engine::Transform> target;
    float FOV = 45;
    float distance = 24;
    float eulerAnglesX = 0;
    float eulerAnglesY = 0;
    float eulerAnglesXMaxLimit = 100;
    float eulerAnglesXMinLimit = 16;
    /// The orbit point of the last step.
    engine::Vector3 TargetVector;
    /// Local position and Euler angles of the main camera under its holder.
    engine::Vector3 realCamPos;
    engine::Vector3 realCamRot;
    engine::Vector3 currentVelocity;
    FollowMode cameraMoveMode = FollowMode::Nomal;

private:
    void OnUpdate() override;
    /// The orbit step: clamps and stores the pitch, turns the object and moves it toward the orbit point.
    void Orbit(FollowMode mode);
    /// The offset of the running shakes. A shake moves the object by its change since its last step, after the
    /// orbit step of the frame, so whatever moved the object since it was placed belongs to the shakes.
    engine::Vector3 ShakeOffset();

    std::vector<engine::TweenHandle> shakes;
    engine::Vector3 shakeOffset;
    /// Where the last orbit step put the object.
    engine::Vector3 placedPosition;
    std::int64_t orbitFrame = 0;
};

/// An orbit camera for art scenes, which moves its own object with no terrain check and no smoothing.
class CamControllerForArt : public engine::Behaviour {
public:
    static void Describe(engine::Fields<CamControllerForArt>& fields);

    /// The component of the object of the last one created.
    static engine::Ref<CamControllerForArt> Instance();
    static float ClampAngle(float angle, float min, float max) { return CamController::ClampAngle(angle, min, max); }

    engine::Ref<engine::Transform> target;
    float distance = 14;
    /// Yaw, in degrees.
    float x = 0;
    /// Pitch, in degrees.
    float y = 40;
    std::int32_t yMaxLimit = 50;
    std::int32_t yMinLimit = 16;

    static inline engine::Ref<engine::SceneObject> thisCamera;
    static inline engine::Ref<CamControllerForArt> instance;

private:
    void OnCreate() override;
    void OnUpdate() override;
};
