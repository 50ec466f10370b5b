#pragma once

#include <bit>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/math/matrix.h"

// GLM does the arithmetic behind our rotations and matrices. Include this in .cpp files only: it is slow to compile.

namespace engine {

inline glm::vec3 ToGlm(Vector3 v) {
    return {v.x, v.y, v.z};
}
inline glm::quat ToGlm(Quaternion q) {
    return {q.w, q.x, q.y, q.z};
}
inline glm::mat4 ToGlm(const Matrix4& m) {
    return std::bit_cast<glm::mat4>(m);
}

inline Vector3 FromGlm(glm::vec3 v) {
    return {v.x, v.y, v.z};
}
inline Quaternion FromGlm(glm::quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline Matrix4 FromGlm(const glm::mat4& m) {
    return std::bit_cast<Matrix4>(m);
}

}  // namespace engine
