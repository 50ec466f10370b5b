/*
 * Draws real frames and counts pixels in them, to check that images, masks and text come out where
 * the layout puts them. Positions are written in units of a 640 by 360 reference screen, and the
 * canvas scale turns them into pixels before the bitmap is searched. The panel test looks for
 * exact colours in chosen areas. The glyph test compares what is on the screen with the coverage
 * stored in the font's atlas.
 */
#include <gtest/gtest.h>

#include "engine/canvas/canvas_scaler.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/mask.h"
#include "engine/canvas/layout/layout_group.h"
#include "engine/canvas/text/text.h"
#include "engine/render/sprite.h"
#include "support/engine/canvas_rig.h"
#include "support/engine/pixels.h"
#include "support/engine/test_font.h"

namespace engine {
namespace {

PixelRect PixelsOf(const Rect& area) {
    return {ToInt(area.x), ToInt(area.y), ToInt(area.width), ToInt(area.height)};
}

int CountIn(const Bitmap& screen, const Rect& area, Color color) {
    return test::CountPixels(screen.Cut(PixelsOf(area)), color);
}

/// A white disc, whose border makes it a rounded rectangle when sliced.
Ref<Sprite> MakeDisc(int radius) {
    Bitmap pixels(2 * radius, 2 * radius);
    const auto r = static_cast<float>(radius);
    for (int y = 0; y < pixels.Height(); ++y) {
        for (int x = 0; x < pixels.Width(); ++x) {
            // The distance of the pixel's centre from the edge, positive inside the disc. Half a
            // pixel is added and the result clamped, so the edge fades over one pixel: on the edge
            // itself the alpha is 0.5.
            const float inside = r - Distance(Vector2{x + 0.5f, y + 0.5f}, Vector2{r, r});
            pixels.At(x, y) = ToColor32(Color::white.WithAlpha(Clamp01(inside + 0.5f)));
        }
    }
    // The borders leave a strip of two pixels in the middle to be stretched, and the round corners
    // outside it keep their shape.
    return MakeAsset<Sprite>(MakeAsset<Texture2D>(pixels), Rect{0, 0, 2 * r, 2 * r}, Vector2{0.5f, 0.5f}, 100.f,
                             Vector4{r - 1, r - 1, r - 1, r - 1});
}

/// A quest panel, laid out for 640 by 360, on screens of two sizes.
class PanelTest : public testing::TestWithParam<ScreenSize> {
protected:
    static constexpr Color kPanelColor{0.2f, 0.2f, 0.4f};

    PanelTest() {
        test::OpenScreen(GetParam().width, GetParam().height);
        // The scaler makes one layout serve both screens: the scale is 1 at 640 by 360 and 1.775
        // at 1136 by 639, the same on both axes.
        const Ref<CanvasScaler> scaler = rig.canvas->Owner().AddComponent<CanvasScaler>();
        scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {640, 360};
    }

    Ref<Image> AddImage(const Rect& area, const Ref<Component>& parent, int radius, Image::Type type, Color color) {
        const Ref<Image> image = rig.Add<Image>(area, parent);
        image->SetSprite(MakeDisc(radius));
        image->SetType(type);
        image->SetColor(color);
        return image;
    }

    Ref<Text> AddText(const Rect& area, const Ref<Component>& parent, int size, std::string words) {
        const Ref<Text> text = rig.Add<Text>(area, parent);
        text->SetFont(font);
        text->SetFontSize(size);
        text->SetText(std::move(words));
        return text;
    }

    void BuildPanel() {
        const Ref<Image> panel = AddImage({20, 20, 600, 320}, {}, 16, Image::Type::Sliced, kPanelColor);
        // Within the panel at (20, 20), this disc covers 500 to 600 by 220 to 320 on the reference
        // screen, with its centre at (550, 270).
        AddImage({480, 200, 100, 100}, panel, 100, Image::Type::Filled, Color::green)->SetFillAmount(0.7f);

        const Ref<Image> porthole = AddImage({480, 40, 100, 100}, panel, 100, Image::Type::Simple, Color::blue);
        porthole->Owner().AddComponent<Mask>();
        // The text area reaches beyond the disc on all sides, so without the mask its glyphs could
        // show outside the circle.
        AddText({-20, -10, 160, 120}, porthole, 20, "遮罩之内的文字 text inside a round mask 只在圆内可见");

        // The fractional position and height put the texts off the pixel grid even at scale 1.
        const Ref<VerticalLayoutGroup> column = rig.Add<VerticalLayoutGroup>({20.3f, 20, 430, 280.4f}, panel);
        column->SetSpacing(8);
        column->SetChildControlWidth(true);
        column->SetChildControlHeight(true);
        column->SetChildForceExpandHeight(false);
        // The texts get empty areas, as the column sets their width to its own 430, where they
        // wrap, and their height to what they prefer.
        AddText({}, column, 30, "<b>The Lost Caravan 失落的商队</b>")->SetAlignment(Alignment::UpperCenter);
        // Kept in a member so that the test can ask for its number of lines afterwards.
        story =
            AddText({}, column, 18,
                    "Follow the <color=#ff0000>red banners</color> to the <i>old bridge</i>, and ask the ferryman "
                    "what he saw. 沿着<color=#ffff00>黄色的旗帜</color>走到古桥，向船夫打听商队的下落，然后回城复命。");
        AddText({}, column, 12, "Small print stays sharp. 小字依然清晰。<size=24>Reward:</size> 120 gold");
    }

