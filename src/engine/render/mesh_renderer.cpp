/*
 * Supplies the filter's mesh with its placement for drawing, and caches the bounds of the two in
 * the world.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/class_info.h"

namespace engine {

MIREL_REGISTER(MeshFilter);
MIREL_REGISTER(MeshRenderer);

void MeshFilter::Describe(Fields<MeshFilter>& fields) {
    fields.Add("mesh", &MeshFilter::mesh);
}

const Mesh* MeshRenderer::FindMesh() const {
    // Asked again on each call until a filter is found, so one added later still counts.
    if (!filter) filter = GetComponent<MeshFilter>();
    return filter ? filter->SharedMesh().Get() : nullptr;
}

Bounds MeshRenderer::WorldBounds() const {
    const Transform& transform = GetTransform();
    const Mesh* mesh = FindMesh();
    if (!mesh) return {transform.Position()};

    // Another mesh, an Edit or a changed transform each alters one of these and renews the bounds.
    const BoundsInputs inputs{mesh->InstanceId(), mesh->Version(), transform.WorldVersion()};
    if (std::exchange(boundsInputs, inputs) != inputs) bounds = mesh->GetBounds().Transformed(transform.LocalToWorld());
    return bounds;
}

Renderer::Geometry MeshRenderer::GeometryFor(const Camera&) {
    return {FindMesh(), GetTransform().LocalToWorld()};
}

}  // namespace engine
