/*
 * Prints each entry as one line on the calling thread, then announces it to subscribers on the
 * main thread. An entry from another thread travels through Frame::Post(), so its subscribers hear
 * of it only when a frame runs posted work.
 */
#include "engine/core/log.h"

#include <atomic>
#include <cstdio>

#include "engine/core/frame.h"

namespace engine::Log {
namespace {

std::atomic<bool> outputEnabled = true;

std::string_view Label(LogKind kind) {
    return kind == LogKind::Message ? "[info] " : kind == LogKind::Warning ? "[warning] " : "[error] ";
}

// Keeps an entry to one line: "a\r\nb" becomes "a | b".
void AppendOnOneLine(std::string& line, std::string_view text) {
    for (const char c : text) {
        if (c == '\n') {
            line += " | ";
        } else if (c != '\r') {
            line += c;
        }
    }
}

void Print(LogKind kind, std::string_view text, std::string_view trace) {
    std::string line(Label(kind));
    AppendOnOneLine(line, text);
    if (!trace.empty()) AppendOnOneLine(line += " | ", trace);
    line += '\n';
    // One write, so that the lines of different threads do not mix.
    std::fwrite(line.data(), 1, line.size(), stderr);
}

void Announce(const std::string& text, const std::string& trace, LogKind kind) {
    static bool announcing = false;
    // What a subscriber logs during an announcement is not announced, which would otherwise
    // recurse without end. Guarded() catches what subscribers throw, so the flag is reset in any
    // case. A plain bool will do, as only the main thread comes here.
    if (announcing) return;
    announcing = true;
    Guarded([&] { OnEntry()(text, trace, kind); });
    announcing = false;
}

}  // namespace

void Write(LogKind kind, std::string_view text, std::string_view trace) {
    if (outputEnabled) {
        Print(kind, text, trace);
    } else if (kind != LogKind::Error && kind != LogKind::Exception) {
        return;
    }
    // The texts are copied, since the views may be gone when posted work runs.
    auto announce = [text = std::string(text), trace = std::string(trace), kind] { Announce(text, trace, kind); };
    if (Frame::IsMainThread()) {
        announce();
    } else {
        Frame::Post(std::move(announce));
    }
}

void CurrentException(std::string_view where) {
    try {
        // Rethrows the current exception to learn its type. Call it only while one is being
        // handled; otherwise this ends the program.
        throw;
    } catch (const std::exception& exception) {
        Write(LogKind::Exception, exception.what(), where);
    } catch (...) {
        Write(LogKind::Exception, "unknown exception", where);
    }
}

bool Enabled() {
    return outputEnabled;
}

void SetEnabled(bool enabled) {
    outputEnabled = enabled;
}

Event<const std::string&, const std::string&, LogKind>& OnEntry() {
    static auto* const event = new Event<const std::string&, const std::string&, LogKind>;
    return *event;
}

}  // namespace engine::Log
