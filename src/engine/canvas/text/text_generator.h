#pragma once

#include <string_view>
#include <vector>

#include "engine/canvas/graphics/vertex_helper.h"
#include "engine/canvas/text/markup.h"
#include "engine/canvas/text/text_settings.h"

namespace engine {

class TextLayout;

struct TextLine {
    /// In UTF-16 units.
    int firstCharacter = 0;
    float baseline = 0;
};

/// Turns a string into quads. All its results are pixels: canvas units times the scale factor.
///
/// Unit i of the string, counted in UTF-16, owns the vertices 4i to 4i + 3: top-left, top-right, bottom-right,
/// bottom-left. That holds for markup, spaces, line breaks and both halves of a pair too; their quads have no area and
/// sit at the pen on the baseline. One such quad closes the list. Truncation only shortens it.
class TextGenerator {
public:
    /// Without a font there are no vertices at all.
    void Generate(std::string_view text, const TextSettings& settings);

    /// The caller may rework them until the next Generate.
    std::vector<UIVertex>& Vertices() { return vertices; }
    const std::vector<UIVertex>& Vertices() const { return vertices; }
    const std::vector<TextLine>& Lines() const { return lines; }
    /// The number of quads without the closing one.
    int VisibleCharacterCount() const { return visibleCharacters; }
    /// The size that best fit chose, or else the format's own.
    int FontSizeUsed() const { return fontSizeUsed; }

    /// The width without any wrapping.
    static float PreferredWidth(std::string_view text, const TextSettings& settings);
    /// The height at the settings' width, without truncation.
    static float PreferredHeight(std::string_view text, const TextSettings& settings);

    /// The corner of the rectangle, in canvas units, from which the vertices lie whole pixels away.
    static Vector2 PixelAnchor(const TextSettings& settings);

private:
    void Place(const TextLayout& layout, const TextSettings& settings);

    std::vector<UIVertex> vertices;
    std::vector<TextLine> lines;
    int visibleCharacters = 0;
    int fontSizeUsed = 0;
};

}  // namespace engine
