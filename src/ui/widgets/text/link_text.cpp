/*
 * Turns link markup into display text, remembers which vertices each link covers, and uses that
 * for underlines and clicks. SetText and Reconvert go through Convert, which calls the virtual
 * GetOutputText; ConvertLinksAndPictures writes the output and records a HrefInfo per link.
 * ApplyHrefInfo later measures these records against the generated vertices, giving a link a box
 * for each line it touches, and draws the underlines. Raycast and ClickAt search the same boxes,
 * so a link can be hit only once it has been measured. Link positions count UTF-16 units of the
 * output, four vertices each.
 */
#include "ui/widgets/text/link_text.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/canvas/events/pointer_event.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/markup.h"
#include "engine/core/class_info.h"
#include "engine/io/utf.h"
#include "ui/widgets/color_bytes.h"

namespace TextMarkupHelper {

// The whole text must be one finite number; "12px", an empty text and "inf" all give 0. The
// decimal point does not depend on the locale.
float ParseNumber(std::string_view text) {
    float value = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || !std::isfinite(value)) return 0;
    return value;
}

// Up to seven significant digits without trailing zeros: 24 gives "24", a third gives "0.3333333".
std::string FormatNumber(float value) {
    return fmt::format("{:.7g}", value);
}

// NaN, infinite and negative sizes become 0 and large ones are capped. A height below 1 empties
// the whole box, so 30 by 0.5 becomes 0 by 0.
void ClampBox(float& width, float& height) {
    const auto clean = [](float value, float cap) {
        return std::isfinite(value) && value > 0 ? std::min(value, cap) : 0;
    };
    width = clean(width, engine::kMaxBoxWidth);
    height = clean(height, engine::kMaxGlyphSize);
    if (height < 1) width = height = 0;
}

// The tag's size is the height and its width a ratio to that height: 48 by 24 writes "<quad
// size=24 width=2/>", and a square box omits the width.
void AppendQuad(std::string& out, float width, float height) {
    out += "<quad size=";
    out += FormatNumber(height);
    if (width != height) {
        out += " width=";
        out += FormatNumber(height > 0 ? width / height : 0);
    }
    out += "/>";
}

// Counts UTF-16 units, not bytes: a character outside the basic plane counts as 2.
int Units(std::string_view text) {
    return static_cast<int>(engine::Utf16Length(text));
}

std::string Sanitize(std::string_view text) {
    return engine::ToValidUtf8(text);
}

std::vector<engine::BasicMatch<char>> FindAll(const engine::Pattern& pattern, std::string_view text) {
    return pattern.FindAll(text);
}

}  // namespace TextMarkupHelper

void LinkText::Describe(engine::Fields<LinkText>& fields) {
    fields.Base<engine::Text>()
        .Add("_text", &LinkText::_text)
        .Add("hrefUnderLine", &LinkText::hrefUnderLine)
        .Add("underLineColor", &LinkText::underLineColor);
}

MIREL_REGISTER(LinkText);

// Setting the same non-empty text again does no work; Reconvert is the way to force it.
void LinkText::SetText(std::string value) {
    if (value.empty()) {
        if (DisplayText().empty()) {
            // An empty text always reads back as written, even before the first conversion.
            _text.clear();
            return;
        }
        std::optional<std::string> converted = Convert({});
        if (!converted) return;
        SetDisplayText(std::move(*converted));
        SetVerticesDirty();
        _text.clear();
        return;
    }
    if (value != _text) {
        std::optional<std::string> converted = Convert(value);
        if (!converted) return;
        // Moved only after the conversion, which reads `value` through a view. If a callback has
        // set another text meanwhile, the return above leaves that text in place.
        _text = std::move(value);
        SetDisplayText(std::move(*converted));
        SetVerticesDirty();
        SetLayoutDirty();
    }
}

std::optional<std::string> LinkText::Convert(std::string_view input) {
    // An outer conversion numbered 5 that triggers another finds the counter at 6 afterwards and
    // gives up its result.
    const unsigned conversion = ++conversions;
    std::string converted = GetOutputText(input);
    // A text that a callback set during the conversion has replaced the records, and is the one to show.
    if (conversion != conversions) return std::nullopt;
    return converted;
}

// Output has to go through here, since link positions are computed from `units`; text added
// directly would shift the links after it.
void LinkText::OutputBuilder::Append(std::string_view piece) {
    text += piece;
    units += TextMarkupHelper::Units(piece);
}

// The link text is matched lazily, so a link ends at the first closing tag after it.
const engine::Pattern& LinkText::HrefRegex() {
    static const engine::Pattern pattern(R"(<a href=([^>\n\s]+)>(.*?)(</a>))", engine::PatternMode::SingleLine);
    return pattern;
}

