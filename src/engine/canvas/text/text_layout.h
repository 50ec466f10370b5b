#pragma once

#include <string_view>
#include <vector>

#include "engine/canvas/text/line_breaker.h"
#include "engine/canvas/text/markup.h"
#include "engine/canvas/text/text_settings.h"

namespace engine {

/// A string measured and broken into lines, in canvas units. It needs no glyph pictures, so it leaves the atlas alone.
class TextLayout {
public:
    struct Line : LineSpan {
        /// Both measured downward from the top of the text.
        float baseline = 0;
        float bottom = 0;
    };

    /// Lines wrap at `maxWidth`, if the format wraps at all.
    TextLayout(std::u16string_view text, const FontFace& face, const TextSettings& settings, int fontSize,
               float maxWidth);

    /// One of each for every UTF-16 unit.
    const std::vector<StyledUnit>& Units() const { return units; }
    const std::vector<LineItem>& Items() const { return items; }
    /// At least one.
    const std::vector<Line>& Lines() const { return lines; }

    Vector2 Size() const;
    bool FitsIn(Vector2 extents) const;
    /// Drops the lines that reach below this height, but never the first.
    void Truncate(float height);

    /// Whether the unit shows a picture from the font.
    static bool HasGlyph(const StyledUnit& unit);

private:
    void StackLines(const std::vector<LineSpan>& spans, const FontFace& face, float baseSize, float spacing);

    std::vector<StyledUnit> units;
    std::vector<LineItem> items;
    std::vector<Line> lines;
};

}  // namespace engine
