#include "behaviour/query/game_stage_utility.h"

#include "engine/navigation/navigation.h"

using engine::Ref;
using engine::Vector3;

namespace GameStageUtility {

MovePath StartPath(Vector3 startPos, Vector3 destinationPos, float maxDistance) {
    std::vector<Vector3> corners;
    if (!engine::Navigation::FindPath(startPos, destinationPos, corners)) {
        // From the nearest mesh point; these corners stay where they are.
        const std::optional<Vector3> nearest = engine::Navigation::NearestPoint(startPos, maxDistance);
        if (!nearest || !engine::Navigation::FindPath(*nearest, destinationPos, corners)) return std::nullopt;
        return CheckPath(std::move(corners));
    }
    // Inner corners near a wall move one unit off it; the second and the last corner stay.
    for (std::size_t i = 1; i + 2 < corners.size(); ++i) {
        const std::optional<engine::NavigationEdge> edge = engine::Navigation::ClosestEdge(corners[i]);
        if (edge && edge->distance < 1) corners[i] = edge->position + edge->normal;
    }
    return CheckPath(std::move(corners));
}

MovePath CheckPath(const MovePath& originPath) {
    if (!originPath || originPath->empty()) return std::nullopt;
    const std::vector<Vector3>& points = *originPath;
    std::vector<Vector3> result{points.front()};
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Vector3 reached = ActorMoveFSM::PathCast(points[i], points[i + 1]);
        result.push_back(reached);
        if (!engine::Identical(reached, points[i + 1])) break;
    }
    return result;
}

bool CheckPosition(Vector3 from, Vector3 to) {
    return StartPath(from, to, 24).has_value();
}

float CountPathDistance(const MovePath& path) {
    if (!path || path->size() < 2) return 0;
    float sum = 0;
    for (std::size_t i = 1; i < path->size(); ++i) sum += engine::Distance((*path)[i - 1], (*path)[i]);
    return sum;
}

// TODO: the look-ups, lists and target queries, once the actor classes are declared.
Ref<PlayerBase> GetPlayerBase(const GameStage*, std::uint64_t) {
    return nullptr;
}
Ref<OtherPlayer> GetOtherPlayer(const GameStage*, std::uint64_t) {
    return nullptr;
}
Ref<OtherEntourage> GetOtherEntourage(const GameStage*, std::uint64_t) {
    return nullptr;
}
Ref<Monster> GetMOB(const GameStage*, std::uint64_t) {
    return nullptr;
}
Ref<EntourageBase> GetEntourage(const GameStage*, std::uint64_t) {
    return nullptr;
}
Ref<Trap> GetTrap(const GameStage*, std::uint64_t) {
    return nullptr;
}
Ref<InteractiveObject> GetInterActiveObj(const GameStage*, std::uint64_t) {
    return nullptr;
}
std::vector<Ref<OtherPlayer>> GetOtherPlayers(const GameStage*) {
    return {};
}
std::vector<Ref<OtherEntourage>> GetOtherEntourages(const GameStage*) {
    return {};
}
std::vector<Ref<Trap>> GetTraps(const GameStage*) {
    return {};
}
std::vector<Ref<Monster>> GetMobs(const GameStage*) {
    return {};
}
std::vector<Ref<SmartActor>> GetSmartActor(const GameStage*) {
    return {};
}
std::vector<Ref<SmartActor>> GetSmartActors(const GameStage*) {
    return {};
}
Ref<SmartActor> GetAnotherSmartActor(const GameStage*, const SmartActor*, Vector3) {
    return nullptr;
}
Ref<Monster> GetAnotherMob(const GameStage*, const SmartActor*, Vector3) {
    return nullptr;
}
Ref<Monster> GetClosestMob(const GameStage*, const SmartActor*, float&) {
    return nullptr;
}
Ref<Monster> GetClosestMob(const GameStage*, const SmartActor*) {
    return nullptr;
}
Ref<OtherPlayer> GetClosestPlayer(const GameStage*, const SmartActor*, const std::set<std::uint64_t>*, RelationType,
                                  float&) {
    return nullptr;
}
Ref<OtherEntourage> GetClosestEntourage(const GameStage*, const SmartActor*, const std::set<std::uint64_t>*,
                                        RelationType, float&) {
    return nullptr;
}
Ref<SmartActor> GetClosestSmartActor(const SmartActor*, const std::vector<Ref<SmartActor>>&, RelationType,
                                     float& distance) {
    distance = -1;
    return nullptr;
}
Ref<SmartActor> GetClosestSmartActor(const GameStage*, const SmartActor*, RelationType, float& distance) {
    distance = -1;
    return nullptr;
}
Ref<SmartActor> GetClosestSmartActorInFront(const GameStage*, const SmartActor*, RelationType, float&) {
    return nullptr;
}
Ref<SmartActor> GetAllFriendSmartActor(const GameStage*, const SmartActor*) {
    return nullptr;
}
int GetDistanceAllFriendSmartActor(const GameStage*, const SmartActor*, float) {
    return 0;
}
Ref<Monster> GetAllCanAttackMob(const GameStage*, RelationType, const SkillAiType&, const SmartActor*) {
    return nullptr;
}
Ref<OtherEntourage> GetAllOtherEntourage(const GameStage*, RelationType, const SkillAiType&, const SmartActor*) {
    return nullptr;
}
int GetAllCanAttackNum(const GameStage*, bool) {
    return 0;
}
bool GetAllMonsterDeadStateNum(const GameStage*) {
    return false;
}

}  // namespace GameStageUtility
