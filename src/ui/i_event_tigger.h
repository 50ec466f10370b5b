#pragma once

#include "engine/canvas/events/event_trigger.h"
#include "engine/core/event.h"

namespace engine {
class ScrollView;
}  // namespace engine
class TableViewBase;

/// Turns the pointer events of a UI object into click, press, long-press, drag and drag-distance callbacks. A press on
/// a control inside a scroll view hands the gesture to that view, so the list scrolls while the finger drags across its
/// buttons, and such a gesture clicks only while it has travelled less than 20 pixels. A table view takes the gesture
/// the same way when no scroll view lies above.
class IEventTigger : public engine::EventTrigger {
public:
    using ClickCallBack = engine::Event<engine::Ref<engine::SceneObject>>;
    using PressCallBack = engine::Event<engine::Ref<engine::SceneObject>, bool>;
    /// With the pointer's screen position.
    using DragCallBack = engine::Event<engine::Ref<engine::SceneObject>, float, float>;

    /// Travel handed to a scroll view beyond which a press no longer clicks.
    static constexpr float kClickTravel = 20;

    static engine::Ref<IEventTigger> Get(const engine::Ref<engine::SceneObject>& object);

    /// A second finger on a held trigger is ignored. A disabled trigger counts the press and reports it to nobody.
    void OnPointerDown(engine::PointerEvent& event) override;
    void OnPointerUp(engine::PointerEvent& event) override;
    void OnPointerClick(engine::PointerEvent& event) override;
    void OnDrag(engine::PointerEvent& event) override;
    /// Drags are taken here, so that a view above gets the gesture only through the three handlers above.
    void OnBeginDrag(engine::PointerEvent& event) override { EventTrigger::OnBeginDrag(event); }
    void OnEndDrag(engine::PointerEvent& event) override { EventTrigger::OnEndDrag(event); }

    /// Takes that target off the click callbacks.
    void RemoveListener(const ClickCallBack::Handler& callback) { OnClickCallBack.Remove(callback); }

    /// From the object upward, the first one that has a scroll view and a parent.
    static engine::Ref<engine::ScrollView> GetRootScroll(const engine::Ref<engine::SceneObject>& object);
    /// The same for a table view.
    static engine::Ref<TableViewBase> GetRootTableView(const engine::Ref<engine::SceneObject>& object);

    bool canClick = true;
    float changedDistance = 0;
    /// The triggers that are held now.
    static inline int clickCount = 0;
    engine::Vector2 clickStartPos;
    /// 0 or less switches the drag-distance callback off.
    float dragDistance = 0;
    float haveDragDistance = 0;
    /// The world x and y of the object of the last accepted click.
    static inline engine::Vector2 lastClickPos;
    ClickCallBack OnClickCallBack;
    DragCallBack OnDragCallBack;
    DragCallBack OnDragDistanceCallBack;
    PressCallBack OnPressCallBack;
    /// True when the long press fires, false at the release after it.
    PressCallBack OnPressTimeCallBcak;
    bool pressed = false;
    /// Seconds of unscaled time left until the long press; 0 at every press, armed by the owner.
    float pressTime = 0;
    engine::Ref<engine::ScrollView> scroll;
    engine::Ref<TableViewBase> tableView;

private:
    void OnEnable() override { haveDragDistance = 0; }
    void OnDisable() override;
    void OnDestroy() override;
    void OnLateUpdate() override;

    engine::Ref<engine::SceneObject> Self() { return &Owner(); }
    /// Hands the end of the gesture to the view that took it, and forgets the view. A press that is given up sends its
    /// kept press event, so that the view does not stay in its drag.
    void EndViewDrag(engine::PointerEvent& event);

    /// The press, for the end-drag of a gesture that is given up.
    engine::PointerEvent pressEvent;
};
