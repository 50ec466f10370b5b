/*
 * Draws one camera's picture: gathers the items, raises the before-draw hooks, renders the scene
 * depth if asked, then clears, draws sky and items, raises OnDrawn and applies the full-screen
 * pass. The steps share one draw list and a pool of scratch textures, from which idle ones are
 * dropped in the Present phase. Hooks and callbacks run game code, so the viewport is worked out
 * again after them, and an empty one ends the work.
 */
#include "engine/render/camera_picture.h"

#include "engine/core/frame.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/render/mesh.h"
#include "engine/render/painter.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

/// One list serves nested cameras too: they draw from hooks, and it is gathered anew after those.
DrawList drawList;

/// A texture that a camera needs while it draws. It is kept for as long as every frame uses it.
struct Scratch {
    Ref<RenderTexture> texture;
    std::int64_t lastFrame;
};
std::vector<Scratch> scratches;

// Reuses a texture of the same size and format, even one that another camera filled in this frame,
// so its content holds only until the next such request. The reference survives growth of the
// vector, which moves the Ref and not the texture.
const RenderTexture& ScratchTexture(const PixelRect& area, RenderFormat format) {
    for (Scratch& scratch : scratches) {
        const RenderTexture* texture = scratch.texture.Get();
        if (texture && texture->Width() == area.width && texture->Height() == area.height &&
            texture->Format() == format) {
            scratch.lastFrame = Time::FrameCount();
            return *texture;
        }
    }
    scratches.push_back({MakeAsset<RenderTexture>(area.width, area.height, 0, format), Time::FrameCount()});
    return *scratches.back().texture;
}

void DropIdleScratches() {
    // A texture last used in frame 41 goes in the Present phase of frame 42.
    std::erase_if(scratches, [](const Scratch& scratch) { return scratch.lastFrame != Time::FrameCount(); });
}

const Frame::System dropIdleScratches{Frame::Phase::Present, &DropIdleScratches};

/// From -1 to 1 on each axis.
const Mesh& SkyCube() {
    static Ref<Mesh> mesh;
    if (mesh) return *mesh;
    MeshData cube;
    for (int corner = 0; corner < 8; ++corner) {
        // The bits of the index choose the signs: corner 5, binary 101, is (1, -1, 1).
        cube.positions.push_back({corner & 1 ? 1.f : -1.f, corner & 2 ? 1.f : -1.f, corner & 4 ? 1.f : -1.f});
    }
    cube.subMeshes = {
        {0, 1, 3, 3, 2, 0, 4, 6, 7, 7, 5, 4, 0, 2, 6, 6, 4, 0, 1, 5, 7, 7, 3, 1, 0, 4, 5, 5, 1, 0, 2, 3, 7, 7, 6, 2}};
    mesh = MakeAsset<Mesh>(std::move(cube));
    return *mesh;
}

/// Fills the viewport when nothing transforms it.
const Mesh& FullScreenQuad() {
    static Ref<Mesh> mesh;
    if (mesh) return *mesh;
    MeshData quad;
    quad.positions = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
    quad.uvs[0] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    quad.subMeshes = {{0, 1, 2, 2, 3, 0}};
    mesh = MakeAsset<Mesh>(std::move(quad));
    return *mesh;
}

/// Where the camera draws. Empty once the camera or its target texture is gone, which any hook may bring about.
PixelRect ViewportOf(const Camera& camera) {
    // An id without a live object means that the texture was set and has been destroyed since.
    // Without this test the picture would land on the screen, which is what an unset texture
    // stands for.
    const bool targetIsGone = camera.targetTexture.Id() != 0 && !camera.targetTexture;
    return camera.IsDestroyed() || targetIsGone ? PixelRect{} : RoundToPixels(camera.PixelArea());
}

