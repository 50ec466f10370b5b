#include "engine/math/matrix.h"

#include <algorithm>
#include <glm/ext/matrix_clip_space.hpp>

#include "engine/math/glm_bridge.h"

namespace engine {

Matrix4 Matrix4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    const glm::mat3 axes = glm::mat3_cast(ToGlm(rotation));
    return {{ToVector4(FromGlm(axes[0]) * scale.x), ToVector4(FromGlm(axes[1]) * scale.y),
             ToVector4(FromGlm(axes[2]) * scale.z), ToVector4(position, 1)}};
}

Matrix4 Matrix4::Perspective(float verticalDegrees, float aspect, float nearPlane, float farPlane) {
    return FromGlm(
        glm::perspectiveRH_NO(verticalDegrees * kDegToRad, aspect > 1e-6f ? aspect : 1e-6f, nearPlane, farPlane));
}

Matrix4 Matrix4::Ortho(float left, float right, float bottom, float top, float nearPlane, float farPlane) {
    return FromGlm(glm::orthoRH_NO(left, right, bottom, top, nearPlane, farPlane));
}

Vector3 Matrix4::ProjectPoint(Vector3 p) const {
    const Vector4 projected = *this * ToVector4(p, 1);
    return projected.w == 0 ? Vector3{} : projected.XYZ() / projected.w;
}

float Matrix4::Determinant() const {
    return glm::determinant(ToGlm(*this));
}

Matrix4 operator*(const Matrix4& a, const Matrix4& b) {
    return FromGlm(ToGlm(a) * ToGlm(b));
}

Vector4 operator*(const Matrix4& m, Vector4 v) {
    return m.columns[0] * v.x + m.columns[1] * v.y + m.columns[2] * v.z + m.columns[3] * v.w;
}

bool operator==(const Matrix4& a, const Matrix4& b) {
    return std::equal(a.columns, a.columns + 4, b.columns);
}

Matrix4 Inverse(const Matrix4& m) {
    return FromGlm(std::isnormal(m.Determinant()) ? glm::inverse(ToGlm(m)) : glm::mat4(0));
}

Matrix4 Transposed(const Matrix4& m) {
    return FromGlm(glm::transpose(ToGlm(m)));
}

}  // namespace engine
