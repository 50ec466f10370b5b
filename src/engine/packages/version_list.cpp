/*
 * Reads and writes the list as text. Parse cuts off one line at a time and then its fields, and
 * sorts each line that is not blank into the entries or the bad lines, so one faulty line does not
 * stop the rest.
 */
#include "engine/packages/version_list.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <optional>

#include "engine/io/md5.h"

namespace engine::VersionList {
namespace {

/// Takes the text before the first separator off the front, and the separator with it.
std::string_view TakeUntil(std::string_view& text, char separator) {
    const std::string_view front = text.substr(0, text.find(separator));
    // Without a separator the front is the whole text, and the limit keeps the cut from going past
    // its end: "a,b" leaves "b", and "b" then leaves nothing.
    text.remove_prefix(std::min(front.size() + 1, text.size()));
    return front;
}

std::optional<std::int32_t> ParseSize(std::string_view text) {
    constexpr std::string_view kWhiteSpace = " \t\r\v\f";
    text.remove_prefix(std::min(text.find_first_not_of(kWhiteSpace), text.size()));
    text = text.substr(0, text.find_last_not_of(kWhiteSpace) + 1);
    // from_chars accepts a minus but no plus, so one plus is dropped here. "+-5" keeps its plus
    // and is thereby refused.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);

    std::int32_t size = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return size;
}

}  // namespace

Parsed Parse(std::string_view text) {
    Parsed parsed;
    // The number goes up for blank lines as well, so it matches the line's place in the text.
    for (int number = 1; !text.empty(); ++number) {
        const std::string_view line = TakeUntil(text, '\n');
        if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;

        std::optional<std::int32_t> size;
        std::string_view rest = line;
        const std::string_view name = TakeUntil(rest, ',');
        const std::string_view md5 = TakeUntil(rest, ',');
        if (std::count(line.begin(), line.end(), ',') == 2) size = ParseSize(rest);
        if (size) {
            parsed.entries.push_back({std::string(name), std::string(md5), *size, std::string(line)});
        } else {
            parsed.badLines.push_back({number, std::string(line)});
        }
    }
    return parsed;
}

bool CanList(std::string_view name) {
    return name.find_first_of(",\r\n") == std::string_view::npos;
}

std::string Line(std::string_view name, std::string_view bytes) {
    return fmt::format("{},{},{}\n", name, Md5Hex(bytes), bytes.size());
}

}  // namespace engine::VersionList
