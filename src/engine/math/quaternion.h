#pragma once

#include "engine/math/vector.h"

namespace engine {

/// A rotation. All angles are degrees.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    static const Quaternion identity;

    /// Turns about z, then x, then y.
    static Quaternion Euler(Vector3 angles);
    static Quaternion Euler(float x, float y, float z) { return Euler(Vector3{x, y, z}); }
    static Quaternion AngleAxis(float angle, Vector3 axis);
    /// Looking along zero gives the identity.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up);
    static Quaternion FromToRotation(Vector3 from, Vector3 to);

    /// Each in 0..360.
    Vector3 EulerAngles() const;
};

inline constexpr Quaternion Quaternion::identity{};

/// Applies `b` first.
Quaternion operator*(Quaternion a, Quaternion b);
Vector3 operator*(Quaternion rotation, Vector3 v);
inline Quaternion& operator*=(Quaternion& a, Quaternion b) {
    return a = a * b;
}

constexpr float Dot(Quaternion a, Quaternion b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}
constexpr bool operator==(Quaternion a, Quaternion b) {
    return Dot(a, b) > 0.999999f;
}
constexpr bool Identical(Quaternion a, Quaternion b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
constexpr Quaternion Inverse(Quaternion q) {
    return {-q.x, -q.y, -q.z, q.w};
}

/// Zero and NaN give the identity.
Quaternion Normalized(Quaternion q);
float Angle(Quaternion a, Quaternion b);

// These take the shorter way and clamp their factor.
Quaternion Lerp(Quaternion from, Quaternion to, float t);
Quaternion Slerp(Quaternion from, Quaternion to, float t);
Quaternion SlerpUnclamped(Quaternion from, Quaternion to, float t);

/// Turns the direction evenly and blends the length.
Vector3 Slerp(Vector3 from, Vector3 to, float t);

}  // namespace engine
