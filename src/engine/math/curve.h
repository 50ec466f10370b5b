#pragma once

#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    /// Slopes, in value per second. An infinite one makes its segment a step.
    float inTangent = 0;
    float outTangent = 0;
};

/// A value over time, through keyframes with tangents. Beyond its ends it holds their values.
class Curve {
public:
    Curve() = default;
    explicit Curve(std::vector<Keyframe> keys);

    static Curve Linear(float startTime, float startValue, float endTime, float endValue);
    static Curve EaseInOut(float startTime, float startValue, float endTime, float endValue);

    /// In order of time.
    const std::vector<Keyframe>& Keys() const { return keys; }
    void AddKey(Keyframe key);

    /// 0 for a curve without keys.
    float Evaluate(float time) const;

private:
    std::vector<Keyframe> keys;
};

}  // namespace engine
