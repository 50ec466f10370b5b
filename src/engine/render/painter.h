#pragma once

#include "engine/render/draw_list.h"
#include "engine/render/gpu/device.h"
#include "engine/render/property_block.h"

namespace engine {

class RenderTexture;
class Shader;

namespace gpu {
class Uniform;
}

/// Draws items into one viewport of the screen or of a texture. There is one at a time, and it needs a GL context.
class Painter {
public:
    /// A null target is the screen.
    Painter(const RenderTexture* target, const PixelRect& viewport);

    static gpu::Surface SurfaceOf(const RenderTexture* target);

    void ClearColor(Color color) { pass.ClearColor(color); }
    void ClearDepthAndStencil() { pass.ClearDepthAndStencil(); }
    void SetView(const Matrix4& view, const Matrix4& projection);

    /// The item must be drawable.
    void Draw(const DrawItem& item);

    /// Takes the place of every material's shader.
    const Shader* replacement = nullptr;
    const Texture* sceneDepth = nullptr;
    /// Draws both sides of everything, whatever the depth buffer holds, and leaves that as it is.
    bool flat = false;

private:
    RenderState StateFor(const DrawItem& item, RenderState state) const;
    PixelRect ClipBox(const ClipArea& clip) const;
    void SetLight(int layer);
    const PropertyValue* ValueOf(const gpu::Uniform& uniform, const DrawItem& item, const Shader& shader) const;
    /// False when a texture that the uniform needs is gone.
    bool Feed(gpu::Uniform& uniform, const DrawItem& item, const Shader& shader) const;
    const Texture* TextureFromEngine(const gpu::Uniform& uniform, const DrawItem& item) const;

    const RenderTexture* target;
    PixelRect viewport;
    gpu::Pass pass;
    Matrix4 viewProjection;
    int litLayer = -1;
};

}  // namespace engine
