#pragma once

#include <gmock/gmock.h>

#include <iosfwd>
#include <string_view>

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"

namespace engine {
void PrintTo(const Color32& color, std::ostream* out);
}

/// Headless frames, and checks on their pixels.
namespace test {

/// Gives the test a GL context and a screen of this size.
void OpenScreen(int width = 64, int height = 64);

/// Steps one frame and reads the screen. With a name, and MIREL_PICTURES set to a folder, it also saves <name>.png
/// there.
engine::Bitmap DrawFrame(std::string_view name = {});
void SavePicture(const engine::Bitmap& picture, std::string_view name);

/// For a pixel: `EXPECT_THAT(frame.At(32, 32), IsColor(Color::red))`. The first ignores the alpha.
testing::Matcher<engine::Color32> IsColor(engine::Color expected, int tolerance = 3);
testing::Matcher<engine::Color32> IsColorAndAlpha(engine::Color expected, int tolerance = 3);
int CountPixels(const engine::Bitmap& picture, engine::Color color, int tolerance = 3);

/// An orthographic camera at (0, 0, -10) that looks along +z, clears to black and sees y from -size to size.
engine::Ref<engine::Camera> MakeCamera(float size = 1);
/// Unlit and opaque; with an alpha below 1 it is blended, and uses the vertex colours too.
engine::Ref<engine::Material> MakeMaterial(engine::Color color);
/// A square in the plane z = 0 whose front faces -z.
engine::MeshData QuadData(float side = 1);
engine::Ref<engine::MeshRenderer> MakeQuad(engine::Ref<engine::Material> material, engine::Vector3 position = {},
                                           float side = 1);

}  // namespace test
