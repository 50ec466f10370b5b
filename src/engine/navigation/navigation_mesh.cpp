#include "engine/navigation/navigation_mesh.h"

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <array>
#include <span>

#include "engine/navigation/navigation_polygons.h"

namespace engine {
namespace {

/// How far beside the mesh a point still counts as on it: corners and nearest points lie exactly on the rim.
constexpr float kRimTolerance = 0.02f;
/// Farther than any mesh reaches.
constexpr float kFar = 1e7f;

struct Spot {
    dtPolyRef polygon = 0;
    Vector3 point;
};

float LevelDistance(Vector3 a, Vector3 b) {
    return Length((a - b).WithY(0));
}

/// Keeps the point of the mesh that is nearest to a position, among those within a level distance of it.
class NearestSpot final : public dtPolyQuery {
public:
    NearestSpot(const dtNavMeshQuery& query, Vector3 position, float levelReach, float reach)
        : query(query), position(position), levelReach(levelReach), reach(reach) {}

    void process(const dtMeshTile*, dtPoly**, dtPolyRef* polygons, int count) override {
        for (const dtPolyRef polygon : std::span(polygons, count)) {
            Vector3 point;
            query.closestPointOnPoly(polygon, &position.x, &point.x, nullptr);
            const float distance = Distance(point, position);
            if (distance <= reach && LevelDistance(point, position) <= levelReach) {
                reach = distance;
                found = Spot{polygon, point};
            }
        }
    }

    std::optional<Spot> found;

private:
    const dtNavMeshQuery& query;
    Vector3 position;
    float levelReach;
    float reach;
};

void CreateTile(const NavigationPolygons& polygons, dtNavMesh& mesh) {
    const std::vector<unsigned short> flags(polygons.PolygonCount(), 1);
    const std::vector<unsigned char> areas(polygons.PolygonCount(), 0);

    dtNavMeshCreateParams params{};
    params.verts = polygons.vertices.data();
    params.vertCount = static_cast<int>(polygons.vertices.size() / 3);
    params.polys = polygons.polygons.data();
    params.polyFlags = flags.data();
    params.polyAreas = areas.data();
    params.polyCount = static_cast<int>(polygons.PolygonCount());
    params.nvp = NavigationPolygons::kMaxCorners;
    params.detailMeshes = polygons.details.data();
    params.detailVerts = polygons.detailVertices.data();
    params.detailVertsCount = static_cast<int>(polygons.detailVertices.size() / 3);
    params.detailTris = polygons.detailTriangles.data();
    params.detailTriCount = static_cast<int>(polygons.detailTriangles.size() / 4);
    dtVcopy(params.bmin, &polygons.boundsMin.x);
    dtVcopy(params.bmax, &polygons.boundsMax.x);
    params.cs = polygons.cellSize;
    params.ch = polygons.cellHeight;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size) || dtStatusFailed(mesh.init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        throw std::runtime_error("the polygons do not form a navigation mesh");
    }
}

}  // namespace

struct NavigationMesh::Queries {
    std::optional<Spot> Nearest(Vector3 position, float levelReach, float reach) const {
        if (!IsFinite(position) || !(reach >= 0)) return std::nullopt;
        NearestSpot nearest(query, position, levelReach, reach);
        const Vector3 extents = Min({levelReach, reach, levelReach}, Vector3::one * kFar);
        query.queryPolygons(&position.x, &extents.x, &filter, &nearest);
        return nearest.found;
    }

    std::optional<Spot> Snap(Vector3 position) const { return Nearest(position, kRimTolerance, kFar); }

    /// The search goes from edge to edge and may bend where nothing is in the way, so this is tried first.
    bool IsClear(const Spot& start, const Spot& end) {
        float share = 0;
        Vector3 normal;
        int count = 0;
        query.raycast(start.polygon, &start.point.x, &end.point.x, &filter, &share, &normal.x, corridor.data(), &count,
                      Capacity());
        return share >= 1 && count > 0 && corridor[count - 1] == end.polygon;
    }

