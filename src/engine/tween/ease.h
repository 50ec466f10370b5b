#pragma once

namespace engine {

/// The easing curves. The numbers are the codes that scripts and templates use.
enum class Ease {
    Default = 0,
    Linear = 1,
    InSine = 2,
    OutSine,
    InOutSine,
    InQuad = 5,
    OutQuad,
    InOutQuad,
    InCubic = 8,
    OutCubic,
    InOutCubic,
    InQuart = 11,
    OutQuart,
    InOutQuart,
    InQuint = 14,
    OutQuint,
    InOutQuint,
    InExpo = 17,
    OutExpo,
    InOutExpo,
    InCirc = 20,
    OutCirc,
    InOutCirc,
    InElastic = 23,
    OutElastic,
    InOutElastic,
    InBack = 26,
    OutBack,
    InOutBack,
    InBounce = 29,
    OutBounce,
    InOutBounce,
    /// The flashes go to the end, back and to the end again; all but the first ease each stroke.
    Flash = 32,
    InFlash,
    OutFlash,
    InOutFlash,
};

/// The progress at `time`, which is clamped to 0..1: exactly 0 at the start and 1 at the end, in between it may
/// overshoot. `Default` and every unknown code are `OutQuad`.
float EvaluateEase(Ease ease, float time);

}  // namespace engine
