/*
 * Collects what one camera draws and puts it in drawing order. Sources enter a global registry
 * through StartDrawing; Gather takes over the camera's mask and view planes, lets every source
 * submit its items and then sorts pointers to them. Those pointers hold until the next Gather.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <tuple>

#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

/// In no order. Never freed, since a source may go after the statics have.
std::vector<DrawSource*>& Sources() {
    static auto* sources = new std::vector<DrawSource*>;
    return *sources;
}

auto SortKey(const DrawItem* item) {
    const DrawOrder& order = item->order;
    // Near opaque things hide the rest before it is shaded; blended ones need what is behind them first.
    const float depth = order.queue <= RenderQueues::kLastOpaque ? order.depth : -order.depth;
    // The address comes last: items lie side by side in one vector, so ties keep the order of
    // adding, which std::sort alone does not promise. Blended items at depths 2 and 5 get the keys
    // -2 and -5, so the far one draws first.
    return std::tuple(order.sortingLayer, order.sortingOrder, order.queue, depth, order.hierarchy, item);
}

}  // namespace

void DrawSource::StartDrawing() {
    if (sourceIndex >= 0) return;
    sourceIndex = static_cast<int>(Sources().size());
    Sources().push_back(this);
}

void DrawSource::StopDrawing() {
    if (sourceIndex < 0) return;
    std::vector<DrawSource*>& sources = Sources();
    // The last source fills the gap. If this source is itself the last, it is given its own index
    // again, so the -1 has to come afterwards.
    sources[sourceIndex] = sources.back();
    sources[sourceIndex]->sourceIndex = sourceIndex;
    sources.pop_back();
    sourceIndex = -1;
}

bool DrawList::Sees(const Bounds& bounds) const {
    return std::all_of(planes.begin(), planes.end(), [&](const Vector4& plane) {
        const Vector3 spread{std::abs(plane.x), std::abs(plane.y), std::abs(plane.z)};
        // Tests the corner that reaches farthest along the normal. For the plane (1, 0, 0, 1), a
        // centre at x = -3 with extent 1 gives -3 + 1 + 1 = -1, outside; extent 2.5 gives 0.5.
        return Dot(plane, ToVector4(bounds.center, 1)) + Dot(spread, bounds.extents) >= 0;
    });
}

void DrawList::Add(const DrawItem& item) {
    if (!item.IsDrawable()) return;
    DrawOrder& order = items.emplace_back(item).order;
    if (std::isnan(order.depth)) order.depth = 0;
}

void DrawList::RequestHook(Renderer& renderer) {
    hooks.emplace_back(&renderer);
}

std::vector<Ref<Renderer>> DrawList::TakeHooks() {
    return std::exchange(hooks, {});
}

void DrawList::Gather(const Camera& viewer) {
    camera = &viewer;
    cullingMask = viewer.cullingMask;
    const Matrix4 view = viewer.WorldToCamera();
    depthRow = -Transposed(view).columns[2];
    const Matrix4 rows = Transposed(viewer.Projection() * view);
    for (int axis = 0; axis < 3; ++axis) {
        // A point is in view where -w <= x <= w, and likewise for y and z; each half of such a
        // condition is one plane.
        planes[2 * axis] = rows.columns[3] + rows.columns[axis];
        planes[2 * axis + 1] = rows.columns[3] - rows.columns[axis];
    }

    items.clear();
    hooks.clear();
    // By index, as a fault that is logged meanwhile reaches the game, which may switch sources.
    for (std::size_t i = 0; i < Sources().size(); ++i) Sources()[i]->Submit(*this);

    sorted.clear();
    // Pointers are taken only once all items are in, as growth of the vector moves them.
    for (const DrawItem& item : items) sorted.push_back(&item);
    std::sort(sorted.begin(), sorted.end(),
              [](const DrawItem* a, const DrawItem* b) { return SortKey(a) < SortKey(b); });
}

bool DrawItem::IsDrawable() const {
    return mesh && material && subMesh < mesh->SubMeshCount() && !mesh->Data().subMeshes[subMesh].empty() &&
           mesh->IsSound();
}

}  // namespace engine
