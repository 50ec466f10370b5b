/*
 * Three independent components that each frame align their object with something else: a camera's
 * rotation, a point on the ground, or another object's pose and field of view. Each does nothing
 * while its target is unset.
 */
#include "presentation/fitting/followers.h"

#include <algorithm>
#include <cmath>

#include "engine/core/class_info.h"
#include "engine/core/fields.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"

void LookAt::OnCreate() {
    originScale = GetTransform().LocalScale();
}

void LookAt::OnUpdate() {
    if (!target) return;
    GetTransform().SetEulerAngles(target->GetTransform().EulerAngles());
}

float LookAt::GetCaculate() const {
    if (!target) return correctionValue;
    const float depth = std::abs(GetTransform().Position().z - target->GetTransform().Position().z);
    // With a depth of 10 and a field of view of 60 this gives 0.4 + 20 / 60, about 0.73; the cap
    // is reached at a depth of 33.
    return std::min(1.5f, correctionValue + 2 * depth / target->fieldOfView);
}

void DesPointCtrl::Describe(engine::Fields<DesPointCtrl>& fields) {
    fields.Add("desPoint", &DesPointCtrl::desPoint);
}

void DesPointCtrl::OnUpdate() {
    if (desPoint == engine::Vector3::zero) return;
    engine::Vector3 direction = desPoint - GetTransform().Position();
    direction.y = 0;
    // Directly above or below the point no heading is left, so the last rotation stays.
    if (direction == engine::Vector3::zero) return;
    quaternion = engine::Quaternion::LookRotation(direction);
    GetTransform().SetRotation(quaternion);
}

void PositionSynchronism::OnStart() {
    ThisCam = Owner().GetComponent<engine::Camera>();
    // Looked up only once, so a target set later brings its position and rotation but not its
    // field of view.
    if (targetObj) targetCam = targetObj->GetComponent<engine::Camera>();
}

void PositionSynchronism::OnUpdate() {
    if (!Synchronism || !targetObj) return;
    engine::Transform& own = GetTransform();
    const engine::Transform& followed = targetObj->GetTransform();
    if (followed.Position() != own.Position()) {
        // The rotation and the scale follow only in frames in which the position had to move.
        own.SetPosition(followed.Position());
        own.SetLocalScale(engine::Vector3::one);
        own.SetRotation(followed.Rotation());
    }
    if (ThisCam && targetCam && ThisCam->fieldOfView != targetCam->fieldOfView) {
        ThisCam->fieldOfView = targetCam->fieldOfView;
    }
}

MIREL_REGISTER(LookAt);
MIREL_REGISTER(DesPointCtrl);
MIREL_REGISTER(PositionSynchronism);
