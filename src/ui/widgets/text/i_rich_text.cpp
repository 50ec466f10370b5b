/*
 * Adds shadows, outlines, gradients and underlines to stretches of a text by editing its vertices
 * after generation. OnPopulateMesh copies the visible vertices, has the interpreter pair the
 * material tags of the displayed text, and runs one Apply method per tag in the order the tags
 * close. A tag's character range becomes a vertex range at four vertices per UTF-16 unit. The
 * count of generated vertices stays fixed during the pass, so effects look up their range in the
 * original slots and append new vertices behind them. Later vertices draw on top, which is why
 * glyphs are added again after their shadow or outline.
 */
#include "ui/widgets/text/i_rich_text.h"

#include <cmath>

#include "engine/canvas/text/markup.h"
#include "engine/core/class_info.h"
#include "engine/io/pattern.h"
#include "engine/io/utf.h"
#include "engine/math/scalar.h"
#include "ui/widgets/color_bytes.h"
#include "ui/widgets/text/link_text.h"

using TextMarkupHelper::ParseNumber;

MIREL_REGISTER(IRichText);

namespace {

// Finds opening and closing tags in one pass; Parse tells them apart by comparing the whole match
// with the closing form.
const engine::Pattern16& AnyTagReg() {
    static const engine::Pattern16 pattern(u"</*material[^>]*>");
    return pattern;
}

// Group 1 is the effect name up to the first whitespace, group 2 the remainder with the
// attributes.
const engine::Pattern16& OpeningReg() {
    static const engine::Pattern16 pattern(uR"(<material=([^>\s]+)([^>]*)>)");
    return pattern;
}

// A value runs to the next whitespace, so it cannot contain a space.
const engine::Pattern16& ItemReg() {
    static const engine::Pattern16 pattern(uR"((\w+)=([^\s]+))");
    return pattern;
}

/// A colour that does not parse leaves the field as it was.
void ReadColour(engine::Color& field, std::string_view value) {
    if (const std::optional<engine::Color> parsed = engine::ParseHtmlColor(value)) field = *parsed;
}

// The whole opening tag, and the UTF-16 position just after it.
struct Opening {
    std::u16string_view str;
    int start = 0;
};

// Returns null for an unknown effect or a tag that the opening pattern does not cover completely.
// Attributes are applied in written order over the defaults of the class.
std::unique_ptr<IRichText::Tag> ToTag(std::u16string_view str, int start, int end) {
    const auto match = OpeningReg().Find(str);
    if (!match || match->Start() != 0 || match->Length() != str.size()) return nullptr;
    const std::string name = engine::ToUtf8(match->Text(1));
    if (name.starts_with('#')) return nullptr;
    std::unique_ptr<IRichText::Tag> tag;
    if (name == "shadow") tag = std::make_unique<IRichText::Shadow>();
    if (name == "outline") tag = std::make_unique<IRichText::Outline>();
    if (name == "gradient") tag = std::make_unique<IRichText::Gradient>();
    if (name == "underline") tag = std::make_unique<IRichText::Underline>();
    if (!tag) return nullptr;
    tag->start = start;
    tag->end = end;
    for (const auto& item : ItemReg().FindAll(match->Text(2))) {
        tag->SetValue(engine::ToUtf8(item.Text(1)), engine::ToUtf8(item.Text(2)));
    }
    return tag;
}

// Multiplies the effect's alpha by that of the glyph vertex, so the effect fades with the text: an
// opaque colour on a vertex of alpha 128 gets about 0.5.
engine::Color32 Fade(engine::Color c, std::uint8_t alpha) {
    c.a *= static_cast<float>(alpha) / 255.f;
    return TruncateToColor32(c);
}

/// Moved by a tag's offset. Nested tags add up their offsets, and a sum past the largest number would make the whole
/// line's mesh unusable, so such a move counts as none.
engine::Vector3 Shifted(engine::Vector3 position, engine::Vector3 offset) {
    const engine::Vector3 moved = position + offset;
    return engine::IsFinite(moved) ? moved : position;
}

/// The range of a tag, cut at the vertices that the generator gave.
std::pair<int, int> RangeOf(const IRichText::Tag& tag, int count) {
    return {std::min(4 * tag.start, count), std::min(4 * tag.end + 4, count)};
}

}  // namespace

