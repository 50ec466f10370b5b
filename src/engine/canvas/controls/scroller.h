#pragma once

#include "engine/canvas/canvas_behaviour.h"
#include "engine/canvas/controls/scroll_motion.h"
#include "engine/canvas/events/handlers.h"
#include "engine/canvas/layout/layout_provider.h"
#include "engine/core/event.h"

namespace engine {

/// The base of the scroll view and of views that recycle cells: it feeds its ScrollMotion with pointer events, frames
/// and layout passes. The drag handlers may also be called directly, begin-drag even at the press.
class Scroller : public CanvasBehaviour,
                 public ScrollMotion::Host,
                 public LayoutProvider,
                 public LayoutController,
                 public PotentialDragHandler,
                 public BeginDragHandler,
                 public DragHandler,
                 public EndDragHandler,
                 public ScrollHandler {
public:
    static void Describe(Fields<Scroller>& fields);

    /// Without one, its own rectangle is the view.
    const Ref<RectTransform>& Viewport() const { return viewport; }
    virtual void SetViewport(const Ref<RectTransform>& value);
    /// Chosen at the first use.
    RectTransform& ViewRect() final;

    Vector2 Velocity() const { return motion.Velocity(); }
    void SetVelocity(Vector2 value) { motion.SetVelocity(value); }
    virtual void StopMovement() { motion.SetVelocity({}); }

    Vector2 NormalizedPosition() { return {NormalizedPositionOn(0), NormalizedPositionOn(1)}; }
    void SetNormalizedPosition(Vector2 value);
    float HorizontalNormalizedPosition() { return NormalizedPositionOn(0); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPositionOn(0, value); }
    float VerticalNormalizedPosition() { return NormalizedPositionOn(1); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPositionOn(1, value); }

    /// Raised with the normalised position, from the late update, when position, content or view has changed.
    Event<Vector2> onValueChanged;

    /// Also needs a content.
    bool IsActive() const override { return CanvasBehaviour::IsActive() && content; }

    // Only the primary button drags.
    void OnInitializePotentialDrag(PointerEvent& event) override;
    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;
    void OnScroll(PointerEvent& event) override;

    void Rebuild(RebuildPhase phase) override;
    void SetLayoutHorizontal() override {}
    void SetLayoutVertical() override { motion.MeasureBounds(); }
    int LayoutPriority() const override { return -1; }

protected:
    explicit Scroller(ScrollRules rules = {}) : motion(*this, rules) {}

    virtual float NormalizedPositionOn(int axis) = 0;
    virtual void SetNormalizedPositionOn(int axis, float value) = 0;
    void SetContentAnchoredPosition(Vector2 position) override { motion.MoveContent(position); }

    /// Forces the canvases if there has been no layout pass since it was enabled.
    void EnsureLayoutHasRebuilt();
    void SetDirty();
    /// Also asks for the Rebuild call.
    void SetDirtyCaching();

    /// Takes the present state as reported, at the end of a layout pass that it asked for.
    virtual void OnLaidOut() { motion.UpdatePrevData(); }
    /// Raises the event, then takes the state as reported.
    virtual void ReportChange();

    void OnEnable() override;
    void OnDisable() override;
    void OnRectSizeChanged() override;
    void OnLateUpdate() override;

    ScrollMotion motion;
    Ref<RectTransform> viewport;
    Ref<RectTransform> viewRect;

private:
    bool hasRebuiltLayout = false;
};

}  // namespace engine
