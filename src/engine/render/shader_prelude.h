/*
 * Supplies the GLSL that the stages of a shader share. kCommon has to come first, as a #version
 * line must open the text, and kVertex or kFragment follows it and reads its uniforms. Each of
 * these two defines `varying` in its own direction, so one declaration can serve both stages.
 */
#pragma once

#include <string_view>

/// The GLSL that goes before every shader's own. docs/drawing.md describes it for those who write shaders.
namespace engine::ShaderPrelude {

// FogAmount takes the stronger of linear and exponential fog. With a start of 10 and an end of 30,
// u_Fog.y is 0.05, so a depth of 20 gives (20 - 10) * 0.05 = 0.5. Lighting divides by the normal's
// length, so an interpolated normal need not be normalized first.
inline constexpr std::string_view kCommon = R"(#version 300 es
precision highp float;
precision highp int;

uniform mat4 u_Model;
uniform mat4 u_View;
uniform mat4 u_Projection;
uniform mat4 u_ViewProjection;
uniform vec3 u_CameraPosition;
uniform vec4 u_Viewport;
uniform float u_Time;
uniform vec3 u_LightDirection;
uniform vec3 u_LightColor;
uniform vec3 u_Ambient;
uniform vec3 u_FogColor;
uniform vec4 u_Fog;  // start, 1 / (end - start), density, density of the squared mode; all 0 without fog

vec2 ScaleAndOffset(vec2 uv, vec4 st) { return uv * st.xy + st.zw; }

float ViewDepth(vec4 worldPosition) { return -(u_View * worldPosition).z; }

vec3 Lighting(vec3 normal) {
    return u_Ambient + u_LightColor * max(dot(normal, u_LightDirection), 0.0) / max(length(normal), 1e-6);
}

float FogAmount(float depth) {
    float squared = u_Fog.w * depth;
    return clamp(max((depth - u_Fog.x) * u_Fog.y, 1.0 - exp(-u_Fog.z * depth - squared * squared)), 0.0, 1.0);
}

vec3 ApplyFog(vec3 color, float depth) { return mix(color, u_FogColor, FogAmount(depth)); }
)";

// Whatever the bone weights leave short of 1 goes to u_Model: weights of 0.5 and 0.25 leave it
// 0.25. BoneMatrix reads one matrix per row and clamps the row, so a large index stays inside the
// texture. WorldNormal uses cofactors to keep normals perpendicular under uneven scale without
// dividing by the determinant, whose sign undoes the flip of a mirroring matrix.
inline constexpr std::string_view kVertex = R"(
#define varying out
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec4 a_Color;
layout(location = 3) in vec2 a_Uv0;
layout(location = 4) in vec2 a_Uv1;
layout(location = 5) in vec2 a_Uv2;
layout(location = 6) in vec2 a_Uv3;

#ifdef SKINNED
layout(location = 7) in vec4 a_BoneIndices;
layout(location = 8) in vec4 a_BoneWeights;
uniform highp sampler2D u_Bones;

mat4 BoneMatrix(float index) {
    int row = min(int(index), textureSize(u_Bones, 0).y - 1);
    return mat4(texelFetch(u_Bones, ivec2(0, row), 0), texelFetch(u_Bones, ivec2(1, row), 0),
                texelFetch(u_Bones, ivec2(2, row), 0), texelFetch(u_Bones, ivec2(3, row), 0));
}

mat4 VertexToWorld() {
    return BoneMatrix(a_BoneIndices.x) * a_BoneWeights.x + BoneMatrix(a_BoneIndices.y) * a_BoneWeights.y +
           BoneMatrix(a_BoneIndices.z) * a_BoneWeights.z + BoneMatrix(a_BoneIndices.w) * a_BoneWeights.w +
           u_Model * (1.0 - dot(a_BoneWeights, vec4(1.0)));
}
#else
mat4 VertexToWorld() { return u_Model; }
#endif

vec4 WorldPosition() { return VertexToWorld() * vec4(a_Position, 1.0); }

vec4 ClipPosition() { return u_ViewProjection * WorldPosition(); }

vec3 WorldNormal() {
    mat3 m = mat3(VertexToWorld());
    mat3 cofactors = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    vec3 normal = cofactors * a_Normal * sign(dot(m[0], cofactors[0]));
    return normal / max(length(normal), 1e-15);
}
)";

// SceneDepth undoes the projection to get the distance along the view axis. With near 1 and far 3
// the two entries are -2 and -3, so a stored depth of 0.5 becomes z = 0 and gives -3 / -2 = 1.5.
inline constexpr std::string_view kFragment = R"(
#define varying in
layout(location = 0) out vec4 o_Color;
uniform highp sampler2D u_SceneDepth;

vec2 ScreenUv() { return (gl_FragCoord.xy - u_Viewport.xy) / u_Viewport.zw; }

float SceneDepth(vec2 uv) {
    float z = texture(u_SceneDepth, uv).r * 2.0 - 1.0;
    bool orthographic = u_Projection[2][3] == 0.0;
    return orthographic ? (u_Projection[3][2] - z) / u_Projection[2][2] : u_Projection[3][2] / (z + u_Projection[2][2]);
}
)";

}  // namespace engine::ShaderPrelude
