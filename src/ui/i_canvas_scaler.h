#pragma once

#include "engine/canvas/canvas_scaler.h"

/// A canvas scaler that fits the UI to the screen's safe area, so that nothing lies under a notch.
class ICanvasScaler : public engine::CanvasScaler {
public:
    /// The logarithm base of the width-or-height blend.
    static constexpr float kLogBase_ = 2.0f;

protected:
    engine::Vector2 AvailableSize() const override;
};
