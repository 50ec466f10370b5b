/*
 * Looks shaders up by name and changes materials in two ways. The refresh functions write to
 * shared materials, so everything that uses such a material sees the new shader. The setters go
 * through ForEachCopy to one renderer's own copies and leave the shared materials alone.
 */
#include "presentation/render/renderer_materials.h"

#include "engine/core/scene_object.h"

namespace RendererMaterials {

void RefreshShader(engine::Material& material) {
    const engine::Ref<engine::Shader>& current = material.GetShader();
    if (!current) return;
    if (const engine::Ref<engine::Shader> found = engine::Shader::Find(current->Name())) material.SetShader(found);
}

void RefreshShader(const engine::Ref<engine::Material>& material) {
    if (material) RefreshShader(*material);
}

void RefreshFirstShader(engine::Renderer& renderer) {
    RefreshShader(renderer.SharedMaterial());
}

void RefreshShaders(const engine::Ref<engine::SceneObject>& root) {
    if (!root) return;
    for (const auto& renderer : root->GetComponentsInChildren<engine::Renderer>(engine::Inactive::Include)) {
        for (const auto& material : renderer->SharedMaterials()) RefreshShader(material);
    }
}

void ForEachCopy(engine::Renderer& renderer, const std::function<void(engine::Material&)>& visit, EmptySlot empty) {
    for (const engine::Ref<engine::Material>& copy : renderer.MaterialCopies()) {
        if (copy) {
            visit(*copy);
        } else if (empty == EmptySlot::Stop) {
            // For the slots A, empty, B, Stop visits A only, while Skip visits A and B.
            return;
        }
    }
}

const engine::Ref<engine::Shader>& FindOnce(engine::Ref<engine::Shader>& slot, std::string_view name) {
    if (!slot) slot = engine::Shader::Find(name);
    // The result refers to the caller's slot, so it lives as long as that slot and changes with
    // it.
    return slot;
}

bool NameHas(const engine::Material& material, std::string_view part) {
    // Matches anywhere in the name, with case counting.
    return material.Name().find(part) != std::string::npos;
}

bool IsSpared(const engine::Material& material) {
    if (NameHas(material, "_glow")) return true;
    const engine::Ref<engine::Shader>& shader = material.GetShader();
    // A copy without a shader can be spared by its name only.
    return shader && shader->Name() == "Unlit/Transparent Cutout Flow_H";
}

void SetShader(engine::Renderer& renderer, const engine::Ref<engine::Shader>& shader, bool spareGlow) {
    ForEachCopy(renderer, [&](engine::Material& copy) {
        // The test reads the copy's present shader, so it has to come before the swap.
        if (!spareGlow || !IsSpared(copy)) copy.SetShader(shader);
    });
}

void SetColor(engine::Renderer& renderer, engine::ShaderId property, engine::Color color, bool spareGlow) {
    ForEachCopy(renderer, [&](engine::Material& copy) {
        if (!spareGlow || !IsSpared(copy)) copy.SetColor(property, color);
    });
}

void SetFloat(engine::Renderer& renderer, engine::ShaderId property, float value) {
    ForEachCopy(renderer, [&](engine::Material& copy) { copy.SetFloat(property, value); });
}

}  // namespace RendererMaterials
