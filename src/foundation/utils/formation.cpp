#include "foundation/utils/formation.h"

#include <fmt/core.h>

#include <cmath>

#include "engine/core/log.h"
#include "foundation/strings.h"

using engine::Vector3;

namespace Utils {
namespace {

constexpr std::string_view badStartText = "坐标点有问题";
/// Rings far wider than any attack distance of the tables; the search for a way gives up after so many.
constexpr int kRingAttempts = 1024;
constexpr std::string_view noWayText = "！！！！！！！！！！！！！！地图寻路出错了！！！！！！！！！！！！";

/// Places ahead of the anchor and to its right, in the order of the slots' numbers.
struct Offset {
    double ahead;
    double right;
};

constexpr double step = 2.2f;
constexpr double side = 1.5;
constexpr Offset slotOffsets[] = {{step, side}, {step, -side}, {-step, -step}, {-step, 0}, {-step, step}};

/// Three decimals, as a text would carry them.
float Rounded(float value) {
    return Strings::ParseNumber<float>(fmt::format("{:.3f}", value)).value_or(value);
}

}  // namespace

Vector3 FormationSlot(Vector3 anchor, double forwardX, double forwardZ, std::uint64_t slot) {
    if (slot < 1 || slot > std::size(slotOffsets)) return Vector3::zero;
    const Offset offset = slotOffsets[slot - 1];
    // Right of forward (x, z) is (z, -x), seen from above.
    const double x = anchor.x + offset.ahead * forwardX + offset.right * forwardZ;
    const double z = anchor.z + offset.ahead * forwardZ - offset.right * forwardX;
    return {static_cast<float>(x), anchor.y, static_cast<float>(z)};
}

Vector3 GetRandomPos(Vector3 tarPathPos, Vector3 tarRefreshMonsterPos, std::uint64_t pos,
                     const PathCheck& checkPosition) {
    if (tarRefreshMonsterPos == tarPathPos) return Vector3::zero;
    const double towardsX = double{tarRefreshMonsterPos.x} - tarPathPos.x;
    const double towardsZ = double{tarRefreshMonsterPos.z} - tarPathPos.z;
    const double length = std::hypot(towardsX, towardsZ);
    // Points that differ in height alone give no direction.
    if (!(length > 0) || !std::isfinite(length)) return tarPathPos;

    const Vector3 candidate = FormationSlot(tarPathPos, towardsX / length, towardsZ / length, pos);
    if (candidate == Vector3::zero) return tarPathPos;
    return checkPosition(tarPathPos, candidate) && CheckPosInNavmesh(candidate) ? candidate : tarPathPos;
}

Vector3 GetAllDungeonHeroInitPos(Vector3 tarPathPos, std::uint64_t pos, float eulerAngles,
                                 const PathCheck& checkPosition) {
    if (tarPathPos == Vector3::zero) {
        engine::Log::Error(badStartText);
        return Vector3::zero;
    }
    const float facing = eulerAngles * 0.017453292f;
    const Vector3 candidate = FormationSlot(tarPathPos, std::sin(facing), std::cos(facing), pos);
    if (candidate == Vector3::zero) return Vector3::zero;
    return checkPosition(tarPathPos, candidate) && CheckPosInNavmesh(candidate) ? candidate : Vector3::zero;
}

const std::map<int, Vector3>& HeroFightPos() {
    static const std::map<int, Vector3> heroFightPos = [] {
        std::map<int, Vector3> directions;
        float angle = 360;
        for (int place = 1; place <= 8; ++place) {
            angle -= place == 1 ? 67.5f : 45;
            if (angle < 0) angle += 360;
            const float radians = angle * engine::kDegToRad;
            directions[place] = {Rounded(std::cos(radians)), 0, Rounded(std::sin(radians))};
        }
        return directions;
    }();
    return heroFightPos;
}

Vector3 CoordinateOverlap(Vector3 heroCurPos, int type, Vector3 objPos, float attackDis, float /*heroBoxRadius*/,
                          int heroFightPos, const PathCheck& startPath) {
    const auto& ring = HeroFightPos();
    const auto direction = ring.find(type == 1 ? heroFightPos - 1 : 10 - heroFightPos);

    float distance = attackDis;
    Vector3 candidate = Vector3::zero;
    // The ring shrinks by a unit an attempt. The attempts are counted, since a float of 2^24 or more, or an infinite
    // one, stays the same when 1 is taken away.
    for (int attempt = 1;; ++attempt) {
        // Without a direction the target's position adds up from one attempt to the next.
        if (direction != ring.end()) candidate = direction->second * distance;
        candidate = objPos + candidate;
        if (startPath(heroCurPos, candidate)) break;
        distance = static_cast<float>(static_cast<double>(attackDis) - attempt);
        if (!(distance >= 0) || attempt == kRingAttempts) {
            engine::Log::Error(noWayText);
            return Vector3::zero;
        }
    }
    if (candidate == Vector3::zero) engine::Log::Error(noWayText);
    return candidate;
}

}  // namespace Utils
