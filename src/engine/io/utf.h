#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Nothing here fails: invalid UTF-8 and lone surrogates read as U+FFFD.

inline constexpr char16_t replacementCharacter = 0xFFFD;

std::u16string ToUtf16(std::string_view text);
std::u32string ToUtf32(std::string_view text);
std::string ToUtf8(std::u16string_view text);
std::string ToUtf8(char32_t codePoint);
std::string ToValidUtf8(std::string_view text);

/// The length of UTF-8 text in UTF-16 units.
std::size_t Utf16Length(std::string_view text);

constexpr bool IsContinuationByte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

constexpr bool IsHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

constexpr bool IsLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

constexpr char32_t JoinSurrogates(char16_t high, char16_t low) {
    return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
}

}  // namespace engine
