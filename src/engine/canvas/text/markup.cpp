/*
 * Turns UTF-16 text into styled units, exactly one for each unit of the text, so an index into one
 * is valid in the other. StyleText uses the number of units made so far as its reading position.
 * At each step TakeTag tries to read a tag and changes the open tags, or else TakeCharacter adds
 * the next character in the style those tags give. Whatever fails to parse as a tag stays in the
 * text as ordinary characters.
 */
#include "engine/canvas/text/markup.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/io/utf.h"

namespace engine {
namespace {

constexpr std::pair<std::string_view, std::string_view> kNamedColors[] = {
    {"aqua", "#00ffff"},    {"black", "#000000"},    {"blue", "#0000ff"},      {"brown", "#a52a2a"},
    {"cyan", "#00ffff"},    {"darkblue", "#00008b"}, {"fuchsia", "#ff00ff"},   {"gray", "#808080"},
    {"green", "#008000"},   {"grey", "#808080"},     {"lightblue", "#add8e6"}, {"lime", "#00ff00"},
    {"magenta", "#ff00ff"}, {"maroon", "#800000"},   {"navy", "#000080"},      {"olive", "#808000"},
    {"orange", "#ffa500"},  {"purple", "#800080"},   {"red", "#ff0000"},       {"silver", "#c0c0c0"},
    {"teal", "#008080"},    {"white", "#ffffff"},    {"yellow", "#ffff00"},
};

std::string Lowered(std::string text) {
    // Changes only ASCII letters, so the bytes of longer UTF-8 sequences pass through intact.
    for (char& c : text) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    return text;
}

std::string_view Unquoted(std::string_view value) {
    // The length is checked because a lone quote would otherwise match itself as both front and
    // back.
    const bool quoted =
        value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front();
    return quoted ? value.substr(1, value.size() - 2) : value;
}

/// A number that is not negative.
std::optional<float> ParseSize(std::string_view value) {
    const std::string_view text = Unquoted(value);
    float number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be a number, so "12px" is refused. The negated comparison also turns
    // away NaN, which from_chars can read; infinity passes and is capped later.
    if (error != std::errc() || end != text.data() + text.size() || !(number >= 0)) return {};
    return number;
}

float CappedSize(float size) {
    return size > 0 ? std::min(size, kMaxGlyphSize) : 0;
}

/// The value after `key`, which is like " size=", up to the next space.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view key) {
    // The space in the key keeps it from matching the tail of a longer attribute name.
    const std::size_t at = tag.find(key);
    if (at == std::string_view::npos) return {};
    tag.remove_prefix(at + key.size());
    return tag.substr(0, tag.find(' '));
}

/// The tags that are open. Each kind nests by itself, so tags that overlap do what was meant.
class OpenTags {
public:
    explicit OpenTags(GlyphStyle base) : base(base) {}

    GlyphStyle Style() const {
        GlyphStyle style = base;
        // Only the innermost colour counts, but its alpha is multiplied by the base's: 0.5 in a
        // text of alpha 0.5 gives 0.25. Fading the base thus fades coloured parts too.
        if (!colors.empty()) style.color = colors.back().WithAlpha(colors.back().a * base.color.a);
        if (!sizes.empty()) style.size = sizes.back();
        // Only the depth of this stack matters. A bold base stays bold, since no tag can take the
        // base style away.
        if (!bolds.empty()) style.fontStyle = style.fontStyle | FontStyle::Bold;
        if (!italics.empty()) style.fontStyle = style.fontStyle | FontStyle::Italic;
        return style;
    }

    /// Takes what stands between "<" and ">", in lower case. Gives the tag's first unit, or none if it is no markup.
    std::optional<StyledUnit> Apply(std::string_view tag) {
        // A box stands by itself and opens nothing, so it needs no closing tag.
        if (tag.starts_with("quad ") || tag == "quad/") return Box(tag);
        const bool known = tag.starts_with('/') ? Close(tag.substr(1)) : Open(tag);
        // The style is read after the change, so an opening tag's units already have the new style
        // and a closing tag's the outer one.
        return known ? std::optional(StyledUnit{.style = Style()}) : std::nullopt;
    }

private:
    bool Open(std::string_view tag) {
        const std::size_t nameEnd = std::min(tag.find_first_of("= "), tag.size());
        const std::string_view name = tag.substr(0, nameEnd);
        // The equals sign must follow the name directly; "size =12" has no value and is no tag.
        const std::string_view value = tag.substr(nameEnd).starts_with('=') ? tag.substr(nameEnd + 1) : "";

        // Compares the whole tag, so "b" with anything after it is left as text.
        if (tag == "b") return Push(bolds, std::optional(FontStyle::Bold));
        if (tag == "i") return Push(italics, std::optional(FontStyle::Italic));
        if (name == "color") return Push(colors, ParseHtmlColor(Unquoted(value)));
        if (name == "size") return Push(sizes, ParseSize(value));
        // Accepted and hidden from the text, but without effect on the style. Its closing tag is
        // accepted even when none was opened.
        return name == "material";
    }

