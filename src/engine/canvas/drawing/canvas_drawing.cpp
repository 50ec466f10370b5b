/*
 * Turns the canvases' batches into draw items for the cameras' lists. Prepare refreshes the
 * batches and refills `order`, and Submit later offers that same list to each draw list, which
 * filters it by layer, camera and bounds. The source is a function-local static, so it outlives
 * the frame in which it was prepared.
 */
#include "engine/canvas/drawing/canvas_drawing.h"

#include "engine/canvas/drawing/canvas_content.h"
#include "engine/canvas/drawing/default_materials.h"
#include "engine/canvas/graphics/canvas_renderer.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine::CanvasDrawing {
namespace {

using Step = StencilUse::Step;

// Only a test at depth 0 goes without stencil. Otherwise the stored value must equal the depth, so
// an inner mask marks only pixels that its outer masks let through.
std::optional<StencilState> StencilFor(StencilUse use) {
    if (use.step == Step::Test && use.depth == 0) return std::nullopt;
    const StencilOp pass = use.step == Step::Test  ? StencilOp::Keep
                           : use.step == Step::Pop ? StencilOp::Decrement
                                                   : StencilOp::Increment;
    return StencilState{static_cast<std::uint8_t>(use.depth), Comparison::Equal, pass};
}

// The id tells a material that was never set from one destroyed since; only the former gets a
// default.
const Material* MaterialFor(const CanvasBatcher::Look& look) {
    if (look.material.Id() != 0) return look.material.Get();
    return (look.stencil.step == Step::Test ? DefaultMaterials::Graphic() : DefaultMaterials::Mask()).Get();
}

// World-space canvases show to every camera that sees their layer, the others only to their own
// camera.
bool IsSeen(const Canvas& canvas, const DrawList& list) {
    if (!list.SeesLayer(canvas.Owner().Layer())) return false;
    return canvas.GetRenderMode() == Canvas::RenderMode::WorldSpace || canvas.WorldCamera() == &list.GetCamera();
}

void SubmitCanvas(const Canvas& canvas, DrawList& list) {
    DrawItem item;
    item.layer = canvas.Owner().Layer();
    // One queue for all materials, since sibling order is drawing order.
    item.order = {SortingLayers::Rank(canvas.SortingLayerName()), canvas.SortingOrder(), RenderQueues::kTransparent,
                  list.DepthOf(canvas.RootCanvas().GetTransform().Position()), canvas.Content().OrderIndex()};

    const CanvasBatcher& batcher = canvas.Content().Batcher();
    for (const CanvasBatcher::Batch& batch : batcher.Batches()) {
        const CanvasBatcher::Look& look = batch.look;
        if (!batch.mesh || IsLost(look.texture)) continue;
        if (!list.Sees(batch.mesh->GetBounds().Transformed(batch.toWorld))) continue;

        item.mesh = batch.mesh.Get();
        item.material = MaterialFor(look);
        item.mainTexture = look.texture.Get();
        item.localToWorld = batch.toWorld;
        // The clip rectangle is upright in root space only, so the matrix of that space goes with
        // it.
        item.clip = look.clip ? std::optional(ClipArea{*look.clip, batcher.Space().toWorld}) : std::nullopt;
        item.stencil = StencilFor(look.stencil);
        // PushUnseen and Pop change the stencil alone.
        item.writesColor = look.stencil.step == Step::Test || look.stencil.step == Step::Push;
        list.Add(item);
    }
}

class AllCanvases final : public DrawSource {
public:
    void Prepare() {
        order.clear();
        // Roots append to one list, so indices run on across them: if the first root fills 0 to 2,
        // the next starts at 3.
        for (Canvas* root : Canvas::ActiveRoots()) root->Content().Prepare(RootSpace::Of(*root), {}, order);
        if (!order.empty()) StartDrawing();
    }

    void Submit(DrawList& list) override {
        for (const Ref<Canvas>& canvas : order) {
            if (canvas && IsSeen(*canvas, list)) SubmitCanvas(*canvas, list);
        }
    }

private:
    /// The sorting canvases that are shown, in hierarchy order.
    std::vector<Ref<Canvas>> order;
};

}  // namespace

void Prepare() {
    static AllCanvases canvases;
    canvases.Prepare();
}

// The camera looks along its negative z, hence the sign: a root at z -5 in camera space is 5 away.
float DistanceOf(const Canvas& canvas, const Camera& camera) {
    return -camera.WorldToCamera().MultiplyPoint(canvas.RootCanvas().GetTransform().Position()).z;
}

}  // namespace engine::CanvasDrawing
