/*
 * Gives each camera its own version of one mesh: the camera's place and axes go to the derived
 * class's `Build`, which refills the mesh that the last camera used.
 */
#include "engine/render/effects/facing_renderer.h"

#include "engine/render/camera.h"

namespace engine {

void FacingRenderer::AddPair(MeshData& data, Vector3 middle, Vector3 across, float u, Color color, bool joined) {
    const auto low = static_cast<std::uint32_t>(data.positions.size());
    data.positions.insert(data.positions.end(), {middle - across, middle + across});
    data.uvs[0].insert(data.uvs[0].end(), {{u, 0}, {u, 1}});
    data.colors.insert(data.colors.end(), 2, ToColor32(color));
    std::vector<std::uint32_t>& indices = data.subMeshes[0];
    // Clockwise as seen from the facing side: with `low` at 2, the triangles are 0, 1, 3 and 0, 3,
    // 2.
    if (joined) indices.insert(indices.end(), {low - 2, low - 1, low + 1, low - 2, low + 1, low});
}

Renderer::Geometry FacingRenderer::GeometryFor(const Camera& camera) {
    // From the matrices rather than the transform, since a reflection's camera has a view of its own.
    const Matrix4 toWorld = Inverse(camera.WorldToCamera());
    const auto axis = [&](int index) { return Normalized(toWorld.columns[index].XYZ()); };
    // A perspective matrix takes depth into w here; an orthographic one has 0.
    const View view{toWorld.columns[3].XYZ(), axis(0), axis(1), axis(2), camera.Projection()(3, 2) == 0};

    if (!mesh) mesh = MakeAsset<Mesh>();
    MeshData& data = mesh->Edit();
    data.Clear();
    Build(view, data);
    return {data.subMeshes[0].empty() ? nullptr : mesh.Get()};
}

}  // namespace engine
