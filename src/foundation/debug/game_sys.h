#pragma once

#include <optional>
#include <string>

#include "foundation/debug/ex_debug_helper.h"

/// Sends log lines to the overlay, each category in its own style, while the game runs in development mode.
/// The static operations work on the one that was created last, and do nothing without it.
class GameSys : public engine::Behaviour {
public:
    static void Describe(engine::Fields<GameSys>& fields);

    /// Set from above: `isDevelopmentPattern` of the root component on this object; none when it has no such component.
    static inline engine::Callback<std::optional<bool>(engine::SceneObject&)> developmentPatternOf;

    static void LogError(const std::string& text);
    static void LogWarning(const std::string& text);
    static void LogInternal(const std::string& text, bool logToFile = false);
    static void LogSuccess(const std::string& text, bool logToFile = false);
    static void Log(const std::string& text, bool logToFile = false);
    static void LogColor(const std::string& text, engine::Color color, bool logToFile = false);
    static void LogS2C(const std::string& text, bool logToFile = false);
    static void LogC2S(const std::string& text, bool logToFile = false);
    /// Goes to Utils::DebugLog alone.
    static void LogNoPrint(const std::string& text);

    static bool Inited() { return instance && instance->initialized; }
    bool Init();

    engine::Ref<engine::SceneObject> gameCenter;
    bool isDebug = true;
    engine::OverlayStyle logStyleNormal;
    engine::OverlayStyle logStyleInteral;
    engine::OverlayStyle logStyleError;
    engine::OverlayStyle logStyleWarning;
    engine::OverlayStyle logStyleSuccess;
    engine::OverlayStyle logStyleS2C;
    engine::OverlayStyle logStyleC2S;

private:
    void OnCreate() override;

    static void Show(const std::string& text, engine::OverlayStyle GameSys::*category, exDebugHelper::LogType type,
                     std::optional<engine::Color> color = {});

    static inline engine::Ref<GameSys> instance;

    bool initialized = false;
};
