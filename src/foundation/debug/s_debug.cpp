#include "foundation/debug/s_debug.h"

#include <iterator>

#include <fmt/format.h>

#include "engine/core/frame.h"
#include "engine/core/log.h"

namespace SDebug {
namespace {

constexpr int defaultFontSize = 12;

struct Look {
    LogLevel level;
    engine::LogKind kind;
    std::string_view color;
};

constexpr std::string_view errorColor = "red";
constexpr std::string_view warningColor = "yellow";
constexpr std::string_view logColor = "white";

constexpr Look looks[] = {
    {LogLevel::Log, engine::LogKind::Message, logColor},
    {LogLevel::Warning, engine::LogKind::Warning, warningColor},
    {LogLevel::Error, engine::LogKind::Error, errorColor},
};

LogFlag showFlag = LogFlag::All;
LogLevel logLev = LogLevel::All;

/// The next run shows everything until it chooses otherwise.
void Forget() {
    showFlag = LogFlag::All;
    logLev = LogLevel::All;
}

const engine::Frame::System forget{engine::Frame::Phase::Restart, &Forget};

/// Every line is built in this one buffer.
std::string sb = [] {
    std::string buffer;
    buffer.reserve(512);
    return buffer;
}();

}  // namespace

void SetShowFlag(LogFlag flag) {
    showFlag = flag;
}

void SetLogLevel(LogLevel level) {
    logLev = level;
}

void Log(std::string_view message, LogLevel level, LogFlag flag, std::string_view color, int fontSize) {
    if (flag != showFlag || level > logLev) return;
    for (const Look& look : looks) {
        if (look.level != level) continue;
        sb.clear();
        fmt::format_to(std::back_inserter(sb), "<color={0}><size={1}>{2}</size></color>",
                       color.empty() ? look.color : color, fontSize, message);
        engine::Log::Write(look.kind, sb);
    }
}

void Log(std::string_view message, std::string_view color, LogLevel level) {
    Log(message, level, LogFlag::All, color, defaultFontSize);
}

std::string FormatColor32(engine::Color32 color) {
    return fmt::format("#{:02x}{:02x}{:02x}{:02x}", color.r, color.g, color.b, color.a);
}

}  // namespace SDebug
