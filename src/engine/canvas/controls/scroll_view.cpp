/*
 * Turns a normalised position into a place of the content and back. A read takes fresh boxes and
 * their ratio; a write makes sure of a layout first, then has the motion jump there.
 */
#include "engine/canvas/controls/scroll_view.h"

#include "engine/core/class_info.h"

namespace engine {

MIREL_REGISTER(ScrollView);

void ScrollView::SetViewport(const Ref<RectTransform>& value) {
    viewRect = nullptr;
    Scroller::SetViewport(value);
}

float ScrollView::NormalizedPositionOn(int axis) {
    motion.UpdateBounds();
    return motion.BoxRatio(axis);
}

void ScrollView::SetNormalizedPositionOn(int axis, float value) {
    EnsureLayoutHasRebuilt();
    if (!content) return;
    motion.UpdateBounds();
    const Bounds& viewBox = motion.ViewBounds();
    const Bounds& contentBox = motion.ContentBounds();
    // For a view from 0 to 100, a content 300 long and a value of 0.25, the content's minimum
    // belongs at 0 - 0.25 * 200 = -50.
    const float wantedMin = viewBox.Min()[axis] - value * (contentBox.Size()[axis] - viewBox.Size()[axis]);
    motion.JumpTo(axis, content->LocalPosition()[axis] + wantedMin - contentBox.Min()[axis]);
}

void ScrollView::ReportChange() {
    // Noted first, so that what a listener changes is reported in the next frame.
    const Vector2 position = NormalizedPosition();
    motion.UpdatePrevData();
    onValueChanged(position);
}

}  // namespace engine
