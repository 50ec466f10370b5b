#pragma once

#include <memory>

#include "engine/core/asset.h"
#include "engine/navigation/navigation.h"

namespace engine {

struct NavigationPolygons;

/// Baked walkable ground, in world space. The questions are those of navigation.h, put to this mesh alone.
class NavigationMesh : public Asset {
public:
    /// Throws std::runtime_error if the polygons cannot be used.
    explicit NavigationMesh(const NavigationPolygons& polygons);
    ~NavigationMesh() override;

    bool FindPath(Vector3 from, Vector3 to, std::vector<Vector3>& corners) const;
    std::optional<Vector3> NearestPoint(Vector3 position, float radius) const;
    std::optional<NavigationEdge> ClosestEdge(Vector3 position) const;

private:
    struct Queries;
    std::unique_ptr<Queries> queries;
};

}  // namespace engine
