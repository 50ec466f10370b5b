#pragma once

#include "engine/canvas/controls/scroll_view.h"

/// Sizes the content of the scroll view on its own object and moves it to a position, at once or smoothly. Positions
/// are the content's anchored position, sizes its size delta.
class ScrollRectControl : public engine::Behaviour {
public:
    static void Describe(engine::Fields<ScrollRectControl>& fields);

    /// The scroll view on this object unless one was set.
    engine::Ref<engine::ScrollView> scrollRect();

    void SetContentSize(float width, float height);
    void SetContentWidth(float width);
    void SetContentHeight(float height);

    /// The target has a lower limit only: the own rectangle's length less the content's. `time` is a rate: the move
    /// lasts 1 / `time` seconds, and 0 or less jumps. A target that is already reached leaves a running move alone.
    void ScrollToPosX(float pos, float time);
    void ScrollToPosY(float pos, float time);

    engine::Routine SmoothToPos(float pos, float time, bool vertical);

private:
    void ScrollToPos(int axis, float pos, float time);
    engine::RectTransform* Content();

    engine::Ref<engine::ScrollView> m_ScrollRect;
};
