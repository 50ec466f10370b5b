#pragma once

#include "engine/math/vector.h"

namespace Utils {

/// Where a vertical line through the position first meets the layer "Terrain"; else the position itself.
engine::Vector3 LineCast(engine::Vector3 position, float startHeight, float endHeight);

/// The same from 3 above the position to 3 below it.
engine::Vector3 LineCastInScene(engine::Vector3 position);

}  // namespace Utils
