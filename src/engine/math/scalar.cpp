#include "engine/math/scalar.h"

#include <algorithm>

#include "engine/math/vector.h"

namespace engine {

bool Approximately(float a, float b) {
    constexpr float kSmallest = 8 * std::numeric_limits<float>::min();
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), kSmallest);
}

float MoveTowards(float from, float to, float maxStep) {
    return std::abs(to - from) <= maxStep ? to : from + Sign(to - from) * maxStep;
}

float Repeat(float value, float length) {
    return length == 0 ? 0 : Clamp(value - std::floor(value / length) * length, 0, length);
}

float DeltaAngle(float from, float to) {
    const float turn = Repeat(to - from, 360);
    return turn > 180 ? turn - 360 : turn;
}

float SmoothDamp(float from, float to, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    Vector3 along{velocity, 0, 0};
    const float result = SmoothDamp(Vector3{from, 0, 0}, Vector3{to, 0, 0}, along, smoothTime, deltaTime, maxSpeed).x;
    velocity = along.x;
    return result;
}

}  // namespace engine
