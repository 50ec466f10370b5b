#pragma once

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "engine/render/drawing.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "support/engine/harness.h"
#include "support/engine/pixels.h"

namespace test {

/// A screen of 64 by 64 pixels, and the content shaders that the scene effects look up by name.
class SceneEffectTest : public testing::Test {
protected:
    SceneEffectTest() { OpenScreen(); }

    /// A shader named `name` whose fragments get `color`, a GLSL expression over `uv` and `world`, the fragment's
    /// place in the world.
    static engine::Ref<engine::Shader> ContentShader(std::string_view name, std::string_view color,
                                                     std::string_view directives = "") {
        return engine::Shader::FromText(fmt::format(R"(shader {}
            {}
            [common]
            varying vec2 uv;
            varying vec3 world;
            [vertex]
            void main() {{ gl_Position = ClipPosition(); uv = a_Uv0; world = WorldPosition().xyz; }}
            [fragment]
            void main() {{ o_Color = {}; }})",
                                                    name, directives, color));
    }

    LogCapture log;
};

}  // namespace test
