#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/canvas/events/handlers.h"
#include "engine/canvas/text/text.h"
#include "engine/core/callback.h"
#include "engine/io/pattern.h"

namespace TextMarkupHelper {

/// A decimal number; what does not parse, and what is not finite, is 0. Locale-free.
float ParseNumber(std::string_view text);
/// General notation with up to seven significant digits and a point.
std::string FormatNumber(float value);
/// Clamps a size read from a tag: not finite or negative is 0, and the generator's caps hold.
void ClampBox(float& width, float& height);
/// The generator's inline box for a picture: "<quad size=H/>", or with a width ratio when it is not square.
void AppendQuad(std::string& out, float width, float height);
/// The UTF-16 length of a UTF-8 text, which is how the generator counts its quads.
int Units(std::string_view text);
/// Invalid UTF-8 becomes U+FFFD, so that positions in the text and in the generator agree.
std::string Sanitize(std::string_view text);
/// Every match of a pattern; a search that hits its limit ends the list.
std::vector<engine::BasicMatch<char>> FindAll(const engine::Pattern& pattern, std::string_view text);

}  // namespace TextMarkupHelper

/// A link of a text: its vertices in the generated list and its hit boxes, one per line.
struct HrefInfo {
    int startIndex = 0;
    int endIndex = 0;
    std::string args;
    std::vector<engine::Rect> boxes;
    /// Fully transparent for none; only the links of EmojiHrefText colour their own.
    engine::Color underlineColor = engine::Color::clear;
};

/// The text components whose raw text holds links: the raw text and its conversion into the display string, the link
/// boxes, their underlines and the tap on a link.
class LinkText : public engine::Text, public engine::PointerClickHandler {
public:
    static void Describe(engine::Fields<LinkText>& fields);

    /// The raw text; writing it converts it into the display string.
    const std::string& GetText() const override { return _text; }
    void SetText(std::string value) override;

    /// The line range (first, last) of the characters from `start` to `end`, for the generator's lines.
    static std::pair<int, int> GetHrefBetweenLines(int start, int end, const std::vector<engine::TextLine>& lines);

    const std::vector<HrefInfo>& HrefInfos() const { return hrefInfos; }

    engine::Callback<void(const std::string&)> onHrefClick;
    bool hrefUnderLine = false;
    engine::Color underLineColor = engine::Color::blue;

    void OnPointerClick(engine::PointerEvent& event) override;
    /// Only the link boxes take hits.
    bool Raycast(engine::Vector2 screenPoint, const engine::Ref<engine::Camera>& camera) override;

protected:
    /// Turns a raw text into the display string, and fills the records.
    virtual std::string GetOutputText(std::string_view input) = 0;
    virtual void ReleaseRecords() { hrefInfos.clear(); }

    /// The display string under construction, counted in the generator's UTF-16 units.
    struct OutputBuilder {
        std::string text;
        int units = 0;
        void Append(std::string_view piece);
    };
    /// Writes a picture match into the display string; false leaves the match as typed.
    using PictureWriter = engine::Callback<bool(const engine::BasicMatch<char>& match, OutputBuilder& out)>;

    /// The link tag "<a href=ARG>text</a>".
    static const engine::Pattern& HrefRegex();
    /// The walk that EmojiText and RichText share: the link matches of `input` and the given picture matches, in order
    /// of their start; a match that begins inside the previous one stays as typed. Links become HrefInfo records.
    /// `input` must be valid UTF-8, and the pictures matches in it.
    std::string ConvertLinksAndPictures(std::string_view input, std::vector<engine::BasicMatch<char>> pictures,
                                        const PictureWriter& writePicture);

    /// Converts `_text` again.
    void Reconvert();
    /// The display string of `input`; none when a callback during the conversion set another text, which then stands.
    std::optional<std::string> Convert(std::string_view input);
    /// Whether a conversion has begun since the one numbered `conversion`.
    bool Replaced(unsigned conversion) const { return conversion != conversions; }
    /// The part of the start shared by all: rich text on, geometry alignment and best fit off, `_text` converted.
    void StartConversion();

    /// Measures the boxes of every link over the vertices of `verts`, and underlines them in `mesh` when asked.
    /// `lastVertexOffset` is where the box's right edge is read from, relative to the run's end.
    void ApplyHrefInfo(engine::VertexHelper& mesh, std::span<const engine::UIVertex> verts, int lastVertexOffset);
    /// Four vertices that sample the solid middle of "_".
    std::array<engine::UIVertex, 4> GetUnderlineVerts();
    void AddUnderline(engine::VertexHelper& mesh, const std::array<engine::UIVertex, 4>& templates,
                      engine::Vector2 start, float width, engine::Color color);
    /// Thickness of an underline in canvas units.
    virtual float UnderlineThickness() const { return 0.1f * static_cast<float>(FontSize()); }
    /// The link that a local point falls on, or none.
    const HrefInfo* FindHref(engine::Vector2 local) const;
    void ClickAt(const engine::PointerEvent& event);

    void OnDestroy() override;

    std::vector<HrefInfo> hrefInfos;
    std::string _text;
    /// Counts the conversions begun, so that one can tell when a callback has started another.
    unsigned conversions = 0;

private:
    engine::TextGenerator underlineGenerator;
};
