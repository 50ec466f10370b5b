/*
 * Converts baked polygons to the form a package stores, and checks them before path queries use
 * them. ToValue writes the names that Describe registers for loading, so the two must change
 * together. Check goes from the sizes of the arrays to the single indices, because its loop relies
 * on the sizes. NavigationMesh calls it before it hands the arrays to Detour.
 */
#include "engine/navigation/navigation_polygons.h"

#include <algorithm>
#include <span>
#include <stdexcept>

namespace engine {
namespace {

void Require(bool condition, const char* fault) {
    if (!condition) throw std::runtime_error(fault);
}

/// No ground lies farther out, and the queries' arithmetic stays finite within it.
bool AreNear(std::span<const float> coordinates) {
    // A NaN or an infinity fails this comparison as well.
    return std::all_of(coordinates.begin(), coordinates.end(), [](float value) { return std::abs(value) < 1e6f; });
}

template <class Numbers>
Value ListOf(const Numbers& numbers) {
    return Value::List(std::vector<Value>(numbers.begin(), numbers.end()));
}

/// Returns the number of the polygon's corners.
size_t CheckOutline(const NavigationPolygons& mesh, size_t polygon) {
    // A polygon takes 12 numbers, so polygon 2 has its corners from 24 and its neighbours from 30.
    constexpr size_t kMaxCorners = NavigationPolygons::kMaxCorners;
    const uint16_t* corners = &mesh.polygons[polygon * 2 * kMaxCorners];
    const uint16_t* neighbours = corners + kMaxCorners;
    // With all six corners in use there is no filler to find; the search then ends at `neighbours`
    // and the count is 6.
    const size_t count = std::find(corners, neighbours, NavigationPolygons::kNone) - corners;
    Require(count >= 3, "a polygon has fewer than three corners");
    for (size_t i = 0; i < count; ++i) {
        Require(corners[i] < mesh.vertices.size() / 3, "a corner is out of range");
        // Neighbour i lies across the edge that starts at corner i. Only the edges in use are
        // checked.
        Require(neighbours[i] == NavigationPolygons::kNone || neighbours[i] < mesh.PolygonCount(),
                "a neighbour is out of range");
    }
    return count;
}

}  // namespace

void NavigationPolygons::Describe(Fields<NavigationPolygons>& fields) {
    fields.Add("boundsMin", &NavigationPolygons::boundsMin)
        .Add("boundsMax", &NavigationPolygons::boundsMax)
        .Add("cellSize", &NavigationPolygons::cellSize)
        .Add("cellHeight", &NavigationPolygons::cellHeight)
        .Add("vertices", &NavigationPolygons::vertices)
        .Add("polygons", &NavigationPolygons::polygons)
        .Add("details", &NavigationPolygons::details)
        .Add("detailVertices", &NavigationPolygons::detailVertices)
        .Add("detailTriangles", &NavigationPolygons::detailTriangles);
}

// The bounds become lists of x, y and z, and each array a flat list of numbers.
Value NavigationPolygons::ToValue() const {
    return Value::Record({{"boundsMin", Value::List({boundsMin.x, boundsMin.y, boundsMin.z})},
                          {"boundsMax", Value::List({boundsMax.x, boundsMax.y, boundsMax.z})},
                          {"cellSize", cellSize},
                          {"cellHeight", cellHeight},
                          {"vertices", ListOf(vertices)},
                          {"polygons", ListOf(polygons)},
                          {"details", ListOf(details)},
                          {"detailVertices", ListOf(detailVertices)},
                          {"detailTriangles", ListOf(detailTriangles)}});
}

void NavigationPolygons::Check() const {
    // The top bit of a neighbour has a meaning of its own to the path queries.
    Require(PolygonCount() > 0 && PolygonCount() < 0x8000, "the number of polygons is out of range");
    // Keeps the reads of `details` in the loop within the array.
    Require(details.size() == PolygonCount() * 4, "the details do not match the polygons");
    Require(cellSize >= 0.001f && cellHeight >= 0.001f, "the cells are too small");
    // A vector's length is no less than any of its coordinates, so one number covers all three.
    Require(AreNear(detailVertices) && AreNear(std::array{cellSize, cellHeight, Length(boundsMin), Length(boundsMax)}),
            "a coordinate is out of range");

    // Where the next polygon's runs must start. If polygon 0 has 4 vertices and 2 triangles,
    // polygon 1 must name 4 and 2, so runs can neither overlap nor leave gaps.
    size_t nextVertex = 0;
    size_t nextTriangle = 0;
    for (size_t polygon = 0; polygon < PolygonCount(); ++polygon) {
        const size_t corners = CheckOutline(*this, polygon);
        const uint32_t* detail = &details[polygon * 4];
        const size_t vertexCount = detail[1];
        const size_t triangleCount = detail[3];
        Require(detail[0] == nextVertex && detail[2] == nextTriangle, "the details are out of order");
        // Detour keeps both counts in single bytes, and a polygon's run of vertices includes its
        // own corners.
        Require(vertexCount >= corners && vertexCount < 256 && triangleCount > 0 && triangleCount < 256,
                "a detail's size is out of range");
        nextVertex += vertexCount;
        nextTriangle += triangleCount;
        // Must come before the loop below, which reads the triangles of this run.
        Require(nextVertex * 3 <= detailVertices.size() && nextTriangle * 4 <= detailTriangles.size(),
                "the details are cut short");

        bool touchesOutline = false;
        for (size_t triangle = detail[2]; triangle < nextTriangle; ++triangle) {
            const uint8_t* indices = &detailTriangles[triangle * 4];
            Require(*std::max_element(indices, indices + 3) < vertexCount, "a detail's corner is out of range");
            // The flags take two bits an edge, and the lower one marks an edge on the polygon's
            // outline. The mask picks that bit for all three edges.
            touchesOutline |= (indices[3] & 0b010101) != 0;
        }
        // Detour looks for the closest point on the outline among the marked edges alone, so there
        // must be at least one.
        Require(touchesOutline, "a detail has no outline");
    }
}

}  // namespace engine
