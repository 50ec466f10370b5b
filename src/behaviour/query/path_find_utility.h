#pragma once

#include <memory>
#include <vector>

#include "behaviour/query/task_single_path.h"
#include "engine/core/callback.h"

/// Plans how the main player reaches a goal that may lie in another scene: a chain of fly points from the current
/// scene to the goal's, then the goal itself, queued as path elements that a consumer takes one by one. The chain is
/// the first found depth first in the fly points' row order, not the shortest.
namespace PathFindUtility {

/// The queue.
inline std::vector<std::shared_ptr<TaskSinglePath>> taskSinglePath;
/// The element taken last.
inline std::shared_ptr<TaskSinglePath> lastTaskSinglePath;
/// The scene asked for by the last TraceToScene(sceneID).
inline int CurFocusScene = 0;
inline int CurfocusNpc = 0;
inline int CurfocusBoss = 0;
inline engine::Action OpenPathTipEvent;

/// Null when the queue is empty.
std::shared_ptr<TaskSinglePath> PopTaskPath();
/// Puts the element taken last back at the head; false when none has been taken.
bool RePushCurTaskPath();
int RestPathCount();

/// The fly points to the scene, then the position with what to do there.
bool BuildCurFocusTaskPath(int sceneID, engine::Vector3 pos, ActionTypeAfterReach type);
/// The fly points to the scene, then the position.
void TraceToScene(int sceneID, engine::Vector3 pos);
/// The fly points to the scene only; false for the current scene.
bool TraceToScene(int sceneID);
/// The fly point of the current stage with that id, when the stage holds it.
void TraceToFlyPoint(int id);

/// Appends to `flyPoints` the chain from one scene to the other; `forbidPoints` collects the scenes searched.
bool GetPathFlyPointList(int curScene, int targetScene, std::vector<int>& flyPoints, std::vector<int>& forbidPoints);

}  // namespace PathFindUtility
