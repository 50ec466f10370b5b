/*
 * Extends the layer, material and visibility switches from the main renderer to the model's other
 * renderers. Each override runs the base class first and then walks a list taken at creation,
 * skipping entries that have become null. MobRendererCtrl uses the lists ActorRendererCtrl fills
 * and one common layer, while NPCRendererCtrl keeps its own lists with a layer for each renderer.
 */
#include "presentation/render/mob_renderer_ctrl.h"

#include "engine/animation/clip_player.h"
#include "engine/core/class_info.h"
#include "engine/core/layers.h"
#include "engine/render/effects/particle_renderer.h"

void MobRendererCtrl::OnCreate() {
    SmartActorRendererCtrl::OnCreate();
    // Set after the base creation because ActorRendererCtrl's OnCreate writes `originalLayer` too.
    // Nothing moves yet; a negative value makes ResetLayer leave the layers alone.
    originalLayer = engine::Layers::NameToLayer("Monster");
}

void MobRendererCtrl::SetLayer(int layer) {
    SmartActorRendererCtrl::SetLayer(layer);
    for (const auto& renderer : rendererList) {
        if (renderer) renderer->Owner().SetLayer(layer);
    }
}

void MobRendererCtrl::ResetLayer() {
    SmartActorRendererCtrl::ResetLayer();
    if (originalLayer < 0) return;
    for (const auto& renderer : rendererList) {
        if (renderer) renderer->Owner().SetLayer(originalLayer);
    }
}

void MobRendererCtrl::SetMaterial(const engine::Ref<engine::Material>& material) {
    SmartActorRendererCtrl::SetMaterial(material);
    for (const auto& renderer : rendererList) {
        if (!renderer) continue;
        // Each renderer keeps its own number of slots.
        renderer->SetSharedMaterials(
            std::vector<engine::Ref<engine::Material>>(renderer->SharedMaterials().size(), material));
    }
}

void MobRendererCtrl::ResetMaterials() {
    SmartActorRendererCtrl::ResetMaterials();
    for (std::size_t i = 0; i < rendererList.size(); ++i) {
        if (rendererList[i]) rendererList[i]->SetSharedMaterials(originalMaterialsList[i]);
        // The main renderer can be in the list as well, and its entry from creation would replace
        // what the base class just restored, so the current originals are put back after each
        // step.
        if (skinnedMeshRenderer) skinnedMeshRenderer->SetSharedMaterials(originalMaterials);
    }
}

void NPCRendererCtrl::OnCreate() {
    SmartActorRendererCtrl::OnCreate();
    renderers = GetComponentsInChildren<engine::Renderer>();
    for (const auto& renderer : renderers) {
        if (renderer.As<engine::ParticleRenderer>()) continue;
        outlineRenderers.push_back(renderer);
        // Runs parallel to `outlineRenderers`, not to `renderers`, which also holds the particle
        // renderers.
        originalLayers.push_back(renderer->Owner().Layer());
    }
}

bool NPCRendererCtrl::Show(bool show, bool force) {
    // When the base class returns false, the renderers and the clip player stay as they are.
    if (!SmartActorRendererCtrl::Show(show, force)) return false;
    for (const auto& renderer : renderers) {
        // Particle renderers are switched too, and showing also enables a renderer that was
        // disabled before.
        if (renderer) renderer->SetEnabled(show);
    }
    if (const auto clips = GetComponent<engine::ClipPlayer>()) clips->SetEnabled(show);
    return true;
}

void NPCRendererCtrl::SetLayer(int layer) {
    SmartActorRendererCtrl::SetLayer(layer);
    for (const auto& renderer : outlineRenderers) {
        if (renderer) renderer->Owner().SetLayer(layer);
    }
}

void NPCRendererCtrl::ResetLayer() {
    SmartActorRendererCtrl::ResetLayer();
    for (std::size_t i = 0; i < outlineRenderers.size(); ++i) {
        if (outlineRenderers[i]) outlineRenderers[i]->Owner().SetLayer(originalLayers[i]);
    }
}

MIREL_REGISTER(MobRendererCtrl);
MIREL_REGISTER(NPCRendererCtrl);
