/*
 * Finds the graphics of one canvas that lie under a pointer. Enabled casters stand in a shared
 * list, which the event system goes through to call Raycast on each. Raycast tests the sorting
 * canvas's flattened elements by owner, rectangle, the graphic's own test and finally the filters.
 * Hits are appended unsorted, with the keys by which the event system ranks them.
 */
#include "engine/canvas/events/graphic_ray_caster.h"

#include "engine/canvas/drawing/canvas_content.h"
#include "engine/canvas/drawing/canvas_drawing.h"
#include "engine/canvas/events/raycast_filter.h"
#include "engine/canvas/graphics/graphic.h"
#include "engine/canvas/roles.h"
#include "engine/core/class_info.h"
#include "engine/core/layers.h"
#include "engine/render/camera.h"

namespace engine {
namespace {

// Plain pointers, so a caster must leave through OnDisable before it goes away.
std::vector<GraphicRayCaster*> casters;

// One refusal by an active filter on the graphic or any ancestor is enough to reject the hit.
bool PassesFilters(const Graphic& graphic, Vector2 screenPoint, const Ref<Camera>& camera) {
    for (const Transform* node = &graphic.GetTransform(); node; node = node->Parent().Get()) {
        const std::vector<Component*>& components = node->Owner().Components();
        for (std::size_t i = 0; i < components.size(); ++i) {
            auto* filter = ActiveAs<RaycastFilter>(components[i]);
            if (filter && !filter->IsRaycastLocationValid(screenPoint, camera)) return false;
        }
    }
    return true;
}

/// The keys that all hits on one canvas share.
RaycastHit HitOn(const Canvas& canvas, const Ref<Camera>& camera) {
    // The index comes from the sorting canvas, as only such canvases are prepared. Without a
    // camera, depth and distance keep their defaults.
    RaycastHit hit;
    hit.camera = camera;
    hit.sortingLayerRank = SortingLayers::Rank(canvas.SortingLayerName());
    hit.sortingOrder = canvas.SortingOrder();
    hit.canvasIndex = canvas.SortingCanvas().Content().OrderIndex();
    if (camera) {
        hit.cameraDepth = camera->depth;
        hit.distance = CanvasDrawing::DistanceOf(canvas, *camera);
    }
    return hit;
}

}  // namespace

MIREL_REGISTER(GraphicRayCaster);

const std::vector<GraphicRayCaster*>& GraphicRayCaster::All() {
    return casters;
}

void GraphicRayCaster::Raycast(const PointerEvent& event, std::vector<RaycastHit>& hits) {
    const Ref<Canvas> canvas = GetCanvas();
    if (!canvas || !canvas->IsShown()) return;
    const Ref<Camera> camera = EventCamera();
    if (camera && !camera->PixelArea().Contains(event.position)) return;

    const Ray ray = RectTransform::ScreenRay(event.position, camera);
    RaycastHit hit = HitOn(*canvas, camera);
    // By index, since a graphic's own test may cast again and so have the list rebuilt.
    const std::vector<CanvasContent::Element>& elements = canvas->SortingCanvas().Content().Elements();
    for (std::size_t i = 0; i < elements.size(); ++i) {
        // The list also holds graphics of nested canvases that do not sort for themselves.
        // Skipping the pop counts a mask once, at its first drawing and so below its descendants.
        if (elements[i].canvas != canvas.Get() || elements[i].stencil.step == StencilUse::Step::Pop) continue;
        Graphic* graphic = elements[i].graphic.Get();
        if (!graphic || !graphic->RaycastTarget()) continue;

        const RectTransform& rectangle = graphic->Rectangle();
        const std::optional<Vector2> local = rectangle.RayToLocal(ray);
        if (!local || !rectangle.LocalRect().Contains(*local)) continue;
        if (!graphic->Raycast(event.position, camera) || !PassesFilters(*graphic, event.position, camera)) continue;

        hit.object = &graphic->Owner();
        // The place in drawing order: with all other keys equal, a child at 5 wins over its parent
        // at 3.
        hit.graphicIndex = static_cast<int>(i);
        hits.push_back(hit);
    }
}

Ref<Camera> GraphicRayCaster::EventCamera() {
    const Ref<Canvas> canvas = GetCanvas();
    if (!canvas) return {};
    const Ref<Camera> own = canvas->WorldCamera();
    // The condition is the whole `||`, so only a world-space canvas falls back to the main camera;
    // another may yield null, and Raycast then skips the pixel area test.
    return own || canvas->GetRenderMode() != Canvas::RenderMode::WorldSpace ? own : Camera::Main();
}

// An override in a derived class must call this one, or the caster is never asked.
void GraphicRayCaster::OnEnable() {
    casters.push_back(this);
}

void GraphicRayCaster::OnDisable() {
    std::erase(casters, this);
}

}  // namespace engine
