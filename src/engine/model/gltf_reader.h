#pragma once

#include <string_view>

#include "engine/model/model_data.h"

namespace engine {

/// Reads the default scene of a glTF file, binary or text, that holds its own buffers. Mirrors it in x, which makes
/// the space left-handed and keeps +z in front. Images, cameras, tangents and morph targets are left out.
/// Throws std::runtime_error for a damaged file. Safe on any thread.
ModelData ReadGltf(std::string_view bytes);

}  // namespace engine
