/*
 * Measures a string and stacks its lines without touching glyph pictures. The constructor styles
 * the units, gives each an item with its advance, breaks the items into spans, and lets StackLines
 * set baselines from the tallest content of each line. Units and items share one index, which the
 * spans refer to. The size, fit and truncation all read the finished lines.
 */
#include "engine/canvas/text/text_layout.h"

#include <algorithm>

namespace engine {
namespace {

// Keeps tiny rounding errors from rejecting a line: a bottom at 100.005 still fits a height of
// 100.
constexpr float kFitTolerance = 0.01f;
constexpr float kSpacesInTab = 4;
constexpr float kMaxLineSpacing = 100;

/// Control characters, joiners, direction marks and variation selectors.
bool IsUnprintable(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c < 0xA0) || (c >= 0x200B && c <= 0x200F) || (c >= 0xFE00 && c <= 0xFE0F) ||
           c == 0xFEFF;
}

LineItem Measure(const StyledUnit& unit, const FontFace& face) {
    const auto advanceOf = [&](char32_t character) {
        return face.Advance(face.GlyphIndex(character), unit.style.fontStyle) * unit.style.size;
    };
    if (unit.kind == StyledUnit::Kind::Hidden) return {};
    if (unit.kind == StyledUnit::Kind::Box) return {kBoxCharacter, unit.boxWidth};
    if (unit.character == U'\t') return {unit.character, kSpacesInTab * advanceOf(U' ')};
    // An unprintable character has no width but keeps its code, so a line feed still reaches
    // BreakLines.
    return {unit.character, IsUnprintable(unit.character) ? 0 : advanceOf(unit.character)};
}

}  // namespace

TextLayout::TextLayout(std::u16string_view text, const FontFace& face, const TextSettings& settings, int fontSize,
                       float maxWidth) {
    const float baseSize = Clamp(static_cast<float>(fontSize), 0, kMaxGlyphSize);
    const Markup markup = settings.richText ? Markup::Applied : Markup::Ignored;
    StyleText(text, {settings.color, baseSize, settings.fontStyle}, markup, units);

    items.reserve(units.size());
    for (const StyledUnit& unit : units) items.push_back(Measure(unit, face));

    std::vector<LineSpan> spans;
    BreakLines(items, settings.horizontalOverflow == HorizontalOverflow::Wrap ? maxWidth : kInfinity, spans);
    // A spacing of zero or less, or one that is not a number, becomes 0, which puts every baseline
    // on the first.
    StackLines(spans, face, baseSize, settings.lineSpacing > 0 ? std::min(settings.lineSpacing, kMaxLineSpacing) : 0);
}

void TextLayout::StackLines(const std::vector<LineSpan>& spans, const FontFace& face, float baseSize, float spacing) {
    for (const LineSpan& span : spans) {
        float glyphSize = 0;
        float boxHeight = 0;
        for (int index = span.first; index < span.end; ++index) {
            const StyledUnit& unit = units[index];
            if (unit.kind == StyledUnit::Kind::Character) glyphSize = std::max(glyphSize, unit.style.size);
            if (unit.kind == StyledUnit::Kind::Box) boxHeight = std::max(boxHeight, unit.style.size);
        }
        // Lines without characters, such as empty ones, take the height of the base size.
        if (glyphSize == 0) glyphSize = baseSize;

        float baseline = std::max(glyphSize * face.Ascent(), boxHeight);
        if (!lines.empty()) {
            const Line& above = lines.back();
            // Spacing scales the whole distance between baselines. At size 20 with ascent 0.9,
            // descent 0.2 and spacing 1.5, the first baseline is 18 and its bottom 22; the next
            // baseline is 18 + (4 + 18) * 1.5 = 51.
            baseline = above.baseline + (above.bottom - above.baseline + baseline) * spacing;
        }
        lines.push_back({span, baseline, baseline + glyphSize * face.Descent()});
    }
}

Vector2 TextLayout::Size() const {
    float width = 0;
    for (const Line& line : lines) width = std::max(width, line.width);
    // Relies on there being at least one line, which Truncate preserves.
    return {width, lines.back().bottom};
}

bool TextLayout::FitsIn(Vector2 extents) const {
    const Vector2 excess = Size() - extents;
    return excess.x <= kFitTolerance && excess.y <= kFitTolerance;
}

// Units and items stay whole; the end of the last line left tells how many are shown.
void TextLayout::Truncate(float height) {
    while (lines.size() > 1 && lines.back().bottom > height + kFitTolerance) lines.pop_back();
}

bool TextLayout::HasGlyph(const StyledUnit& unit) {
    return unit.kind == StyledUnit::Kind::Character && !IsUnprintable(unit.character) && unit.style.size > 0;
}

}  // namespace engine
