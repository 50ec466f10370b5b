#pragma once

#include "engine/render/texture.h"

namespace engine {

namespace gpu {
class Target;
}

enum class RenderFormat {
    Color,
    /// Eight bits, which are written and read as red.
    OneChannel,
    /// No colours; the depth is read as red.
    Depth,
};

/// A texture that a camera draws into. It starts out transparent.
class RenderTexture final : public Texture {
public:
    /// With `depthBits` above 0 it has a depth and a stencil buffer. Each side is clamped to 1..Bitmap::kMaxSide.
    RenderTexture(int width, int height, int depthBits = 16, RenderFormat format = RenderFormat::Color);
    ~RenderTexture() override;

    RenderFormat Format() const { return format; }

    /// What was last drawn; all transparent without a GL context.
    Bitmap ReadPixels() const;

    /// Needs a GL context.
    const gpu::Target& TargetOnDevice() const;

private:
    void Upload(gpu::Texture& texture) const override;

    RenderFormat format;
    bool hasDepth;
    mutable std::unique_ptr<gpu::Target> target;
};

}  // namespace engine
