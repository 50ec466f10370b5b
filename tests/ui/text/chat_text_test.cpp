#include <gtest/gtest.h>

#include <cmath>

#include "engine/canvas/canvas_update.h"
#include "engine/canvas/graphics/mask.h"
#include "engine/canvas/text/text.h"
#include "engine/device/input.h"
#include "engine/device/stand_in_phone.h"
#include "engine/io/utf.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "support/engine/canvas_rig.h"
#include "support/engine/harness.h"
#include "support/engine/pixels.h"
#include "support/engine/test_font.h"
#include "ui/widgets/text/emoji_href_text.h"
#include "ui/widgets/text/emoji_input_field.h"
#include "ui/widgets/text/emoji_text.h"
#include "ui/widgets/text/i_rich_text.h"
#include "ui/widgets/text/rich_text.h"

namespace {

using namespace engine;

/// Takes every click that reaches it.
class ClickCounter : public Graphic, public PointerClickHandler {
public:
    void OnPointerClick(PointerEvent&) override { ++clicks; }
    int clicks = 0;
};

// Loads the emoji table into the shared EmojiMgr instance before each test, so that a test never
// depends on what another one left in it. The rig and the font are members and therefore exist
// before the constructor body runs.
class ChatTextTest : public testing::Test {
protected:
    ChatTextTest() {
        EmojiAsset table;
        table.emojiSize = 24;
        // The name "smile" is entered twice on purpose: the first entry, at the lower left, has to
        // win. The atlas test would count blue pixels if the second were taken.
        table.listEmojiInfo = {{"smile", 0, 0, 0.5f}, {"smile", 0.5f, 0.5f, 0.5f}};
        EmojiMgr::Instance().Load(table);
        test::OpenScreen(800, 600);
    }

    // Without a parent the area is in the rig's own space; with one, as for a text over a button,
    // it is relative to that parent. Font and size are set here so that the widths the tests rely
    // on are the same for every widget type.
    template <class T>
    Ref<T> AddText(const Rect& area, const Ref<Component>& parent = {}) {
        const Ref<T> text = rig.Add<T>(area, parent);
        text->SetFont(font);
        text->SetFontSize(20);
        return text;
    }

    /// The screen point of a point in a component's own space.
    Vector2 ScreenOf(const Component& component, Vector2 local) const {
        // Goes from local to world to screen and drops the depth, because link boxes are kept in
        // the text's own space while taps are given in screen points.
        return rig.camera->WorldToScreenPoint(component.GetTransform().TransformPoint({local.x, local.y, 0})).XY();
    }

