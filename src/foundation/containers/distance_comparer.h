#pragma once

#include "engine/core/transform.h"

/// Orders components by their distance from the origin on the ground plane.
template <class T>
class DistanceComparer {
public:
    static const DistanceComparer& Instance() {
        static const DistanceComparer instance;
        return instance;
    }

    /// Negative when x is nearer, positive when it is farther.
    int Compare(const T& x, const T& y) const {
        const float first = SqrDistance(x);
        const float second = SqrDistance(y);
        return (first > second) - (first < second);
    }

private:
    float SqrDistance(const T& component) const {
        return engine::SqrLength((component.GetTransform().Position() - comparandPos).WithY(0));
    }

    engine::Vector3 comparandPos;
};
