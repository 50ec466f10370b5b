/*
 * Fails a test that leaves a GL error pending, and builds one-off materials by setting a colour
 * expression into a small shader text.
 */
#include "drawing_fixture.h"

#include <GLES3/gl3.h>

using namespace engine;

namespace test {

void DrawingTest::TearDown() {
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Directives come before the first section, as they concern the whole shader. Doubled braces are
// fmt's escape for single ones.
Ref<Material> DrawingTest::Painting(std::string_view color, std::string_view directives) {
    return MakeAsset<Material>(Shader::FromText(fmt::format(R"({}
        [common]
        varying vec2 uv;
        varying vec3 position;
        [vertex]
        void main() {{ gl_Position = ClipPosition(); uv = a_Uv0; position = a_Position; }}
        [fragment]
        void main() {{ o_Color = {}; }})",
                                                            directives, color)));
}

}  // namespace test