    test::CanvasRig rig;
    Ref<Font> font = test::MakeFont();
};

TEST_F(ChatTextTest, TagsBecomeQuadsAndColouredLinks) {
    const Ref<EmojiHrefText> text = AddText<EmojiHrefText>({100, 300, 400, 60});
    struct Case {
        std::string raw, shown;
    };
    // Of two numbers after the name, the first is the width and the second the height, written as
    // a size and a ratio: 40 by 20 gives size 20 and width 40 / 20 = 2. One number alone sets the
    // size. A height of 1e30 is held to 500, and a negative or nan width becomes 0. A tag of an
    // unknown type disappears, even when its number overflows 32 bits, while a tag of a known type
    // that lacks a needed part or names an unknown emoji stays as typed.
    const Case cases[] = {
        {"hi<t=2 n=smile><t=1 a=item_7 b=Sword c=#ff0000>", "hi<quad size=24/><color=#ff0000>Sword</color>"},
        {"<t=2 n=smile|32>", "<quad size=32/>"},
        {"<t=2 n=smile|40|20>", "<quad size=20 width=2/>"},
        {"<t=2 n=smile|-5|1e30>", "<quad size=500 width=0/>"},
        {"<t=2 n=smile|nan|3>", "<quad size=3 width=0/>"},
        {"a<t=3 x=y>b<t=99999999999 x=y>c", "abc"},
        {"<t=2><t=1 a=x><t=2 n=frown>", "<t=2><t=1 a=x><t=2 n=frown>"},
        {"<t=1 a=x b=y c=nocolour>", "y"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text->ParseText(c.raw), c.shown) << c.raw;
    }

    text->SetText(cases[0].raw);
    ASSERT_EQ(text->emojiTags().size(), 1u);
    // Two kinds of index meet here. The text indices count units of the raw string, with the last
    // one included: the 13-unit tag after "hi" covers 2 to 14. The start index counts vertices,
    // four to a letter, so two letters put it at 8.
    EXPECT_EQ(text->emojiTags()[0].startTextIndex, 2);
    EXPECT_EQ(text->emojiTags()[0].endTextIndex, 14);
    EXPECT_EQ(text->emojiTags()[0].startIndex, 8);
    ASSERT_EQ(text->HrefInfos().size(), 1u);
    EXPECT_EQ(text->HrefInfos()[0].underlineColor, Color::red);
    // The raw string has to survive parsing, since the getter returns what was set and not the
    // converted form with its quad and colour tags.
    EXPECT_EQ(text->GetText(), cases[0].raw);

    text->SetText("");
    EXPECT_EQ(text->GetText(), "");
    EXPECT_TRUE(text->DisplayText().empty());
}

TEST_F(ChatTextTest, ATapOnALinkCallsWithItsArgumentAndATapBesideItDoesNot) {
    const Ref<EmojiHrefText> text = AddText<EmojiHrefText>({100, 300, 400, 60});
    text->SetAlignment(Alignment::MiddleLeft);
    std::vector<std::string> clicks;
    text->onHrefClick = [&](const std::string& args) { clicks.push_back(args); };
    text->SetText("hi<t=2 n=smile><t=1 a=item_7 b=Sword c=#ff0000>");
    // Drawing lays the text out, so the boxes below describe the same layout as the pixels in this
    // frame.
    const Bitmap frame = test::DrawFrame("emoji_href_text");

    ASSERT_EQ(text->HrefInfos()[0].boxes.size(), 1u);
    const Rect box = text->HrefInfos()[0].boxes[0];
    EXPECT_GT(box.width, 30);
    EXPECT_GT(test::CountPixels(frame, Color::red, 60), 20) << "the red letters and their underline";

    rig.Tap(ScreenOf(*text, box.Min() + Vector2{box.width / 2, box.height / 2}));
    // Same height as the first tap but 40 units past the right edge of the box, so only the
    // horizontal position can make the difference.
    rig.Tap(ScreenOf(*text, box.Min() + Vector2{box.width + 40, box.height / 2}));
    EXPECT_EQ(clicks, std::vector<std::string>{"item_7"});
}

/// The chat text's material: a vertex with u >= 1 samples the emoji atlas at (u - 1, v), every other the glyphs.
const std::string kEmojiTextShader = engine::CanvasShaderText("shader UI/EmojiText\ntexture _EmojiTex", R"(void main() {
    o_Color = uv.x >= 1.0 ? texture(_EmojiTex, vec2(uv.x - 1.0, uv.y)) : texture(_MainTex, uv) * tint;
}
)");

TEST_F(ChatTextTest, TheEmojiIsDrawnFromTheAtlasInTheTextsOwnMeshBesideTheRedLink) {
    // The table's "smile" is the lower left quarter: green there, blue elsewhere.
    Bitmap atlas(16, 16);
    for (int x = 0; x < 16; ++x) {
        for (int y = 0; y < 16; ++y) atlas.At(x, y) = ToColor32(x < 8 && y < 8 ? Color::green : Color::blue);
    }
    // The atlas branch of this shader leaves out the tint, so the atlas colours reach the frame
    // unchanged and can be counted as pure green and blue.
    const Ref<Material> material = MakeAsset<Material>(Shader::FromText(kEmojiTextShader));
    // Point filtering keeps the cell edge hard. Blending would mix blue from the neighbouring
    // cells into the rim of the green one and spoil both counts.
    material->SetTexture("_EmojiTex", MakeAsset<Texture2D>(atlas, Sampling{.filter = TextureFilter::Point}));
    const Ref<EmojiHrefText> text = AddText<EmojiHrefText>({100, 300, 400, 60});
    text->SetMaterial(material);
    text->SetText("hi<t=2 n=smile><t=1 a=item_7 b=Sword c=#ff0000>");
    const Bitmap frame = test::DrawFrame("emoji_href_text_atlas");

    // A 24-pixel square has 576 pixels; the tolerance of 96 allows one row or column of 24 to
    // differ along each of the four sides.
    EXPECT_NEAR(test::CountPixels(frame, Color::green), 24 * 24, 24 * 4) << "the picture fills its placeholder";
    EXPECT_EQ(test::CountPixels(frame, Color::blue), 0) << "and shows its own part of the atlas only";
    EXPECT_GT(test::CountPixels(frame, Color::red, 60), 20) << "the red letters and their underline";
}

