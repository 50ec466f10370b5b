/*
 * Builds the engine's stock shaders as static objects, each from a name and a shader text. Sprites
 * and canvases share one text, in which a keyword decides whether nearly transparent pixels are
 * discarded. The other two pass texture coordinates and view depth from the vertex stage to the
 * fragment stage, where fog is applied last.
 */
#include "engine/render/shader.h"

namespace engine {
namespace {

/// The keyword is for stencil masks, whose shape ends where the texture is transparent.
const std::string kSpriteText = CanvasShaderText("keywords ALPHA_CLIP", R"(void main() {
    vec4 texel = texture(_MainTex, uv);
#ifdef ALPHA_CLIP
    if (texel.a < 0.001) discard;
#endif
    o_Color = texel * tint;
}
)");

const BuiltInShader sprite{"Engine/Sprite", kSpriteText};
const BuiltInShader canvasDefault{"UI/Default", kSpriteText};

const BuiltInShader unlit{"Engine/Unlit", R"(
texture _MainTex
color _Color

[common]
varying vec2 uv;
varying float depth;

[vertex]
void main() {
    vec4 position = WorldPosition();
    gl_Position = u_ViewProjection * position;
    uv = ScaleAndOffset(a_Uv0, _MainTex_ST);
    depth = ViewDepth(position);
}

[fragment]
void main() { o_Color = vec4(ApplyFog(texture(_MainTex, uv).rgb * _Color.rgb, depth), 1.0); }
)"};

// With VERTEX_LIGHT the light is multiplied into the tint at each vertex and interpolated; without
// it, the light is worked out for each fragment. The two conditions exclude each other, or the
// light would count twice.
const BuiltInShader lit{"Engine/Lit", R"(
keywords VERTEX_LIGHT
texture _MainTex
color _Color

[common]
varying vec2 uv;
varying vec3 tint;
varying vec3 normal;
varying float depth;

[vertex]
void main() {
    vec4 position = WorldPosition();
    gl_Position = u_ViewProjection * position;
    uv = ScaleAndOffset(a_Uv0, _MainTex_ST);
    tint = a_Color.rgb * _Color.rgb;
    normal = WorldNormal();
    depth = ViewDepth(position);
#ifdef VERTEX_LIGHT
    tint *= Lighting(normal);
#endif
}

[fragment]
void main() {
    vec3 color = texture(_MainTex, uv).rgb * tint;
#ifndef VERTEX_LIGHT
    color *= Lighting(normal);
#endif
    o_Color = vec4(ApplyFog(color, depth), 1.0);
}
)"};

}  // namespace
}  // namespace engine
