#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/canvas/text/font_face.h"
#include "engine/math/color.h"

// The markup of texts:
//
//     <b>  <i>  <color=#ff8000>  <color=red>  <size=30>     each up to its closing tag, or to the end
//     <material ...>  </material>                           not drawn, and left to the text's owner
//     <quad size=H width=ratio/>                            an empty box on the baseline
//
// Anything else, a value that does not parse, and a closing tag with nothing to close show as typed.

namespace engine {

// Chat supplies markup, so sizes are capped; in canvas units.
/// For the size of a glyph and the height of a box.
inline constexpr float kMaxGlyphSize = 500;
inline constexpr float kMaxBoxWidth = 2000;

struct GlyphStyle {
    Color color = Color::white;
    float size = 14;
    FontStyle fontStyle = FontStyle::Normal;
};

/// One UTF-16 unit of a text, with the style in force there.
struct StyledUnit {
    enum class Kind {
        /// Markup, or the second half of a pair.
        Hidden,
        Character,
        /// Its height is the style's size.
        Box,
    };

    Kind kind = Kind::Hidden;
    char32_t character = 0;
    GlyphStyle style;
    float boxWidth = 0;
};

enum class Markup : bool { Ignored, Applied };

/// Gives exactly one entry for each unit of `text`. A colour tag keeps the fading of the base colour.
void StyleText(std::u16string_view text, GlyphStyle base, Markup markup, std::vector<StyledUnit>& units);

/// Reads what ParseHexColor does, and the names of the basic web colours in any case.
std::optional<Color> ParseHtmlColor(std::string_view text);

}  // namespace engine
