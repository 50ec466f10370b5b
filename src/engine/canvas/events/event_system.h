#pragma once

#include <vector>

#include "engine/canvas/events/pointer_event.h"

/// Turns touches and the mouse into the events of handlers.h, in every frame before the updates. It always exists.
///
/// A press picks its press, click and drag targets once, and they hold until the release even if no later cast hits
/// anything. A release sends up, then click or drop, then end-drag; a cancelled touch sends neither click nor drop.
namespace engine::EventSystem {

/// A drag begins once the pointer is more than this many pixels from the press.
inline constexpr float kDragThreshold = 10;

/// Asks every active ray caster about the event's position. The topmost hit comes first.
std::vector<RaycastHit> RaycastAll(const PointerEvent& event);

/// Whether this frame's cast for a finger, or for the mouse, hit anything.
bool IsPointerOverUI(int pointerId = PointerEvent::kMouseId);

Ref<SceneObject> Selected();
/// Sends deselect, then select. A call from within those handlers is refused with an error.
/// A press on anything but the selected object clears the selection.
void SetSelected(const Ref<SceneObject>& object);
void SetSelected(const Ref<SceneObject>& object, UIEvent& cause);
/// True while SetSelected runs its handlers.
bool IsSelecting();

}  // namespace engine::EventSystem
