#include "engine/lua/lua_type.h"

#include "engine/core/component.h"
#include "engine/lua/runtime/handles.h"

namespace engine {

bool LuaType::IsInstance(const Object& object) const {
    return lua::Upcast(const_cast<void*>(dynamic_cast<const void*>(&object)), typeid(object), *type) != nullptr;
}

Ref<Component> LuaType::ComponentOf(const SceneObject& object) const {
    for (Component* component : object.Components()) {
        if (IsInstance(*component)) return component;
    }
    return {};
}

}  // namespace engine
