#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/log.h"

namespace engine {

/// The component as a `Role`, if it is one and is active and enabled.
template <class Role>
Role* ActiveAs(Component* component) {
    auto* role = dynamic_cast<Role*>(component);
    const auto* behaviour = role ? dynamic_cast<const Behaviour*>(component) : nullptr;
    return behaviour && behaviour->IsActiveAndEnabled() ? role : nullptr;
}

/// The object's first component that is a `Role` and is active and enabled.
template <class Role>
Role* FirstActive(const SceneObject& object) {
    for (Component* component : object.Components()) {
        if (Role* role = ActiveAs<Role>(component)) return role;
    }
    return nullptr;
}

/// Visits all such components, and logs what a visit throws. A visit may add and destroy components.
template <class Role, class Visit>
void ForEachActive(const SceneObject& object, Visit&& visit) {
    if (!FirstActive<Role>(object)) return;
    const std::vector<Component*> snapshot = object.Components();
    for (Component* component : snapshot) {
        if (Role* role = ActiveAs<Role>(component)) Log::Guarded([&] { visit(*role); });
    }
}

}  // namespace engine
