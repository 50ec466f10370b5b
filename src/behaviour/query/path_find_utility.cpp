/*
 * Builds the main player's route as a queue of legs and hands it out leg by leg. Each planning
 * call empties the queue, appends the fly points that GetPathFlyPointList finds when the goal lies
 * in another scene, and then the goal itself if a position was given. The consumer takes legs with
 * PopTaskPath and can put the last one back with RePushCurTaskPath. The queue is shared global
 * state, so a new plan replaces the one in progress.
 */
#include "behaviour/query/path_find_utility.h"

#include <algorithm>

#include "config/config_mng.h"
#include "config/rows/scene_rows.h"
#include "engine/core/frame.h"
#include "game/game_center.h"
#include "game/stage/play_game_stage.h"
#include "world/smart_actor.h"

namespace PathFindUtility {
namespace {

const PlayGameStage* CurrentPlayStage() {
    return dynamic_cast<const PlayGameStage*>(GameCenter::curGameStage.Get());
}

std::int32_t MainPlayerCamp() {
    return GameCenter::curMainPlayer ? GameCenter::curMainPlayer->Camp() : 0;
}

/// Empties the queue and, for a goal in another scene, queues its chain of fly points; false when none leads there.
bool QueueFlyPoints(const PlayGameStage& stage, int sceneID) {
    // The callers have already cleared the queue; nothing is appended unless the whole chain was
    // found.
    if (sceneID == stage.SceneID()) return true;
    std::vector<int> flyPoints;
    std::vector<int> forbidPoints;
    if (!GetPathFlyPointList(stage.SceneID(), sceneID, flyPoints, forbidPoints)) return false;
    for (const int id : flyPoints) {
        taskSinglePath.push_back(
            std::make_shared<TaskSinglePath>(ObjectType::FlyPoint, static_cast<std::uint64_t>(id)));
    }
    return true;
}

/// The plan and the focus belong to the run that made them.
void Forget() {
    taskSinglePath.clear();
    lastTaskSinglePath = nullptr;
    CurFocusScene = 0;
    CurfocusNpc = 0;
    CurfocusBoss = 0;
    OpenPathTipEvent = nullptr;
}

const engine::Frame::System forget{engine::Frame::Phase::Restart, &Forget};

}  // namespace

std::shared_ptr<TaskSinglePath> PopTaskPath() {
    if (taskSinglePath.empty()) return nullptr;
    lastTaskSinglePath = taskSinglePath.front();
    taskSinglePath.erase(taskSinglePath.begin());
    return lastTaskSinglePath;
}

// The element stays remembered after this, so a second call without a pop between inserts it
// again.
bool RePushCurTaskPath() {
    if (!lastTaskSinglePath) return false;
    taskSinglePath.insert(taskSinglePath.begin(), lastTaskSinglePath);
    return true;
}

int RestPathCount() {
    return static_cast<int>(taskSinglePath.size());
}

bool BuildCurFocusTaskPath(int sceneID, engine::Vector3 pos, ActionTypeAfterReach type) {
    // Cleared before the checks, so a refused goal leaves an empty queue rather than the old plan.
    taskSinglePath.clear();
    const PlayGameStage* stage = CurrentPlayStage();
    if (sceneID < 0 || !stage || !QueueFlyPoints(*stage, sceneID)) return false;
    taskSinglePath.push_back(std::make_shared<TaskSinglePath>(type, pos));
    return true;
}

void TraceToScene(int sceneID, engine::Vector3 pos) {
    taskSinglePath.clear();
    const PlayGameStage* stage = CurrentPlayStage();
    if (sceneID < 0 || !stage || !QueueFlyPoints(*stage, sceneID)) return;
    taskSinglePath.push_back(std::make_shared<TaskSinglePath>(pos));
}

bool TraceToScene(int sceneID) {
    // Set before the checks, so it names the requested scene even when the call returns false.
    CurFocusScene = sceneID;
    taskSinglePath.clear();
    const PlayGameStage* stage = CurrentPlayStage();
    if (sceneID < 0 || !stage || sceneID == stage->SceneID()) return false;
    return QueueFlyPoints(*stage, sceneID);
}

void TraceToFlyPoint(int id) {
    taskSinglePath.clear();
    const GameStage* stage = GameCenter::curGameStage.Get();
    if (id < 0 || !stage) return;
    if (const engine::Ref<InteractiveObject> point =
            stage->GetObject(ObjectType::FlyPoint, static_cast<std::uint64_t>(id))) {
        taskSinglePath.push_back(std::make_shared<TaskSinglePath>(point.Get()));
    }
}

// `forbidPoints` is shared by all branches and does not shrink on the way back, so a scene already
// searched is not entered again and circles end. With point 11 leading from scene 1 to 2 and point
// 22 from scene 2 to 3, the way from 1 to 3 is 11, 22.
bool GetPathFlyPointList(int curScene, int targetScene, std::vector<int>& flyPoints, std::vector<int>& forbidPoints) {
    if (curScene == targetScene) return true;
    forbidPoints.push_back(curScene);
    const ConfigMng& config = ConfigMng::Instance();
    const auto scene = config.GetSceneRef(curScene);
    const auto points = config.GetFlyPointRefByScene(curScene);
    if (!scene || points.empty()) return false;
    const std::int32_t camp = MainPlayerCamp();
    for (const auto& point : points) {
        if (point->sort != FlyPointSort::targetScene && point->sort != FlyPointSort::recall) continue;
        // Only points in the NO_ATTAK relation to the player's camp are usable, judged in the type
        // of the scene being searched, not of the current stage.
        if (config.GetRelationType(camp, point->camp, scene->sort) != RelationType::NO_ATTAK) continue;
        if (point->targetScene == targetScene) {
            flyPoints.push_back(point->id);
            return true;
        }
        if (std::ranges::find(forbidPoints, point->targetScene) != forbidPoints.end()) continue;
        // The search goes deep before it tries the next row, so an earlier point that leads there
        // by a detour wins over a later direct one.
        std::vector<int> further;
        if (GetPathFlyPointList(point->targetScene, targetScene, further, forbidPoints)) {
            flyPoints.push_back(point->id);
            flyPoints.insert(flyPoints.end(), further.begin(), further.end());
            return true;
        }
    }
    return false;
}

}  // namespace PathFindUtility
