#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "engine/math/vector.h"
#include "foundation/utils/terrain.h"

// Where followers stand: formation slots around a point, and the ring of fighting places around a target. The path
// test comes from the caller, since the path queries of the game sit above the foundation; the forms without it, in
// behaviour/query/stage_formation.h, pass the stage's own.

namespace Utils {

/// Whether a path leads from the one point to the other.
using PathCheck = std::function<bool(engine::Vector3 from, engine::Vector3 to)>;

/// Slot 1 to 5 around the anchor, which faces `forward` on the ground: two ahead, three behind. (0, 0, 0) for any
/// other slot. The slot keeps the anchor's height.
engine::Vector3 FormationSlot(engine::Vector3 anchor, double forwardX, double forwardZ, std::uint64_t slot);

/// A follower's slot around a path point, facing the point where the monsters appear. The path point itself when
/// the slot is out of reach or off the terrain; (0, 0, 0) when the two points are the same.
engine::Vector3 GetRandomPos(engine::Vector3 tarPathPos, engine::Vector3 tarRefreshMonsterPos, std::uint64_t pos,
                             const PathCheck& checkPosition);

/// A hero's start in a dungeon, around the start point facing `eulerAngles` degrees. (0, 0, 0), with an error in the
/// log for a start point of (0, 0, 0), when the slot is out of reach or off the terrain.
engine::Vector3 GetAllDungeonHeroInitPos(engine::Vector3 tarPathPos, std::uint64_t pos, float eulerAngles,
                                         const PathCheck& checkPosition);

/// The eight directions of the fighting ring, by place 1 to 8.
const std::map<int, engine::Vector3>& HeroFightPos();

/// A place on the ring around the target that the hero can walk to, moving one unit inwards at a time. (0, 0, 0),
/// with an error in the log, when none is found before the distance falls below 0, or in 1024 attempts. `heroBoxRadius`
/// is not used.
engine::Vector3 CoordinateOverlap(engine::Vector3 heroCurPos, int type, engine::Vector3 objPos, float attackDis,
                                  float heroBoxRadius, int heroFightPos, const PathCheck& startPath);

}  // namespace Utils
