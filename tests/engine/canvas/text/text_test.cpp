/*
 * Checks how text on a canvas is measured, drawn from a font atlas, typed out by a tween and
 * loaded from a package. The fixture's texts share one font, so adding one text can grow the atlas
 * that another already draws from. Its tests add texts, run an update through
 * Canvases::ForceUpdate or test::Step, and then read the rectangle, the geometry, the words or the
 * rebuild count.
 */
#include "engine/canvas/text/text.h"

#include <gtest/gtest.h>

#include "engine/canvas/canvas_tweens.h"
#include "engine/canvas/canvas_update.h"
#include "engine/canvas/layout/content_size_fitter.h"
#include "engine/canvas/text/picture_font.h"
#include "engine/io/utf.h"
#include "engine/render/texture.h"
#include "support/engine/canvas_rig.h"
#include "support/engine/harness.h"
#include "support/engine/test_content.h"
#include "support/engine/test_font.h"

namespace engine {
namespace {

class TextTest : public testing::Test {
protected:
    Ref<Text> AddText(std::string words, int size = 20) {
        // At the default size of 20 a full-width character is 20 wide, so a line in this 100-wide
        // rectangle takes five.
        const Ref<Text> text = rig.Add<Text>({0, 0, 100, 500});
        text->SetFont(font);
        text->SetFontSize(size);
        text->SetText(std::move(words));
        return text;
    }

    test::CanvasRig rig;
    Ref<Font> font = test::MakeFont();
};

TEST_F(TextTest, AFitterFollowsTheTextAndAnUnchangedOneRebuildsNothing) {
    const Ref<Text> text = AddText("一二三");
    text->Owner().AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    Canvases::ForceUpdate();
    const float oneLine = text->Rectangle().Size().y;
    EXPECT_NEAR(oneLine, 24, 1);
    EXPECT_NEAR(text->PreferredWidth(), 60, 0.01);

    // Eleven characters break into lines of 5, 5 and 1, hence three times the height; each
    // character gives four vertices.
    text->SetText("一二三四五六七八九十百");
    Canvases::ForceUpdate();
    EXPECT_NEAR(text->Rectangle().Size().y, 3 * oneLine, 0.01);
    EXPECT_EQ(text->GetRenderer().Geometry().VertexCount(), 4 * 11);

    const auto rebuilds = Graphic::TotalRebuilds();
    text->SetText("一二三四五六七八九十百");
    test::Step(3);
    EXPECT_EQ(Graphic::TotalRebuilds(), rebuilds);
}

TEST_F(TextTest, OtherTextsFollowTheAtlasWithinTheSameUpdate) {
    const Ref<Text> first = AddText("A");
    test::Step();
    // Scaling the uv by the atlas side gives a texel position, which has to stay put while the uv
    // itself changes with the growing side.
    const Vector2 texel = first->GetRenderer().Geometry().Vertices()[0].uv0 * static_cast<float>(font->AtlasSide());

    const int side = font->AtlasSide();
    AddText("龍鳳麟龜鶴鷹虎豹", 100)->SetVerticalOverflow(VerticalOverflow::Overflow);
    Canvases::ForceUpdate();
    // Without growth the comparison below would hold trivially.
    ASSERT_GT(font->AtlasSide(), side);
    EXPECT_EQ(first->GetRenderer().Geometry().Vertices()[0].uv0 * static_cast<float>(font->AtlasSide()), texel);
}

TEST_F(TextTest, TextsThatDoNotFitTheAtlasTogetherComeToRest) {
    for (char32_t first = 0x4E00; first < 0x4E00 + 600; first += 200) {
        std::string words;
        for (char32_t character = first; character < first + 200; ++character) words += ToUtf8(character);
        AddText(words, 128)->SetVerticalOverflow(VerticalOverflow::Overflow);
    }
    test::Step(2);
    // Texts that push one another's glyphs out of the atlas could rebuild for ever, so after two
    // frames to settle the count has to stand still.
    const auto rebuilds = Graphic::TotalRebuilds();
    test::Step(2);
    EXPECT_EQ(Graphic::TotalRebuilds(), rebuilds);
}

TEST_F(TextTest, IsTypedOutWithWholeTagsWhileItFades) {
    const Ref<Text> text = AddText("old");
    Tweens::TypeText(*text, "a<b>中<quad size=9/>文</b>1 < 2", 0.8f)->SetEase(Ease::Linear);
    Tweens::Fade(*text, 0, 0.8f)->SetEase(Ease::Linear);
    test::Step(1, 0.2);
    // A quarter of the time has passed: the b tag still open is closed in the shown text, and
    // alpha has gone from 1 to 0.75.
    EXPECT_EQ(text->GetText(), "a<b>中<quad size=9/></b>");
    EXPECT_EQ(text->GetColor(), Color::white.WithAlpha(0.75f));
    test::Step(2, 0.2);
    // A lone < that opens no tag is typed as a plain character.
    EXPECT_EQ(text->GetText(), "a<b>中<quad size=9/>文</b>1 <");
}

TEST(FontAssets, LoadFromAPackage) {
    const test::TestContent content({
        {"packages/ui.pak/Body.ttc", Files::Read(test::kFontFile)},
        {"packages/ui.pak/Damage.font.json", R"({"fontSize": 32, "characters": [
            {"character": "中", "minX": 1, "maxX": 19, "maxY": 30, "advance": 20, "uv": [0.5, 0, 0.5, 1]}]})"},
        {"packages/ui.pak/Title.template.json",
         R"({"components": [{"class": "Text", "text": "标题", "font": "#Body", "fontSize": 30, "alignment": 4}]})"},
    });
    const Ref<Package> package = content.Open("ui.pak");

    const Ref<Text> title = Instantiate(*package->Load<SceneObject>("Title"))->GetComponent<Text>();
    // Two characters of size 30.
    EXPECT_NEAR(title->PreferredWidth(), 60, 0.01);
    EXPECT_EQ(title->GetAlignment(), Alignment::MiddleCenter);

    const Ref<PictureFont> damage = package->Load<PictureFont>("Damage");
    EXPECT_EQ(damage->Find(U'中')->uv, (Rect{0.5f, 0, 0.5f, 1}));
    EXPECT_EQ(damage->Find(U'a'), nullptr);

    // Bytes that are no font are refused at packing, before a load could meet them.
    EXPECT_ANY_THROW(content.Pack({{"packages/ui.pak/Broken.ttf", "no font"}}));
}

}  // namespace
}  // namespace engine
