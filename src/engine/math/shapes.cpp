#include "engine/math/shapes.h"

namespace engine {

bool Bounds::Contains(Vector3 point) const {
    return Intersects({point, {}});
}

bool Bounds::Intersects(const Bounds& other) const {
    for (int axis = 0; axis < 3; ++axis) {
        if (!(std::abs(center[axis] - other.center[axis]) <= extents[axis] + other.extents[axis])) return false;
    }
    return true;
}

void Bounds::Encapsulate(Vector3 point) {
    Encapsulate(Bounds{point, {}});
}

void Bounds::Encapsulate(const Bounds& other) {
    *this = MinMax(engine::Min(Min(), other.Min()), engine::Max(Max(), other.Max()));
}

Bounds Bounds::Transformed(const Matrix4& placement) const {
    Bounds result{placement.MultiplyPoint(center), {}};
    for (int axis = 0; axis < 3; ++axis) {
        const Vector3 reach = placement.columns[axis].XYZ() * extents[axis];
        result.extents += engine::Max(reach, -reach);
    }
    return result;
}

}  // namespace engine