// Outline inherits this, so it reads the same three attributes. A number that does not parse
// becomes 0 rather than keeping the default, unlike a colour.
void IRichText::Shadow::SetValue(std::string_view name, std::string_view value) {
    if (name == "c") ReadColour(c, value);
    if (name == "x") x = ParseNumber(value);
    if (name == "y") y = ParseNumber(value);
}

void IRichText::Gradient::SetValue(std::string_view name, std::string_view value) {
    if (name == "from") ReadColour(from, value);
    if (name == "to") ReadColour(to, value);
    if (name == "x") x = ParseNumber(value);
    if (name == "y") y = ParseNumber(value);
}

void IRichText::Underline::SetValue(std::string_view name, std::string_view value) {
    if (name == "c") ReadColour(c, value);
    if (name == "h") h = ParseNumber(value);
}

// Positions are UTF-16 units of the text, to match the generator's quads. The returned list
// belongs to the interpreter and is refilled by the next call.
const std::vector<std::unique_ptr<IRichText::Tag>>& IRichText::TextInterpreter::Parse(std::string_view text) {
    close.clear();
    const std::u16string units = engine::ToUtf16(engine::ToValidUtf8(text));
    std::vector<Opening> open;
    for (const auto& match : AnyTagReg().FindAll(units)) {
        // The views point into `units`, which lives until the end of the parse.
        const std::u16string_view found(units.data() + match.Start(), match.Length());
        if (found != u"</material>") {
            // Openings with unknown names are stacked too; otherwise their closing tag would end
            // the tag around them.
            open.push_back({found, static_cast<int>(match.End())});
            continue;
        }
        // A closing tag without an opening is ignored, and an opening that is never closed yields
        // no tag.
        if (open.empty()) continue;
        const Opening opening = open.back();
        open.pop_back();
        // The end is inclusive. In "<material=shadow>ab</material>" the start is 17 and the
        // closing tag begins at 19, so the end is 18 and the vertex range is 68 up to but
        // excluding 76. A pair with nothing between gives an end below its start and is dropped.
        const int end = static_cast<int>(match.Start()) - 1;
        if (end < opening.start) continue;
        if (auto tag = ToTag(opening.str, opening.start, end)) close.push_back(std::move(tag));
    }
    return close;
}

// The glyph vertex is copied to the end and its old slot becomes the shadow, which therefore lies
// underneath. An enclosing tag that runs later finds the shadow in these slots, not the copied
// glyph.
void IRichText::ApplyShadowEffect(const Shadow& tag, std::vector<engine::UIVertex>& verts, int count) {
    const auto [from, to] = RangeOf(tag, count);
    for (int i = from; i < to; ++i) {
        verts.push_back(verts[static_cast<std::size_t>(i)]);
        // Taken only after the push, which may reallocate the vector and would leave an earlier
        // reference dangling.
        engine::UIVertex& shadow = verts[static_cast<std::size_t>(i)];
        shadow.position = Shifted(shadow.position, {tag.x, tag.y, 0});
        shadow.color = Fade(tag.c, shadow.color.a);
    }
}

