/*
 * Passes pointer events, layout passes and frames on to the motion, which does the moving. Layout
 * passes refresh the boxes; the late update then steps the motion and reports if position or boxes
 * differ from those last noted. Dragging, scrolling and reporting need an active view with a
 * content. Disabling clears both the motion and the note that a layout pass has happened, so the
 * next enable starts afresh.
 */
#include "engine/canvas/controls/scroller.h"

#include "engine/canvas/canvas_update.h"
#include "engine/canvas/layout/layout.h"
#include "engine/core/fields.h"
#include "engine/core/time.h"

namespace engine {

void Scroller::Describe(Fields<Scroller>& fields) {
    fields.Add("content", &Scroller::content)
        .Add("viewport", &Scroller::viewport)
        .Add("horizontal", &Scroller::horizontal)
        .Add("vertical", &Scroller::vertical)
        .Add("movementType", &Scroller::movementType)
        .Add("elasticity", &Scroller::elasticity)
        .Add("inertia", &Scroller::inertia)
        .Add("decelerationRate", &Scroller::decelerationRate)
        .Add("scrollSensitivity", &Scroller::scrollSensitivity);
}

void Scroller::SetViewport(const Ref<RectTransform>& value) {
    viewport = value;
    SetDirtyCaching();
}

RectTransform& Scroller::ViewRect() {
    // The choice is kept, so another viewport shows only once viewRect is empty again.
    if (!viewRect) viewRect = viewport;
    if (!viewRect) viewRect = &Rectangle();
    return viewRect ? *viewRect : Rectangle();
}

void Scroller::SetNormalizedPosition(Vector2 value) {
    SetNormalizedPositionOn(0, value.x);
    SetNormalizedPositionOn(1, value.y);
}

void Scroller::OnInitializePotentialDrag(PointerEvent& event) {
    // Coasting stops here, before any drag has begun.
    if (event.button == PointerButton::Primary) motion.SetVelocity({});
}

void Scroller::OnBeginDrag(PointerEvent& event) {
    if (event.button == PointerButton::Primary && IsActive()) motion.BeginDrag(event);
}

void Scroller::OnDrag(PointerEvent& event) {
    if (event.button == PointerButton::Primary && IsActive()) motion.Drag(event);
}

void Scroller::OnEndDrag(PointerEvent& event) {
    // Activity is not asked for, so a drag can still end after the content has gone.
    if (event.button == PointerButton::Primary) motion.EndDrag();
}

void Scroller::OnScroll(PointerEvent& event) {
    if (!IsActive()) return;
    EnsureLayoutHasRebuilt();
    motion.Scroll(event.scrollDelta);
}

void Scroller::Rebuild(RebuildPhase phase) {
    if (phase != RebuildPhase::PostLayout) return;
    motion.UpdateBounds();
    OnLaidOut();
    hasRebuiltLayout = true;
}

void Scroller::EnsureLayoutHasRebuilt() {
    // Within a layout rebuild the canvases are not forced, since that would start a second update
    // inside the first.
    if (!hasRebuiltLayout && !Canvases::IsRebuildingLayout()) Canvases::ForceUpdate();
}

void Scroller::SetDirty() {
    if (IsActive()) Layout::MarkForRebuild(Rectangle());
}

void Scroller::SetDirtyCaching() {
    if (IsActive()) RequestLayoutRebuild();
    SetDirty();
}

void Scroller::ReportChange() {
    // As the state is noted after the event, a move made by a listener counts as reported already.
    onValueChanged(NormalizedPosition());
    motion.UpdatePrevData();
}

void Scroller::OnEnable() {
    RequestLayoutRebuild();
    SetDirty();
}

void Scroller::OnDisable() {
    hasRebuiltLayout = false;
    motion.Reset();
    // Not through SetDirty, which does nothing once the view counts as inactive.
    Layout::MarkForRebuild(Rectangle());
}

void Scroller::OnRectSizeChanged() {
    if (IsActive()) Layout::MarkResized(Rectangle());
}

void Scroller::OnLateUpdate() {
    if (!content) return;
    if (motion.Rules().awaitsFirstLayout) EnsureLayoutHasRebuilt();
    motion.Step(Time::UnscaledDelta());
    if (IsActive() && motion.HasChanged()) ReportChange();
}

}  // namespace engine
