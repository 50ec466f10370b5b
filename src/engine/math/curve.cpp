#include "engine/math/curve.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

auto FirstKeyAfter(const std::vector<Keyframe>& keys, float time) {
    return std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& key) { return t < key.time; });
}

}  // namespace

Curve::Curve(std::vector<Keyframe> unsorted) {
    for (const Keyframe& key : unsorted) AddKey(key);
}

Curve Curve::Linear(float startTime, float startValue, float endTime, float endValue) {
    const float slope = startTime == endTime ? 0 : (endValue - startValue) / (endTime - startTime);
    return Curve({{startTime, startValue, slope, slope}, {endTime, endValue, slope, slope}});
}

Curve Curve::EaseInOut(float startTime, float startValue, float endTime, float endValue) {
    return Curve({Keyframe{startTime, startValue}, Keyframe{endTime, endValue}});
}

void Curve::AddKey(Keyframe key) {
    if (std::isfinite(key.time)) keys.insert(FirstKeyAfter(keys, key.time), key);
}

float Curve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    const auto next = FirstKeyAfter(keys, time);
    if (next == keys.begin()) return keys.front().value;
    if (next == keys.end()) return keys.back().value;

    const Keyframe& from = *std::prev(next);
    const Keyframe& to = *next;
    if (std::isinf(from.outTangent) || std::isinf(to.inTangent)) return from.value;

    const float span = to.time - from.time;
    const float t = (time - from.time) / span;
    const float rest = 1 - t;
    return from.value + (to.value - from.value) * t * t * (3 - 2 * t) +
           span * t * rest * (from.outTangent * rest - to.inTangent * t);
}

}  // namespace engine
