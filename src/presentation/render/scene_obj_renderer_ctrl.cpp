/*
 * Applies layer, shader, outline and visibility changes to a list of renderers gathered once at
 * creation, together with their shared materials and the owner's layer. The reset methods restore
 * from what was saved then, and renderers added later are not touched.
 */
#include "presentation/render/scene_obj_renderer_ctrl.h"

#include "engine/core/class_info.h"
#include "presentation/render/renderer_materials.h"

void SceneObjRendererCtrl::OnCreate() {
    rendererList = GetComponentsInChildren<engine::Renderer>();
    originalLayer = Owner().Layer();
    // Kept in step with rendererList: entry i holds the materials of renderer i.
    for (const auto& renderer : rendererList) originalMaterialsList.push_back(renderer->SharedMaterials());
}

bool SceneObjRendererCtrl::Show(bool show, bool force) {
    if (!RendererCtrl::Show(show, force)) return false;
    for (const auto& renderer : rendererList) {
        if (renderer) renderer->SetEnabled(show);
    }
    return true;
}

// The engine has no legacy particle renderer, so the "Outline" layer, which would leave those alone, moves all.
void SceneObjRendererCtrl::SetLayer(int layer) {
    for (const auto& renderer : rendererList) {
        if (renderer) renderer->Owner().SetLayer(layer);
    }
}

void SceneObjRendererCtrl::ResetLayer() {
    // Every renderer goes to the owner's layer, even one whose object had another at creation.
    SetLayer(originalLayer);
}

void SceneObjRendererCtrl::SetSkinnedMeshShader(const engine::Ref<engine::Shader>& shader) {
    for (const auto& renderer : rendererList) {
        if (renderer) RendererMaterials::SetShader(*renderer, shader, false);
    }
}

void SceneObjRendererCtrl::ResetMaterials() {
    for (std::size_t i = 0; i < rendererList.size(); ++i) {
        // A vanished renderer is skipped but keeps its place, so the indices of both lists still
        // match.
        if (rendererList[i]) rendererList[i]->SetSharedMaterials(originalMaterialsList[i]);
    }
}

void SceneObjRendererCtrl::SetOutlineParameters(engine::Color color, float width) {
    for (const auto& renderer : rendererList) {
        if (!renderer) continue;
        RendererMaterials::SetColor(*renderer, "_OutlineColor", color);
        RendererMaterials::SetFloat(*renderer, "_OutlineWidth", width);
    }
}

MIREL_REGISTER(SceneObjRendererCtrl);
