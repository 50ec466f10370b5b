/*
 * Gives a column of images and texts and a scroll view extreme, negative and non-finite sizes, and
 * checks that geometry stays bounded and positions stay finite. The fixture collects the graphics
 * and their rectangles in lists, so one loop can resize everything at once. Each size then goes
 * through layout, mesh building and a drag before the results are checked.
 */
#include <gtest/gtest.h>

#include "engine/canvas/canvas_update.h"
#include "engine/canvas/controls/scroll_view.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/image_geometry.h"
#include "engine/canvas/graphics/mask.h"
#include "engine/canvas/layout/content_size_fitter.h"
#include "engine/canvas/layout/layout_group.h"
#include "engine/canvas/text/text.h"
#include "engine/render/sprite.h"
#include "support/engine/canvas_rig.h"
#include "support/engine/harness.h"
#include "support/engine/test_font.h"

namespace engine {
namespace {

/// A panel of every kind of graphic, in a fitted column and a scroll view, whose rectangles all get hostile sizes.
class HostileSizes : public testing::Test {
protected:
    HostileSizes() {
        // The column's height now depends on its children and theirs on the column, so hostile
        // sizes also pass through the layout calculations.
        column->Owner().AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
        column->SetChildControlHeight(true);
        rectangles.emplace_back(&column->Rectangle());

        const Ref<Sprite> sprite = MakeAsset<Sprite>(MakeAsset<Texture2D>(Bitmap(100, 100)), Rect{10, 10, 40, 20},
                                                     Vector2{}, 100.f, Vector4{5, 5, 5, 5});
        for (const Image::Type type :
             {Image::Type::Simple, Image::Type::Sliced, Image::Type::Tiled, Image::Type::Filled}) {
            const Ref<Image> image = rig.Add<Image>({0, 0, 10, 10}, column);
            image->SetSprite(sprite);
            image->SetType(type);
            image->SetPreserveAspect(true);
            image->SetFillMethod(Image::FillMethod::Radial360);
            image->SetFillAmount(0.3f);
            // Each image is a mask as well, so the masking code meets the same sizes.
            image->Owner().AddComponent<Mask>();
            graphics.emplace_back(image);
        }
        // Best fit searches for a font size that suits the rectangle, a separate path that has to
        // cope with these sizes too.
        for (const bool bestFit : {false, true}) {
            const Ref<Text> text = rig.Add<Text>({0, 0, 10, 10}, column);
            text->SetFont(font);
            text->SetBestFit(bestFit);
            text->SetText(std::string(kWords));
            graphics.emplace_back(text);
        }
        for (const Ref<Graphic>& graphic : graphics) rectangles.emplace_back(&graphic->Rectangle());

        view->content = rig.AddRect({0, 0, 100, 1000}, view);
        rectangles.emplace_back(&view->Rectangle());
        rectangles.emplace_back(view->content);
    }

    // Mixes markup, an inline box, wide characters and a line break, so the text layout has more
    // than plain words to place.
    static constexpr std::string_view kWords = "The <b>quick</b> 中文字 <quad size=30 width=2/> fox\njumps";

    test::CanvasRig rig;
    Ref<Font> font = test::MakeFont();
    Ref<VerticalLayoutGroup> column = rig.Add<VerticalLayoutGroup>({0, 0, 300, 300});
    Ref<ScrollView> view = rig.Add<ScrollView>({0, 0, 100, 100});
    std::vector<Ref<Graphic>> graphics;
    std::vector<Ref<RectTransform>> rectangles;
};

TEST_F(HostileSizes, NeitherCrashNorHangNorGrowWithoutBound) {
    // The extremes make float arithmetic fail in both directions: 1e30 * 1e30 overflows to
    // infinity, and 1e-30 * 1e-30 becomes zero. A ratio or area taken carelessly from them would
    // end in NaN.
    const Vector2 sizes[] = {{0, 0}, {-50, -20}, {-1e30f, 1e30f}, {1e-30f, -1e-30f}, {1e30f, 1e30f}, {5, -3}};
    // The borders of a tiled image repeat along its edges, so it may have a few times as many quads as inner tiles.
    constexpr std::size_t mostVertices = 4 * 8 * ImageGeometry::kMaxTiles;
    for (const Vector2 size : sizes) {
        SCOPED_TRACE(testing::Message() << size.x << " by " << size.y);
        for (const Ref<RectTransform>& rectangle : rectangles) rectangle->SetSizeDelta(size);
        Canvases::ForceUpdate();
        // Drags while the sizes are extreme, so the scrolling has to work with ranges that are
        // empty, negative or huge.
        rig.Drag({50, 50}, {50, 150}, 3);
        test::Step(3);

        for (const Ref<Graphic>& graphic : graphics) {
            EXPECT_LE(graphic->GetRenderer().Geometry().Vertices().size(), mostVertices);
        }
        // A value that is not finite would carry over into the following sizes, so it is checked
        // after each one.
        EXPECT_TRUE(IsFinite(view->content->AnchoredPosition()));
        EXPECT_TRUE(IsFinite(column->Rectangle().Size()));
    }

    // Starts capturing here, so the count covers the NaN assignments alone: one error for each
    // rectangle.
    const test::LogCapture log;
    for (const Ref<RectTransform>& rectangle : rectangles) rectangle->SetSizeDelta({std::nanf(""), 1});
    EXPECT_EQ(log.Errors().size(), rectangles.size());
    // A refused size leaves the former one, {5, -3}, in place. The scroll content is the one to
    // ask, since no layout group or fitter sets its size.
    EXPECT_EQ(view->content->SizeDelta(), sizes[std::size(sizes) - 1]);
}

}  // namespace
}  // namespace engine
