/*
 * Gives each formation helper its test of whether a path leads from one position to another:
 * CheckPosition for GetRandomPos and GetAllDungeonHeroInitPos, a non-empty StartPath result for
 * CoordinateOverlap.
 */
#include "behaviour/query/stage_formation.h"

#include "behaviour/query/game_stage_utility.h"

using engine::Vector3;

namespace Utils {
namespace {

bool PathLeads(Vector3 from, Vector3 to) {
    return GameStageUtility::CheckPosition(from, to);
}

bool NonEmptyPathLeads(Vector3 from, Vector3 to) {
    // No path and a path without points both count as unreachable; 24 is how far from the mesh the
    // start may lie.
    const MovePath path = GameStageUtility::StartPath(from, to, 24);
    return path && !path->empty();
}

}  // namespace

Vector3 GetRandomPos(Vector3 tarPathPos, Vector3 tarRefreshMonsterPos, std::uint64_t pos) {
    return GetRandomPos(tarPathPos, tarRefreshMonsterPos, pos, PathLeads);
}

Vector3 GetAllDungeonHeroInitPos(Vector3 tarPathPos, std::uint64_t pos, float eulerAngles) {
    return GetAllDungeonHeroInitPos(tarPathPos, pos, eulerAngles, PathLeads);
}

Vector3 CoordinateOverlap(Vector3 heroCurPos, int type, Vector3 objPos, float attackDis, float heroBoxRadius,
                          int heroFightPos) {
    return CoordinateOverlap(heroCurPos, type, objPos, attackDis, heroBoxRadius, heroFightPos, NonEmptyPathLeads);
}

}  // namespace Utils
