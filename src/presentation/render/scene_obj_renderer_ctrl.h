#pragma once

#include <vector>

#include "presentation/render/renderer_ctrl.h"

/// The light controller of interactive scene objects: whole-object layers, shaders and outline parameters over the
/// renderers that the object had at creation.
class SceneObjRendererCtrl : public RendererCtrl {
public:
    bool Show(bool show, bool force) override;
    void SetLayer(int layer) override;
    void ResetLayer() override;
    void SetSkinnedMeshShader(const engine::Ref<engine::Shader>& shader) override;
    void ResetMaterials() override;
    /// "_OutlineColor" and "_OutlineWidth" of every copy.
    void SetOutlineParameters(engine::Color color, float width) override;

    std::vector<engine::Ref<engine::Renderer>> rendererList;
    std::vector<std::vector<engine::Ref<engine::Material>>> originalMaterialsList;

protected:
    void OnCreate() override;
};
