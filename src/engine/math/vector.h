#pragma once

#include "engine/math/scalar.h"

// Space is left-handed: x right, y up, z forward.

namespace engine {

struct Vector2 {
    float x = 0, y = 0;

    static const Vector2 zero, one, up, down, left, right;

    constexpr float& operator[](int axis) { return axis == 0 ? x : y; }
    constexpr float operator[](int axis) const { return axis == 0 ? x : y; }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;

    static const Vector3 zero, one, up, down, left, right, forward, back;

    constexpr float& operator[](int axis) { return axis == 0 ? x : axis == 1 ? y : z; }
    constexpr float operator[](int axis) const { return axis == 0 ? x : axis == 1 ? y : z; }
    constexpr Vector2 XY() const { return {x, y}; }
    constexpr Vector3 WithY(float height) const { return {x, height, z}; }
};

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;

    constexpr float& operator[](int axis) { return axis == 0 ? x : axis == 1 ? y : axis == 2 ? z : w; }
    constexpr float operator[](int axis) const { return axis == 0 ? x : axis == 1 ? y : axis == 2 ? z : w; }
    constexpr Vector3 XYZ() const { return {x, y, z}; }
};

inline constexpr Vector2 Vector2::zero{0, 0}, Vector2::one{1, 1}, Vector2::up{0, 1}, Vector2::down{0, -1},
    Vector2::left{-1, 0}, Vector2::right{1, 0};
inline constexpr Vector3 Vector3::zero{0, 0, 0}, Vector3::one{1, 1, 1}, Vector3::up{0, 1, 0}, Vector3::down{0, -1, 0},
    Vector3::left{-1, 0, 0}, Vector3::right{1, 0, 0}, Vector3::forward{0, 0, 1}, Vector3::back{0, 0, -1};

constexpr Vector3 ToVector3(Vector2 v, float z = 0) {
    return {v.x, v.y, z};
}
constexpr Vector4 ToVector4(Vector3 v, float w = 0) {
    return {v.x, v.y, v.z, w};
}

// clang-format off
constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vector4 operator+(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vector4 operator-(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
constexpr Vector2 operator*(Vector2 v, float s) { return {v.x * s, v.y * s}; }
constexpr Vector3 operator*(Vector3 v, float s) { return {v.x * s, v.y * s, v.z * s}; }
constexpr Vector4 operator*(Vector4 v, float s) { return {v.x * s, v.y * s, v.z * s, v.w * s}; }
constexpr Vector2 operator/(Vector2 v, float s) { return {v.x / s, v.y / s}; }
constexpr Vector3 operator/(Vector3 v, float s) { return {v.x / s, v.y / s, v.z / s}; }
constexpr Vector4 operator/(Vector4 v, float s) { return {v.x / s, v.y / s, v.z / s, v.w / s}; }

constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

/// Multiplies axis by axis.
constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

/// Exact equality, for "did this value change"; == allows for 1e-5.
constexpr bool Identical(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }
constexpr bool Identical(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

constexpr bool operator==(Vector2 a, Vector2 b) { return Dot(a - b, a - b) < 1e-10f; }
constexpr bool operator==(Vector3 a, Vector3 b) { return Dot(a - b, a - b) < 1e-10f; }
constexpr bool operator==(Vector4 a, Vector4 b) { return Dot(a - b, a - b) < 1e-10f; }

template <class V>
concept AnyVector = std::same_as<V, Vector2> || std::same_as<V, Vector3> || std::same_as<V, Vector4>;

template <AnyVector V> constexpr V operator-(V v) { return V{} - v; }
template <AnyVector V> constexpr V operator*(float s, V v) { return v * s; }
template <AnyVector V> constexpr V& operator+=(V& a, V b) { return a = a + b; }
template <AnyVector V> constexpr V& operator-=(V& a, V b) { return a = a - b; }
template <AnyVector V> constexpr V& operator*=(V& v, float s) { return v = v * s; }
template <AnyVector V> constexpr V& operator/=(V& v, float s) { return v = v / s; }

template <AnyVector V> constexpr float SqrLength(V v) { return Dot(v, v); }
template <AnyVector V> float Length(V v) { return std::sqrt(Dot(v, v)); }
template <AnyVector V> float Distance(V a, V b) { return Length(a - b); }
template <AnyVector V> bool IsFinite(V v) { return Dot(v * 0, V{}) == 0; }
template <AnyVector V> constexpr V LerpUnclamped(V from, V to, float t) { return from + (to - from) * t; }
template <AnyVector V> constexpr V Lerp(V from, V to, float t) { return LerpUnclamped(from, to, Clamp01(t)); }
// clang-format on

/// A tiny vector gives zero.
template <AnyVector V>
V Normalized(V v) {
    const float length = Length(v);
    return length > 1e-5f ? v / length : V{};
}

template <AnyVector V>
V ClampLength(V v, float maxLength) {
    const float length = Length(v);
    return length > maxLength && length > 0 ? v * (maxLength / length) : v;
}

template <AnyVector V>
V MoveTowards(V from, V to, float maxStep) {
    const float distance = Distance(from, to);
    return distance <= maxStep || distance == 0 ? to : from + (to - from) * (maxStep / distance);
}

/// In degrees, 0..180; the angle to a zero vector is 0.
template <AnyVector V>
float Angle(V a, V b) {
    const float lengths = std::sqrt(SqrLength(a) * SqrLength(b));
    return lengths < 1e-15f ? 0 : std::acos(Clamp(Dot(a, b) / lengths, -1, 1)) * kRadToDeg;
}

constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

Vector2 Min(Vector2 a, Vector2 b);
Vector2 Max(Vector2 a, Vector2 b);
Vector3 Min(Vector3 a, Vector3 b);
Vector3 Max(Vector3 a, Vector3 b);

/// One step of a critically damped spring. It never overshoots; `velocity` carries over between steps.
Vector3 SmoothDamp(Vector3 from, Vector3 to, Vector3& velocity, float smoothTime, float deltaTime,
                   float maxSpeed = kInfinity);

}  // namespace engine
