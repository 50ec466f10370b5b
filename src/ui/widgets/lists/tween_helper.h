#pragma once

#include <string>
#include <string_view>

#include "engine/core/callback.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "ui/named_objects.h"

namespace engine {
class CanvasGroup;
class Image;
class RectTransform;
class SceneObject;
class Text;
}  // namespace engine

/// Shortcuts through which scripts animate UI and scene objects. Each starts one tween on the target, sets its ease
/// from a code (0 and unknown codes are quadratic out) and the completion callback, and returns the tween. With a
/// missing or destroyed target it starts nothing and returns none.
namespace TweenHelper {

using engine::Action;
using engine::Ref;
using engine::TweenHandle;
using Trans = Ref<engine::Transform>;
using Rect = Ref<engine::RectTransform>;

/// The ease of a code.
engine::Ease EaseOf(int code);

// World positions; Move keeps the z that the target has now.
TweenHandle Move(const Trans& trans, float x, float y, float duration, Action callBack, int ease);
TweenHandle Move3D(const Trans& trans, float x, float y, float z, float duration, Action callBack, int ease);
// The relative moves on one target add up.
TweenHandle MoveBy(const Trans& trans, float x, float y, float duration, Action callBack, int ease);
TweenHandle Move3DBy(const Trans& trans, float x, float y, float z, float duration, Action callBack, int ease);
TweenHandle MoveX(const Trans& trans, float endValue, float duration, Action callBack, int ease);
TweenHandle MoveY(const Trans& trans, float endValue, float duration, Action callBack, int ease);
TweenHandle MoveZ(const Trans& trans, float endValue, float duration, Action callBack, int ease);

// Local positions; LocalMove keeps the local z that the target has now.
TweenHandle LocalMove(const Trans& trans, float x, float y, float duration, Action callBack, int ease);
TweenHandle LocalMove3D(const Trans& trans, float x, float y, float z, float duration, Action callBack, int ease);
TweenHandle LocalMoveBy(const Trans& trans, float x, float y, float duration, Action callBack, int ease);
TweenHandle LocalMove3DBy(const Trans& trans, float x, float y, float z, float duration, Action callBack, int ease);
TweenHandle LocalMoveX(const Trans& trans, float endValue, float duration, Action callBack, int ease);
TweenHandle LocalMoveY(const Trans& trans, float endValue, float duration, Action callBack, int ease);

TweenHandle AnchorMove(const Rect& rectTransform, float x, float y, float duration, Action callBack, int ease);
TweenHandle AnchorMove3D(const Rect& rectTransform, float x, float y, float z, float duration, Action callBack,
                         int ease);
TweenHandle AnchorMoveX(const Rect& rectTransform, float endValue, float duration, Action callBack, int ease);
TweenHandle AnchorMoveY(const Rect& rectTransform, float endValue, float duration, Action callBack, int ease);

/// Euler angles in degrees, the shortest way.
TweenHandle LocalRotate(const Trans& trans, engine::Vector3 endValue, float duration, Action callBack, int ease);
TweenHandle LocalRotateQuaternion(const Trans& trans, engine::Quaternion endValue, float duration, Action callBack,
                                  int ease);
/// The world rotation of these Euler angles.
TweenHandle Rotation3D(const Trans& trans, float x, float y, float z, float duration, Action callBack, int ease);
/// Faces the world point (x, y, 0).
TweenHandle LookAt(const Trans& trans, float x, float y, float duration, Action callBack, int ease);

TweenHandle Scale(const Trans& trans, float endValue, float duration, Action callBack, int ease);
/// Keeps the z scale that the target has now.
TweenHandle Scale(const Trans& trans, float x, float y, float duration, Action callBack, int ease);
TweenHandle Scale(const Trans& trans, engine::Vector3 scale, float duration, Action callBack, int ease);
TweenHandle ScaleX(const Trans& trans, float endValue, float duration, Action callBack, int ease);
TweenHandle ScaleY(const Trans& trans, float endValue, float duration, Action callBack, int ease);

/// Unlike the other fades, it takes the ease before the callback.
TweenHandle TextFade(const Ref<engine::Text>& text, float endValue, float duration, int ease, Action callBack);
TweenHandle CanvasGroupFade(const Ref<engine::CanvasGroup>& cg, float endValue, float duration, Action callBack,
                            int ease);
TweenHandle ImageFade(const Ref<engine::Image>& img, float endValue, float duration, Action callBack, int ease);
/// Types `_des` out at an even rate; tags appear whole.
TweenHandle TypeText(const Ref<engine::Text>& text, const std::string& _des, float _time, Action callBack);

/// Jumps the named object to the world point (x, y, 0).
TweenHandle Jump(const NamedObjects* target, std::string_view objName, float x, float y, float jumpPower, int numJumps,
                 float duration, Action callBack, int ease);
/// With the default ease.
void Jump(const Ref<engine::SceneObject>& obj, float tx, float ty, float tz, float jumpPower, int jumpCount,
          float duration, bool snapping, Action onComplete);

// These act on every tween whose target is the named object's transform, not on those of its other components. An
// unknown name does nothing.
void Complete(const NamedObjects* target, std::string_view objName);
void Flip(const NamedObjects* target, std::string_view objName);
void Kill(const NamedObjects* target, std::string_view objName);
void Pause(const NamedObjects* target, std::string_view objName);
void Play(const NamedObjects* target, std::string_view objName);

/// -1 loops without end; `type` is a loop type's code. A missing tween is ignored.
void SetLoops(const TweenHandle& tween, int loop, int type);
/// With `complete`, a finite tween first jumps to its end and calls back, inside this call.
void KillTweener(const TweenHandle& tween, bool complete);

}  // namespace TweenHelper
