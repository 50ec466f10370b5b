#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

constexpr FontStyle operator|(FontStyle a, FontStyle b) {
    return static_cast<FontStyle>(static_cast<int>(a) | static_cast<int>(b));
}

constexpr bool Includes(FontStyle style, FontStyle part) {
    return (static_cast<int>(style) & static_cast<int>(part)) != 0;
}

/// The picture of one glyph: a byte of coverage for each pixel, bottom row first.
struct GlyphBitmap {
    /// The bottom-left corner, from the pen on the baseline.
    int left = 0;
    int bottom = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;
};

/// The outlines of one font file. Its measures are those of size 1 and unhinted, so that a text wraps in the same
/// places on every screen.
class FontFace {
public:
    /// Throws `std::runtime_error` unless `file` holds a scalable font. Of a collection it takes the first.
    explicit FontFace(std::string file);
    ~FontFace();

    /// 0, the glyph that stands for a missing one, when the font lacks the character.
    std::uint32_t GlyphIndex(char32_t character) const;
    float Advance(std::uint32_t glyph, FontStyle style) const;
    float Ascent() const;
    /// How far a line reaches below its baseline; positive.
    float Descent() const;

    /// Empty for a blank or damaged glyph. Bold and italic are derived from the one outline.
    GlyphBitmap Render(std::uint32_t glyph, int pixelSize, FontStyle style);

private:
    struct Native;
    std::unique_ptr<Native> native;
};

}  // namespace engine