// Copies the input and replaces links by their text and pictures by what `writePicture` writes.
// Link records are only appended here, so the caller must have dropped those of the former text.
std::string LinkText::ConvertLinksAndPictures(std::string_view input, std::vector<engine::BasicMatch<char>> pictures,
                                              const PictureWriter& writePicture) {
    struct Found {
        bool picture = false;
        engine::BasicMatch<char> match;
    };
    // Buffers of this call only: a picture's load may run callbacks that set another text.
    std::vector<Found> matches;
    for (auto& match : HrefRegex().FindAll(input)) matches.push_back({false, std::move(match)});
    // Merging is needed only when both kinds are present; a single list is used in the order it
    // came.
    const bool sort = !matches.empty() && !pictures.empty();
    for (auto& match : pictures) matches.push_back({true, std::move(match)});
    if (sort) {
        std::stable_sort(matches.begin(), matches.end(),
                         [](const Found& a, const Found& b) { return a.match.Start() < b.match.Start(); });
    }

    OutputBuilder out;
    // Counts bytes of the input, whereas `out.units` counts UTF-16 units of the output; the two
    // must not be mixed.
    std::size_t cursor = 0;
    for (const Found& found : matches) {
        const engine::BasicMatch<char>& match = found.match;
        // A match inside one already handled is skipped. A picture tag within a link's text
        // therefore stays in the output as written.
        if (match.Start() < cursor) continue;
        out.Append(input.substr(cursor, match.Start() - cursor));
        cursor = match.End();
        if (found.picture) {
            // A refused picture keeps its markup as plain text.
            if (!writePicture(match, out)) out.Append(match.Text());
            continue;
        }
        HrefInfo& href = hrefInfos.emplace_back();
        // Computed before the link's text is appended. For "Hi <a href=1>you</a>" there are 3
        // units so far, so the link covers vertices 12 to 23 inclusive. An empty link ends one
        // below its start.
        href.startIndex = 4 * out.units;
        href.endIndex = 4 * (out.units + TextMarkupHelper::Units(match.Text(2))) - 1;
        href.args = std::string(match.Text(1));
        out.Append(match.Text(2));
    }
    out.Append(input.substr(cursor));
    return std::move(out.text);
}

void LinkText::Reconvert() {
    std::optional<std::string> converted = Convert(_text);
    if (!converted) return;
    SetDisplayText(std::move(*converted));
    SetVerticesDirty();
    SetLayoutDirty();
}

// The text settings come first, because the converted text can hold quad markup and relies on rich
// text being on.
void LinkText::StartConversion() {
    SetAlignByGeometry(false);
    SetBestFit(false);
    SetSupportRichText(true);
    Reconvert();
}

std::pair<int, int> LinkText::GetHrefBetweenLines(int start, int end, const std::vector<engine::TextLine>& lines) {
    int first = 0;
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        const int firstCharacter = lines[static_cast<std::size_t>(i)].firstCharacter;
        if (start >= firstCharacter) first = i;
        if (firstCharacter >= end) return {first, firstCharacter == end ? i : i - 1};
    }
    return {first, static_cast<int>(lines.size()) - 1};
}

namespace {

/// The box over the characters whose vertices run from `s` to `e`, inclusive; none where no whole quad exists.
std::optional<engine::Rect> MeasureRun(std::span<const engine::UIVertex> verts, int s, int e) {
    const int count = static_cast<int>(verts.size());
    // The text may have fewer vertices than the link expects, so the run is cut to what exists.
    e = std::min(e, count - 1);
    if (s < 0 || s + 2 >= count || e - 1 < s) return std::nullopt;
    float yMax = -3.4028235e38f, yMin = 3.4028235e38f;
    // In each quad the first vertex gives the top and the third the bottom.
    for (int v = s; v < e && v + 2 < count; v += 4) {
        yMax = std::max(yMax, verts[static_cast<std::size_t>(v)].position.y);
        yMin = std::min(yMin, verts[static_cast<std::size_t>(v + 2)].position.y);
    }
    if (yMin > yMax) return std::nullopt;
    const float xMin = verts[static_cast<std::size_t>(s)].position.x;
    // As `e` is the fourth vertex of the last quad, the one before it is that quad's right edge.
    const float xMax = verts[static_cast<std::size_t>(e - 1)].position.x;
    return engine::Rect::MinMax({xMin, yMin}, {xMax, yMax});
}

}  // namespace

