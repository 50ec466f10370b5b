/*
 * Fills a path element from a position, an object or a type and id; the last leaves `inited`
 * false, so its user must find the object first.
 */
#include "behaviour/query/task_single_path.h"

#include "engine/core/log.h"
#include "world/interactive_object.h"

TaskSinglePath::TaskSinglePath(engine::Vector3 pos) : inited(true), targetPos(pos) {}

TaskSinglePath::TaskSinglePath(ObjectType type, std::uint64_t id) : targetType(type), targetID(id) {}

TaskSinglePath::TaskSinglePath(InteractiveObject* obj) {
    if (!obj) {
        engine::Log::Error("传入的目标对象为空！无法寻路！");
        return;
    }
    target = obj;
    inited = true;
    targetType = obj->typeID;
    targetID = obj->id();
}

TaskSinglePath::TaskSinglePath(ActionTypeAfterReach type, engine::Vector3 pos)
    : inited(true), targetPos(pos), actionTypeAfterReach(type) {}
