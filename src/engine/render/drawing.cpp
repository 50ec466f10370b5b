/*
 * Holds drawing settings shared by the whole program, and draws to or reads from the screen
 * without a camera. Both screen functions cope with a closed window, so callers need not test for
 * it.
 */
#include "engine/render/drawing.h"

#include "engine/device/screen.h"
#include "engine/device/window.h"
#include "engine/render/gpu/geometry.h"
#include "engine/render/material.h"
#include "engine/render/painter.h"

namespace engine::Drawing {
namespace {

bool cullingInverted = false;
int pixelLightCount = 1;

}  // namespace

std::uint64_t DrawCalls() {
    return gpu::Geometry::DrawCalls();
}

bool IsCullingInverted() {
    return cullingInverted;
}

void SetCullingInverted(bool inverted) {
    cullingInverted = inverted;
}

int PixelLightCount() {
    return pixelLightCount;
}

void SetPixelLightCount(int count) {
    pixelLightCount = count;
    // A count of 0 or less asks for light per vertex. Above 0 the keyword is off, whatever the
    // number.
    Shader::SetGlobalKeyword("VERTEX_LIGHT", count <= 0);
}

void DrawOnScreen(const DrawItem& item) {
    if (!Window::IsOpen() || !item.IsDrawable()) return;
    const Vector2 size = Screen::Size();
    Painter painter(nullptr, gpu::ScreenSurface().Area());
    painter.flat = true;
    // One unit is one pixel, from the bottom-left corner: on a screen of 800 by 600, (400, 300) is
    // the middle.
    painter.SetView({}, Matrix4::Ortho(0, size.x, 0, size.y, -1, 1));
    painter.Draw(item);
}

void DrawOnScreen(const Mesh& mesh, const Texture* texture) {
    DrawOnScreen({.mesh = &mesh, .material = Material::SharedSprite().Get(), .mainTexture = texture});
}

Bitmap ReadScreen() {
    // Without a window the caller still gets a bitmap of the screen's size, filled with
    // transparent black.
    if (!Window::IsOpen()) return Bitmap(Screen::Width(), Screen::Height());
    // What blending has left in the alpha channel is not seen on a screen.
    Bitmap pixels = gpu::Read(gpu::ScreenSurface());
    for (Color32& pixel : std::span(pixels.Data(), pixels.Width() * pixels.Height())) pixel.a = 255;
    return pixels;
}

}  // namespace engine::Drawing
