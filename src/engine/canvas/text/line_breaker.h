#pragma once

#include <span>
#include <vector>

namespace engine {

/// What line breaking needs to know of one UTF-16 unit.
struct LineItem {
    /// 0 for a unit that is not part of the reading text: markup, or the second half of a pair.
    char32_t character = 0;
    float advance = 0;
};

/// The items from `first` up to `end`, which is where the next line starts.
struct LineSpan {
    int first = 0;
    int end = 0;
    /// Spaces at which the line was wrapped do not count.
    float width = 0;
};

/// Stands for an inline box, which wraps as one glyph.
constexpr char32_t kBoxCharacter = U'\uFFFC';

/// Splits at line feeds, and wherever a line would pass `maxWidth`: after spaces, between Chinese characters and
/// round boxes, or else inside the word. Gives at least one line; each holds at least one glyph, however narrow.
void BreakLines(std::span<const LineItem> items, float maxWidth, std::vector<LineSpan>& lines);

}  // namespace engine