    /// Calls `visit` with both ends of each wall of the polygons within `radius`.
    template <class Visit>
    void ForEachWall(const Spot& centre, float radius, Visit visit) {
        int count = 0;
        query.findPolysAroundCircle(centre.polygon, &centre.point.x, radius, &filter, corridor.data(), nullptr, nullptr,
                                    &count, Capacity());
        for (const dtPolyRef polygon : std::span(corridor.data(), count)) {
            constexpr int kMaxWalls = NavigationPolygons::kMaxCorners;
            std::array<Vector3, kMaxWalls * 2> ends;
            int walls = 0;
            query.getPolyWallSegments(polygon, &filter, &ends[0].x, nullptr, &walls, kMaxWalls);
            for (int wall = 0; wall < walls; ++wall) visit(ends[wall * 2], ends[wall * 2 + 1]);
        }
    }

    int Capacity() const { return static_cast<int>(corridor.size()); }

    dtNavMesh mesh;
    dtNavMeshQuery query;
    dtQueryFilter filter;
    // Room for a way through every polygon, so that no question allocates or is cut short.
    std::vector<dtPolyRef> corridor;
    std::vector<Vector3> corners;
};

NavigationMesh::NavigationMesh(const NavigationPolygons& polygons) : queries(std::make_unique<Queries>()) {
    polygons.Check();
    CreateTile(polygons, queries->mesh);
    queries->corridor.resize(polygons.PolygonCount() + 16);
    queries->corners.resize(queries->corridor.size());
    if (dtStatusFailed(queries->query.init(&queries->mesh, queries->Capacity()))) {
        throw std::runtime_error("the navigation mesh is too large");
    }
}

NavigationMesh::~NavigationMesh() = default;

bool NavigationMesh::FindPath(Vector3 from, Vector3 to, std::vector<Vector3>& corners) const {
    corners.clear();
    const std::optional<Spot> start = queries->Snap(from);
    const std::optional<Spot> end = queries->Snap(to);
    if (!start || !end) return false;
    if (start->polygon == end->polygon || queries->IsClear(*start, *end)) {
        corners = {start->point, end->point};
        return true;
    }

    dtPolyRef* corridor = queries->corridor.data();
    int length = 0;
    queries->query.findPath(start->polygon, end->polygon, &start->point.x, &end->point.x, &queries->filter, corridor,
                            &length, queries->Capacity());
    if (length == 0 || corridor[length - 1] != end->polygon) return false;

    int count = 0;
    queries->query.findStraightPath(&start->point.x, &end->point.x, corridor, length, &queries->corners[0].x, nullptr,
                                    nullptr, &count, queries->Capacity());
    corners.assign(queries->corners.begin(), queries->corners.begin() + count);
    // Two ends that meet on the edge between two polygons come back as one corner.
    if (count == 1) corners.push_back(end->point);
    return count > 0;
}

std::optional<Vector3> NavigationMesh::NearestPoint(Vector3 position, float radius) const {
    const std::optional<Spot> spot = queries->Nearest(position, radius, radius);
    return spot ? std::optional(spot->point) : std::nullopt;
}

std::optional<NavigationEdge> NavigationMesh::ClosestEdge(Vector3 position) const {
    const std::optional<Spot> spot = queries->Snap(position);
    if (!spot) return std::nullopt;
    NavigationEdge edge;
    queries->query.findDistanceToWall(spot->polygon, &spot->point.x, kFar, &queries->filter, &edge.distance,
                                      &edge.position.x, &edge.normal.x);

    // That normal leads from the wall to the point, which says nothing for a point on the wall, as a path's corners
    // are. So it is taken from the walls themselves; where two meet, it halves their angle.
    edge.normal = Vector3::zero;
    queries->ForEachWall(*spot, edge.distance + kRimTolerance, [&](Vector3 from, Vector3 to) {
        float share = 0;
        const float distanceSquared = dtDistancePtSegSqr2D(&edge.position.x, &from.x, &to.x, share);
        if (distanceSquared > kRimTolerance * kRimTolerance) return;
        edge.normal += Normalized(Cross(Vector3::up, to - from));
    });
    edge.normal = Normalized(edge.normal);
    return edge;
}

}  // namespace engine