// Runs in two passes: first the boxes of all links, which clicks need even when no underline is
// drawn, then the underlines.
void LinkText::ApplyHrefInfo(engine::VertexHelper& mesh, std::span<const engine::UIVertex> verts,
                             int lastVertexOffset) {
    (void)lastVertexOffset;
    if (hrefInfos.empty()) return;
    const std::vector<engine::TextLine>& lines = Generator().Lines();
    const int count = static_cast<int>(verts.size());
    for (HrefInfo& href : hrefInfos) {
        // Cleared before the checks below, so a link that no longer has vertices cannot be hit at
        // its old place.
        href.boxes.clear();
        // A link without text has no characters to box.
        if (href.startIndex >= count || href.endIndex < href.startIndex) continue;
        const auto [first, last] = GetHrefBetweenLines(href.startIndex / 4, (href.endIndex - 3) / 4, lines);
        for (int line = first; line <= std::max(first, last); ++line) {
            // A link on characters 8 to 12, with a line break before 10, covers vertices 32 to 51
            // and is split into 32 to 39 and 40 to 51.
            const int s = line == first ? href.startIndex : 4 * lines[static_cast<std::size_t>(line)].firstCharacter;
            const int e = line >= last || line + 1 >= static_cast<int>(lines.size())
                              ? href.endIndex
                              : 4 * lines[static_cast<std::size_t>(line + 1)].firstCharacter - 1;
            if (auto box = MeasureRun(verts, s, e)) href.boxes.push_back(*box);
        }
    }

    // An alpha of 0 means that the link has no underline colour of its own. A link with one is
    // underlined even if `hrefUnderLine` is off.
    const bool anyColoured = std::any_of(hrefInfos.begin(), hrefInfos.end(), [](const HrefInfo& href) {
        return href.underlineColor.a != 0 && !href.boxes.empty();
    });
    if (!hrefUnderLine && !anyColoured) return;
    const std::array<engine::UIVertex, 4> templates = GetUnderlineVerts();
    for (const HrefInfo& href : hrefInfos) {
        const bool own = href.underlineColor.a != 0;
        if (!own && !hrefUnderLine) continue;
        for (const engine::Rect& box : href.boxes) {
            AddUnderline(mesh, templates, box.Min(), box.width, own ? href.underlineColor : underLineColor);
        }
    }
}

// Uses a separate generator, so the lines and vertices of the text itself stay as they are. If the
// underscore yields no full quad, default vertices are returned.
std::array<engine::UIVertex, 4> LinkText::GetUnderlineVerts() {
    std::array<engine::UIVertex, 4> result{};
    underlineGenerator.Generate("_", GenerationSettings(Rectangle().Size()));
    const std::vector<engine::UIVertex>& generated = underlineGenerator.Vertices();
    if (generated.size() < 4) return result;
    engine::Vector2 min = generated[0].uv0, max = generated[0].uv0;
    for (std::size_t i = 0; i < 4; ++i) {
        result[i] = generated[i];
        min = engine::Vector2{std::min(min.x, generated[i].uv0.x), std::min(min.y, generated[i].uv0.y)};
        max = engine::Vector2{std::max(max.x, generated[i].uv0.x), std::max(max.y, generated[i].uv0.y)};
    }
    // One texture point for all corners keeps a stretched underline evenly filled.
    for (engine::UIVertex& vertex : result) vertex.uv0 = (min + max) * 0.5f;
    return result;
}

void LinkText::AddUnderline(engine::VertexHelper& mesh, const std::array<engine::UIVertex, 4>& templates,
                            engine::Vector2 start, float width, engine::Color color) {
    // Negative, so the bar hangs below the box: from (10, 5) with width 30 and thickness 2 it
    // spans x 10 to 40 and y 5 down to 3.
    const float t = -UnderlineThickness();
    const std::array<engine::Vector2, 4> corners{start, start + engine::Vector2{width, 0},
                                                 start + engine::Vector2{width, t}, start + engine::Vector2{0, t}};
    std::array<engine::UIVertex, 4> quad = templates;
    for (std::size_t i = 0; i < 4; ++i) {
        quad[i].color = TruncateToColor32(color);
        quad[i].position = engine::Vector3{corners[i].x, corners[i].y, 0};
    }
    mesh.AddQuad(quad);
}

// Where boxes overlap, the earlier link wins. The pointer is valid only until the link records
// change.
const HrefInfo* LinkText::FindHref(engine::Vector2 local) const {
    for (const HrefInfo& href : hrefInfos) {
        for (const engine::Rect& box : href.boxes) {
            if (box.Contains(local)) return &href;
        }
    }
    return nullptr;
}

void LinkText::ClickAt(const engine::PointerEvent& event) {
    const std::optional<engine::Vector2> local = Rectangle().ScreenToLocal(event.position, event.PressCamera());
    if (!local) return;
    const HrefInfo* href = FindHref(*local);
    if (!href || !onHrefClick) return;
    // The callback may set another text, which replaces the records.
    const std::string args = href->args;
    // Run from a copy, because the callback may replace or clear `onHrefClick`, as destroying this
    // text does, while it is still executing.
    auto callback = onHrefClick;
    callback(args);
}

void LinkText::OnPointerClick(engine::PointerEvent& event) {
    ClickAt(event);
}

// Only the link boxes take the pointer; the rest of the text lets it pass to what lies behind.
bool LinkText::Raycast(engine::Vector2 screenPoint, const engine::Ref<engine::Camera>& camera) {
    if (hrefInfos.empty() || !Graphic::Raycast(screenPoint, camera)) return false;
    const std::optional<engine::Vector2> local = Rectangle().ScreenToLocal(screenPoint, camera);
    return local && FindHref(*local);
}

void LinkText::OnDestroy() {
    Text::OnDestroy();
    onHrefClick = nullptr;
    ReleaseRecords();
}