void IRichText::ApplyOutlineEffect(const Outline& tag, std::vector<engine::UIVertex>& verts, int count) {
    const auto [from, to] = RangeOf(tag, count);
    const engine::Vector3 offsets[] = {{-tag.x, -tag.y, 0}, {-tag.x, tag.y, 0}, {tag.x, -tag.y, 0}, {tag.x, tag.y, 0}};
    for (const engine::Vector3 offset : offsets) {
        for (int i = from; i < to; ++i) {
            engine::UIVertex copy = verts[static_cast<std::size_t>(i)];
            copy.position = Shifted(copy.position, offset);
            copy.color = Fade(tag.c, copy.color.a);
            verts.push_back(copy);
        }
    }
    // A last unshifted copy puts the glyphs above the four outline copies. A range of 8 vertices
    // thus grows the mesh by 32 + 8 = 40, the factor of five that OnPopulateMesh budgets.
    for (int i = from; i < to; ++i) verts.push_back(verts[static_cast<std::size_t>(i)]);
}

// Colours each vertex by its position along the direction (x, y), measured over the whole range
// and not per character. With the default direction (0, -1), vertices at heights 10, 5 and 0
// project to -10, -5 and 0 and get shares 0, 0.5 and 1, so `from` is at the top. The vertex alpha
// is replaced as well.
void IRichText::ApplyGradientEffect(const Gradient& tag, std::vector<engine::UIVertex>& verts, int count) {
    const auto [from, to] = RangeOf(tag, count);
    if (from >= to) return;
    const auto project = [&](const engine::UIVertex& v) { return v.position.x * tag.x + v.position.y * tag.y; };
    float min = project(verts[static_cast<std::size_t>(from)]), max = min;
    for (int i = from; i < to; ++i) {
        min = std::min(min, project(verts[static_cast<std::size_t>(i)]));
        max = std::max(max, project(verts[static_cast<std::size_t>(i)]));
    }
    const engine::Color32 a = TruncateToColor32(tag.from), b = TruncateToColor32(tag.to);
    const auto channel = [](std::uint8_t x, std::uint8_t y, float t) {
        return engine::ToInt<std::uint8_t>(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t);
    };
    for (int i = from; i < to; ++i) {
        engine::UIVertex& v = verts[static_cast<std::size_t>(i)];
        // Where every vertex projects alike, or a huge direction overflows the projection, the range takes `from`.
        const float share = max > min ? (project(v) - min) / (max - min) : 0;
        // A NaN share fails the comparison and becomes 0 before it can reach the integer
        // conversion.
        const float t = share >= 0 ? engine::Clamp01(share) : 0;
        v.color = {channel(a.r, b.r, t), channel(a.g, b.g, t), channel(a.b, b.b, t), channel(a.a, b.a, t)};
    }
}

// Draws one bar per line of the range, walking the quads by their lower corners: the third vertex
// is the right one, the fourth the left one.
void IRichText::ApplyUnderlineEffect(const Underline& tag, std::vector<engine::UIVertex>& verts, int count) {
    const auto [from, to] = RangeOf(tag, count);
    // At least one whole quad is needed, since the code below reads its fourth vertex.
    if (from + 3 >= to) return;
    underlineGenerator.Generate("_", GenerationSettings(Rectangle().Size()));
    std::array<engine::UIVertex, 4> templates{};
    const std::vector<engine::UIVertex>& glyph = underlineGenerator.Vertices();
    if (glyph.size() >= 4) {
        engine::Vector2 lo = glyph[0].uv0, hi = glyph[0].uv0;
        for (std::size_t i = 0; i < 4; ++i) {
            templates[i] = glyph[i];
            lo = {std::min(lo.x, glyph[i].uv0.x), std::min(lo.y, glyph[i].uv0.y)};
            hi = {std::max(hi.x, glyph[i].uv0.x), std::max(hi.y, glyph[i].uv0.y)};
        }
        // All four corners sample the middle of the underscore glyph, so the bar can be stretched
        // without showing the glyph's edges.
        for (engine::UIVertex& v : templates) v.uv0 = (lo + hi) * 0.5f;
    }
    // Returns a copy of the position, so it stays valid while emit appends to the same vector.
    const auto at = [&](int i) { return verts[static_cast<std::size_t>(i)].position; };
    const float t = static_cast<float>(FontSize()) * 0.5f;
    const int last = to - 2;
    // State of the current line: g is its left edge, m the height that marks the line, lo the
    // lowest bottom so far.
    float g = at(from + 3).x, m = at(from + 3).y, lo = m;
    const engine::Color32 colour = TruncateToColor32(tag.c);
    const auto emit = [&](int e) {
        const float v = at(e).x, b = std::min(lo, at(e).y);
        const float under = Shifted({0, b, 0}, {0, -tag.h, 0}).y;
        const engine::Vector3 corners[] = {{g, b, 0}, {v, b, 0}, {v, under, 0}, {g, under, 0}};
        for (int i = 0; i < 4; ++i) {
            engine::UIVertex vertex = templates[static_cast<std::size_t>(i)];
            vertex.color = colour;
            vertex.position = corners[i];
            verts.push_back(vertex);
        }
    };
    for (int k = from + 2; k <= last; k += 4) {
        // A bottom more than half the font size away from m means a new line. At font size 20,
        // bottoms of 0, -2 and -24 draw one bar for the first two quads at -2, then start afresh
        // at -24.
        if (std::abs(at(k).y - m) > t) {
            if (k - 4 >= from) emit(k - 4);
            g = at(k + 1).x;
            m = lo = at(k + 1).y;
            // A line that begins with the last quad has no later step to draw it.
            if (k == last) emit(k);
        } else if (k != last) {
            lo = std::min(lo, at(k).y);
        } else {
            emit(k);
        }
    }
}

