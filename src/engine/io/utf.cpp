/*
 * Converts text between UTF-8, UTF-16 and UTF-32, putting U+FFFD in place of what is invalid. The
 * unchecked converters do not test their input, so UTF-8 is validated or repaired before it
 * reaches them.
 */
#include "engine/io/utf.h"

#include <utf8.h>

#include <iterator>

namespace engine {

std::string ToValidUtf8(std::string_view text) {
    if (utf8::is_valid(text.begin(), text.end())) return std::string(text);

    // A character that the end cuts short is replaced only if something follows it.
    const std::string padded = std::string(text) + ' ';
    std::string valid;
    utf8::replace_invalid(padded.begin(), padded.end(), std::back_inserter(valid), replacementCharacter);
    valid.pop_back();
    return valid;
}

std::u16string ToUtf16(std::string_view text) {
    // Recurses once at most, since the repaired text is valid.
    if (!utf8::is_valid(text.begin(), text.end())) return ToUtf16(ToValidUtf8(text));
    std::u16string units;
    // Enough in every case: a character of 4 bytes takes 2 units, and shorter ones take 1.
    units.reserve(text.size());
    utf8::unchecked::utf8to16(text.begin(), text.end(), std::back_inserter(units));
    return units;
}

std::u32string ToUtf32(std::string_view text) {
    const std::string valid = ToValidUtf8(text);
    std::u32string codePoints;
    utf8::unchecked::utf8to32(valid.begin(), valid.end(), std::back_inserter(codePoints));
    return codePoints;
}

std::string ToUtf8(char32_t codePoint) {
    if (codePoint > 0x10FFFF || IsHighSurrogate(codePoint) || IsLowSurrogate(codePoint)) {
        codePoint = replacementCharacter;
    }
    std::string bytes;
    utf8::unchecked::append(codePoint, std::back_inserter(bytes));
    return bytes;
}

std::string ToUtf8(std::u16string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A pair joins into one code point: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. A
        // lone half falls to the other branch, where the overload for one code point replaces it.
        if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            bytes += ToUtf8(JoinSurrogates(text[i], text[i + 1]));
            ++i;
        } else {
            bytes += ToUtf8(char32_t{text[i]});
        }
    }
    return bytes;
}

std::size_t Utf16Length(std::string_view text) {
    return ToUtf16(text).size();
}

}  // namespace engine
