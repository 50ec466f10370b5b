#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/overlay/overlay.h"

namespace engine {
class Camera;
}

/// The developers' overlay: frame rate, time scale, texts that last one frame, and a stack of fading log lines.
/// The static operations work on the first one that was created, and do nothing without it.
class exDebugHelper : public engine::Behaviour {
public:
    using Style = std::optional<engine::OverlayStyle>;

    /// What else becomes of a line, besides being shown.
    enum class LogType { None, Normal, Warning, Error };

    struct TextInfo {
        engine::Vector2 screenPos;
        std::string text;
        Style style;
    };

    struct LogInfo {
        /// How far it has faded, from 0 to 1.
        float Ratio() const;
        void Tick();
        bool CanDelete() const { return timer >= lifetime; }
        /// Leaves it at most one more second before it fades.
        void Dead();

        std::string text;
        Style style;
        float speed = 1;
        float timer = 0;
        float lifetime = 5;
    };

    static constexpr float logFadeOutDuration = 0.3f;

    static void Describe(engine::Fields<exDebugHelper>& fields);

    /// Adds a line to this frame's print text.
    static void ScreenPrint(std::string_view text);
    /// Shows a text for this frame, centred on a screen point.
    static void ScreenPrint(engine::Vector2 position, std::string text, Style style = {});
    static void ScreenLog(const std::string& text, LogType type = LogType::None, Style style = {});
    static void SetFPSColor(engine::Color color);
    static float GetFPS();

    /// Lets the keys steer the time scale; see SteerTimeScaleByKeys.
    void UpdateTimeScale() const;
    /// The overlay is drawn without a camera, so there is nothing to reset.
    void ResetCamera(const engine::Ref<engine::Camera>& /*camera*/) {}

    const std::string& PrintText() const { return txtPrint; }
    /// The lines that are shown, oldest first.
    const std::vector<LogInfo>& Logs() const { return logs; }

    engine::Vector2 offset{10, 10};
    Style fpsStyle;  ///< without one there is no anchored frame-rate label
    engine::OverlayStyle printStyle;
    engine::OverlayStyle logStyle;
    engine::OverlayStyle timeScaleStyle;
    int fpsAnchor = 0;  ///< row by row, from 0 at the upper left to 8 at the lower right
    int logCount = 10;  ///< how many of the newest lines keep their full life

    bool showFps = true;
    bool enableTimeScaleDebug = true;
    bool showScreenPrint = true;
    bool showScreenLog = true;
    bool showScreenDebugText = false;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

    void UpdateFPS();
    void TakeInLogs();
    void ClearFrameTexts();
    engine::Routine ClearAtEndOfFrame();

    void Draw() const;
    /// Gives the height of the label.
    float DrawAnchoredFps() const;
    void DrawLogs() const;

    static inline engine::Ref<exDebugHelper> instance;

    std::string txtPrint = "screen print: ";
    std::string txtFPS = "fps: ";
    std::vector<TextInfo> debugTextPool;
    std::vector<LogInfo> logs;
    std::deque<LogInfo> pendingLogs;
    int frames = 0;
    float fps = 0;
    double lastInterval = 0;
};
