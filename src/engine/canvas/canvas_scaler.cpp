/*
 * Works out a root canvas's scale factor from the screen size, and has the canvas on the same
 * object apply it. `Canvas::FitToCamera` asks for the factor, so enabling the scaler only has to
 * start a fit.
 */
#include "engine/canvas/canvas_scaler.h"

#include "engine/canvas/canvas.h"
#include "engine/core/class_info.h"
#include "engine/device/screen.h"

namespace engine {

MIREL_REGISTER(CanvasScaler);

void CanvasScaler::Describe(Fields<CanvasScaler>& fields) {
    fields.Add("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Add("scaleFactor", &CanvasScaler::scaleFactor)
        .Add("referenceResolution", &CanvasScaler::referenceResolution)
        .Add("screenMatchMode", &CanvasScaler::screenMatchMode)
        .Add("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .Add("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit);
}

float CanvasScaler::ComputeScaleFactor() const {
    if (uiScaleMode != ScaleMode::ScaleWithScreenSize) return scaleFactor;

    const Vector2 available = AvailableSize();
    const float byWidth = available.x / referenceResolution.x;
    const float byHeight = available.y / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::MatchWidthOrHeight:
            // Blends in logarithms, so that doubling and halving cancel out: ratios of 2 and 0.5
            // matched at 0.5 give 1, where a plain average would give 1.25.
            return std::exp2(Lerp(std::log2(byWidth), std::log2(byHeight), matchWidthOrHeight));
        case ScreenMatchMode::Expand:
            // The smaller ratio leaves the canvas at least as large as the reference in both
            // directions.
            return std::min(byWidth, byHeight);
        case ScreenMatchMode::Shrink:
            return std::max(byWidth, byHeight);
    }
    return 0;
}

Vector2 CanvasScaler::AvailableSize() const {
    return Screen::Size();
}

void CanvasScaler::OnEnable() {
    if (const Ref<Canvas> canvas = Canvas::On(Owner())) canvas->FitToCamera();
}

void CanvasScaler::OnDisable() {
    // Puts back the neutral factor, since without a scaler `FitToCamera` would keep the last one.
    if (const Ref<Canvas> canvas = Canvas::On(Owner())) canvas->SetScaleFactor(1);
}

}  // namespace engine
