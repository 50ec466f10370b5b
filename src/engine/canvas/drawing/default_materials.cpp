/*
 * Makes the two shared UI materials on first request and hands out the same ones afterwards; they
 * differ only in the ALPHA_CLIP keyword, without which a mask's transparent pixels would count as
 * part of its shape.
 */
#include "engine/canvas/drawing/default_materials.h"

#include "engine/render/material.h"

namespace engine::DefaultMaterials {
namespace {

Ref<Material> Make(bool alphaClip) {
    const Ref<Material> material = MakeAsset<Material>(BuiltInShader::Find("UI/Default"));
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
