/*
 * Bakes loose triangles into a polygon mesh for walking, using Recast. One Baker serves one call:
 * its constructor checks the settings and turns the agent's measures into cells, then three steps
 * run in a fixed order. Each step reads what the one before left in the shared heightfields,
 * `solid` first and `open` after it. A step that fails throws, so a returned result comes from a
 * complete run.
 */
#include "engine/navigation/navigation_baker.h"

#include <recastnavigation/Recast.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace engine {
namespace {

// Cells in the level grid, columns times rows. With cells of 0.25, a square ground must stay under
// 2000 units a side, which is 8000 by 8000 cells.
constexpr double kMaxCells = 64e6;
/// In cells: how far an outline may stray from the ground's, and the sides of the smallest island and region kept.
constexpr float kMaxOutlineError = 1.3f;
// Squared before use: 8 gives an area of 64 cells, or 4 square units with cells of 0.25.
constexpr int kMinIslandSide = 8;
// Squared as well, to 400 cells. Recast merges a smaller region into a neighbour where it can.
constexpr int kMinRegionSide = 20;
// In cells, between the height samples of the detail triangles: 1.5 units with cells of 0.25.
constexpr float kDetailSpacing = 6;

// The deleter is a plain function pointer, so each owner must be given the Recast free function
// that matches its allocation.
template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

void Require(bool condition, const char* fault) {
    if (!condition) throw std::runtime_error(fault);
}

/// Triangles become columns of solid spans, those become regions, and the regions' outlines become polygons.
class Baker {
public:
    // Keeps a reference to the settings, which must outlive the Baker.
    explicit Baker(const NavigationBakeSettings& settings) : settings(settings) {
        const auto within = [](float value, float lowest, float highest) {
            return value >= lowest && value <= highest;
        };
        // The cell size is checked before the radius is divided by it. A NaN fails both
        // comparisons and is refused too.
        Require(within(settings.cellSize, 0.01f, 100) && within(settings.cellHeight, 0.01f, 100) &&
                    within(settings.agentRadius / settings.cellSize, 0, 100) && within(settings.agentHeight, 0, 100) &&
                    within(settings.maxStep, 0, 100) && within(settings.maxSlope, 0, 90),
                "a setting is out of range");
        // Rounded up, so that a gap lower than the agent never passes: 2 / 0.1 gives 20 cells.
        // Recast needs at least 3.
        height = std::max(3, static_cast<int>(std::ceil(settings.agentHeight / settings.cellHeight)));
        climb = static_cast<int>(std::round(settings.maxStep / settings.cellHeight));
    }

    NavigationPolygons Bake(std::span<const Vector3> positions, std::span<const uint32_t> indices) {
        Rasterize(positions, indices);
        FindRegions();
        return TracePolygons();
    }

private:
    // Needs at least one position, all of them finite; Rasterize checks that first.
    void CreateGrid(std::span<const Vector3> positions) {
        float low[3];
        float high[3];
        rcCalcBounds(&positions[0].x, static_cast<int>(positions.size()), low, high);
        // Leaves room in the grid for an agent on the highest ground.
        high[1] += settings.agentHeight;
        // Counted as doubles, so that a huge ground is refused before rcCalcGridSize turns the
        // counts into ints.
        const double columns = (high[0] - low[0]) / settings.cellSize;
        const double rows = (high[2] - low[2]) / settings.cellSize;
        const double levels = (high[1] - low[1]) / settings.cellHeight;
        Require(columns >= 1 && rows >= 1, "nothing is walkable");
        // Mesh vertices are stored as 16-bit cell counts, and a span's height has a limited number
        // of bits.
        Require(columns * rows < kMaxCells && std::max(columns, rows) < 0xffff && levels < RC_SPAN_MAX_HEIGHT,
                "the ground is too large for cells of this size");

        int width = 0;
        int depth = 0;
        rcCalcGridSize(low, high, settings.cellSize, &width, &depth);
        Require(rcCreateHeightfield(&context, *solid, width, depth, low, high, settings.cellSize, settings.cellHeight),
                "the grid cannot be made");
    }

