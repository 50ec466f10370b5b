/*
 * Fits a camera's viewport, in fractions of the screen, to the design ratio when the component is
 * created.
 */
#include "presentation/fitting/camera_rect_adaptive.h"

#include "engine/core/class_info.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"

namespace {

engine::ScreenSize UiScreenSize() {
    if (CameraRectAdaptive::uiScreenSize) return CameraRectAdaptive::uiScreenSize();
    return {engine::Screen::Width(), engine::Screen::Height()};
}

}  // namespace

engine::Rect CameraRectAdaptive::Viewport(engine::ScreenSize screen) {
    const float width = static_cast<float>(screen.width);
    const float height = static_cast<float>(screen.height);
    if (height / width < kDesignHeight / kDesignWidth) {
        // The screen is wider than the design: at 2000x640, c is 1350 / 2000 = 0.675, and the
        // image starts at x 0.1625.
        const float c = kDesignWidth / ((kDesignHeight / height) * width);
        return {(1 - c) / 2, 0, c, 1};
    }
    // Otherwise the height shrinks: at 1350x1280, b is 0.5 and the image starts at y 0.25.
    const float b = kDesignHeight / ((kDesignWidth / width) * height);
    return {0, (1 - b) / 2, 1, b};
}

void CameraRectAdaptive::RectAdaptive(engine::Camera& camera) {
    camera.viewport = Viewport(UiScreenSize());
}

void CameraRectAdaptive::OnCreate() {
    if (const auto camera = Owner().GetComponent<engine::Camera>()) RectAdaptive(*camera);
}

MIREL_REGISTER(CameraRectAdaptive);
