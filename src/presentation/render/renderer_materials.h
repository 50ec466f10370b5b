#pragma once

#include <functional>
#include <string_view>

#include "engine/render/material.h"
#include "engine/render/renderer.h"

/// The two things that every look change of a model does: bind a material to the shader that the lookup by name gives
/// for its shader's name (assets arrive with shaders of their own package, and the shader package must win), and walk
/// a renderer's material copies to change their shader, colours or floats.
namespace RendererMaterials {

/// Gives the material the shader found under its current shader's name; keeps the one it has when none is found.
void RefreshShader(engine::Material& material);
void RefreshShader(const engine::Ref<engine::Material>& material);
/// The same for the first shared material of the renderer, when it and its shader exist.
void RefreshFirstShader(engine::Renderer& renderer);
/// Every shared material of every renderer on and below `root`, inactive ones included.
void RefreshShaders(const engine::Ref<engine::SceneObject>& root);

/// What a walk does at an empty material slot.
enum class EmptySlot { Skip, Stop };
/// Calls `visit` for each of the renderer's material copies in slot order; making them on the first call.
void ForEachCopy(engine::Renderer& renderer, const std::function<void(engine::Material&)>& visit,
                 EmptySlot empty = EmptySlot::Skip);
/// Glow parts keep their shader: a copy named with "_glow", or one drawn by the flowing-light character shader.
bool IsSpared(const engine::Material& material);

// Changes to all copies of one renderer, built on the walk.
void SetShader(engine::Renderer& renderer, const engine::Ref<engine::Shader>& shader, bool spareGlow);
void SetColor(engine::Renderer& renderer, engine::ShaderId property, engine::Color color, bool spareGlow = false);
void SetFloat(engine::Renderer& renderer, engine::ShaderId property, float value);

/// The shader kept in `slot`, found by name while the slot is empty: a lookup once per run, repeated until it finds.
const engine::Ref<engine::Shader>& FindOnce(engine::Ref<engine::Shader>& slot, std::string_view name);

/// Whether the material's name contains `part`.
bool NameHas(const engine::Material& material, std::string_view part);

}  // namespace RendererMaterials
