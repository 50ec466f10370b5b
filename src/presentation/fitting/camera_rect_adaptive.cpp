#include "presentation/fitting/camera_rect_adaptive.h"

#include "engine/core/class_info.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"

namespace {

/// The screen size in pixels. The UI manager keeps the size it first read from the same screen; it lies in a layer
/// above this one, so the screen is asked here directly.
engine::ScreenSize UiScreenSize() {
    return {engine::Screen::Width(), engine::Screen::Height()};
}

}  // namespace

engine::Rect CameraRectAdaptive::Viewport(engine::ScreenSize screen) {
    const float width = static_cast<float>(screen.width);
    const float height = static_cast<float>(screen.height);
    if (height / width < kDesignHeight / kDesignWidth) {
        const float c = kDesignWidth / ((kDesignHeight / height) * width);
        return {(1 - c) / 2, 0, c, 1};
    }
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
