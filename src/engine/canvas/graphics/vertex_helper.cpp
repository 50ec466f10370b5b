/*
 * Builds a mesh as a list of vertices and a list of indices, three for each triangle, and converts
 * it to and from a flat list of triangle corners. Indices are not checked when they are added, but
 * when triangles are read out or dropped.
 */
#include "engine/canvas/graphics/vertex_helper.h"

#include <algorithm>
#include <numeric>

namespace engine {

void VertexHelper::Clear() {
    vertices.clear();
    indices.clear();
}

void VertexHelper::AddTriangle(int a, int b, int c) {
    for (const int index : {a, b, c}) indices.push_back(static_cast<std::uint32_t>(index));
}

void VertexHelper::AddQuad(const std::array<UIVertex, 4>& corners) {
    // Counted before the insertion: with 4 vertices present, the triangles become (4, 5, 6) and
    // (6, 7, 4).
    const int first = VertexCount();
    vertices.insert(vertices.end(), corners.begin(), corners.end());
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first + 2, first + 3, first);
}

void VertexHelper::AddQuad(const Rect& area, Color32 color, const Rect& uv) {
    AddQuad({UIVertex{{area.x, area.y}, color, {uv.x, uv.y}}, UIVertex{{area.x, area.YMax()}, color, {uv.x, uv.YMax()}},
             UIVertex{{area.XMax(), area.YMax()}, color, {uv.XMax(), uv.YMax()}},
             UIVertex{{area.XMax(), area.y}, color, {uv.XMax(), uv.y}}});
}

void VertexHelper::GetTriangleList(std::vector<UIVertex>& list) const {
    list.clear();
    for (std::size_t first = 0; first < indices.size(); first += 3) {
        if (!IsWhole(first)) continue;
        for (std::size_t i = first; i < first + 3; ++i) list.push_back(vertices[indices[i]]);
    }
}

void VertexHelper::SetTriangleList(std::span<const UIVertex> list) {
    // A list of 8 is cut to 6, which keeps the number of indices a multiple of three, as IsWhole
    // needs.
    list = list.first(list.size() - list.size() % 3);
    vertices.assign(list.begin(), list.end());
    indices.resize(list.size());
    std::iota(indices.begin(), indices.end(), 0u);
}

void VertexHelper::DropBrokenTriangles() {
    std::size_t kept = 0;
    for (std::size_t first = 0; first < indices.size(); first += 3) {
        if (!IsWhole(first)) continue;
        // Writing in place works because kept never overtakes i.
        for (std::size_t i = first; i < first + 3; ++i) indices[kept++] = indices[i];
    }
    indices.resize(kept);
}

bool VertexHelper::IsWhole(std::size_t firstIndex) const {
    // A negative index was stored as a huge unsigned number, so it fails here too.
    return std::max({indices[firstIndex], indices[firstIndex + 1], indices[firstIndex + 2]}) < vertices.size();
}

}  // namespace engine
