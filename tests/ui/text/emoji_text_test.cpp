/*
 * Checks EmojiText against a small colour-coded atlas, where the colour found in the middle of an
 * emoji tells which sprite was drawn. The fixture sets up an EmojiManager with the atlas and
 * default size, runs a step, and only then adds the text widget. The tests compare converted text,
 * step an animation through its frames and tap on links, drawing or stepping before they read any
 * emoji or link positions.
 */
#include <gtest/gtest.h>

#include "engine/canvas/canvas_update.h"
#include "engine/render/texture.h"
#include "support/engine/canvas_rig.h"
#include "support/engine/harness.h"
#include "support/engine/pixels.h"
#include "support/engine/test_font.h"
#include "ui/widgets/text/emoji_text.h"

namespace {

using namespace engine;

/// An atlas of four 8-pixel cells: a still white emoji, then the frames of "run" in red, green and blue.
class EmojiTextTest : public testing::Test {
protected:
    EmojiTextTest() {
        test::OpenScreen(400, 200);
        Bitmap pixels(32, 8);
        const Color colours[] = {Color::white, Color::red, Color::green, Color::blue};
        for (int x = 0; x < 32; ++x) {
            // Column 17, for example, falls in cell 17 / 8 = 2, which is green.
            for (int y = 0; y < 8; ++y) pixels.At(x, y) = ToColor32(colours[x / 8]);
        }
        const Ref<SpriteAsset> atlas = MakeAsset<SpriteAsset>();
        atlas->texSource = MakeAsset<Texture2D>(pixels);
        // The second "star" points at the blue cell, so picking the wrong one of the two shows up
        // as blue instead of white.
        atlas->listSpriteInfo = {{"star", {0, 0, 8, 8}, ""},
                                 {"run_1", {8, 0, 8, 8}, "run"},
                                 {"run_2", {16, 0, 8, 8}, "run"},
                                 {"run_3", {24, 0, 8, 8}, "run"},
                                 {"star", {24, 0, 8, 8}, ""}};
        manager = SceneObject::Create("Emoji")->AddComponent<EmojiManager>();
        manager->spriteAsset = atlas;
        manager->emojiSize = {30, 30};
        test::Step();

        text = rig.Add<EmojiText>({20, 50, 360, 100});
        text->SetFont(test::MakeFont());
        text->SetFontSize(24);
        text->SetAlignment(Alignment::MiddleLeft);
    }

    /// The colour in the middle of the first emoji.
    Color32 EmojiPixel(const Bitmap& frame, std::size_t emoji = 0) const {
        const EmojiText::EmojiData& data = text->Emoji().at(emoji);
        // The first two vertices are opposite corners of the quad, so their average is its centre.
        const Vector3 middle = (data.vertices[0] + data.vertices[1]) / 2;
        const Vector2 screen = rig.camera->WorldToScreenPoint(text->GetTransform().TransformPoint(middle)).XY();
        return frame.At(ToInt(screen.x), ToInt(screen.y));
    }

    test::CanvasRig rig{{400, 200}};
    Ref<EmojiManager> manager;
    Ref<EmojiText> text;
};

TEST_F(EmojiTextTest, ConvertsEmojiAndLinksAndKeepsWhatItDoesNotKnow) {
    struct Case {
        std::string raw, shown;
    };
    // The default size of 30 comes from the manager. Two numbers give width and height, so 30 by
    // 20 becomes size 20 and width 30 / 20 = 1.5, while a single number is ignored. The # form
    // needs an animation group, which "star" is not, so that tag stays as typed, as does an emoji
    // inside a link.
    const Case cases[] = {
        {"a<emoji=star>b", "a<quad size=30/>b"},
        {"<emoji=star|30|20>", "<quad size=20 width=1.5/>"},
        {"<emoji=star|12>", "<quad size=30/>"},
        {"<emoji=nobody>", "<emoji=nobody>"},
        {"<emoji=#star>", "<emoji=#star>"},
        {"<a href=item_7>Sword</a>", "Sword"},
        {"<a href=x>in<emoji=star></a>", "in<emoji=star>"},
    };
    for (const Case& c : cases) {
        text->SetText(c.raw);
        EXPECT_EQ(text->DisplayText(), c.shown) << c.raw;
    }
    text->SetText("a<emoji=star>b");
    // Counts vertices, four to a letter, so the emoji after one letter starts at 4.
    EXPECT_EQ(text->EmojiTags().at(0).index, 4);
}

TEST_F(EmojiTextTest, AnAnimatedEmojiStepsOnItsOwnAndVanishesWithTheText) {
    text->SetText("go <emoji=#run> <emoji=star>");
    test::Step();
    std::vector<Color32> shown{EmojiPixel(test::DrawFrame("emoji_text"))};
    // Taken after the first draw, so the comparison below covers the animation steps alone.
    const std::int64_t rebuilds = Graphic::TotalRebuilds();
    for (int i = 0; i < 3; ++i) {
        // Each step of 0.11 moves the animation on by one frame; the third wraps from blue back to
        // red.
        test::Step(1, 0.11);
        shown.push_back(EmojiPixel(test::DrawFrame()));
    }
    EXPECT_THAT(shown, testing::ElementsAre(test::IsColor(Color::red), test::IsColor(Color::green),
                                            test::IsColor(Color::blue), test::IsColor(Color::red)));
    EXPECT_EQ(Graphic::TotalRebuilds(), rebuilds) << "no new text layout";
    EXPECT_THAT(EmojiPixel(test::DrawFrame(), 1), test::IsColor(Color::white)) << "of two entries the first counts";

    text->SetText("");
    // Neither count can be negative, so a sum of 0 means that both the animated and the still
    // emoji are gone.
    EXPECT_EQ(test::CountPixels(test::DrawFrame(), Color::red) + test::CountPixels(test::DrawFrame(), Color::white), 0);
}

TEST_F(EmojiTextTest, OnlyTheLinksTakeTaps) {
    std::vector<std::string> clicks;
    text->onHrefClick = [&](const std::string& args) { clicks.push_back(args); };
    text->hrefUnderLine = true;
    text->SetText("<a href=item_7>Sword</a> and more");
    test::Step();
    const Rect box = text->HrefInfos().at(0).boxes.at(0);
    const auto screen = [&](Vector2 local) {
        return rig.camera->WorldToScreenPoint(text->GetTransform().TransformPoint({local.x, local.y, 0})).XY();
    };
    EXPECT_GT(test::CountPixels(test::DrawFrame("emoji_text_link"), Color::blue), 10) << "the underline";
    rig.Tap(screen(box.Min() + Vector2{box.width / 2, box.height / 2}));
    // On the same line but 60 units beyond the link, where a tap must not call the handler.
    rig.Tap(screen(box.Min() + Vector2{box.width + 60, box.height / 2}));
    EXPECT_EQ(clicks, std::vector<std::string>{"item_7"});
}

}  // namespace