void GatherAndRunHooks(Camera& camera) {
    drawList.Gather(camera);
    // Taken out of the list before any hook runs, as a hook may render another camera, whose
    // Gather clears the shared list.
    const std::vector<Ref<Renderer>> hooked = drawList.TakeHooks();
    for (const Ref<Renderer>& renderer : hooked) {
        if (renderer && !camera.IsDestroyed()) Log::Guarded([&] { renderer->onWillDraw(camera); });
    }
    // Hooks may have changed or destroyed what the items point to. Hook requests that come in
    // during this second round are not raised.
    if (!hooked.empty() && !camera.IsDestroyed()) drawList.Gather(camera);
}

const Texture& DrawSceneDepth(const Camera& camera, const PixelRect& viewport) {
    const RenderTexture& depth = ScratchTexture(viewport, RenderFormat::Depth);
    Painter painter(&depth, {0, 0, depth.Width(), depth.Height()});
    painter.ClearDepthAndStencil();
    painter.SetView(camera.WorldToCamera(), camera.Projection());
    for (const DrawItem* item : drawList.InOrder()) {
        if (item->order.queue <= RenderQueues::kLastOpaque) painter.Draw(*item);
    }
    return depth;
}

void DrawSky(Painter& painter, const Camera& camera) {
    const Ref<Material>& material = camera.skyBox ? camera.skyBox : Environment::Current().skyBox;
    if (!material) return;
    // The sky is infinitely far: it turns with the camera but never moves, and no clip plane of the camera cuts it.
    Matrix4 view = camera.WorldToCamera();
    // Without its translation, the view has the camera at the centre of the cube.
    view.columns[3] = {0, 0, 0, 1};
    // The faces of the cube lie 1 from its centre and the corners about 1.73, both between the
    // planes at 0.01 and 2. An orthographic camera gets a perspective sky too, from its field of
    // view.
    painter.SetView(view, Matrix4::Perspective(camera.fieldOfView, camera.Aspect(), 0.01f, 2));
    painter.flat = true;
    painter.Draw({.mesh = &SkyCube(), .material = material.Get()});
    painter.flat = false;
}

void DrawScene(const Camera& camera, const PixelRect& viewport) {
    const Texture* sceneDepth = camera.drawsDepthTexture ? &DrawSceneDepth(camera, viewport) : nullptr;

    Painter painter(camera.targetTexture.Get(), viewport);
    const ClearMode mode = camera.clearMode;
    if (mode == ClearMode::SkyBox || mode == ClearMode::SolidColor) painter.ClearColor(camera.backgroundColor);
    if (mode != ClearMode::Nothing) painter.ClearDepthAndStencil();
    if (mode == ClearMode::SkyBox) DrawSky(painter, camera);

    // Set only after the sky, which thus keeps its material's own shader.
    painter.replacement = camera.replacementShader.Get();
    painter.sceneDepth = sceneDepth;
    painter.SetView(camera.WorldToCamera(), camera.Projection());
    for (const DrawItem* item : drawList.InOrder()) painter.Draw(*item);
}

void DrawFullScreenPass(const Camera& camera) {
    const Ref<Material> material = camera.fullScreenPass ? camera.fullScreenPass() : nullptr;
    // Asked after the callback, which may have destroyed the camera or changed its viewport.
    const PixelRect viewport = ViewportOf(camera);
    if (!material || viewport.IsEmpty()) return;

    const RenderTexture* target = camera.targetTexture.Get();
    const RenderTexture& picture = ScratchTexture(viewport, RenderFormat::Color);
    // OpenGL leaves it undefined to sample a texture while drawing to it, so the pass reads a
    // copy.
    gpu::Copy(Painter::SurfaceOf(target), viewport, Painter::SurfaceOf(&picture));

    Painter painter(target, viewport);
    painter.flat = true;
    painter.SetView({}, {});
    painter.Draw({.mesh = &FullScreenQuad(), .material = material.Get(), .mainTexture = &picture});
}

}  // namespace

void DrawPicture(Camera& camera) {
    if (ViewportOf(camera).IsEmpty()) return;
    GatherAndRunHooks(camera);
    const PixelRect viewport = ViewportOf(camera);
    if (viewport.IsEmpty()) return;

    DrawScene(camera, viewport);
    Log::Guarded([&] { Camera::OnDrawn()(camera); });
    DrawFullScreenPass(camera);
}

}  // namespace engine
