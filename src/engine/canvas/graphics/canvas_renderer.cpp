/*
 * Holds what the canvas draws for one graphic. The geometry setters replace the vertices and end
 * in OnGeometryChanged, which drops broken triangles, measures the bounds and raises the version.
 * The other setters raise the version themselves, so a reader need only compare version numbers to
 * notice a change.
 */
#include "engine/canvas/graphics/canvas_renderer.h"

#include "engine/render/mesh.h"

namespace engine {

void CanvasRenderer::SetGeometry(const VertexHelper& source) {
    geometry = source;
    OnGeometryChanged();
}

void CanvasRenderer::SetMesh(const Mesh& mesh) {
    if (!mesh.IsSound()) return Clear();

    const MeshData& data = mesh.Data();
    geometry.Clear();
    for (std::size_t i = 0; i < data.positions.size(); ++i) {
        const auto uv = [&](std::size_t channel) {
            return data.uvs[channel].empty() ? Vector2{} : data.uvs[channel][i];
        };
        const Color32 color = data.colors.empty() ? UIVertex().color : data.colors[i];
        geometry.AddVertex({data.positions[i], color, uv(0), uv(1), uv(2), uv(3)});
    }
    for (const std::vector<std::uint32_t>& indices : data.subMeshes) {
        const auto at = [&](std::size_t i) { return static_cast<int>(indices[i]); };
        // An incomplete last triangle is left out: of 7 indices, i takes 0 and 3, and the seventh
        // is ignored.
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) geometry.AddTriangle(at(i), at(i + 1), at(i + 2));
    }
    OnGeometryChanged();
}

void CanvasRenderer::Clear() {
    geometry.Clear();
    OnGeometryChanged();
}

void CanvasRenderer::SetMaterial(Ref<Material> newMaterial, Ref<Texture> newTexture) {
    material = std::move(newMaterial);
    texture = std::move(newTexture);
    ++version;
}

void CanvasRenderer::SetTint(Color value) {
    // An equal tint keeps the version, whereas SetMaterial and SetPixelAnchor raise it even for
    // equal values.
    if (value == tint) return;
    tint = value;
    ++version;
}

void CanvasRenderer::SetPixelAnchor(std::optional<Vector2> point) {
    pixelAnchor = point;
    ++version;
}

void CanvasRenderer::OnGeometryChanged() {
    ++version;
    geometry.DropBrokenTriangles();

    // The box starts inside out, so the first vertex sets both ends. Without vertices it stays
    // that way, hence the default bounds below.
    Vector3 min = Vector3::one * kInfinity;
    Vector3 max = -min;
    bool finite = true;
    for (const UIVertex& vertex : geometry.Vertices()) {
        finite = finite && IsFinite(vertex.position);
        min = Min(min, vertex.position);
        max = Max(max, vertex.position);
    }
    // One such vertex would spoil the bounds of the whole batch, and so hide the neighbours too.
    if (!finite) geometry.Clear();
    bounds = geometry.VertexCount() > 0 ? Bounds::MinMax(min, max) : Bounds{};
}

}  // namespace engine
