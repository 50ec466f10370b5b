#pragma once

#include <optional>

#include "engine/core/behaviour.h"
#include "engine/math/shapes.h"

namespace engine {
class Camera;
class Texture2D;
}  // namespace engine

/// A bar along the top of the screen with the frame rate and the memory in use.
class DebugRender : public engine::Behaviour {
public:
    // Set from above: the camera manager's main camera, the UI camera, and the kilobytes that the scripts use. Each
    // gives none while its owner does not exist.
    static inline engine::Callback<engine::Ref<engine::Camera>()> mainCamera;
    static inline engine::Callback<engine::Ref<engine::Camera>()> uiCamera;
    static inline engine::Callback<std::optional<double>()> luaKilobytes;

    /// Puts the overlay on the main camera, or takes it off if it is there.
    static void OpenDebugRender();

    /// With `needScale`, a screen wider than the design's 1350 x 640 draws at the least size that covers it.
    static void SetResolutionScreen(bool needScale);

    /// A picture of the main camera, with the UI over it unless that is ignored; none when a camera is missing.
    /// A side of 0 means the screen's.
    static engine::Ref<engine::Texture2D> GetCameraTexture(bool ignoreUI, int width = 0, int height = 0);

    /// The next place in the row, from design units to pixels.
    engine::Rect CreateRect(float width, float height);
    /// A `resetX` of 0 means the usual indent.
    void NextLine(float addHeight, float resetX = 0);

    int Fps() const { return fps; }

private:
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;
    void Draw();

    int curFps = 0;
    int fps = 0;
    float time = 0;
    float curX = 0;
    float curY = 0;
    float sizeScale = 1;
};
