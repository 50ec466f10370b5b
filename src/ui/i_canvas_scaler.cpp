/*
 * Answers the base scaler with the safe area's size, read anew at each call.
 */
#include "ui/i_canvas_scaler.h"

#include "engine/core/class_info.h"
#include "engine/device/screen.h"

MIREL_REGISTER(ICanvasScaler);

engine::Vector2 ICanvasScaler::AvailableSize() const {
    return engine::Screen::SafeArea().Size();
}
