#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/fields.h"

namespace engine {

/// The walkable ground as the bake leaves it and a package stores it: convex polygons on a grid, each with a few
/// triangles that follow the ground's height.
struct NavigationPolygons {
    static void Describe(Fields<NavigationPolygons>& fields);

    static constexpr int kMaxCorners = 6;
    /// Fills the unused corners of a polygon, and stands for the neighbour beyond a wall.
    static constexpr uint16_t kNone = 0xffff;

    Vector3 boundsMin;
    Vector3 boundsMax;
    float cellSize = 0;
    float cellHeight = 0;
    /// Three cell counts a vertex, from `boundsMin`.
    std::vector<uint16_t> vertices;
    /// For each polygon `kMaxCorners` vertex indices, then as many neighbours, one an edge.
    std::vector<uint16_t> polygons;
    /// Four numbers a polygon: its first detail vertex, their count, its first detail triangle, their count.
    std::vector<uint32_t> details;
    /// Three world coordinates a vertex. Each polygon's run starts with its own corners.
    std::vector<float> detailVertices;
    /// Three indices into the polygon's run of detail vertices, then the triangle's edge flags.
    std::vector<uint8_t> detailTriangles;

    size_t PolygonCount() const { return polygons.size() / (2 * kMaxCorners); }

    /// What loads back into the described fields.
    Value ToValue() const;
    /// Checks every index, since the path queries trust them. Throws std::runtime_error.
    void Check() const;
};

}  // namespace engine