TEST_F(ChatTextTest, AWrappedLinkTakesTapsOnBothLines) {
    const Ref<EmojiHrefText> text = AddText<EmojiHrefText>({100, 300, 160, 120});
    std::vector<std::string> clicks;
    text->onHrefClick = [&](const std::string& args) { clicks.push_back(args); };
    // Thirteen characters at size 20 do not fit on one line of 160 units, so the link breaks. The
    // emoji before it is one character but two UTF-16 units, which puts the link's start at a
    // different offset depending on what is counted.
    text->SetText("中文😀<t=1 a=far b=一二三四五六七八九十>");
    test::Step();
    const std::vector<Rect>& boxes = text->HrefInfos().at(0).boxes;
    ASSERT_EQ(boxes.size(), 2u);
    // The vertical axis points up, so the box of the first line has the greater y.
    EXPECT_GT(boxes[0].y, boxes[1].y);
    for (const Rect& box : boxes) rig.Tap(ScreenOf(*text, {box.x + box.width / 2, box.y + box.height / 2}));
    EXPECT_EQ(clicks, (std::vector<std::string>{"far", "far"}));
}

TEST_F(ChatTextTest, ARichTextOverAButtonTakesOnlyTheTapsOnItsLinks) {
    const Ref<ClickCounter> button = rig.Add<ClickCounter>({100, 300, 400, 60});
    // The text is a child of the button and covers it completely, so each tap meets the text first
    // and reaches the button only if the text lets it through.
    const Ref<RichText> text = AddText<RichText>({0, 0, 400, 60}, button);
    text->SetAlignment(Alignment::MiddleLeft);
    text->hrefUnderLine = true;
    std::vector<std::string> clicks;
    text->onHrefClick = [&](const std::string& args) { clicks.push_back(args); };
    text->SetText("abc<a href=x>link</a>d");
    test::Step();
    EXPECT_EQ(text->DisplayText(), "abclinkd");
    ASSERT_EQ(text->HrefInfos().size(), 1u);
    // Vertex indices again, four to a letter: "abc" takes 0 to 11, so "link" starts at 12 and its
    // last vertex is 7 * 4 - 1 = 27.
    EXPECT_EQ(text->HrefInfos()[0].startIndex, 12);
    EXPECT_EQ(text->HrefInfos()[0].endIndex, 27);
    const Rect box = text->HrefInfos()[0].boxes.at(0);
    rig.Tap(ScreenOf(*text, {box.x + box.width / 2, box.y + box.height / 2}));
    // Lands 20 units left of the link, over the plain letters, and must fall through to the
    // button.
    rig.Tap(ScreenOf(*text, {box.x - 20, box.y + box.height / 2}));
    EXPECT_EQ(clicks, std::vector<std::string>{"x"});
    EXPECT_EQ(button->clicks, 1);

    // The new text has no link, so a tap where the old one was has to reach the button. A box kept
    // from the earlier layout would swallow it and add a second entry to the link clicks.
    text->SetText("plain");
    Canvases::ForceUpdate();
    rig.Tap(ScreenOf(*text, {box.x + box.width / 2, box.y + box.height / 2}));
    EXPECT_EQ(button->clicks, 2);
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(ChatTextTest, AnEmptyLinkGetsNoBoxAndAnIconPathMayNotLeaveItsFolder) {
    const Ref<RichText> text = AddText<RichText>({100, 300, 400, 60});
    text->hrefUnderLine = true;
    text->SetText("a<a href=x></a>b");
    Canvases::ForceUpdate();
    ASSERT_EQ(text->HrefInfos().size(), 1u);
    EXPECT_TRUE(text->HrefInfos()[0].boxes.empty());
    // Without the package manager icons stay as typed; with it the path check keeps them so.
    text->SetText("<icon=../../x width=9 height=9>");
    EXPECT_TRUE(text->IconTags().empty());
}

/// Texts that players can send, through every text widget, in a roomy rectangle and in one that cuts them off.
TEST_F(ChatTextTest, HostileTextsNeitherThrowNorLeaveUnboundedOrInfiniteVertices) {
    std::vector<Ref<Text>> texts;
    for (const Rect area : {Rect{0, 0, 700, 500}, Rect{0, 0, 60, 20}}) {
        texts.push_back(AddText<EmojiHrefText>(area));
        texts.push_back(AddText<RichText>(area));
        texts.push_back(AddText<EmojiText>(area));
        texts.push_back(AddText<IRichText>(area));
        for (const Ref<Text>& text : texts) {
            // Underlining is switched on wherever the widget supports it, so that the link
            // geometry goes through the vertex check too.
            if (auto* links = dynamic_cast<LinkText*>(&*text)) links->hrefUnderLine = true;
        }
    }
    // Each loop stops at the first whole tag that reaches the length: 13-unit emoji tags end at
    // 1261 tags and 16393 units, so the last tag is never cut.
    std::string manyTags, unclosed, nested;
    while (Utf16Length(manyTags) < 16382) manyTags += "<t=2 n=smile>";
    while (Utf16Length(unclosed) < 16382) unclosed += "<a href=x>";
    while (Utf16Length(nested) < 16382) nested += "<material=outline>";
    std::string emoji;
    while (Utf16Length(emoji) < 16382) emoji += "<emoji=smile>";
    // Covers missing parts, numbers that overflow, zero, negative, huge and nan sizes, nested and
    // unclosed tags, and bytes that are not valid UTF-8, including a lead byte with nothing after
    // it.
    const std::string hostile[] = {"<t=2>",
                                   "<t=99999999999>",
                                   "<t=2 n=smile|0|0>",
                                   "<t=2 n=smile|-5|-5>",
                                   "<t=2 n=smile|1e30|1e30>",
                                   "<t=2 n=smile|nan|nan>",
                                   "<a href=x></a>",
                                   "<a href=x><t=2 n=smile>in<icon=a width=9 height=9></a>",
                                   "<icon=../../x width=9 height=9>",
                                   "<size=99999>big</size>",
                                   "<quad size=9 width=1e30/>",
                                   std::string("bad \xff\xfe utf \xc3"),
                                   manyTags,
                                   unclosed,
                                   nested,
                                   emoji,
                                   "<emoji=smile|1e30|nan>"};
    for (const std::string& words : hostile) {
        for (const Ref<Text>& text : texts) text->SetText(words);
        Canvases::ForceUpdate();
        for (const Ref<Text>& text : texts) {
            for (const UIVertex& vertex : text->GetRenderer().Geometry().Vertices()) {
                // The assertion ends the test at the first bad vertex instead of reporting
                // thousands. The message is cut to 40 bytes because some of the strings are over
                // 16,000 units long.
                ASSERT_TRUE(std::isfinite(vertex.position.x) && std::isfinite(vertex.position.y))
                    << words.substr(0, 40);
            }
        }
    }
    // The same widgets must still show a plain text after all of the above, which proves that no
    // earlier string left them stuck.
    for (const Ref<Text>& text : texts) text->SetText("ordinary");
    Canvases::ForceUpdate();
    for (const Ref<Text>& text : texts) {
        EXPECT_EQ(text->DisplayText(), "ordinary");
        EXPECT_GT(text->GetRenderer().Geometry().VertexCount(), 0);
    }
}

// The field sits on the mask's own object and the label is the mask's child, so a tap on the field
// hits the masked area while a long label can slide beneath it. The label and mask are assigned
// before the first step runs the field.
class EmojiInputFieldTest : public ChatTextTest {
protected:
    EmojiInputFieldTest() {
        mask = rig.Add<RectMask>({100, 100, 120, 30});
        field = mask->Owner().AddComponent<EmojiInputField>();
        label = AddText<EmojiHrefText>({0, 0, 120, 30}, mask);
        field->m_TextComponent = label;
        field->m_mask = mask;
        field->onEndEdit = [this](const std::string& text) { endings.push_back(text); };
        test::Step();
    }

    // The end-of-edit callback writes to a member of this fixture, and the rig in the base class
    // outlives that member. Destroying the field here keeps a late end of edit from reaching a
    // vector that is already gone.
    ~EmojiInputFieldTest() override { DestroyNow(field); }

    // Injects press and release together, then runs two steps so that the field has handled the
    // key before the caller looks at it.
    static void Hit(Key key, KeyModifiers modifiers = {}) {
        Input::InjectKey(key, true, modifiers);
        Input::InjectKey(key, false, modifiers);
        test::Step(2);
    }

    Ref<RectMask> mask;
    Ref<EmojiInputField> field;
    Ref<EmojiHrefText> label;
    std::vector<std::string> endings;
};

TEST_F(EmojiInputFieldTest, TheLimitNeverCutsAnEmojiTagOrAPair) {
    struct Case {
        std::string text;
        int limit;
        std::string kept;
    };
    // With a limit of 10, the first cut would fall inside the tag that starts at 6, so the whole
    // tag goes. In the second text, one letter and a 9-unit tag fill the limit exactly and the tag
    // stays. Nine letters and a pair make 11 units, so the pair goes as a whole.
    const Case cases[] = {
        {"abcdef<t=2 n=smile>", 10, "abcdef"},
        {"a<t=2 n=x>bcd", 10, "a<t=2 n=x>"},
        {"abcdefghi😀", 10, "abcdefghi"},
        {"abc", 10, "abc"},
    };
    for (const Case& c : cases) EXPECT_EQ(EmojiInputField::CheckEmojiTag(c.text, c.limit), c.kept) << c.text;

    field->SetCharacterLimit(10);
    field->SetText("abcdef<t=2 n=smile>");
    EXPECT_EQ(field->text(), "abcdef");
}

TEST_F(EmojiInputFieldTest, TypingAndPastingStopAtTheLongestTextAndNeverSplitAPair) {
    const std::string almost(EmojiInputField::k_MaxTextLength - 1, 'a');
    field->SetText(almost);
    field->Append(U'😀');
    EXPECT_EQ(field->text(), almost) << "a pair would pass the longest text by one unit";
    field->Append(U'b');
    field->Append(U'c');
    EXPECT_EQ(field->text(), almost + "b");

    // Two units short of the longest text: three more would pass it by one, while the two appended
    // afterwards fit exactly.
    field->SetText(almost.substr(1));
    field->Append(std::string_view("xyz"));
    EXPECT_EQ(field->text(), almost.substr(1)) << "a paste past the longest text is dropped whole";
    field->Append(std::string_view("xy"));
    EXPECT_EQ(Utf16Length(field->text()), EmojiInputField::k_MaxTextLength);

    field->SetText("");
    field->SetCharacterLimit(3);
    field->Append(U'a');
    field->Append(U'b');
    field->Append(U'😀');
    EXPECT_EQ(field->text(), "ab") << "the limit counts units";
}

TEST_F(EmojiInputFieldTest, TheSelectedFieldTakesTheFramesEventWhetherOrNotItIsEditing) {
    // The idle round has to come first, because the tap in the second one starts an edit that
    // nothing here ends. Each round has its own event, so a mark from the first cannot satisfy the
    // second.
    for (const bool editing : {false, true}) {
        if (editing) {
            rig.Tap(*field);
            test::Step();
        }
        ASSERT_EQ(field->isFocused(), editing);
        UIEvent event;
        static_cast<UpdateSelectedHandler&>(*field).OnUpdateSelected(event);
        EXPECT_TRUE(event.used) << editing;
    }
}

TEST_F(EmojiInputFieldTest, APastedTagGoesWithOneBackspaceAndReturnEndsTheEditOnce) {
    rig.Tap(*field);
    test::Step();
    ASSERT_TRUE(field->isFocused());
    Input::InjectText("ab");
    test::Step();
    Clipboard::SetText("<t=2 n=smile>");
    Hit(Key::V, {.control = true});
    EXPECT_EQ(field->text(), "ab<t=2 n=smile>");
    EXPECT_EQ(label->DisplayText(), "ab<quad size=24/>");
    // One key press removes all 13 units of the tag, as it does below for both units of a pair.
    Hit(Key::Backspace);
    EXPECT_EQ(field->text(), "ab");

    field->SetText("x😀");
    Hit(Key::Backspace);
    EXPECT_EQ(field->text(), "x");

    field->SetText(std::string(30, 'w'));
    Canvases::ForceUpdate();
    // A pivot of 1 anchors the label by its right edge, so 30 wide letters overflow the 120-unit
    // mask on the left.
    EXPECT_EQ(label->Rectangle().Pivot().x, 1) << "the end of a long text stays in view";

    Hit(Key::Return);
    // Comparing the whole list also shows that none of the earlier pastes, deletions or text
    // changes ended the edit.
    EXPECT_EQ(endings, std::vector<std::string>{std::string(30, 'w')});
    EXPECT_FALSE(field->isFocused());
}

TEST_F(EmojiInputFieldTest, ClosingTheTouchKeyboardHandsItsTextOverAndEndsTheEditOnce) {
    const std::shared_ptr<StandInPhone> phone = StandInPhone::InstallNew();
    // Set before the tap, because gaining focus is what opens the keyboard.
    phone->hasTouchKeyboard = true;
    field->SetCharacterLimit(10);
    rig.Tap(*field);
    test::Step();
    ASSERT_TRUE(phone->keyboard);
    EXPECT_EQ(phone->keyboard->options.characterLimit, 10);
    Input::InjectText("typed");
    test::Step();
    EXPECT_EQ(field->text(), "") << "the keyboard edits, not the keys";

    // Plays the part of the player editing in the keyboard's own text box. The text is longer than
    // the limit, so the field has to trim it again on the way in, dropping the tag whole. Even a
    // canceled keyboard hands its text over.
    phone->keyboard->options.text = "abcdef<t=2 n=smile>";
    phone->keyboard->status = TouchKeyboard::Status::Canceled;
    test::Step(2);
    EXPECT_EQ(field->text(), "abcdef");
    EXPECT_EQ(endings, std::vector<std::string>{"abcdef"});
    EXPECT_FALSE(field->isFocused());
}

}  // namespace
