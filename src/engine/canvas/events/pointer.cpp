/*
 * Follows one finger or mouse button through hovering, pressing, dragging and release, and sends
 * the matching events. The caller first calls MoveTo and stores the new cast in `currentHit`, from
 * which the other steps find their targets. Press keeps those targets in the event until
 * EndGesture clears them, for a release and a cancel alike. All handlers share this one event, so
 * what they change in it lasts.
 */
#include "engine/canvas/events/pointer.h"

#include <algorithm>

#include "engine/canvas/events/dispatch.h"
#include "engine/canvas/events/event_system.h"

namespace engine {

using Dispatch::FindTarget;
using Dispatch::Send;
using Dispatch::SendUpward;

Pointer::Pointer(int id, PointerButton button, Vector2 position) {
    event.pointerId = id;
    event.button = button;
    event.position = position;
}

void Pointer::MoveTo(Vector2 position) {
    event.used = false;
    // The exchange stores the new position and yields the old one: from (10, 10) to (13, 14) the
    // delta is (3, 4).
    event.delta = position - std::exchange(event.position, position);
    event.scrollDelta = {};
}

// The list runs from the hit up to the root. Moving between two children of one parent sends exit
// to the first and enter to the second, but nothing to the parent, which both lists hold.
void Pointer::Hover(const Ref<SceneObject>& object) {
    if (hovered.empty() ? !object : hovered.front() == object) return;

    std::vector<Ref<SceneObject>> now;
    for (Transform* node = object ? &object->GetTransform() : nullptr; node; node = node->Parent().Get()) {
        now.emplace_back(&node->Owner());
    }
    const std::vector<Ref<SceneObject>> before = std::exchange(hovered, now);
    const auto lists = [](const auto& list, const Ref<SceneObject>& entry) {
        return std::find(list.begin(), list.end(), entry) != list.end();
    };
    for (const Ref<SceneObject>& left : before) {
        if (!lists(now, left)) Send(left, &PointerExitHandler::OnPointerExit, event);
    }
    for (const Ref<SceneObject>& entered : now) {
        if (!lists(before, entered)) Send(entered, &PointerEnterHandler::OnPointerEnter, event);
    }
}

void Pointer::Press() {
    // Ends a press that is still open, so its target gets its up event before a new one begins.
    Cancel();
    pressed = true;
    event.delta = {};
    event.pressPosition = event.position;
    event.pressHit = event.currentHit;
    event.useDragThreshold = true;

    const Ref<SceneObject> hit = event.currentHit.object;
    // Comes before the down event, so that a selection made by a down handler stays. A hit on a
    // child without a select handler of its own resolves to the selected parent and keeps it.
    if (FindTarget<SelectHandler>(hit) != EventSystem::Selected()) EventSystem::SetSelected(nullptr, event);

    const Ref<SceneObject> downTarget = FindTarget<PointerDownHandler>(hit);
    event.clickTarget = FindTarget<PointerClickHandler>(hit);
    event.pressTarget = downTarget ? downTarget : event.clickTarget;
    Send(downTarget, &PointerDownHandler::OnPointerDown, event);

    // Looked up after the down handlers have run, so what they enable or disable counts.
    event.dragTarget = FindTarget<DragHandler>(hit);
    Send(event.dragTarget, &PotentialDragHandler::OnInitializePotentialDrag, event);
}

void Pointer::Drag() {
    if (!pressed || !event.dragTarget || Identical(event.delta, Vector2::zero)) return;
    if (!event.dragging) {
        // Exactly 10 pixels is not enough: from (0, 0), a move to (6, 8) waits and one to (6, 9)
        // begins the drag. A handler can clear `useDragThreshold` to begin with the first
        // movement.
        const float travelled = Distance(event.pressPosition, event.position);
        if (event.useDragThreshold && travelled <= EventSystem::kDragThreshold) return;
        BeginDrag();
    }
    Send(event.dragTarget, &DragHandler::OnDrag, event);
}

void Pointer::BeginDrag() {
    Send(event.dragTarget, &BeginDragHandler::OnBeginDrag, event);
    event.dragging = true;
    // An object that is both keeps its press and can still be clicked; otherwise the press ends
    // here, and the release sends neither a second up nor a click.
    if (event.pressTarget == event.dragTarget) return;

    Send(event.pressTarget, &PointerUpHandler::OnPointerUp, event);
    event.pressTarget = nullptr;
    event.clickTarget = nullptr;
}

void Pointer::Release() {
    if (!pressed) return;
    Send(event.pressTarget, &PointerUpHandler::OnPointerUp, event);

    const Ref<SceneObject> hit = event.currentHit.object;
    // A click needs the pointer to be back over the same target. It excludes the drop.
    if (event.clickTarget && FindTarget<PointerClickHandler>(hit) == event.clickTarget) {
        Send(event.clickTarget, &PointerClickHandler::OnPointerClick, event);
    } else if (event.dragging && event.dragTarget) {
        SendUpward(hit, &DropHandler::OnDrop, event);
    }
    EndGesture();
}

void Pointer::Cancel() {
    if (!pressed) return;
    Send(event.pressTarget, &PointerUpHandler::OnPointerUp, event);
    EndGesture();
}

void Pointer::EndGesture() {
    // Sent while the targets are still set, and only if the drag had really begun.
    if (event.dragging) Send(event.dragTarget, &EndDragHandler::OnEndDrag, event);
    pressed = false;
    event.dragging = false;
    event.pressTarget = nullptr;
    event.clickTarget = nullptr;
    event.dragTarget = nullptr;
}

void Pointer::Scroll(Vector2 wheel) {
    if (Identical(wheel, Vector2::zero)) return;
    event.scrollDelta = wheel;
    // Goes by what is under the pointer now, not by the press target.
    SendUpward(event.currentHit.object, &ScrollHandler::OnScroll, event);
}

}  // namespace engine
