/*
 * Builds test sprites and bitmaps, reads mesh positions back, and opens the screen for picture
 * tests.
 */
#include "graphics_fixture.h"

namespace test {

using namespace engine;

Ref<Sprite> MakeSprite(const Bitmap& pixels, Vector4 border, float pixelsPerUnit) {
    const Ref<Texture2D> texture = MakeAsset<Texture2D>(pixels, Sampling{.filter = TextureFilter::Point});
    return MakeAsset<Sprite>(texture,
                             Rect{0, 0, static_cast<float>(pixels.Width()), static_cast<float>(pixels.Height())},
                             Vector2{0.5f, 0.5f}, pixelsPerUnit, border);
}

Bitmap Plain(int width, int height, Color color) {
    return Bitmap(width, height, ToColor32(color));
}

std::vector<Vector2> PositionsOf(const Graphic& graphic) {
    std::vector<Vector2> positions;
    // Drops z, so tests can compare flat points.
    for (const UIVertex& vertex : graphic.GetRenderer().Geometry().Vertices())
        positions.push_back(vertex.position.XY());
    return positions;
}

GraphicsPicture::GraphicsPicture() {
    // Runs after the log and rig members exist; the size equals the rig's canvas, so one unit is
    // one pixel.
    OpenScreen(200, 200);
}

}  // namespace test
