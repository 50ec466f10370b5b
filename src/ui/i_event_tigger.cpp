#include "ui/i_event_tigger.h"

#include "engine/canvas/controls/scroll_view.h"
#include "engine/core/class_info.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "ui/widgets/lists/table_view.h"

using engine::PointerEvent;
using engine::Ref;
using engine::SceneObject;

MIREL_REGISTER(IEventTigger);

Ref<IEventTigger> IEventTigger::Get(const Ref<SceneObject>& object) {
    return object->GetOrAddComponent<IEventTigger>();
}

namespace {

/// From the object upward, the first view of that kind on an object that has a parent.
template <class View>
Ref<View> RootView(const Ref<SceneObject>& object) {
    if (!object) return {};
    for (Ref<engine::Transform> at = &object->GetTransform(); at && at->Parent(); at = at->Parent()) {
        if (const Ref<View> view = at->Owner().GetComponent<View>()) return view;
    }
    return {};
}

}  // namespace

Ref<engine::ScrollView> IEventTigger::GetRootScroll(const Ref<SceneObject>& object) {
    return RootView<engine::ScrollView>(object);
}

Ref<TableViewBase> IEventTigger::GetRootTableView(const Ref<SceneObject>& object) {
    return RootView<TableViewBase>(object);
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
    } else {
        tableView = GetRootTableView(Self());
        // Through the scroll base, whose handlers are public; the table's own begin-drag runs.
        if (tableView) static_cast<engine::Scroller&>(*tableView).OnBeginDrag(event);
    }
    OnPressCallBack(Self(), true);
    EventTrigger::OnPointerDown(event);
}

void IEventTigger::OnPointerUp(PointerEvent& event) {
    if (!pressed) return;
    // Released before any script hears of it, so that a handler that raises leaves the trigger whole for the next
    // press and the count of held triggers right.
    --clickCount;
    pressTime = 0;
    pressed = false;
    // The long press's end and the release come in a row: an error of the first is logged, and the release goes on.
    if (!canClick) engine::Log::Guarded([&] { OnPressTimeCallBcak(Self(), false); });
    if (!Enabled()) return;

    EndViewDrag(event);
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
    if (scroll || tableView) {
        if (scroll) {
            scroll->OnDrag(event);
        } else {
            static_cast<engine::Scroller&>(*tableView).OnDrag(event);
        }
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
    // The long press takes the click even when its handler raises.
    canClick = false;
    OnPressTimeCallBcak(Self(), true);
    pressTime = 0;
}

void IEventTigger::EndViewDrag(PointerEvent& event) {
    const Ref<engine::ScrollView> view = std::exchange(scroll, {});
    const Ref<TableViewBase> table = std::exchange(tableView, {});
    if (view) {
        view->OnEndDrag(event);
    } else if (table) {
        static_cast<engine::Scroller&>(*table).OnEndDrag(event);
    }
}

void IEventTigger::OnDisable() {
    if (pressed) {
        --clickCount;
        pressed = false;
        // Two handlers in a row: an error of either is logged here, and the press is given up all the same.
        engine::Log::Guarded([&] { OnPressCallBack(Self(), false); });
        engine::Log::Guarded([&] { OnPressTimeCallBcak(Self(), false); });
        EndViewDrag(pressEvent);
    }
    pressTime = 0;
    haveDragDistance = 0;
}

void IEventTigger::OnDestroy() {
    if (pressed) {
        --clickCount;
        pressed = false;
        engine::Log::Guarded([&] { OnPressCallBack(Self(), false); });
        if (pressTime <= 0) engine::Log::Guarded([&] { OnPressTimeCallBcak(Self(), false); });
        EndViewDrag(pressEvent);
    }
    OnClickCallBack.Clear();
    OnDragCallBack.Clear();
    OnDragDistanceCallBack.Clear();
    OnPressCallBack.Clear();
    OnPressTimeCallBcak.Clear();
}