void IRichText::OnPopulateMesh(engine::VertexHelper& mesh) {
    if (!GetFont()) return;
    const std::vector<engine::UIVertex>& generated = GenerateDisplayText();
    const std::size_t visible =
        std::min(generated.size(), 4 * static_cast<std::size_t>(Generator().VisibleCharacterCount()));
    verts.assign(generated.begin(), generated.begin() + static_cast<std::ptrdiff_t>(visible));
    const int count = static_cast<int>(verts.size());

    const auto& tags = m_textInterpreter.Parse(DisplayText());
    std::size_t extra = 0;
    for (const auto& tag : tags) {
        const auto [from, to] = RangeOf(*tag, count);
        const std::size_t length = static_cast<std::size_t>(std::max(0, to - from));
        if (tag->type() == TagType::Outline) extra += 5 * length;
        if (tag->type() == TagType::Shadow) extra += length;
    }
    // Only a capacity hint, capped like the mesh itself; underlines are left out and may still
    // make the vector grow.
    if (extra > 0) verts.reserve(std::min(verts.size() + std::max<std::size_t>(extra, 16), kMaxVertices));

    for (const auto& tag : tags) {
        const auto [from, to] = RangeOf(*tag, count);
        const std::size_t length = static_cast<std::size_t>(std::max(0, to - from));
        // An underline adds at most one quad a character.
        const std::size_t grows = tag->type() == TagType::Outline    ? 5 * length
                                  : tag->type() == TagType::Gradient ? 0
                                                                     : length;
        // A tag that would pass the limit is skipped whole, but later ones are still tried: at
        // 499000 vertices an outline over 400 adds 2000 and is dropped, while a shadow over the
        // same range adds 400 and fits.
        if (verts.size() + grows > kMaxVertices) continue;
        switch (tag->type()) {
            case TagType::Shadow:
                ApplyShadowEffect(static_cast<const Shadow&>(*tag), verts, count);
                break;
            case TagType::Outline:
                ApplyOutlineEffect(static_cast<const Outline&>(*tag), verts, count);
                break;
            case TagType::Gradient:
                ApplyGradientEffect(static_cast<const Gradient&>(*tag), verts, count);
                break;
            case TagType::Underline:
                ApplyUnderlineEffect(static_cast<const Underline&>(*tag), verts, count);
                break;
            case TagType::None:
                break;
        }
    }
    if (verts.empty()) return mesh.Clear();
    FillMesh(mesh, verts);
}
