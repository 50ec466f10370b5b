#pragma once

#include "engine/math/quaternion.h"

namespace engine {

/// Column-major, as GL takes it; the identity by default.
struct Matrix4 {
    Vector4 columns[4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    /// Scales, then rotates, then moves.
    static Matrix4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    // Both project a camera space that looks along -z onto depths of -1..1.
    static Matrix4 Perspective(float verticalDegrees, float aspect, float nearPlane, float farPlane);
    static Matrix4 Ortho(float left, float right, float bottom, float top, float nearPlane, float farPlane);

    float& operator()(int row, int column) { return columns[column][row]; }
    float operator()(int row, int column) const { return columns[column][row]; }
    const float* Data() const { return &columns[0].x; }

    Vector3 MultiplyVector(Vector3 v) const {
        return columns[0].XYZ() * v.x + columns[1].XYZ() * v.y + columns[2].XYZ() * v.z;
    }
    /// For placements; a projection needs ProjectPoint.
    Vector3 MultiplyPoint(Vector3 p) const { return MultiplyVector(p) + columns[3].XYZ(); }
    Vector3 ProjectPoint(Vector3 p) const;
    float Determinant() const;
};

Matrix4 operator*(const Matrix4& a, const Matrix4& b);
Vector4 operator*(const Matrix4& m, Vector4 v);
bool operator==(const Matrix4& a, const Matrix4& b);

/// A matrix that has no inverse gives all zeros.
Matrix4 Inverse(const Matrix4& m);
Matrix4 Transposed(const Matrix4& m);

}  // namespace engine
