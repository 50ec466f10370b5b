#include "behaviour/query/path_find_utility.h"

namespace PathFindUtility {

std::shared_ptr<TaskSinglePath> PopTaskPath() {
    if (taskSinglePath.empty()) return nullptr;
    lastTaskSinglePath = taskSinglePath.front();
    taskSinglePath.erase(taskSinglePath.begin());
    return lastTaskSinglePath;
}

bool RePushCurTaskPath() {
    if (!lastTaskSinglePath) return false;
    taskSinglePath.insert(taskSinglePath.begin(), lastTaskSinglePath);
    return true;
}

int RestPathCount() {
    return static_cast<int>(taskSinglePath.size());
}

// TODO: the planners.
bool BuildCurFocusTaskPath(int, engine::Vector3, ObjectType) {
    return false;
}
void TraceToScene(int, engine::Vector3) {}
bool TraceToScene(int) {
    return false;
}
void TraceToFlyPoint(int) {}
bool GetPathFlyPointList(int, int, std::vector<int>&, std::vector<int>&) {
    return false;
}

}  // namespace PathFindUtility
