#pragma once

#include <cstdint>
#include <span>

#include "engine/navigation/navigation_polygons.h"

namespace engine {

/// Who walks on the mesh, and how finely the ground is sampled.
struct NavigationBakeSettings {
    /// How far the mesh keeps from walls and drops.
    float agentRadius = 0.5f;
    float agentHeight = 2;
    float maxStep = 0.4f;
    /// Degrees.
    float maxSlope = 45;
    float cellSize = 0.25f;
    float cellHeight = 0.1f;
};

/// Finds the walkable ground on triangles in world space. Throws std::runtime_error, also when there is none.
NavigationPolygons BakeNavigation(std::span<const Vector3> positions, std::span<const uint32_t> indices,
                                  const NavigationBakeSettings& settings);

}  // namespace engine
