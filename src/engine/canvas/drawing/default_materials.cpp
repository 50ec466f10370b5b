#include "engine/canvas/drawing/default_materials.h"

#include "engine/render/material.h"

namespace engine::DefaultMaterials {
namespace {

const BuiltInShader defaultShader{"UI/Default", R"(
queue 3000
keywords ALPHA_CLIP
texture _MainTex
color _Color 1 1 1 1
blend srcAlpha oneMinusSrcAlpha one oneMinusSrcAlpha
cull off
depthWrite off

[common]
varying vec2 uv;
varying vec4 tint;

[vertex]
void main() {
    gl_Position = ClipPosition();
    uv = ScaleAndOffset(a_Uv0, _MainTex_ST);
    tint = a_Color * _Color;
}

[fragment]
void main() {
    vec4 texel = texture(_MainTex, uv);
#ifdef ALPHA_CLIP
    if (texel.a < 0.001) discard;
#endif
    o_Color = texel * tint;
}
)"};

Ref<Material> Make(bool alphaClip) {
    const Ref<Material> material = MakeAsset<Material>(defaultShader.Get());
    material->SetKeyword("ALPHA_CLIP", alphaClip);
    return material;
}

}  // namespace

// Each is made again if the game destroys it.

const Ref<Material>& Graphic() {
    static Ref<Material> material;
    if (!material) material = Make(false);
    return material;
}

const Ref<Material>& Mask() {
    static Ref<Material> material;
    if (!material) material = Make(true);
    return material;
}

}  // namespace engine::DefaultMaterials
