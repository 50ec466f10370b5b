#pragma once

#include <vector>

#include "engine/canvas/events/pointer_event.h"

namespace engine {

/// Follows one finger or mouse button through its gesture and sends the events.
class Pointer {
public:
    Pointer(int id, PointerButton button, Vector2 position);

    PointerEvent& Data() { return event; }
    bool IsPressed() const { return pressed; }

    /// Begins the pointer's frame. The caller then sets the event's current hit.
    void MoveTo(Vector2 position);

    /// Sends exit to the objects that `object` does not lie in any more, and enter to the new ones.
    void Hover(const Ref<SceneObject>& object);
    void Press();
    /// Begins or continues the drag if the pointer is pressed and has moved.
    void Drag();
    void Release();
    /// A release without click or drop.
    void Cancel();
    void Scroll(Vector2 wheel);

private:
    void BeginDrag();
    void EndGesture();

    PointerEvent event;
    /// From the hit up to its root.
    std::vector<Ref<SceneObject>> hovered;
    bool pressed = false;
};

}  // namespace engine
