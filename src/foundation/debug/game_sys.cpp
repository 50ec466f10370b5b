#include "foundation/debug/game_sys.h"

#include "engine/core/class_info.h"
#include "foundation/utils/utils.h"

MIREL_REGISTER(GameSys);

namespace {

using LogType = exDebugHelper::LogType;

LogType PlainType(bool logToFile) {
    return logToFile ? LogType::Normal : LogType::None;
}

}  // namespace

void GameSys::Describe(engine::Fields<GameSys>& fields) {
    fields.Add("gameCenter", &GameSys::gameCenter)
        .Add("isDebug", &GameSys::isDebug)
        .Add("logStyleNormal", &GameSys::logStyleNormal)
        .Add("logStyleInteral", &GameSys::logStyleInteral)
        .Add("logStyleError", &GameSys::logStyleError)
        .Add("logStyleWarning", &GameSys::logStyleWarning)
        .Add("logStyleSuccess", &GameSys::logStyleSuccess)
        .Add("logStyleS2C", &GameSys::logStyleS2C)
        .Add("logStyleC2S", &GameSys::logStyleC2S);
}

void GameSys::OnCreate() {
    instance = this;
    if (gameCenter) isDebug = developmentPatternOf(*gameCenter).value_or(isDebug);
}

bool GameSys::Init() {
    initialized = true;
    return true;
}

void GameSys::Show(const std::string& text, engine::OverlayStyle GameSys::*category, LogType type,
                   std::optional<engine::Color> color) {
    if (!instance || !instance->isDebug) return;
    engine::OverlayStyle style = (*instance).*category;
    style.textColor = color.value_or(style.textColor);
    exDebugHelper::ScreenLog(text, type, style);
}

void GameSys::LogError(const std::string& text) {
    Show(text, &GameSys::logStyleError, LogType::Error);
}

void GameSys::LogWarning(const std::string& text) {
    Show(text, &GameSys::logStyleWarning, LogType::Warning);
}

void GameSys::LogInternal(const std::string& text, bool logToFile) {
    Show(text, &GameSys::logStyleInteral, PlainType(logToFile));
}

void GameSys::LogSuccess(const std::string& text, bool logToFile) {
    Show(text, &GameSys::logStyleSuccess, PlainType(logToFile));
}

void GameSys::Log(const std::string& text, bool logToFile) {
    Show(text, &GameSys::logStyleNormal, PlainType(logToFile));
}

void GameSys::LogS2C(const std::string& text, bool logToFile) {
    Show(text, &GameSys::logStyleS2C, PlainType(logToFile));
}

void GameSys::LogC2S(const std::string& text, bool logToFile) {
    Show(text, &GameSys::logStyleC2S, PlainType(logToFile));
}

void GameSys::LogColor(const std::string& text, engine::Color color, bool logToFile) {
    Show(text, &GameSys::logStyleNormal, PlainType(logToFile), color);
}

void GameSys::LogNoPrint(const std::string& text) {
    if (instance && instance->isDebug) Utils::DebugLog(text);
}
