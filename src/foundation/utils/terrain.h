#pragma once

#include "engine/math/vector.h"

namespace Utils {

/// Where a vertical line through the position first meets the layer "Terrain"; else the position itself.
engine::Vector3 LineCast(engine::Vector3 position, float startHeight, float endHeight);

/// The same from 3 above the position to 3 below it.
engine::Vector3 LineCastInScene(engine::Vector3 position);

/// Whether a vertical line through the position, from 1000 above to 1000 below, meets the terrain.
bool CheckPosInNavmesh(engine::Vector3 position);

}  // namespace Utils
