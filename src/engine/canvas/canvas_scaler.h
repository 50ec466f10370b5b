#pragma once

#include "engine/canvas/canvas_behaviour.h"

namespace engine {

/// Sets the scale factor of the root canvas on its object, in every canvas update.
class CanvasScaler : public CanvasBehaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode {
        /// A geometric blend of the ratios of width and height.
        MatchWidthOrHeight,
        /// The canvas is never smaller than the reference.
        Expand,
        /// The canvas is never larger than the reference.
        Shrink,
    };

    static void Describe(Fields<CanvasScaler>& fields);

    /// What the settings give for the present screen; 0 for an unknown match mode.
    float ComputeScaleFactor() const;

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    /// For the constant mode.
    float scaleFactor = 1;
    Vector2 referenceResolution{800, 600};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    /// 0 follows the width and 1 the height.
    float matchWidthOrHeight = 0;
    float referencePixelsPerUnit = 100;

protected:
    /// The pixels that the reference resolution is compared with: the whole screen, unless overridden to give the size
    /// of Screen::SafeArea(), say.
    virtual Vector2 AvailableSize() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
