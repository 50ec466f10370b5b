#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

/// Small operations on UTF-8 text. The views that they return point into their argument.
namespace Strings {

/// Without the white space at both ends, Unicode's included.
std::string_view Trim(std::string_view text);

/// Keeps empty pieces, so there is always one piece more than there are separators.
std::vector<std::string_view> Split(std::string_view text, char separator);

/// Changes ASCII letters only.
std::string ToLower(std::string_view text);

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

/// The number that the whole text spells, white space around it and a "+" allowed; none when it does not fit T.
template <class T>
std::optional<T> ParseNumber(std::string_view text, [[maybe_unused]] int base = 10) {
    text = Trim(text);
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);

    T number{};
    const char* end = text.data() + text.size();
    std::from_chars_result result;
    if constexpr (std::is_integral_v<T>) {
        result = std::from_chars(text.data(), end, number, base);
    } else {
        result = std::from_chars(text.data(), end, number);
    }
    if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
    return number;
}

}  // namespace Strings
