#pragma once

#include "engine/canvas/controls/scroller.h"

namespace engine {

/// The stock scroll view. Its normalised position is (0, 0) at the bottom-left of the content and (1, 1) at the
/// top-right. It reports every change, whoever made it: a layout pass, a script, or one of its own listeners.
class ScrollView : public Scroller {
public:
    ScrollView() : Scroller({.awaitsFirstLayout = true}) {}

    /// Takes effect at once.
    void SetViewport(const Ref<RectTransform>& value) override;

protected:
    float NormalizedPositionOn(int axis) override;
    void SetNormalizedPositionOn(int axis, float value) override;

    void OnLaidOut() override {}
    void ReportChange() override;
};

}  // namespace engine
