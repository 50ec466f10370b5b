/*
 * Turns a renderer into draw items, one for each filled material slot, whenever a draw list asks
 * for them. Submit tests the layer and the bounds before it asks the derived class for geometry,
 * which may be costly to build. Private material copies stand in for the shared ones slot by slot,
 * and both setters drop them so that no copy of a former material is drawn.
 */
#include "engine/render/renderer.h"

#include "engine/core/class_info.h"
#include "engine/render/mesh.h"

namespace engine {

MIREL_REGISTER(Renderer);

void Renderer::Describe(Fields<Renderer>& fields) {
    fields.Add("materials", &Renderer::sharedMaterials)
        .Add("sortingLayer", &Renderer::sortingLayer)
        .Add("sortingOrder", &Renderer::sortingOrder)
        .Add("castShadows", &Renderer::castShadows)
        .Add("receiveShadows", &Renderer::receiveShadows);
}

Ref<Material> Renderer::SharedMaterial() const {
    return sharedMaterials.empty() ? nullptr : sharedMaterials.front();
}

void Renderer::SetSharedMaterials(std::vector<Ref<Material>> materials) {
    sharedMaterials = std::move(materials);
    ReleaseMaterialCopies();
}

void Renderer::SetSharedMaterial(Ref<Material> material) {
    if (sharedMaterials.empty()) sharedMaterials.emplace_back();
    sharedMaterials.front() = std::move(material);
    ReleaseMaterialCopies();
}

std::vector<Ref<Material>> Renderer::MaterialCopies() {
    MakeCopies();
    return copies;
}

Ref<Material> Renderer::MaterialCopy(std::size_t slot) {
    MakeCopies();
    return slot < copies.size() ? copies[slot] : nullptr;
}

// Fills only slots that lack a live copy, so repeated calls return the same copies and keep
// changes made to them.
void Renderer::MakeCopies() {
    copies.resize(sharedMaterials.size());
    for (std::size_t slot = 0; slot < copies.size(); ++slot) {
        const Ref<Material>& shared = sharedMaterials[slot];
        if (copies[slot] || !shared) continue;
        copies[slot] = shared->Copy();
        copies[slot]->SetName(shared->Name() + " (Instance)");
    }
}

void Renderer::Submit(DrawList& list) {
    const int layer = Owner().Layer();
    if (!list.SeesLayer(layer)) return;
    const Bounds bounds = WorldBounds();
    if (!list.Sees(bounds)) return;
    // Requested before the geometry is known, so a visible renderer without a mesh still raises
    // the event.
    if (onWillDraw) list.RequestHook(*this);

    const Geometry geometry = GeometryFor(list.GetCamera());
    if (!geometry.mesh || geometry.mesh->SubMeshCount() == 0) return;

    DrawItem item{.mesh = geometry.mesh,
                  .localToWorld = geometry.localToWorld,
                  .order = {.sortingLayer = SortingLayers::Rank(sortingLayer),
                            .sortingOrder = sortingOrder,
                            .depth = list.DepthOf(bounds.center),
                            .hierarchy = InstanceId()},
                  .layer = layer,
                  .properties = &properties,
                  .bones = geometry.bones};
    for (std::size_t slot = 0; slot < sharedMaterials.size(); ++slot) {
        item.material = (slot < copies.size() && copies[slot] ? copies[slot] : sharedMaterials[slot]).Get();
        if (!item.material) continue;
        // With two sub-meshes and three materials the slots draw sub-meshes 0, 1 and 1. The count
        // is not zero here, so subtracting 1 cannot wrap around.
        item.subMesh = std::min(slot, geometry.mesh->SubMeshCount() - 1);
        item.order.queue = item.material->RenderQueue();
        list.Add(item);
    }
}

}  // namespace engine