    bool Close(std::string_view name) {
        if (name == "b") return Pop(bolds);
        if (name == "i") return Pop(italics);
        if (name == "color") return Pop(colors);
        if (name == "size") return Pop(sizes);
        return name == "material";
    }

    std::optional<StyledUnit> Box(std::string_view tag) const {
        // Removed first, or it would stick to the last attribute's value and make the number
        // unreadable.
        if (tag.ends_with('/')) tag.remove_suffix(1);
        StyledUnit box{StyledUnit::Kind::Box, 0, Style()};
        const auto size = Attribute(tag, " size=");
        // Without a size the box takes that of the text around it. A size that is present but
        // unreadable makes the whole tag plain text.
        const std::optional<float> height = size ? ParseSize(*size) : box.style.size;
        const std::optional<float> ratio = ParseSize(Attribute(tag, " width=").value_or("1"));
        if (!height || !ratio) return {};

        box.style.size = CappedSize(*height);
        // The width is a multiple of the capped height: size 20 and width 1.5 give 30, up to the
        // limit. A size of 0 is left out because 0 times an infinite ratio would be NaN.
        if (box.style.size > 0) box.boxWidth = std::min(box.style.size * *ratio, kMaxBoxWidth);
        return box;
    }

    template <class T>
    static bool Push(std::vector<T>& stack, std::optional<T> value) {
        // Nothing is pushed for a bad value, so a refused tag leaves the open tags as they were.
        if (value) stack.push_back(*value);
        return value.has_value();
    }

    template <class T>
    static bool Pop(std::vector<T>& stack) {
        // A closing tag with nothing to close is no markup and shows as text.
        if (stack.empty()) return false;
        stack.pop_back();
        return true;
    }

    GlyphStyle base;
    std::vector<Color> colors;
    std::vector<float> sizes;
    std::vector<FontStyle> bolds;
    std::vector<FontStyle> italics;
};

/// Appends the units of the tag that `rest` starts with, if it is one.
bool TakeTag(std::u16string_view rest, OpenTags& tags, std::vector<StyledUnit>& units) {
    if (rest.front() != u'<') return false;
    // Stopping at the next "<" keeps a long run of them from being searched over and over.
    const std::size_t end = rest.find_first_of(u"<>", 1);
    if (end == std::u16string_view::npos || rest[end] != u'>') return false;

    const std::optional<StyledUnit> first = tags.Apply(Lowered(ToUtf8(rest.substr(1, end - 1))));
    if (!first) return false;
    units.push_back(*first);
    // Together with the first unit this makes end + 1, the tag's full length. For "<b>" `end` is
    // 2, which gives 1 + 2 = 3 units.
    units.insert(units.end(), end, StyledUnit{.style = tags.Style()});
    return true;
}

void TakeCharacter(std::u16string_view rest, GlyphStyle style, std::vector<StyledUnit>& units) {
    style.size = CappedSize(style.size);
    // A pair becomes one character and an empty unit, which keeps the count in step. A surrogate
    // without its partner is passed on as a character of its own.
    if (rest.size() >= 2 && IsHighSurrogate(rest[0]) && IsLowSurrogate(rest[1])) {
        units.push_back({StyledUnit::Kind::Character, JoinSurrogates(rest[0], rest[1]), style});
        units.push_back({.style = style});
    } else {
        units.push_back({StyledUnit::Kind::Character, rest[0], style});
    }
}

}  // namespace

void StyleText(std::u16string_view text, GlyphStyle base, Markup markup, std::vector<StyledUnit>& units) {
    OpenTags tags(base);
    units.clear();
    while (units.size() < text.size()) {
        const std::u16string_view rest = text.substr(units.size());
        // A failed TakeTag has added no units, so its "<" is taken as a character and reading goes
        // on right behind it.
        if (markup == Markup::Ignored || !TakeTag(rest, tags, units)) TakeCharacter(rest, tags.Style(), units);
    }
}

std::optional<Color> ParseHtmlColor(std::string_view text) {
    // A text that starts with "#" is never looked up as a name.
    if (text.starts_with('#')) return ParseHexColor(text);
    const std::string lowered = Lowered(std::string(text));
    for (const auto& [name, hex] : kNamedColors) {
        if (name == lowered) return ParseHexColor(hex);
    }
    return {};
}

}  // namespace engine
