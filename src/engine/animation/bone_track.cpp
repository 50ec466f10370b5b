/*
 * Finds the value of a bone's curve at a given time. A binary search picks the two keys around
 * that time, and the interpolation then decides whether to hold the earlier value, blend in a
 * straight line or follow the slopes of a cubic curve.
 */
#include "engine/animation/bone_track.h"

#include <algorithm>
#include <bit>

namespace engine {
namespace {

Vector3 Between(Vector3 from, Vector3 to, float t) {
    return Lerp(from, to, t);
}

Quaternion Between(Quaternion from, Quaternion to, float t) {
    return Slerp(from, to, t);
}

/// `keys` holds a value, the slope after it, the slope before the next value, and that value.
template <AnyVector V>
V Hermite(const V* keys, float seconds, float t) {
    const float rest = 1 - t;
    // The slopes are per second, so they are scaled by the length of the stretch.
    const V slopes = (keys[1] * rest - keys[2] * t) * (seconds * t * rest);
    return Lerp(keys[0], keys[3], t * t * (3 - 2 * t)) + slopes;
}

Quaternion Hermite(const Quaternion* keys, float seconds, float t) {
    Vector4 components[4];
    std::transform(keys, keys + 4, components, [](Quaternion key) { return std::bit_cast<Vector4>(key); });
    // Blending component by component loses the unit length that a rotation needs.
    return Normalized(std::bit_cast<Quaternion>(Hermite(components, seconds, t)));
}

}  // namespace

template <class T>
T Keys<T>::Sample(float time) const {
    const bool cubic = interpolation == Interpolation::Cubic;
    // This is the first key later than the time, so the divisor below is above 0 even where keys
    // share a time.
    const size_t next = std::upper_bound(times.begin(), times.end(), time) - times.begin();
    const size_t key = next == 0 ? 0 : next - 1;
    // Key 2 of a cubic curve has its value at 7, and Hermite reads 7 to 10.
    const T* value = &values[cubic ? key * 3 + 1 : key];
    if (next == 0 || next == times.size() || interpolation == Interpolation::Step) return *value;

    const float seconds = times[next] - times[key];
    const float t = (time - times[key]) / seconds;
    return cubic ? Hermite(value, seconds, t) : Between(value[0], value[1], t);
}

template struct Keys<Vector3>;
template struct Keys<Quaternion>;

}  // namespace engine
