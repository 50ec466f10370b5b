#pragma once

#include "engine/core/fields.h"
#include "engine/math/curve.h"
#include "engine/math/vector.h"
#include "engine/tween/tween.h"

namespace engine {
class SceneObject;
}

/// The property that a UI tween animates. Any other stored number behaves as `none`.
enum class UIAnimType : int { none = 0, scale = 1, move = 2, rotation = 3, alpha = 4, alpha_color = 5 };

/// One tween of one property of a UI element, from a start value to a target: the settings that the tweener, the steps
/// of a tweener sequence and the values of an animation clip share. Each owner keeps its own defaults, delay and loops.
struct UITweenValue {
    static void Describe(engine::Fields<UITweenValue>& fields);

    /// Whether the kind makes a tween at all.
    bool MakesTween() const;
    /// Shows the start value on the object: scale, anchored position, rotation, group opacity or graphic colour.
    void ApplyStart(engine::SceneObject& object) const;
    /// The tween from the present value to the target over `duration`, eased by `curve`; null for `none`.
    engine::TweenHandle MakeTween(engine::SceneObject& object) const;
    /// Shows the target value on the object.
    void ApplyEnd(engine::SceneObject& object) const;

    UIAnimType animType = UIAnimType::none;
    /// Maps the time, 0 to 1, to the progress. Without keys nothing plays.
    engine::Curve curve;
    float duration = 0.3f;
    float endAlpha = 1;
    engine::Vector3 start{};
    float startAlpha = 0;
    engine::Vector3 target{1, 1, 1};
};

namespace UITweens {

/// The error that a value without curve keys logs.
inline constexpr const char* kCurveNotSet = "curve not set";

/// Kills a tween with completion and forgets it; the handle is cleared before the tween's callback runs.
void Complete(engine::TweenHandle& tween);
/// Kills a tween where it stands, without callback, and forgets it.
void Kill(engine::TweenHandle& tween);

}  // namespace UITweens
