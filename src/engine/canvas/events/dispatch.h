#pragma once

#include "engine/canvas/events/handlers.h"
#include "engine/canvas/roles.h"

/// Hands events to handlers: `Dispatch::Send(target, &PointerClickHandler::OnPointerClick, event);`
namespace engine::Dispatch {

/// The nearest object from `start` upward with an enabled handler of this kind.
template <class Handler>
Ref<SceneObject> FindTarget(const Ref<SceneObject>& start) {
    for (Transform* node = start ? &start->GetTransform() : nullptr; node; node = node->Parent().Get()) {
        if (FirstActive<Handler>(node->Owner())) return &node->Owner();
    }
    return {};
}

/// Runs the enabled handlers on this one object, if it still exists, and logs what they throw.
template <class Handler, class Data>
void Send(const Ref<SceneObject>& target, void (Handler::*method)(Data&), std::type_identity_t<Data>& event) {
    if (target) ForEachActive<Handler>(*target, [&](Handler& handler) { (handler.*method)(event); });
}

/// Sends to the target that FindTarget gives.
template <class Handler, class Data>
void SendUpward(const Ref<SceneObject>& start, void (Handler::*method)(Data&), std::type_identity_t<Data>& event) {
    Send(FindTarget<Handler>(start), method, event);
}

}  // namespace engine::Dispatch