    void Rasterize(std::span<const Vector3> positions, std::span<const uint32_t> indices) {
        Require(!indices.empty() && indices.size() % 3 == 0, "there are no whole triangles");
        // Together with the check above, this also proves that there are positions.
        Require(*std::max_element(indices.begin(), indices.end()) < positions.size(), "an index is out of range");
        Require(std::all_of(positions.begin(), positions.end(), IsFinite<Vector3>), "a position is not finite");
        CreateGrid(positions);

        const std::vector<int> triangles(indices.begin(), indices.end());
        const int triangleCount = static_cast<int>(triangles.size() / 3);
        const int vertexCount = static_cast<int>(positions.size());
        std::vector<unsigned char> areas(triangleCount);
        // Areas start at zero, which is not walkable, and only triangles below the slope limit are
        // marked. The steep ones are still rasterised, so they stand as obstacles.
        rcMarkWalkableTriangles(&context, settings.maxSlope, &positions[0].x, vertexCount, triangles.data(),
                                triangleCount, areas.data());
        Require(rcRasterizeTriangles(&context, &positions[0].x, vertexCount, triangles.data(), areas.data(),
                                     triangleCount, *solid, climb),
                "the triangles cannot be rasterised");
        // The order matters: this filter makes low obstacles walkable where the agent can step
        // onto them, and the ledge filter must have the last word on spans beside a drop.
        rcFilterLowHangingWalkableObstacles(&context, climb, *solid);
        rcFilterLedgeSpans(&context, height, climb, *solid);
        rcFilterWalkableLowHeightSpans(&context, height, *solid);
    }

    void FindRegions() {
        // Rounded up, so the mesh keeps at least the radius from walls: 0.5 / 0.25 gives 2 cells.
        const int radius = static_cast<int>(std::ceil(settings.agentRadius / settings.cellSize));
        // Erosion comes before the regions, so that these are built only from ground where the
        // agent's centre may be. The regions in turn need the distance field. The 0 means no
        // border, as the ground is a single tile.
        Require(
            rcBuildCompactHeightfield(&context, height, climb, *solid, *open) &&
                rcErodeWalkableArea(&context, radius, *open) && rcBuildDistanceField(&context, *open) &&
                rcBuildRegions(&context, *open, 0, kMinIslandSide * kMinIslandSide, kMinRegionSide * kMinRegionSide),
            "the ground cannot be divided into regions");
    }

    NavigationPolygons TracePolygons() {
        const Owned<rcContourSet> outlines(rcAllocContourSet(), rcFreeContourSet);
        const Owned<rcPolyMesh> mesh(rcAllocPolyMesh(), rcFreePolyMesh);
        const Owned<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail(), rcFreePolyMeshDetail);
        // The 0 leaves long outline edges unsplit.
        Require(rcBuildContours(&context, *open, kMaxOutlineError, 0, *outlines), "the regions cannot be traced");
        Require(outlines->nconts > 0, "nothing is walkable");
        Require(rcBuildPolyMesh(&context, *outlines, NavigationPolygons::kMaxCorners, *mesh) &&
                    rcBuildPolyMeshDetail(&context, *mesh, *open, kDetailSpacing * settings.cellSize,
                                          settings.cellHeight, *detail),
                "the outlines cannot be made into polygons");

        // A span ends at the top of the cell that holds the ground, so everything comes down by one cell.
        NavigationPolygons result;
        // Vertices count from this corner, so lowering it lowers them all.
        result.boundsMin = {mesh->bmin[0], mesh->bmin[1] - mesh->ch, mesh->bmin[2]};
        result.boundsMax = {mesh->bmax[0], mesh->bmax[1], mesh->bmax[2]};
        result.cellSize = mesh->cs;
        result.cellHeight = mesh->ch;
        result.vertices.assign(mesh->verts, mesh->verts + mesh->nverts * 3);
        // Each polygon takes 12 numbers: 6 corners, then 6 neighbours.
        result.polygons.assign(mesh->polys, mesh->polys + mesh->npolys * 2 * mesh->nvp);
        result.details.assign(detail->meshes, detail->meshes + detail->nmeshes * 4);
        result.detailVertices.assign(detail->verts, detail->verts + detail->nverts * 3);
        result.detailTriangles.assign(detail->tris, detail->tris + detail->ntris * 4);
        // Detail vertices hold world coordinates, which the lowered bounds do not move, so each
        // height is lowered here.
        for (size_t y = 1; y < result.detailVertices.size(); y += 3) result.detailVertices[y] -= mesh->ch;
        return result;
    }

    const NavigationBakeSettings& settings;
    // Headroom and step height, both in cells.
    int height = 0;
    int climb = 0;
    // Recast's logging and timers are off.
    rcContext context{false};
    // Filled by Rasterize and read by FindRegions, which fills `open` for TracePolygons.
    Owned<rcHeightfield> solid{rcAllocHeightfield(), rcFreeHeightField};
    Owned<rcCompactHeightfield> open{rcAllocCompactHeightfield(), rcFreeCompactHeightfield};
};

}  // namespace

NavigationPolygons BakeNavigation(std::span<const Vector3> positions, std::span<const uint32_t> indices,
                                  const NavigationBakeSettings& settings) {
    return Baker(settings).Bake(positions, indices);
}

}  // namespace engine
