#pragma once

#include "engine/core/transform.h"
#include "engine/tween/tween.h"

/// Tweens of a transform. Axes are 0, 1 and 2 for x, y and z; angles are degrees.
namespace engine::Tweens {

TweenHandle Move(Transform& target, Vector3 end, float duration);
TweenHandle MoveAxis(Transform& target, int axis, float end, float duration);
TweenHandle LocalMove(Transform& target, Vector3 end, float duration);
TweenHandle LocalMoveAxis(Transform& target, int axis, float end, float duration);

// Relative moves add up with each other, and with whatever else moves the target.
TweenHandle MoveBy(Transform& target, Vector3 offset, float duration);
TweenHandle LocalMoveBy(Transform& target, Vector3 offset, float duration);

// These turn the shortest way.
TweenHandle Rotate(Transform& target, Quaternion end, float duration);
TweenHandle LocalRotate(Transform& target, Quaternion end, float duration);
TweenHandle LocalRotate(Transform& target, Vector3 eulerAngles, float duration);
/// Turns to face a point of the world.
TweenHandle LookAt(Transform& target, Vector3 point, float duration);

/// Turns through the full angles, so 0 to 720 makes two turns. It is told its start, since a rotation reads back in
/// 0..360 and so cannot tell -30 from 330.
TweenHandle LocalRotateThrough(Transform& target, Vector3 from, Vector3 to, float duration);

TweenHandle Scale(Transform& target, Vector3 end, float duration);
TweenHandle ScaleAxis(Transform& target, int axis, float end, float duration);

enum class Snap : bool { Off, ToWholeValues };

/// Moves to a point of the world in `jumps` arcs, at least one, each `height` high.
TweenHandle Jump(Transform& target, Vector3 end, float height, int jumps, float duration, Snap snap = Snap::Off);

// These two swing about the present value, die down, and leave it as it was.
TweenHandle ShakePosition(Transform& target, Vector3 amplitude, float duration);
TweenHandle PunchScale(Transform& target, Vector3 punch, float duration);

}  // namespace engine::Tweens
