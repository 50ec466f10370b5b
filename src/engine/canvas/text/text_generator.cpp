/*
 * Turns a string into textured quads. Generate settles the font size, has TextLayout measure and
 * break the text, and then lets Place fetch glyphs and write vertices, again if the atlas changed
 * meanwhile. Texture coordinates stay in texels until that loop ends. The preferred sizes come
 * from a layout alone and need no glyph pictures.
 */
#include "engine/canvas/text/text_generator.h"

#include <algorithm>
#include <span>

#include "engine/canvas/text/font.h"
#include "engine/canvas/text/text_layout.h"
#include "engine/io/utf.h"

namespace engine {
namespace {

Rect AreaOf(const TextSettings& settings) {
    // The origin lies at the pivot: extents of 200 by 100 with pivot (0.5, 1) span x from -100 to
    // 100 and y from -100 to 0.
    const Vector2 corner = -Scale(settings.extents, settings.pivot);
    return Rect::MinMax(corner, corner + settings.extents);
}

int FittingSize(std::u16string_view text, const TextSettings& settings) {
    constexpr int largest = static_cast<int>(kMaxGlyphSize);
    int low = Clamp(settings.bestFitMinSize, 1, largest);
    // A maximum below the minimum counts as the minimum.
    int high = Clamp(settings.bestFitMaxSize, low, largest);
    while (low < high) {
        // Rounds up, so that the search ends: with low 24 and high 25 it tries 25, where rounding
        // down would try 24 for ever. Between 10 and 40 it starts at 25, then tries 33 if that
        // fits or 17 if not.
        const int size = (low + high + 1) / 2;
        if (TextLayout(text, settings.font->Face(), settings, size, settings.extents.x).FitsIn(settings.extents)) {
            low = size;
        } else {
            high = size - 1;
        }
    }
    // If no tried size fits, this is the lower limit, which was not itself measured.
    return low;
}

Vector2 PreferredSize(std::string_view text, const TextSettings& settings, float maxWidth) {
    if (!settings.font) return {};
    // Measures `fontSize` even when best fit is on.
    const TextLayout layout(ToUtf16(text), settings.font->Face(), settings, settings.fontSize, maxWidth);
    return layout.Size() * settings.scaleFactor;
}

/// What a unit shows, placed from the pen.
Glyph PictureOf(const StyledUnit& unit, const TextSettings& settings) {
    const float size = unit.style.size * settings.scaleFactor;
    if (TextLayout::HasGlyph(unit)) return settings.font->GetGlyph(unit.character, size, unit.style.fontStyle);
    if (unit.kind == StyledUnit::Kind::Box) return {{0, 0, unit.boxWidth * settings.scaleFactor, size}, {}};
    // An empty glyph still becomes a quad, which keeps four vertices to every unit.
    return {};
}

void AddQuad(std::vector<UIVertex>& vertices, Vector2 pen, const Glyph& glyph, Color color) {
    constexpr Vector2 corners[] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (const Vector2 corner : corners) {
        vertices.push_back({ToVector3(pen + glyph.box.Min() + Scale(glyph.box.Size(), corner)), ToColor32(color),
                            glyph.texels.Min() + Scale(glyph.texels.Size(), corner)});
    }
}

/// Moves a line sideways so that the point `pivot` of its ink lies at `x`.
void AlignInk(std::span<UIVertex> line, float pivot, float x) {
    float left = kInfinity;
    float right = -kInfinity;
    for (std::size_t quad = 0; quad < line.size(); quad += 4) {
        // Quads without width, such as markup, are no ink and must not stretch the bounds. They
        // still move with the line below.
        if (line[quad].position.x == line[quad + 1].position.x) continue;
        left = std::min(left, line[quad].position.x);
        right = std::max(right, line[quad + 1].position.x);
    }
    // The bounds are still infinite when the line has no ink, and would give a useless shift.
    if (left > right) return;

    // Whole shifts keep the vertices on the pixel grid. Ink from 3 to 13 with pivot 0.5 and x 50
    // moves by 50 - 8 = 42.
    const float shift = std::round(x - Lerp(left, right, pivot));
    for (UIVertex& vertex : line) vertex.position.x += shift;
}

}  // namespace

void TextGenerator::Generate(std::string_view text, const TextSettings& settings) {
    vertices.clear();
    lines.clear();
    visibleCharacters = 0;
    if (!settings.font) return;
    Font& font = *settings.font;

    const std::u16string units = ToUtf16(text);
    fontSizeUsed = settings.bestFit ? FittingSize(units, settings) : settings.fontSize;
    TextLayout layout(units, font.Face(), settings, fontSizeUsed, settings.extents.x);
    if (settings.verticalOverflow == VerticalOverflow::Truncate) layout.Truncate(settings.extents.y);
    // Read after truncation, so units of dropped lines are not counted.
    visibleCharacters = layout.Lines().back().end;

    // When the atlas changes under our hands, the glyphs that were placed before may have left it.
    int version = 0;
    do {
        version = font.AtlasVersion();
        // Widgets take underlines from "_" once their mesh is built, when a growing atlas would spoil that mesh.
        const float size = Clamp(static_cast<float>(fontSizeUsed), 1, kMaxGlyphSize) * settings.scaleFactor;
        font.GetGlyph(U'_', size, settings.fontStyle);
        Place(layout, settings);
    } while (version != font.AtlasVersion());

    // The side is read only now, since the atlas may have grown while glyphs were placed.
    const float texelSize = 1 / static_cast<float>(font.AtlasSide());
    for (UIVertex& vertex : vertices) vertex.uv0 *= texelSize;
}

void TextGenerator::Place(const TextLayout& layout, const TextSettings& settings) {
    const float scale = settings.scaleFactor;
    const Rect area = AreaOf(settings);
    const Vector2 alignment = PivotOf(settings.alignment);
    const Vector2 anchor = PixelAnchor(settings);
    // Rounds the distance from the anchor, not the position. At scale 1.5 with the anchor at x =
    // -100, a point at -90.6 is 14.1 pixels away and lands at -150 + 14 = -136.
    const auto toPixel = [&](Vector2 point) {
        const Vector2 offset = (point - anchor) * scale;
        return anchor * scale + Vector2{std::round(offset.x), std::round(offset.y)};
    };

    vertices.clear();
    lines.clear();
    // Alignment y is 1 at the top and 0 at the bottom. In an area from -50 to 50, a text 40 high
    // with alignment 0.5 starts at 50 - 60 * 0.5 = 20.
    const float top = area.YMax() - (area.height - layout.Size().y) * (1 - alignment.y);
    Vector2 pen;
    for (const TextLayout::Line& line : layout.Lines()) {
        pen = {area.x + (area.width - line.width) * alignment.x, top - line.baseline};
        lines.push_back({line.first, toPixel(pen).y});
        for (int index = line.first; index < line.end; ++index) {
            const StyledUnit& unit = layout.Units()[index];
            AddQuad(vertices, toPixel(pen), PictureOf(unit, settings), unit.style.color);
            // The pen itself is never rounded, so rounding errors do not add up along the line.
            pen.x += layout.Items()[index].advance;
        }
        if (settings.alignByGeometry) {
            // Later lines are not placed yet, so the rest of the list from here is just this line.
            const auto lineVertices = std::span(vertices).subspan(4 * static_cast<std::size_t>(line.first));
            AlignInk(lineVertices, alignment.x, (area.x + area.width * alignment.x) * scale);
        }
    }
    AddQuad(vertices, toPixel(pen), {}, settings.color);
}

float TextGenerator::PreferredWidth(std::string_view text, const TextSettings& settings) {
    return PreferredSize(text, settings, kInfinity).x;
}

float TextGenerator::PreferredHeight(std::string_view text, const TextSettings& settings) {
    return PreferredSize(text, settings, settings.extents.x).y;
}

Vector2 TextGenerator::PixelAnchor(const TextSettings& settings) {
    const Rect area = AreaOf(settings);
    const Vector2 alignment = PivotOf(settings.alignment);
    // Centred text is anchored at the left and top edges too.
    return {alignment.x == 1 ? area.XMax() : area.x, alignment.y == 0 ? area.y : area.YMax()};
}

}  // namespace engine
