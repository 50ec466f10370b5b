#pragma once

#include <cstdint>

#include "engine/math/vector.h"
#include "foundation/utils/formation.h"

// The formation helpers with the stage's own path test: a path found by GameStageUtility::StartPath(from, to, 24).

namespace Utils {

engine::Vector3 GetRandomPos(engine::Vector3 tarPathPos, engine::Vector3 tarRefreshMonsterPos, std::uint64_t pos);
engine::Vector3 GetAllDungeonHeroInitPos(engine::Vector3 tarPathPos, std::uint64_t pos, float eulerAngles);
engine::Vector3 CoordinateOverlap(engine::Vector3 heroCurPos, int type, engine::Vector3 objPos, float attackDis,
                                  float heroBoxRadius, int heroFightPos);

}  // namespace Utils
