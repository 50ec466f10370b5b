/*
 * Writes the size and anchored position of the scroll view's content directly. Both axis-specific
 * scrolls meet in ScrollToPos, which limits the target, stops moves in progress and then either
 * sets the position or starts SmoothToPos as a routine. Without a scroll view or content the calls
 * do nothing.
 */
#include "ui/widgets/lists/scroll_rect_control.h"

#include "engine/core/class_info.h"
#include "engine/core/fields.h"
#include "engine/core/time.h"

using namespace engine;

MIREL_REGISTER(ScrollRectControl);

namespace {

constexpr std::string_view kMoveRoutine = "SmoothToPos";

}  // namespace

void ScrollRectControl::Describe(Fields<ScrollRectControl>& fields) {
    fields.Add("m_ScrollRect", &ScrollRectControl::m_ScrollRect);
}

Ref<ScrollView> ScrollRectControl::scrollRect() {
    // Looked up on first use and kept; looked up again if the reference has become empty.
    if (!m_ScrollRect) m_ScrollRect = Owner().GetComponent<ScrollView>();
    return m_ScrollRect;
}

RectTransform* ScrollRectControl::Content() {
    const Ref<ScrollView> view = scrollRect();
    return view && view->content ? view->content.Get() : nullptr;
}

void ScrollRectControl::SetContentSize(float width, float height) {
    if (RectTransform* content = Content()) content->SetSizeDelta({width, height});
}

void ScrollRectControl::SetContentWidth(float width) {
    if (RectTransform* content = Content()) content->SetSizeDelta({width, content->SizeDelta().y});
}

void ScrollRectControl::SetContentHeight(float height) {
    if (RectTransform* content = Content()) content->SetSizeDelta({content->SizeDelta().x, height});
}

void ScrollRectControl::ScrollToPosX(float pos, float time) {
    ScrollToPos(0, pos, time);
}

void ScrollRectControl::ScrollToPosY(float pos, float time) {
    ScrollToPos(1, pos, time);
}

void ScrollRectControl::ScrollToPos(int axis, float pos, float time) {
    RectTransform* content = Content();
    const RectTransform* own = RectTransform::Of(Owner());
    if (!content || !std::isfinite(pos)) return;

    // With an own height of 300 and a content height of 1000 the limit is -700, so a target of
    // -900 becomes -700.
    const float limit = (own ? own->SizeDelta()[axis] : 0) - content->SizeDelta()[axis];
    pos = std::max(pos, limit);
    if (content->AnchoredPosition()[axis] == pos) return;

    // Routines of the scroll view and an earlier move from here could otherwise keep writing the
    // position against the new one.
    scrollRect()->StopAllRoutines();
    StopAllRoutines();
    // A rate of 0 would never advance the progress in SmoothToPos, so such a call has to jump.
    if (time > 0) {
        StartRoutine(SmoothToPos(pos, time, axis == 1), kMoveRoutine);
    } else {
        Vector2 position = content->AnchoredPosition();
        position[axis] = pos;
        content->SetAnchoredPosition(position);
    }
}

Routine ScrollRectControl::SmoothToPos(float pos, float time, bool vertical) {
    const int axis = vertical ? 1 : 0;
    RectTransform* content = Content();
    if (!content) co_return;
    // Holding the content keeps the move harmless if it dies meanwhile.
    const Ref<RectTransform> held = content;
    float elapsedTime = 0;
    const float originPos = content->AnchoredPosition()[axis];
    co_await NextFrame{};

    while (held) {
        // Progress from 0 to 1, not seconds: with a `time` of 2 it reaches 1 after half a second.
        elapsedTime += Time::Delta() * time;
        const float curPos = Lerp(originPos, pos, elapsedTime);
        // Read afresh each frame so that changes on the other axis survive.
        Vector2 position = held->AnchoredPosition();
        position[axis] = curPos;
        held->SetAnchoredPosition(position);
        // Checked after the write, so the final position is set before the routine ends.
        if (elapsedTime >= 1) co_return;
        co_await NextFrame{};
    }
}
