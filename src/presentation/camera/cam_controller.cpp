/*
 * Each step of the rig clamps its pitch, derives the orbit point from target, angles and distance,
 * and moves its own object there at once or by damping. Shake tweens move the same object between
 * steps, so a step first measures how far the object has strayed from where it was last placed and
 * adds that on top of the new position. The regular update and the catch-up share a frame number,
 * which keeps them to one step a frame. The art camera does a plain orbit without any of this
 * state.
 */
#include "presentation/camera/cam_controller.h"

#include "behaviour/move/actor_move_fsm.h"
#include "engine/core/class_info.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "engine/math/scalar.h"
#include "engine/tween/transform_tweens.h"
#include "game/game_center.h"

using engine::Quaternion;
using engine::Vector3;

namespace {

constexpr float kSmoothSeconds = 0.1f;

bool IsDevelopmentBuild() {
    return Game::instance && Game::instance->isDevelopmentPattern;
}

/// The rig's terrain check: the orbit point, raised above the ground where the camera would sink into it.
Vector3 AboveTerrain(Vector3 point) {
    return ActorMoveFSM::CameraLineCast(point);
}

}  // namespace

void CamController::Describe(engine::Fields<CamController>& fields) {
    fields.Add("target", &CamController::target)
        .Add("FOV", &CamController::FOV)
        .Add("distance", &CamController::distance)
        .Add("eulerAnglesX", &CamController::eulerAnglesX)
        .Add("eulerAnglesY", &CamController::eulerAnglesY)
        .Add("eulerAnglesXMaxLimit", &CamController::eulerAnglesXMaxLimit)
        .Add("eulerAnglesXMinLimit", &CamController::eulerAnglesXMinLimit)
        .Add("realCamPos", &CamController::realCamPos)
        .Add("realCamRot", &CamController::realCamRot)
        .Add("cameraMoveMode", &CamController::cameraMoveMode);
}

float CamController::ClampAngle(float angle, float min, float max) {
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return engine::Clamp(angle, min, max);
}

void CamController::OnUpdate() {
    orbitFrame = engine::Time::FrameCount();
    Orbit(cameraMoveMode);
}

void CamController::CatchUp() {
    // A second step in one frame would damp twice over the same time delta, so whichever of the
    // two callers comes first takes the frame.
    if (!IsActiveAndEnabled() || orbitFrame == engine::Time::FrameCount()) return;
    orbitFrame = engine::Time::FrameCount();
    Orbit(cameraMoveMode);
}

void CamController::CorrectCameraAnchor() {
    // Passes the jump mode whatever `cameraMoveMode` says, so a smoothing rig lands at once too.
    // `orbitFrame` is left alone, and the frame's regular step may still follow.
    Orbit(FollowMode::Nomal);
}

void CamController::Orbit(FollowMode mode) {
    if (!target) return;
    // The clamped pitch is written back, so a value beyond the limits is lost: 370 with limits 6
    // and 90 folds to 10, while 95 becomes 90.
    eulerAnglesX = ClampAngle(eulerAnglesX, eulerAnglesXMinLimit, eulerAnglesXMaxLimit);
    const Quaternion rotation = Quaternion::Euler(eulerAnglesX, eulerAnglesY, 0);
    // With both angles 0 and distance 24, a target at the origin gives the point (0, 0, -24); the
    // rotation swings that offset around the target.
    TargetVector = rotation * Vector3{0, 0, -distance} + target->Position();
    GetTransform().SetRotation(rotation);
    CameraMove(mode, TargetVector);
}

void CamController::CameraMove(FollowMode Mode, Vector3 point) {
    engine::Transform& rig = GetTransform();
    // Must be read before the object is moved, because it compares the present position with
    // `placedPosition`.
    const Vector3 offset = ShakeOffset();
    if (Mode == FollowMode::Nomal || IsDevelopmentBuild()) {
        rig.SetPosition(AboveTerrain(point) + offset);
    } else if (Mode == FollowMode::Smooth) {
        // The smoothing follows the orbit point, not the shake.
        rig.SetPosition(engine::SmoothDamp(rig.Position() - offset, AboveTerrain(point), currentVelocity,
                                           kSmoothSeconds, engine::Time::Delta()) +
                        offset);
    }
    // The baseline for the next measurement. It includes the offset, so only new movement is added
    // next time.
    placedPosition = rig.Position();
}

Vector3 CamController::ShakeOffset() {
    std::erase_if(shakes, [](const engine::TweenHandle& shake) { return !shake || !shake->IsAlive(); });
    if (shakes.empty()) {
        shakeOffset = Vector3::zero;
    } else {
        // Placed at x = 10 and found at 10.3, the object adds 0.3 to the offset; if the shake then
        // takes back 0.1, 0.2 remains.
        shakeOffset += GetTransform().Position() - placedPosition;
    }
    return shakeOffset;
}

void CamController::CameraShake(Vector3 _rotation, float _power) {
    std::erase_if(shakes, [](const engine::TweenHandle& shake) { return !shake || !shake->IsAlive(); });
    // Movement from before the first shake must not count as shaking, so measuring starts where
    // the object stands. A further shake joins the running offset instead of resetting it.
    if (shakes.empty()) {
        shakeOffset = Vector3::zero;
        placedPosition = GetTransform().Position();
    }
    shakes.push_back(engine::Tweens::ShakePosition(GetTransform(), _rotation, _power));
}

void CamControllerForArt::Describe(engine::Fields<CamControllerForArt>& fields) {
    fields.Add("target", &CamControllerForArt::target)
        .Add("distance", &CamControllerForArt::distance)
        .Add("x", &CamControllerForArt::x)
        .Add("y", &CamControllerForArt::y)
        .Add("yMaxLimit", &CamControllerForArt::yMaxLimit)
        .Add("yMinLimit", &CamControllerForArt::yMinLimit);
}

engine::Ref<CamControllerForArt> CamControllerForArt::Instance() {
    if (!instance && thisCamera) instance = thisCamera->GetComponent<CamControllerForArt>();
    return instance;
}

void CamControllerForArt::OnCreate() {
    thisCamera = &Owner();
}

void CamControllerForArt::OnUpdate() {
    if (!target) return;
    y = ClampAngle(y, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));
    const Quaternion rotation = Quaternion::Euler(y, x, 0);
    engine::Transform& own = GetTransform();
    own.SetRotation(rotation);
    // The 1 is rotated together with the distance, so it shifts the camera along its own up axis
    // rather than the world's.
    own.SetPosition(rotation * Vector3{0, 1, -distance} + target->Position());
}

MIREL_REGISTER(CamController);
MIREL_REGISTER(CamControllerForArt);
