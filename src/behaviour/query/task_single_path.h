#pragma once

#include <cstdint>

#include "config/enums.h"
#include "engine/core/ref.h"
#include "engine/math/vector.h"

class InteractiveObject;

/// What the player does on reaching a path element's target.
enum class ActionTypeAfterReach { None = 0, WildeTreature = 1 };

/// One leg of a planned way: a fly point or an object to walk to, or the goal's position.
class TaskSinglePath {
public:
    explicit TaskSinglePath(engine::Vector3 pos);
    /// The object is looked up when the element is used.
    TaskSinglePath(ObjectType type, std::uint64_t id);
    /// A null object logs an error and leaves the element without a target.
    explicit TaskSinglePath(InteractiveObject* obj);
    TaskSinglePath(ActionTypeAfterReach type, engine::Vector3 pos);

    ObjectType targetType = ObjectType::Unknown;
    std::uint64_t targetID = 0;
    /// The element already knows its target, a position or an object.
    bool inited = false;
    engine::Ref<InteractiveObject> target;
    engine::Vector3 targetPos;
    ActionTypeAfterReach actionTypeAfterReach = ActionTypeAfterReach::None;
};
