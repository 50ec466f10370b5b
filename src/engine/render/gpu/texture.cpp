/*
 * Fills GL textures from bitmaps, matrices or zeros, and wraps them in framebuffers that can be
 * drawn into. `bound` and `activeUnit` mirror the GL state for all textures together, so a
 * repeated bind costs no GL call. The mirror holds only while binds go through Bind, and a new
 * context needs ForgetBindings. SetSampling belongs after the upload, because the upload decides
 * whether filtering and mipmaps are possible.
 */
#include "engine/render/gpu/texture.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include "engine/device/window.h"

namespace engine::gpu {
namespace {

/// Changes go through a unit of their own, so that one in the middle of a draw disturbs nothing that is bound.
constexpr int kChangeUnit = kTextureUnits;

// The texture id on each unit, 0 for none. The extra last entry is the unit for changes.
std::array<GLuint, kTextureUnits + 1> bound{};
int activeUnit = 0;

void Activate(int unit) {
    if (std::exchange(activeUnit, unit) != unit) glActiveTexture(GL_TEXTURE0 + unit);
}

}  // namespace

Texture::Texture() : kind(GL_TEXTURE_2D) {
    glGenTextures(1, &id);
}

Texture::~Texture() {
    // GL may reuse the id of a deleted texture. If it stayed here, Bind would take the new texture
    // for bound and skip it.
    std::replace(bound.begin(), bound.end(), id, 0u);
    if (Window::IsOpen()) glDeleteTextures(1, &id);
}

bool Texture::IsCube() const {
    return kind == GL_TEXTURE_CUBE_MAP;
}

void Texture::Bind(int unit) const {
    if (std::exchange(bound[unit], id) == id) return;
    Activate(unit);
    glBindTexture(kind, id);
}

void Texture::ForgetBindings() {
    bound = {};
    activeUnit = 0;
}

void Texture::BindForChange() const {
    // Bind returns early when the unit already holds this texture, without making the unit active.
    // Uploads act on the active unit, so it must be chosen separately.
    Activate(kChangeUnit);
    Bind(kChangeUnit);
}

void Texture::Store(const Bitmap& pixels) {
    BindForChange();
    width = pixels.Width();
    height = pixels.Height();
    // The upload replaces level 0 only; SetSampling rebuilds the smaller levels once they are
    // wanted.
    mipmapsStale = true;
    glTexImage2D(kind, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.Data());
}

void Texture::StoreRows(const Bitmap& pixels, int first, int end) {
    BindForChange();
    mipmapsStale = true;
    // `end` is exclusive: with a width of 64, rows 2 to 5 send three rows, starting 128 pixels
    // into the bitmap.
    glTexSubImage2D(kind, 0, 0, first, width, end - first, GL_RGBA, GL_UNSIGNED_BYTE, pixels.Data() + first * width);
}

void Texture::StoreCube(std::span<const Bitmap, 6> faces) {
    // Must precede the first bind, which fixes for good whether a GL texture is flat or a cube.
    kind = GL_TEXTURE_CUBE_MAP;
    BindForChange();
    // The first face's width serves for both sides of all six, so the faces must be squares of one
    // size.
    width = height = faces[0].Width();
    GLenum side = GL_TEXTURE_CUBE_MAP_POSITIVE_X;
    for (const Bitmap& face : faces) {
        // Unlike a flat texture, a face of a cube starts with its top row.
        glTexImage2D(side++, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, face.UpsideDown().Data());
    }
}

void Texture::StoreMatrices(std::span<const Matrix4> matrices) {
    BindForChange();
    // GLES 3 does not by itself filter 32-bit float textures or generate mipmaps for them.
    canFilter = canMipmap = false;
    const int rows = static_cast<int>(matrices.size());
    // An unchanged number of matrices reuses the storage; 20 matrices make a texture of 4 by 20
    // texels.
    if (HasSize(4, rows)) return glTexSubImage2D(kind, 0, 0, 0, 4, rows, GL_RGBA, GL_FLOAT, matrices.data());
    width = 4;
    height = rows;
    glTexImage2D(kind, 0, GL_RGBA32F, 4, rows, 0, GL_RGBA, GL_FLOAT, matrices.data());
}

void Texture::Allocate(int newWidth, int newHeight, RenderFormat format) {
    struct Layout {
        GLint stored;
        GLenum channels;
        GLenum type;
    };
    constexpr Layout layouts[] = {{GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE},
                                  {GL_R8, GL_RED, GL_UNSIGNED_BYTE},
                                  {GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT}};
    // The format's numeric value picks the row, so the table must follow the order of
    // RenderFormat.
    const Layout& layout = layouts[static_cast<int>(format)];

    BindForChange();
    width = newWidth;
    height = newHeight;
    canFilter = format != RenderFormat::Depth;
    canMipmap = false;
    // Four bytes a pixel are enough for each layout: the depth values take four and the single
    // channel takes one.
    const Bitmap zeros(width, height);
    glTexImage2D(kind, 0, layout.stored, width, height, 0, layout.channels, layout.type, zeros.Data());
}

void Texture::SetSampling(Sampling value) {
    // Impossible wishes are dropped before the comparison below, so that asking for them again
    // changes nothing.
    if (!canFilter) value.filter = TextureFilter::Point;
    if (!canMipmap) value.mipmaps = false;
    // The flag is cleared only when mipmaps are wanted, so a texture sampled without them stays
    // marked as stale.
    if (value.mipmaps && std::exchange(mipmapsStale, false)) {
        BindForChange();
        glGenerateMipmap(kind);
    }
    // `sampling` starts empty and so differs from the first value, which is therefore set in full.
    if (std::exchange(sampling, value) == value) return;

    const bool smooth = value.filter == TextureFilter::Bilinear;
    const GLint enlarging = smooth ? GL_LINEAR : GL_NEAREST;
    const GLint betweenLevels = smooth ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    const GLint wrap = value.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    BindForChange();
    glTexParameteri(kind, GL_TEXTURE_MAG_FILTER, enlarging);
    glTexParameteri(kind, GL_TEXTURE_MIN_FILTER, value.mipmaps ? betweenLevels : enlarging);
    glTexParameteri(kind, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(kind, GL_TEXTURE_WRAP_T, wrap);
}

Target::Target(const Texture& texture, RenderFormat format, bool withDepth)
    : surface{0, texture.width, texture.height} {
    const bool depthOnly = format == RenderFormat::Depth;
    glGenFramebuffers(1, &surface.framebuffer);
    Pass pass(surface, surface.Area());
    glFramebufferTexture2D(GL_FRAMEBUFFER, depthOnly ? GL_DEPTH_ATTACHMENT : GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                           texture.id, 0);
    // A depth texture is itself the depth attachment, so `withDepth` adds nothing to it.
    if (withDepth && !depthOnly) {
        glGenRenderbuffers(1, &depthAndStencil);
        glBindRenderbuffer(GL_RENDERBUFFER, depthAndStencil);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, surface.width, surface.height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthAndStencil);
    }
    pass.ClearDepthAndStencil();
}

Target::~Target() {
    if (!Window::IsOpen()) return;
    glDeleteFramebuffers(1, &surface.framebuffer);
    // GL ignores the id 0, which stays here when no renderbuffer was made.
    glDeleteRenderbuffers(1, &depthAndStencil);
}

}  // namespace engine::gpu
