#pragma once

#include <string>
#include <string_view>

#include "engine/math/color.h"

enum class LogLevel { Off, Log, Warning, Error, All };
enum class LogFlag { All, Developer1, Developer2, Developer3, Developer4, Developer5, Developer6 };

/// A log that filters by level and by developer, and wraps its lines in colour and size tags.
namespace SDebug {

/// Sets `SHOW_FLAG`. Only lines with exactly this flag are shown; `All` is a flag like the others.
void SetShowFlag(LogFlag flag);

/// Sets `LOG_LV`. Lines up to this level are shown, so a low one hides errors and still shows messages.
void SetLogLevel(LogLevel level);

/// An empty colour means the level's own. Lines of the levels `Off` and `All` are never shown.
void Log(std::string_view message, LogLevel level, LogFlag flag, std::string_view color, int fontSize);
void Log(std::string_view message, std::string_view color = {}, LogLevel level = LogLevel::Log);

/// "#rrggbbaa"
std::string FormatColor32(engine::Color32 color);

}  // namespace SDebug
