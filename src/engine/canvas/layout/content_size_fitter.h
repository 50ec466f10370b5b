#pragma once

#include "engine/canvas/canvas_behaviour.h"
#include "engine/canvas/layout/layout_provider.h"

namespace engine {

/// Resizes its rectangle about the pivot to what the object's providers want.
class ContentSizeFitter final : public CanvasBehaviour, public LayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    static void Describe(Fields<ContentSizeFitter>& fields);

    void SetHorizontalFit(FitMode mode) { Change(horizontalFit, mode); }
    void SetVerticalFit(FitMode mode) { Change(verticalFit, mode); }

    /// Both may be called at any time, to fit at once.
    void SetLayoutHorizontal() override { Fit(0, horizontalFit); }
    void SetLayoutVertical() override { Fit(1, verticalFit); }
    bool ControlsChildren() const override { return false; }

private:
    void OnEnable() override;
    void OnDisable() override;

    void Change(FitMode& field, FitMode mode);
    void Fit(int axis, FitMode mode);

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
};

}  // namespace engine
