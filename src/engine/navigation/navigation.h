#pragma once

#include <optional>
#include <vector>

#include "engine/math/vector.h"

namespace engine {

/// A place on the rim of the walkable ground.
struct NavigationEdge {
    Vector3 position;
    /// Level, of length 1, and pointing into the walkable side.
    Vector3 normal;
    /// From the point that was asked about, without the difference in height.
    float distance = 0;
};

/// Questions to the navigation meshes of the loaded scenes. All walkable ground is of one kind, so there are no area
/// masks. Without a mesh every question fails.
namespace Navigation {

/// Fills `corners` with the shortest way, both ends included: two corners for a clear line. The ends snap to the mesh
/// vertically. It fails, leaving no corners, for an end beside the mesh and for a goal that cannot be reached.
bool FindPath(Vector3 from, Vector3 to, std::vector<Vector3>& corners);

std::optional<Vector3> NearestPoint(Vector3 position, float radius);

/// None for a position beside the mesh.
std::optional<NavigationEdge> ClosestEdge(Vector3 position);

}  // namespace Navigation
}  // namespace engine
