#pragma once

#include <memory>
#include <string>

#include "engine/core/ref.h"

namespace engine {
class Material;
class Shader;
}  // namespace engine

/// Serves shaders from the shader package "uires/shaders", reuses the materials given back per shader, and counts the
/// users of each global shader keyword.
namespace ShaderManager {

/// Opens the shader package, blocking, and holds it for the whole run; a content without one uses the engine's shaders.
void Init();

/// From the shader package once it is open, else by the engine's look-up; none for an unknown name.
engine::Ref<engine::Shader> GetShader(const std::string& shadername);
/// A material given back for this shader, as it was given back, or a new one.
engine::Ref<engine::Material> GetMaterial(const std::string& shaderName);
/// Keeps the material for reuse (once: one kept already stays as it is), or destroys it at once.
void DisposeMaterial(const engine::Ref<engine::Material>& mat, bool cache);

/// The shared grey and light materials of the UI image effect.
engine::Ref<engine::Material> UI_GrayMaterial();
engine::Ref<engine::Material> UI_LightMaterial();

/// A keyword stays on until as many disables as enables.
void EnableKeyWord(const std::string& word);
void DisableKeyWord(const std::string& word);
bool IsKeyWordEnable(const std::string& word);

void SetMaxLod(int lod);

}  // namespace ShaderManager
