#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector.h"
#include "engine/render/render_state.h"

namespace engine {

class ShaderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A shader file, taken apart; docs/drawing.md gives the format. Any thread may parse one.
struct ShaderSource {
    static constexpr std::size_t kMaxKeywords = 31;

    enum class PropertyType { Float, Int, Vector, Color, Matrix, Texture, Cube };

    struct Property {
        std::string name;
        PropertyType type = PropertyType::Float;
        /// The default; for a texture, the colour that stands in for it.
        Vector4 value;
    };

    struct Pass {
        RenderState state;
        std::string common;
        std::string vertex;
        std::string fragment;
    };

    /// Throws ShaderError. The code itself is only checked when the device compiles it.
    static ShaderSource Parse(std::string_view text);

    std::string name;
    int queue = RenderQueues::kOpaque;
    int lod = 0;
    std::string fallback;
    std::map<std::string, std::string, std::less<>> tags;
    std::vector<std::string> keywords;
    std::vector<Property> properties;
    std::vector<Pass> passes;
};

}  // namespace engine