    /// A rectangle of the layout, in pixels.
    Rect OnScreen(const Rect& area) const {
        // Scales the two corners instead of position and size, so neighbouring areas still meet at
        // the same edge.
        return Rect::MinMax(area.Min() * rig.canvas->ScaleFactor(), area.Max() * rig.canvas->ScaleFactor());
    }

    test::CanvasRig rig{GetParam()};
    Ref<Font> font = test::MakeFont();
    Ref<Text> story;
};

// The second size has the same proportions but a fractional scale, which shows errors in rounding
// and sampling that a scale of 1 hides.
INSTANTIATE_TEST_SUITE_P(, PanelTest, testing::Values(ScreenSize{640, 360}, ScreenSize{1136, 639}));

TEST_P(PanelTest, ShowsImagesAMaskAndWrappedText) {
    BuildPanel();
    const Bitmap screen = test::DrawFrame("panel-" + std::to_string(GetParam().width));

    EXPECT_EQ(story->Generator().Lines().size(), 3u);
    // The coloured words need just a few pixels of the pure colour, because the edges of the
    // glyphs are blended with the panel.
    EXPECT_GT(CountIn(screen, OnScreen({40, 190, 430, 95}), Color::red), 20);
    EXPECT_GT(CountIn(screen, OnScreen({40, 190, 430, 95}), {1, 1, 0}), 20);

    // Demands the colour in every pixel of the area, so the areas below keep clear of blended
    // edges.
    const auto isAll = [&](const Rect& area, Color color) {
        const Rect pixels = OnScreen(area);
        return CountIn(screen, pixels, color) >= ToInt(pixels.width) * ToInt(pixels.height);
    };
    // Even the innermost point of this area, (3, 3) from the panel's corner, is 18.4 from the
    // corner circle's centre at (16, 16), outside its radius of 16.
    EXPECT_TRUE(isAll({20, 20, 3, 3}, Color::black)) << "the sliced panel's round corner";
    EXPECT_TRUE(isAll({560, 280, 10, 10}, Color::green)) << "the filled part";
    EXPECT_TRUE(isAll({570, 255, 10, 10}, kPanelColor)) << "the unfilled part";
    // This area overlaps the text's rectangle, but its nearest point to the porthole's centre at
    // (550, 110) is more than 56 away, beyond the radius of 50.
    EXPECT_TRUE(isAll({480, 150, 30, 20}, kPanelColor)) << "text outside the mask";
    EXPECT_GT(CountIn(screen, OnScreen({500, 60, 100, 100}), Color::white), 20) << "text inside the mask";
}

TEST_P(PanelTest, GlyphsReachTheScreenTexelForTexelWhereverTheyStand) {
    // Centring in an area with odd fractions would leave the glyph between pixels unless its quad
    // is moved onto the grid.
    AddText({100.37f, 100.61f, 33.3f, 41.7f}, {}, 20, "鷹")->SetAlignment(Alignment::MiddleCenter);
    const Bitmap screen = test::DrawFrame();

    // Any resampling would smear the coverage into other values.
    const auto shades = [](const Bitmap& pixels, std::uint8_t Color32::*channel) {
        std::vector<int> values;
        for (const Color32& pixel : std::span(pixels.Data(), pixels.Width() * pixels.Height())) {
            // Near-black values count as blank, so the position of the glyph and the space around
            // it drop out, and the remaining values can be compared in order.
            if (pixel.*channel > 2) values.push_back(pixel.*channel);
        }
        return values;
    };
    // The glyph is looked up at its size in pixels, 20 times the scale, since that is the one
    // whose texels are drawn one to one.
    const Rect texels = font->GetGlyph(U'鷹', 20 * rig.canvas->ScaleFactor(), FontStyle::Normal).texels;
    const std::vector<int> stored =
        shades(font->GetTexture().As<Texture2D>()->Pixels().Cut(PixelsOf(texels)), &Color32::a);
    // White text on black shows its coverage in any colour channel, so red can stand against the
    // atlas's alpha.
    const std::vector<int> drawn = shades(screen, &Color32::r);

    // Guards against a blank glyph, for which the comparison below would pass without checking
    // anything.
    ASSERT_GT(stored.size(), 100u);
    ASSERT_EQ(drawn.size(), stored.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) ASSERT_NEAR(drawn[i], stored[i], 2);
}

}  // namespace
}  // namespace engine
