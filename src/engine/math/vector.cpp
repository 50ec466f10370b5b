#include "engine/math/vector.h"

#include <algorithm>

namespace engine {

Vector2 Min(Vector2 a, Vector2 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y)};
}

Vector2 Max(Vector2 a, Vector2 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y)};
}

Vector3 Min(Vector3 a, Vector3 b) {
    return ToVector3(Min(a.XY(), b.XY()), std::min(a.z, b.z));
}

Vector3 Max(Vector3 a, Vector3 b) {
    return ToVector3(Max(a.XY(), b.XY()), std::max(a.z, b.z));
}

Vector3 SmoothDamp(Vector3 from, Vector3 to, Vector3& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    smoothTime = std::max(smoothTime, 1e-4f);
    const float stiffness = 2 / smoothTime;
    const float decay = std::exp(-stiffness * deltaTime);
    const Vector3 offset = ClampLength(from - to, maxSpeed * smoothTime);
    const Vector3 pull = (velocity + offset * stiffness) * deltaTime;

    velocity = (velocity - pull * stiffness) * decay;
    const Vector3 result = from - offset + (offset + pull) * decay;
    if (Dot(to - from, result - to) <= 0) return result;
    velocity = {};
    return to;
}

}  // namespace engine
