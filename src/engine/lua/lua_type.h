#pragma once

#include <string>
#include <typeinfo>

#include "engine/core/ref.h"

namespace engine {

class Component;
class SceneObject;

/// A class as a value. Scripts make one with `typeof(Class)`, or with `typeof("Name")` for any component class.
struct LuaType {
    std::string name;
    const std::type_info* type = nullptr;

    /// Whether the object is of this class or of one derived from it.
    bool IsInstance(const Object& object) const;
    /// The object's first component of this class.
    Ref<Component> ComponentOf(const SceneObject& object) const;
};

}  // namespace engine
