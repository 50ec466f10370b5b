#pragma once

#include <vector>

#include "presentation/render/smart_actor_renderer_ctrl.h"

/// The renderer controller of monsters: every renderer of the model but particle renderers follows the layer and
/// material switches.
class MobRendererCtrl : public SmartActorRendererCtrl {
public:
    void Init() override {}
    using SmartActorRendererCtrl::Init;
    void SetLayer(int layer) override;
    void ResetLayer() override;
    void SetMaterial(const engine::Ref<engine::Material>& material) override;
    /// Each renderer gets its materials of creation back; the main one ends with the original materials.
    void ResetMaterials() override;

protected:
    void OnCreate() override;
};

/// The renderer controller of NPCs: showing also switches the model's clip player, and the layer switches take every
/// renderer but particle renderers along.
class NPCRendererCtrl : public SmartActorRendererCtrl {
public:
    bool Show(bool show, bool force) override;
    void SetLayer(int layer) override;
    void ResetLayer() override;

    /// Taken at creation.
    std::vector<engine::Ref<engine::Renderer>> outlineRenderers;
    std::vector<engine::Ref<engine::Renderer>> renderers;
    std::vector<int> originalLayers;

protected:
    void OnCreate() override;
};
