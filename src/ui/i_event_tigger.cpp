#include "ui/i_event_tigger.h"

#include "engine/canvas/controls/scroll_view.h"
#include "engine/core/class_info.h"
#include "engine/core/time.h"

using engine::PointerEvent;
using engine::Ref;
using engine::SceneObject;

MIREL_REGISTER(IEventTigger);

Ref<IEventTigger> IEventTigger::Get(const Ref<SceneObject>& object) {
    return object->GetOrAddComponent<IEventTigger>();
}

Ref<engine::ScrollView> IEventTigger::GetRootScroll(const Ref<SceneObject>& object) {
    if (!object) return {};
    for (Ref<engine::Transform> at = &object->GetTransform(); at && at->Parent(); at = at->Parent()) {
        if (const Ref<engine::ScrollView> view = at->Owner().GetComponent<engine::ScrollView>()) return view;
    }
    return {};
}

void IEventTigger::OnPointerDown(PointerEvent& event) {
    if (pressed) return;
    ++clickCount;
    pressTime = 0;
    pressed = true;
    canClick = true;
    if (!Enabled()) return;

    changedDistance = 0;
    clickStartPos = event.position;
    pressEvent = event;
    // Looked up once a press, not at every drag event.
    scroll = GetRootScroll(Self());
    if (scroll) {
        scroll->OnBeginDrag(event);
    }
    // TODO: else tableView = GetRootTableView(own object), and when found, TableViewBase::OnBeginDrag(event).
    OnPressCallBack(Self(), true);
    EventTrigger::OnPointerDown(event);
}

void IEventTigger::OnPointerUp(PointerEvent& event) {
    if (!pressed) return;
    --clickCount;
    if (!canClick) OnPressTimeCallBcak(Self(), false);
    pressTime = 0;
    pressed = false;
    if (!Enabled()) return;

    if (const Ref<engine::ScrollView> view = std::exchange(scroll, {})) view->OnEndDrag(event);
    // TODO: else if tableView is set, TableViewBase::OnEndDrag(event), and tableView is cleared.
    OnPressCallBack(Self(), false);
    EventTrigger::OnPointerUp(event);
}

void IEventTigger::OnPointerClick(PointerEvent& event) {
    // The travel counts only what was handed to a scroll view: a plain button clicks however far the finger went.
    if (!canClick || !Enabled() || changedDistance >= kClickTravel) return;
    const Ref<SceneObject> pressedObject = event.pressTarget ? event.pressTarget : Self();
    lastClickPos = pressedObject->GetTransform().Position().XY();
    OnClickCallBack(Self());
    EventTrigger::OnPointerClick(event);
}

void IEventTigger::OnDrag(PointerEvent& event) {
    if (!Enabled() || !pressed) return;
    if (scroll) {
        scroll->OnDrag(event);
        changedDistance += Distance(clickStartPos, event.position);
        clickStartPos = event.position;
    }
    if (dragDistance > 0) {
        haveDragDistance = Distance(clickStartPos, event.position);
        if (haveDragDistance >= dragDistance) {
            haveDragDistance = 0;
            OnDragDistanceCallBack(Self(), event.position.x, event.position.y);
        }
    }
    OnDragCallBack(Self(), event.position.x, event.position.y);
    EventTrigger::OnDrag(event);
}

void IEventTigger::OnLateUpdate() {
    if (!pressed || pressTime <= 0 || !OnPressTimeCallBcak) return;
    // Unscaled, so that the game's time scale neither slows nor stops a long press.
    pressTime -= engine::Time::UnscaledDelta();
    if (pressTime > 0) return;
    OnPressTimeCallBcak(Self(), true);
    pressTime = 0;
    canClick = false;
}

void IEventTigger::EndViewDrag() {
    if (const Ref<engine::ScrollView> view = std::exchange(scroll, {})) view->OnEndDrag(pressEvent);
    // TODO: the same for tableView, with TableViewBase::OnEndDrag.
}

void IEventTigger::OnDisable() {
    if (pressed) {
        --clickCount;
        OnPressCallBack(Self(), false);
        OnPressTimeCallBcak(Self(), false);
        pressed = false;
        EndViewDrag();
    }
    pressTime = 0;
    haveDragDistance = 0;
}

void IEventTigger::OnDestroy() {
    if (pressed) {
        --clickCount;
        OnPressCallBack(Self(), false);
        if (pressTime <= 0) OnPressTimeCallBcak(Self(), false);
        pressed = false;
        EndViewDrag();
    }
    OnClickCallBack.Clear();
    OnDragCallBack.Clear();
    OnDragDistanceCallBack.Clear();
    OnPressCallBack.Clear();
    OnPressTimeCallBcak.Clear();
}
