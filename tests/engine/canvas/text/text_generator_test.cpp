/*
 * Checks the mesh that a text turns into: quads, line breaks, markup, sizes and the font atlas
 * behind them. A test changes the shared settings, generates, and reads quads by the index of the
 * UTF-16 unit they belong to. Units that draw nothing keep a quad without area, so indices into
 * the text and into the vertices stay in step. This is what lets the helpers find a letter's quad
 * or rebuild the visible text.
 */
#include "engine/canvas/text/text_generator.h"

#include <gtest/gtest.h>

#include "engine/io/utf.h"
#include "engine/render/texture.h"
#include "support/engine/harness.h"
#include "support/engine/test_font.h"

namespace engine {
namespace {

class TextGeneratorTest : public testing::Test {
protected:
    TextGeneratorTest() {
        settings.font = test::MakeFont();
        settings.fontSize = 20;
        settings.extents = {1000, 1000};
        // The pivot is the top-left corner of the box, so y is 0 at the top and negative below.
        settings.pivot = {0, 1};
    }

    void Generate(std::string_view text) { generator.Generate(text, settings); }
    const UIVertex& Corner(int unit, int corner) const { return generator.Vertices().at(4 * unit + corner); }
    // Corners run clockwise from the top left, so corner 3 is the minimum and corner 1 the
    // maximum.
    Rect Quad(int unit) const { return Rect::MinMax(Corner(unit, 3).position.XY(), Corner(unit, 1).position.XY()); }

    /// The units of the text whose quads have an area.
    std::string Drawn(std::string_view text) {
        Generate(text);
        const std::u16string units = ToUtf16(text);
        std::u16string drawn;
        for (int unit = 0; unit < generator.VisibleCharacterCount(); ++unit) {
            // Spaces have no area either and drop out, which is why the expected strings lack
            // them.
            if (Quad(unit).width > 0) drawn += units[unit];
        }
        return ToUtf8(drawn);
    }

    std::vector<int> LineStarts() const {
        std::vector<int> starts;
        for (const TextLine& line : generator.Lines()) starts.push_back(line.firstCharacter);
        return starts;
    }

    int AlphaAt(Vector2 uv) const {
        // Fetched anew on each call, so the texture read is the one the font has now.
        const Ref<Texture2D> atlas = settings.font->GetTexture().As<Texture2D>();
        return atlas->Pixels().At(ToInt(uv.x * atlas->Width()), ToInt(uv.y * atlas->Height())).a;
    }

