#pragma once

#include "engine/core/object.h"
#include "engine/math/vector.h"

namespace engine {

/// One of nine places in a rectangle, for a text or the children of a group.
enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// The place as a pivot: (0, 1) for the upper left.
constexpr Vector2 PivotOf(Alignment alignment) {
    const int place = Clamp(static_cast<int>(alignment), 0, 8);
    return {static_cast<float>(place % 3) / 2, 1 - static_cast<float>(place / 3) / 2};
}

/// Distances inward from the edges of a rectangle.
struct RectOffset {
    static void Describe(Fields<RectOffset>& fields);

    float Horizontal() const { return static_cast<float>(left) + static_cast<float>(right); }
    float Vertical() const { return static_cast<float>(top) + static_cast<float>(bottom); }

    bool operator==(const RectOffset&) const = default;

    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

}  // namespace engine
