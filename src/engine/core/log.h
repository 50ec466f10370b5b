#pragma once

#include <fmt/core.h>

#include <string>
#include <string_view>

#include "engine/core/event.h"

namespace engine {

enum class LogKind { Message, Warning, Assert, Error, Exception };

/// The log: one line an entry on standard error. Any thread may write to it.
namespace Log {

void Write(LogKind kind, std::string_view text, std::string_view trace = {});

// A lone text is written as it stands; with further arguments it is a format.
inline void Message(std::string_view text) {
    Write(LogKind::Message, text);
}
inline void Warning(std::string_view text) {
    Write(LogKind::Warning, text);
}
inline void Error(std::string_view text) {
    Write(LogKind::Error, text);
}

template <class First, class... Rest>
void Message(fmt::format_string<const First&, const Rest&...> format, const First& first, const Rest&... rest) {
    Message(fmt::format(format, first, rest...));
}
template <class First, class... Rest>
void Warning(fmt::format_string<const First&, const Rest&...> format, const First& first, const Rest&... rest) {
    Warning(fmt::format(format, first, rest...));
}
template <class First, class... Rest>
void Error(fmt::format_string<const First&, const Rest&...> format, const First& first, const Rest&... rest) {
    Error(fmt::format(format, first, rest...));
}

/// Logs the exception that is being handled; `where` becomes its trace.
void CurrentException(std::string_view where = {});

/// Runs `work`, and logs an exception instead of letting it out. Tells whether all went well.
template <class F>
bool Guarded(F&& work) {
    try {
        work();
        return true;
    } catch (...) {
        CurrentException();
        return false;
    }
}

/// While off, nothing is printed, and OnEntry fires for errors and exceptions only.
bool Enabled();
void SetEnabled(bool enabled);

/// Text, trace and kind of each entry. It fires on the main thread, and not for what its own subscribers log.
Event<const std::string&, const std::string&, LogKind>& OnEntry();

}  // namespace Log
}  // namespace engine
