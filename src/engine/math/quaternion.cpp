#include "engine/math/quaternion.h"

#include <algorithm>

#include "engine/math/glm_bridge.h"

namespace engine {
namespace {

float WrappedDegrees(double radians) {
    const auto degrees = static_cast<float>(glm::degrees(radians));
    // Rounding noise just below zero must not read back as 360.
    return degrees < -1e-4f ? degrees + 360 : std::max(degrees, 0.f);
}

}  // namespace

Quaternion Quaternion::Euler(Vector3 angles) {
    return AngleAxis(angles.y, Vector3::up) * AngleAxis(angles.x, Vector3::right) *
           AngleAxis(angles.z, Vector3::forward);
}

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
    axis = Normalized(axis);
    return axis == Vector3::zero ? identity : FromGlm(glm::angleAxis(angle * kDegToRad, ToGlm(axis)));
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    forward = Normalized(forward);
    if (forward == Vector3::zero) return identity;
    const Vector3 right = Normalized(Cross(up, forward));
    if (right == Vector3::zero) return FromToRotation(Vector3::forward, forward);
    return Normalized(FromGlm(glm::quat_cast(glm::mat3(ToGlm(right), ToGlm(Cross(forward, right)), ToGlm(forward)))));
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    from = Normalized(from);
    to = Normalized(to);
    if (from == Vector3::zero || to == Vector3::zero) return identity;
    return FromGlm(glm::quat(ToGlm(from), ToGlm(to)));
}

Vector3 Quaternion::EulerAngles() const {
    const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(w, x, y, z)));
    const double level = std::hypot(m[2][0], m[2][2]);
    const float pitch = WrappedDegrees(std::atan2(-m[2][1], level));
    // Straight up or down, yaw and roll turn about the same axis; yaw takes it all.
    if (level < 1e-5) return {pitch, WrappedDegrees(std::atan2(-m[0][2], m[0][0])), 0};
    return {pitch, WrappedDegrees(std::atan2(m[2][0], m[2][2])), WrappedDegrees(std::atan2(m[0][1], m[1][1]))};
}

Quaternion operator*(Quaternion a, Quaternion b) {
    return FromGlm(ToGlm(a) * ToGlm(b));
}

Vector3 operator*(Quaternion rotation, Vector3 v) {
    return FromGlm(ToGlm(rotation) * ToGlm(v));
}

Quaternion Normalized(Quaternion q) {
    const float length = std::sqrt(Dot(q, q));
    if (!(length > 1e-12f) || std::isinf(length)) return Quaternion::identity;
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

float Angle(Quaternion a, Quaternion b) {
    const Quaternion turn = Inverse(a) * b;
    return 2 * std::atan2(Length(Vector3{turn.x, turn.y, turn.z}), std::abs(turn.w)) * kRadToDeg;
}

Quaternion Lerp(Quaternion from, Quaternion to, float t) {
    t = Clamp01(t);
    return Normalized(FromGlm(ToGlm(from) * (1 - t) + ToGlm(to) * (t * Sign(Dot(from, to)))));
}

Quaternion Slerp(Quaternion from, Quaternion to, float t) {
    return SlerpUnclamped(from, to, Clamp01(t));
}

Quaternion SlerpUnclamped(Quaternion from, Quaternion to, float t) {
    return Normalized(FromGlm(glm::slerp(ToGlm(from), ToGlm(to), t)));
}

Vector3 Slerp(Vector3 from, Vector3 to, float t) {
    if (from == Vector3::zero || to == Vector3::zero) return Lerp(from, to, t);
    const Quaternion turn = Slerp(Quaternion::identity, Quaternion::FromToRotation(from, to), t);
    return turn * Normalized(from) * Lerp(Length(from), Length(to), t);
}

}  // namespace engine
