#pragma once

#include <optional>
#include <span>

#include "engine/math/matrix.h"
#include "engine/render/gpu/device.h"
#include "engine/render/render_texture.h"

namespace engine::gpu {

/// As many as every device gives one shader stage.
inline constexpr int kTextureUnits = 16;

/// The first Store or Allocate decides whether it is flat or a cube.
class Texture {
public:
    Texture();
    ~Texture();
    Texture(const Texture&) = delete;

    void Store(const Bitmap& pixels);
    /// For a bitmap of the size that was stored.
    void StoreRows(const Bitmap& pixels, int first, int end);
    void StoreCube(std::span<const Bitmap, 6> faces);
    /// One matrix a row, one column a texel.
    void StoreMatrices(std::span<const Matrix4> matrices);
    /// Filled with zeros, to be drawn into.
    void Allocate(int newWidth, int newHeight, RenderFormat format);

    /// Also renews the mipmaps if they are wanted and out of date.
    void SetSampling(Sampling value);
    void Bind(int unit) const;
    /// A new context has no texture bound and unit 0 active.
    static void ForgetBindings();

    bool IsCube() const;
    bool HasSize(int otherWidth, int otherHeight) const { return width == otherWidth && height == otherHeight; }

private:
    friend class Target;

    void BindForChange() const;

    unsigned id = 0;
    unsigned kind;
    int width = 0;
    int height = 0;
    bool canFilter = true;
    bool canMipmap = true;
    bool mipmapsStale = true;
    std::optional<Sampling> sampling;
};

/// A framebuffer round an allocated texture. Make it outside a pass.
class Target {
public:
    Target(const Texture& texture, RenderFormat format, bool withDepth);
    ~Target();
    Target(const Target&) = delete;

    const Surface& GetSurface() const { return surface; }

private:
    Surface surface;
    unsigned depthAndStencil = 0;
};

}  // namespace engine::gpu