    TextSettings settings;
    TextGenerator generator;
};

TEST_F(TextGeneratorTest, GivesAQuadForEveryUnitAndAClosingOne) {
    Generate("A<b> 中\n\xFF😀g");
    // The units are A, three for the tag, a space, the Chinese character, the newline, one for the
    // invalid byte, two for the emoji and g: 11, plus the closing quad.
    ASSERT_EQ(generator.Vertices().size(), 4u * (11 + 1));
    EXPECT_EQ(LineStarts(), (std::vector{0, 7}));

    const Rect a = Quad(0);
    EXPECT_GT(a.width, 0);
    EXPECT_GT(a.height, 0);
    EXPECT_EQ(Corner(0, 0).position.XY(), (Vector2{a.x, a.YMax()}));
    EXPECT_EQ(Corner(0, 2).position.XY(), (Vector2{a.XMax(), a.y}));
    EXPECT_GT(Quad(8).width, 0);

    // These are the tag, the space, the newline, the emoji's second half and the closing quad.
    // Though empty, they stand on the baseline of their line, at the place where the writing has
    // got to.
    for (const int unit : {1, 2, 3, 4, 6, 9, 11}) {
        EXPECT_EQ(Quad(unit).Size(), Vector2::zero) << unit;
        EXPECT_EQ(Quad(unit).y, generator.Lines()[unit < 7 ? 0 : 1].baseline) << unit;
    }
    EXPECT_NEAR(Quad(1).x, a.XMax(), 2);
    EXPECT_NEAR(Quad(6).x, Quad(5).XMax(), 4);
}

TEST_F(TextGeneratorTest, HidesMarkupAndShowsMalformedTagsAsTyped) {
    // Tags with known names and valid values vanish, even when closed in the wrong order or not at
    // all. A closing tag without an opening one, a bad colour or size, and an unfinished tag stay
    // visible.
    const std::pair<const char*, const char*> cases[] = {
        {"<color=#ff0000>a</color><B>b</B><i>c</i><size=30>d</size>", "abcd"},
        {"<color=\"Red\"><b>a</color>b</b>", "ab"},
        {"<material=shadow c=#000>a</material></material>", "a"},
        {"<b>unclosed", "unclosed"},
        {"a</b>", "a</b>"},
        {"<color=nope>a</color>", "<color=nope>a</color>"},
        {"<size=-3>a<size=nan><size=>", "<size=-3>a<size=nan><size=>"},
        {"<<b>a<b", "<a<b"},
        {"<quad size=x/><t=2>", "<quadsize=x/><t=2>"},
    };
    for (const auto& [text, drawn] : cases) EXPECT_EQ(Drawn(text), drawn);

    settings.richText = false;
    EXPECT_EQ(Drawn("<b>a</b>"), "<b>a</b>");
}

TEST_F(TextGeneratorTest, StylesNestAndColoursFadeWithTheText) {
    settings.color = Color::blue.WithAlpha(0.5f);
    const std::string text = "<color=red>H<color=#0f0><size=40>I</size></color>J</color>K";
    Generate(text);
    // The tags are in lower case and the letters in upper case, so the search finds the letter
    // itself. In plain ASCII the byte index equals the unit index.
    const auto unitOf = [&](char letter) { return static_cast<int>(text.find(letter)); };

    // A named or hex colour replaces the text's blue but is faded by its alpha: 0.5 gives 128.
    EXPECT_EQ(Corner(unitOf('H'), 0).color, (Color32{255, 0, 0, 128}));
    EXPECT_EQ(Corner(unitOf('I'), 0).color, (Color32{0, 255, 0, 128}));
    EXPECT_EQ(Corner(unitOf('J'), 0).color, (Color32{255, 0, 0, 128}));
    EXPECT_EQ(Corner(unitOf('K'), 0).color, (Color32{0, 0, 255, 128}));
    EXPECT_NEAR(Quad(unitOf('I')).height, 2 * Quad(unitOf('K')).height, 2);
    // The larger letter must push its line down instead of sticking out of the top of the box.
    EXPECT_LE(Quad(unitOf('I')).YMax(), 0);
}

TEST_F(TextGeneratorTest, WrapsAtSpacesAndBetweenChineseCharacters) {
    struct Case {
        const char* text;
        float width;
        std::vector<int> starts;
    };
    // Trailing spaces stay on the old line, so "three" starts at 9. Three Chinese characters would
    // fit into 65, but the comma may not begin a line and takes the third along to the next. The
    // box is 30 * 2 = 60 wide and needs a line to itself. A final newline opens an empty line at
    // the end of the text, and even a negative width leaves one character per line.
    const Case cases[] = {
        {"one two  three", 85, {0, 9}}, {"mmmmmmm", 60, {0, 3, 6}}, {"一二三四五", 45, {0, 2, 4}},
        {"一二三，四", 65, {0, 2}},     {"一二abc", 55, {0, 2}},    {"a<quad size=30 width=2/>b", 65, {0, 1, 24}},
        {"ab\n\n", 100, {0, 3, 4}},     {"a b", -5, {0, 2}},        {"", 0, {0}},
    };
    for (const Case& c : cases) {
        settings.extents.x = c.width;
        Generate(c.text);
        EXPECT_EQ(LineStarts(), c.starts) << c.text;
    }
}

TEST_F(TextGeneratorTest, ABoxRaisesItsLineAndIsCapped) {
    Generate("a<quad size=60 width=1.5/>b");
    // The width is a factor of the size: 60 * 1.5 = 90. The tag fills units 1 to 25, with the box
    // on the first, so b is unit 26.
    EXPECT_EQ(Quad(1).Size(), (Vector2{90, 60}));
    EXPECT_EQ(Quad(1).YMax(), 0);
    EXPECT_EQ(generator.Lines()[0].baseline, -60);
    EXPECT_GE(Quad(26).x, Quad(1).XMax());
    // The box samples an empty texel, so it reserves room without drawing.
    EXPECT_EQ(AlphaAt(Corner(1, 0).uv0), 0);

    Generate("<quad size=1e30 width=inf/>");
    EXPECT_EQ(Quad(0).Size(), (Vector2{kMaxBoxWidth, kMaxGlyphSize}));
    // Zero times infinity is no number, so this case has to end as an empty box.
    Generate("<quad size=0 width=inf/>");
    EXPECT_EQ(Quad(0).Size(), Vector2::zero);
    Generate("<size=99999>M");
    EXPECT_NEAR(Quad(12).height, 0.72 * kMaxGlyphSize, 20);
}

TEST_F(TextGeneratorTest, TruncationOnlyShortensTheListAndPreferredSizesHoldAll) {
    const std::string text = "first line, 第二行 and a third";
    settings.scaleFactor = 1.37f;
    settings.extents.x = 100;
    // Preferred sizes come in pixels and the extents are in layout units, hence the division by
    // the scale.
    settings.extents.y = TextGenerator::PreferredHeight(text, settings) / settings.scaleFactor;
    Generate(text);
    const std::vector<UIVertex> whole = generator.Vertices();
    const std::vector<int> starts = LineStarts();
    ASSERT_EQ(whole.size(), 4 * (Utf16Length(text) + 1));
    ASSERT_GE(starts.size(), 3u);

    // One unit less and the last line no longer fits. The list then ends where that line began,
    // and the quads before it must not move.
    settings.extents.y -= 1;
    Generate(text);
    ASSERT_EQ(generator.VisibleCharacterCount(), starts.back());
    for (int i = 0; i < 4 * starts.back(); ++i) EXPECT_EQ(generator.Vertices()[i].position, whole[i].position);

    // Given the full preferred width, the text needs one line, and that first line stays even in a
    // box of negative height.
    settings.extents = {TextGenerator::PreferredWidth(text, settings) / settings.scaleFactor, -1};
    Generate(text);
    EXPECT_EQ(generator.Vertices().size(), whole.size());
    EXPECT_EQ(generator.Lines().size(), 1u);
}

TEST_F(TextGeneratorTest, AlignsAndFits) {
    settings.extents = {200, 100};
    settings.alignment = Alignment::LowerRight;
    Generate("中文");
    // Unit 2 is the closing quad, which marks the end of the line at the right edge.
    EXPECT_EQ(Quad(2).x, 200);
    EXPECT_NEAR(Quad(1).y, -100, 4);

    // The full stop has blank space at its right. Aligned by geometry, its ink touches the edge
    // and not the end of its advance.
    settings.alignByGeometry = true;
    Generate("中。");
    EXPECT_EQ(Quad(1).XMax(), 200);

    settings.bestFit = true;
    settings.horizontalOverflow = HorizontalOverflow::Overflow;
    Generate("一二三四五六七八");
    // Eight square characters in a width of 200 allow 25 each. The width limits the fit although
    // overflow is permitted.
    EXPECT_EQ(generator.FontSizeUsed(), 25);
}

TEST_F(TextGeneratorTest, TheUnderscoreIsSolidAtEverySizeAlsoAfterTheAtlasGrew) {
    for (int size = 6; size < 200; size += 3) {
        settings.fontSize = size;
        // Steps of 3 taken modulo 4 go through all four styles in turn.
        settings.fontStyle = FontStyle{size % 4};
        Generate("_龍鳳");
        // The mean of two opposite corners is the centre of the glyph in the atlas, which must be
        // fully covered.
        EXPECT_EQ(AlphaAt((Corner(0, 0).uv0 + Corner(0, 2).uv0) / 2), 255) << size;
    }
    // Shows that the loop really changed the atlas, without which the test would prove little.
    EXPECT_GT(settings.font->AtlasVersion(), 0);
    EXPECT_EQ(AlphaAt({0, 0}), 0);
}

TEST_F(TextGeneratorTest, HostileTextsAreBoundedAndTheAtlasRecovers) {
    // Otherwise lines below the box would be cut and the vertex count would fall short of the
    // text.
    settings.verticalOverflow = VerticalOverflow::Overflow;
    std::string giants = "<size=500>";
    for (char32_t character = 0x4E00; character < 0x4E00 + 700; ++character) giants += ToUtf8(character);
    std::string nested;
    for (int depth = 0; depth < 5000; ++depth) nested += "<b><color=red>";

    // The last string gets an explicit length because it begins with a zero byte, which would end
    // it at once.
    for (const std::string& text : {giants, nested, std::string(100'000, '<'), std::string("\0\xC3\x28\xED\xA0", 5)}) {
        Generate(text);
        EXPECT_EQ(generator.Vertices().size(), 4 * (Utf16Length(text) + 1));
    }
    // The 700 giant characters drive the atlas up to its limit and no further.
    EXPECT_EQ(settings.font->AtlasSide(), Font::kMaxAtlasSide);

    // A new frame comes before the next text, after which the full atlas must again have room for
    // all its glyphs.
    test::Step();
    settings.fontSize = 110;
    EXPECT_EQ(Drawn("劍與魔法的世界"), "劍與魔法的世界");
}

}  // namespace
}  // namespace engine
