/*
 * Gives a texture a device target that can be drawn into and read back. The target is made at the
 * first request and then kept, so creating the object needs no GL context.
 */
#include "engine/render/render_texture.h"

#include "engine/core/class_info.h"
#include "engine/device/window.h"
#include "engine/render/gpu/texture.h"

namespace engine {

MIREL_REGISTER(RenderTexture);

RenderTexture::RenderTexture(int width, int height, int depthBits, RenderFormat format)
    : Texture(Clamp(width, 1, Bitmap::kMaxSide), Clamp(height, 1, Bitmap::kMaxSide), {}),
      format(format),
      hasDepth(depthBits > 0 || format == RenderFormat::Depth) {}

// Defined here because the header only declares gpu::Target, and unique_ptr needs the full type to
// delete it.
RenderTexture::~RenderTexture() = default;

Bitmap RenderTexture::ReadPixels() const {
    // The blank bitmap still has the texture's size.
    if (!Window::IsOpen() || format == RenderFormat::Depth) return Bitmap(Width(), Height());
    return gpu::Read(TargetOnDevice().GetSurface());
}

const gpu::Target& RenderTexture::TargetOnDevice() const {
    if (!target) target = std::make_unique<gpu::Target>(OnDevice(), format, hasDepth);
    return *target;
}

void RenderTexture::Upload(gpu::Texture& texture) const {
    texture.Allocate(Width(), Height(), format);
}

}  // namespace engine
