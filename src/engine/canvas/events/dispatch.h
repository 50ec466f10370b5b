#pragma once

#include "engine/canvas/events/handlers.h"
#include "engine/core/behaviour.h"
#include "engine/core/log.h"

/// Hands events to handlers: `Dispatch::Send(target, &PointerClickHandler::OnPointerClick, event);`
namespace engine::Dispatch {

/// The component as a `Role`, if it is one and is active and enabled.
template <class Role>
Role* ActiveAs(Component* component) {
    auto* role = dynamic_cast<Role*>(component);
    const auto* behaviour = role ? dynamic_cast<const Behaviour*>(component) : nullptr;
    return behaviour && behaviour->IsActiveAndEnabled() ? role : nullptr;
}

/// The nearest object from `start` upward with an enabled handler of this kind.
template <class Handler>
Ref<SceneObject> FindTarget(const Ref<SceneObject>& start) {
    for (Transform* node = start ? &start->GetTransform() : nullptr; node; node = node->Parent().Get()) {
        for (Component* component : node->Owner().Components()) {
            if (ActiveAs<Handler>(component)) return &node->Owner();
        }
    }
    return {};
}

/// Runs the enabled handlers on this one object, if it still exists, and logs what they throw.
template <class Handler, class Data>
void Send(const Ref<SceneObject>& target, void (Handler::*method)(Data&), std::type_identity_t<Data>& event) {
    if (!target) return;
    const std::vector<Component*> components = target->Components();
    for (Component* component : components) {
        if (auto* handler = ActiveAs<Handler>(component)) Log::Guarded([&] { (handler->*method)(event); });
    }
}

/// Sends to the target that FindTarget gives.
template <class Handler, class Data>
void SendUpward(const Ref<SceneObject>& start, void (Handler::*method)(Data&), std::type_identity_t<Data>& event) {
    Send(FindTarget<Handler>(start), method, event);
}

}  // namespace engine::Dispatch
