/*
 * Cuts a run of items into lines greedily. BreakLines calls TakeLine again and again, each time
 * from the end of the line before, so the spans follow each other without gaps and cover every
 * item, including those with no character of their own.
 */
#include "engine/canvas/text/line_breaker.h"

#include <algorithm>
#include <string_view>

namespace engine {
namespace {

/// A text that was sized to its own preferred width must not wrap over a rounding error.
constexpr float kWidthTolerance = 0.01f;

bool IsSpace(char32_t character) {
    return character == U' ' || character == U'\t' || character == U'\u3000';
}

/// Scripts that are written without spaces, emoji, and boxes.
bool StandsAlone(char32_t character) {
    struct Range {
        char32_t first, last;
    };
    static constexpr Range ranges[] = {
        {0x2E80, 0x9FFF},   {0xF900, 0xFAFF}, {0xFE30, 0xFE4F}, {0xFF00, 0xFFEF}, {kBoxCharacter, kBoxCharacter},
        {0x1F000, 0x3FFFF},
    };
    return std::any_of(std::begin(ranges), std::end(ranges),
                       [character](Range range) { return character >= range.first && character <= range.last; });
}

bool MayBreakBetween(char32_t before, char32_t after) {
    constexpr std::u32string_view neverFirst = U"，。、；：？！）》」』】”’…,.;:?!)";
    constexpr std::u32string_view neverLast = U"（《「『【“‘(";
    // Tested first, so after a space even closing punctuation may start a line. Between two
    // letters of a spaced script there is no break.
    if (IsSpace(before)) return true;
    if (!StandsAlone(before) && !StandsAlone(after)) return false;
    return neverFirst.find(after) == std::u32string_view::npos && neverLast.find(before) == std::u32string_view::npos;
}

LineSpan TakeLine(std::span<const LineItem> items, int first, float maxWidth) {
    const int count = static_cast<int>(items.size());
    // An end equal to `first` means that no break has been found yet.
    LineSpan atLastBreak{first, first, 0};
    float pen = 0;
    float inkedWidth = 0;
    char32_t previous = 0;

    for (int index = first; index < count; ++index) {
        const auto [character, advance] = items[index];
        if (character == 0) continue;
        // The line feed belongs to the line it ends. Spaces before it count in the width, unlike
        // those at a wrap.
        if (character == U'\n') return {first, index + 1, pen};

        // Spaces never cause a wrap: they hang over the edge.
        if (!IsSpace(character)) {
            // Something must already be on the line, so each wrap moves forward and the loop in
            // BreakLines ends. A glyph without advance, such as a combining mark, is never split
            // from the one before.
            if (inkedWidth > 0 && advance > 0) {
                const LineSpan upToHere{first, index, inkedWidth};
                if (MayBreakBetween(previous, character)) atLastBreak = upToHere;
                // With a width of 50 and advances of 10, "abc defg" notes a break before "d" at
                // inked width 30. "e" would reach 60, so the line ends after the space and the
                // next starts at "d".
                if (pen + advance > maxWidth + kWidthTolerance) return atLastBreak.end > first ? atLastBreak : upToHere;
            }
            inkedWidth = pen + advance;
        }
        pen += advance;
        previous = character;
    }
    return {first, count, pen};
}

}  // namespace

void BreakLines(std::span<const LineItem> items, float maxWidth, std::vector<LineSpan>& lines) {
    const int count = static_cast<int>(items.size());
    lines.clear();
    // Runs once even for no items, which gives the one empty line.
    do {
        lines.push_back(TakeLine(items, lines.empty() ? 0 : lines.back().end, maxWidth));
    } while (lines.back().end < count);

    // A final line feed opens an empty line: "a" and a line feed give the spans 0 to 2 and 2 to 2.
    if (count > 0 && items.back().character == U'\n') lines.push_back({count, count, 0});
}

}  // namespace engine
