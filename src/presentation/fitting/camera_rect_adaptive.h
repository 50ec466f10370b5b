#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/callback.h"
#include "engine/device/screen.h"

namespace engine {
class Camera;
}  // namespace engine

/// Keeps the image of the camera on its object at 1350:640, with black bars on the screen's longer sides. The ratio is
/// taken once, at creation.
class CameraRectAdaptive : public engine::Behaviour {
public:
    static constexpr float kDesignWidth = 1350;
    static constexpr float kDesignHeight = 640;

    /// Sets the camera's viewport for the screen size that the UI works with.
    static void RectAdaptive(engine::Camera& camera);
    /// The viewport that fits the design ratio into a screen of this many pixels.
    static engine::Rect Viewport(engine::ScreenSize screen);

    /// The screen size that the UI took when it started; the application sets it, since the UI lies above. Without
    /// it the screen is asked directly.
    static inline engine::Callback<engine::ScreenSize()> uiScreenSize;

private:
    void OnCreate() override;
};
