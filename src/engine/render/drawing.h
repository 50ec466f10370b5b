#pragma once

#include <cstdint>

#include "engine/render/bitmap.h"

namespace engine {

struct DrawItem;
class Mesh;
class Texture;

/// What belongs to no one camera. Without a GL context nothing is drawn.
namespace Drawing {

/// How many draw calls the run has made so far.
std::uint64_t DrawCalls();

/// Swaps front and back faces, as a mirrored view needs.
bool IsCullingInverted();
void SetCullingInverted(bool inverted);

/// 1 by default. At 0 the global keyword "VERTEX_LIGHT" asks shaders to light vertices instead of pixels.
int PixelLightCount();
void SetPixelLightCount(int count);

/// Draws at once over whatever the screen shows, with the world's x and y as its pixels; for the overlay pass.
void DrawOnScreen(const DrawItem& item);
/// The same for a mesh that is blended with its vertex colours times a texture.
void DrawOnScreen(const Mesh& mesh, const Texture* texture = nullptr);

/// What the screen shows; all transparent without a GL context.
Bitmap ReadScreen();

}  // namespace Drawing
}  // namespace engine
