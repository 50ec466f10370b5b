#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/shapes.h"

namespace engine {

struct UIVertex {
    Vector3 position;
    Color32 color{255, 255, 255, 255};
    Vector2 uv0;
    Vector2 uv1;
    Vector2 uv2;
    Vector2 uv3;
};

/// The mesh of a graphic while it is being built, in the graphic's own space.
class VertexHelper {
public:
    void Clear();

    int VertexCount() const { return static_cast<int>(vertices.size()); }
    /// Throws std::out_of_range.
    UIVertex& Vertex(int index) { return vertices.at(static_cast<std::size_t>(index)); }
    std::span<UIVertex> Vertices() { return vertices; }
    std::span<const UIVertex> Vertices() const { return vertices; }
    std::span<const std::uint32_t> Indices() const { return indices; }

    void AddVertex(const UIVertex& vertex) { vertices.push_back(vertex); }
    void AddVertex(Vector3 position, Color32 color, Vector2 uv) { vertices.push_back({position, color, uv}); }
    /// The vertices may be added afterwards; a triangle that still lacks one at the end is not drawn.
    void AddTriangle(int a, int b, int c);
    /// The triangles (0, 1, 2) and (2, 3, 0).
    void AddQuad(const std::array<UIVertex, 4>& corners);
    /// Bottom-left, top-left, top-right, bottom-right.
    void AddQuad(const Rect& area, Color32 color, const Rect& uv);

    /// Replaces `list` with three vertices for each triangle.
    void GetTriangleList(std::vector<UIVertex>& list) const;
    /// Replaces the mesh; vertices after the last whole triangle are dropped.
    void SetTriangleList(std::span<const UIVertex> list);

    void DropBrokenTriangles();

private:
    bool IsWhole(std::size_t firstIndex) const;

    std::vector<UIVertex> vertices;
    std::vector<std::uint32_t> indices;
};

}  // namespace engine
