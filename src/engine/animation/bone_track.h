#pragma once

#include <string>
#include <vector>

#include "engine/math/quaternion.h"

namespace engine {

enum class Interpolation { Linear, Step, Cubic };

/// The keys of a position, rotation or scale. Beyond its ends it holds their values.
template <class T>
struct Keys {
    /// Never falling.
    std::vector<float> times;
    /// One a key; for cubic keys three: the slope before, the value, the slope after.
    std::vector<T> values;
    Interpolation interpolation = Interpolation::Linear;

    bool Empty() const { return times.empty(); }
    float EndTime() const { return Empty() ? 0 : times.back(); }
    /// There must be a key.
    T Sample(float time) const;
};

/// The local placement of one bone over time. What has no keys is left alone.
struct BoneTrack {
    /// From the player's object, which is the empty path.
    std::string path;
    Keys<Vector3> position;
    Keys<Quaternion> rotation;
    Keys<Vector3> scale;
};

}  // namespace engine
