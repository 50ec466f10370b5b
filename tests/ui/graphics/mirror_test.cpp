/*
 * Tests two components that rework the mesh of an image on the same object: one reflects its
 * vertices about the middle of the rectangle, the other squeezes the image into a half or a
 * quarter and fills the rest with reflected copies. A test adds the component, sets it up, forces
 * a canvas update and reads the vertices back. The mirror writes separate triangles, so its counts
 * go in sixes per quad, with the squeezed original first and the copies after it. Simple, sliced,
 * tiled and filled images each take a different path.
 */
#include <algorithm>

#include "engine/canvas/canvas_update.h"
#include "engine/canvas/graphics/image.h"
#include "graphics_fixture.h"
#include "ui/widgets/graphics/graphic_flip.h"
#include "ui/widgets/graphics/graphic_mirror.h"

namespace {

using namespace engine;
using test::IsColor;

/// The least and greatest x of the vertices from `first` on, `count` of them.
std::pair<float, float> SpanX(const std::vector<Vector2>& positions, std::size_t first, std::size_t count) {
    // The range must hold at least one vertex and end within the vector, since both results are
    // dereferenced.
    const auto [low, high] = std::minmax_element(positions.begin() + static_cast<std::ptrdiff_t>(first),
                                                 positions.begin() + static_cast<std::ptrdiff_t>(first + count),
                                                 [](Vector2 a, Vector2 b) { return a.x < b.x; });
    return {low->x, high->x};
}

TEST(GraphicFlip, FlipsAboutTheRectanglesMiddleEvenWhileDisabled) {
    const test::CanvasRig rig;
    const auto image = rig.Add<Image>({0, 0, 100, 40});
    // With the pivot in the corner the vertices run from 0 to 100, so a flip about the pivot
    // instead of the middle would give negative x and fail.
    image->Rectangle().SetPivot({0, 0});
    const auto flip = image->Owner().AddComponent<GraphicFlip>();
    flip->SetHorizontal(true);
    flip->SetEnabled(false);
    Canvases::ForceUpdate();
    // Bottom-left, top-left, top-right, bottom-right, each moved across x = 50.
    EXPECT_EQ(test::PositionsOf(*image), (std::vector<Vector2>{{100, 0}, {100, 40}, {0, 40}, {0, 0}}));

    flip->SetHorizontal(false);
    flip->SetVertical(true);
    image->SetVerticesDirty();
    // The mesh was marked dirty by hand, so this update does not depend on the disabled component
    // asking for it. The vertical flip starts from a fresh quad: x is back in its original order
    // and y is reflected across 20.
    Canvases::ForceUpdate();
    EXPECT_EQ(test::PositionsOf(*image), (std::vector<Vector2>{{0, 40}, {0, 0}, {100, 0}, {100, 40}}));
}

// One setting of the mirror with the boxes expected for the first six vertices, the squeezed
// original, and for the last six, its copy.
struct Squeeze {
    GraphicMirror::MirrorType type;
    bool isRight;
    bool isDown;
    float offset;
    Rect squeezed;
    Rect copy;
};

class MirrorSimple : public testing::TestWithParam<Squeeze> {};

TEST_P(MirrorSimple, SqueezesIntoOneHalfAndCopiesIntoTheOther) {
    const Squeeze& want = GetParam();
    const test::CanvasRig rig;
    const auto image = rig.Add<Image>({0, 0, 100, 100});
    const auto mirror = image->Owner().AddComponent<GraphicMirror>();
    mirror->SetMirrorType(want.type);
    mirror->isRight = want.isRight;
    mirror->isDown = want.isDown;
    mirror->offset = want.offset;
    Canvases::ForceUpdate();

    const std::vector<Vector2> positions = test::PositionsOf(*image);
    // One quad as two separate triangles is six vertices, and the copy adds six more.
    ASSERT_EQ(positions.size(), 12u);
    // Boxes are compared instead of vertices, so the test does not depend on the order in which
    // the copy's triangles are wound.
    const auto boxOf = [&](std::size_t first) {
        Vector2 low = positions[first], high = low;
        for (std::size_t i = first; i < first + 6; ++i) {
            low = Min(low, positions[i]);
            high = Max(high, positions[i]);
        }
        return Rect::MinMax(low, high);
    };
    EXPECT_EQ(boxOf(0), want.squeezed);
    EXPECT_EQ(boxOf(6), want.copy);
}

using Type = GraphicMirror::MirrorType;
// The boxes are x, y, width, height. isRight puts the copy in the right half and isDown puts it in
// the lower one. The offset moves the original by half its value and the copy by all of it, each
// towards the other: with 2, the original spans y from -49 to 1 and the copy from -2 to 48, so
// they overlap by 3.
INSTANTIATE_TEST_SUITE_P(
    Halves, MirrorSimple,
    testing::Values(Squeeze{Type::Horizontal, true, false, 0, {-50, -50, 50, 100}, {0, -50, 50, 100}},
                    // The lopsided overlap of the default offset.
                    Squeeze{Type::Horizontal, true, false, 1, {-49.5f, -50, 50, 100}, {-1, -50, 50, 100}},
                    Squeeze{Type::Horizontal, false, false, 0, {0, -50, 50, 100}, {-50, -50, 50, 100}},
                    Squeeze{Type::Vertical, true, true, 0, {-50, 0, 100, 50}, {-50, -50, 100, 50}},
                    Squeeze{Type::Vertical, true, false, 2, {-50, -49, 100, 50}, {-50, -2, 100, 50}}));

TEST(GraphicMirror, QuarterMakesFourCopiesAndAFilledImageIsLeftAlone) {
    const test::CanvasRig rig;
    const auto image = rig.Add<Image>({0, 0, 100, 100});
    const auto mirror = image->Owner().AddComponent<GraphicMirror>();
    mirror->SetMirrorType(GraphicMirror::MirrorType::Quarter);
    Canvases::ForceUpdate();
    // The squeezed original and three copies, at six vertices each.
    EXPECT_EQ(image->GetRenderer().Geometry().VertexCount(), 24);

    // A filled image comes back as the same triangles, unsqueezed.
    image->SetType(Image::Type::Filled);
    Canvases::ForceUpdate();
    EXPECT_EQ(image->GetRenderer().Geometry().VertexCount(), 6);
    // The triangles still span the full width, where a squeezed image would stop near the middle.
    EXPECT_EQ(SpanX(test::PositionsOf(*image), 0, 6), std::pair(-50.f, 50.f));

    // Setting the same type again rebuilds nothing; a disabled mirror leaves the mesh.
    const std::int64_t before = Graphic::TotalRebuilds();
    mirror->SetMirrorType(GraphicMirror::MirrorType::Quarter);
    Canvases::ForceUpdate();
    EXPECT_EQ(Graphic::TotalRebuilds(), before);
    image->SetType(Image::Type::Simple);
    mirror->SetEnabled(false);
    Canvases::ForceUpdate();
    // Four vertices mean the plain quad with shared corners; had the mirror run, there would be
    // six for each copy.
    EXPECT_EQ(image->GetRenderer().Geometry().VertexCount(), 4);
}

TEST(GraphicMirror, ASlicedImageKeepsItsBordersAndDropsWhatFlattens) {
    const test::CanvasRig rig;
    const auto image = rig.Add<Image>({0, 0, 100, 100});
    image->SetType(Image::Type::Sliced);
    image->SetSprite(test::MakeSprite(test::Plain(40, 40, Color::white), {10, 10, 10, 10}));
    const auto mirror = image->Owner().AddComponent<GraphicMirror>();
    // Without an overlap the two halves meet exactly at x = 0, which keeps the expected numbers
    // whole.
    mirror->offset = 0;
    Canvases::ForceUpdate();
    // Nine quads of six; the squeeze keeps the left border, moves the right one next to the middle and halves the
    // middle, flattening nothing.
    std::vector<Vector2> positions = test::PositionsOf(*image);
    ASSERT_EQ(positions.size(), 108u);
    std::vector<float> xs;
    // The first 54 vertices are the squeezed original. Sorting before unique leaves each column
    // edge once, as unique removes neighbouring equals and nothing else.
    for (std::size_t i = 0; i < 54; ++i) xs.push_back(positions[i].x);
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    // The edges at 40 and 50 move left by 50 to -10 and 0, so both borders stay 10 wide while the
    // middle shrinks from 80 to 30.
    EXPECT_EQ(xs, (std::vector<float>{-50, -40, -10, 0}));
    EXPECT_EQ(SpanX(positions, 54, 54), std::pair(0.f, 50.f));

    // A left border wider than half the rectangle sends all at or right of the middle to it: the right column and
    // the middle one flatten and go.
    image->SetSprite(test::MakeSprite(test::Plain(40, 40, Color::white), {60, 0, 10, 0}));
    Canvases::ForceUpdate();
    positions = test::PositionsOf(*image);
    // Flattened triangles are removed, not kept at zero width: three quads and their copies would
    // be 36 vertices, and 12 remain.
    EXPECT_EQ(positions.size(), 12u) << "of the three quads of one row the left one, and its copy";
    EXPECT_EQ(SpanX(positions, 0, positions.size() / 2), std::pair(-50.f, 0.f));
}

TEST(GraphicMirror, ATiledImageMirrorsTheTextureOfOddTiles) {
    const test::CanvasRig rig;
    const auto image = rig.Add<Image>({0, 0, 100, 20});
    image->SetType(Image::Type::Tiled);
    image->SetSprite(test::MakeSprite(test::Plain(20, 20, Color::white)));
    const auto mirror = image->Owner().AddComponent<GraphicMirror>();
    Canvases::ForceUpdate();
    const auto vertices = image->GetRenderer().Geometry().Vertices();
    // A tile is 20 units wide, so the width of 100 holds exactly five, at six vertices each.
    ASSERT_EQ(vertices.size(), 30u) << "five tiles, and nothing added";
    for (std::size_t tile = 0; tile < 5; ++tile) {
        // Each tile's first triangle runs bottom-left, top-left, top-right.
        const float u = vertices[tile * 6].uv0.x;
        // The bottom-left vertex normally has u = 0. Tiles 1 and 3 are reflected in their texture
        // coordinates and start at 1.
        EXPECT_EQ(u, tile % 2 == 1 ? 1 : 0) << tile;
        // Positions stay where the image put them: tile 3 still starts at x = 10.
        EXPECT_EQ(vertices[tile * 6].position.x, -50 + 20.f * static_cast<float>(tile));
    }
}

TEST(GraphicMirror, SizesToTwiceTheSpriteLessTheOverlap) {
    const test::CanvasRig rig;
    const auto image = rig.Add<Image>({0, 0, 10, 10});
    const auto mirror = image->Owner().AddComponent<GraphicMirror>();
    // With no sprite there is no size to take, so the rectangle must stay as it was.
    mirror->SetNativeSize();
    EXPECT_EQ(image->Rectangle().Size(), (Vector2{10, 10})) << "without a sprite";
    image->SetSprite(test::MakeSprite(test::Plain(30, 20, Color::white), {}, 50));
    mirror->SetNativeSize();
    // Thirty pixels at 50 per unit come to 60 canvas units, and twice that less the default
    // overlap of 1 is 119. The height is not mirrored here and stays 40.
    EXPECT_EQ(image->Rectangle().Size(), (Vector2{119, 40}));
    mirror->SetMirrorType(GraphicMirror::MirrorType::Quarter);
    mirror->SetNativeSize();
    // Quarter mirrors the height too: 2 * 40 - 1 = 79.
    EXPECT_EQ(image->Rectangle().Size(), (Vector2{119, 79}));
    // One coordinate is reflected within the given range: v becomes 0 + 0.5 - 0.3 = 0.2, while u
    // passes through.
    EXPECT_EQ(GraphicMirror::GetOverturnUV({0.2f, 0.3f}, 0, 0.5f, false), (Vector2{0.2f, 0.2f}));
}

class MirrorPicture : public test::GraphicsPicture {};

TEST_F(MirrorPicture, QuarterMakesAWholePictureFromAQuarterSprite) {
    // The lower-left quarter of a target: a red quarter disc in the top-right corner, on blue.
    Bitmap quarter(50, 50, ToColor32(Color::blue));
    for (int x = 0; x < 50; ++x) {
        for (int y = 0; y < 50; ++y) {
            // Pixel x has its centre at x + 0.5, so subtracting 49.5 measures from the sprite's
            // corner at (50, 50).
            if (Length(Vector2{static_cast<float>(x) - 49.5f, static_cast<float>(y) - 49.5f}) < 30) {
                quarter.At(x, y) = ToColor32(Color::red);
            }
        }
    }
    const auto image = Add<Image>({40, 40, 120, 120});
    image->SetSprite(test::MakeSprite(quarter));
    const auto mirror = image->Owner().AddComponent<GraphicMirror>();
    mirror->SetMirrorType(GraphicMirror::MirrorType::Quarter);
    // An overlap would shift the halves against each other and spoil the pixel comparison below.
    mirror->offset = 0;

    const Bitmap frame = test::DrawFrame("graphic-mirror-quarter");
    EXPECT_THAT(frame.At(100, 100), IsColor(Color::red));
    EXPECT_THAT(frame.At(45, 45), IsColor(Color::blue));
    int unlike = 0;
    for (int x = 40; x < 100; ++x) {
        for (int y = 40; y < 100; ++y) {
            const Color32 here = frame.At(x, y);
            // The image covers 40 to 160, so its axes are at 100 and pixel x faces pixel 199 - x:
            // 40 faces 159, and 99 faces 100.
            for (const Color32 there : {frame.At(199 - x, y), frame.At(x, 199 - y), frame.At(199 - x, 199 - y)}) {
                if (here != there) ++unlike;
            }
        }
    }
    // There are 60 * 60 * 3 = 10800 comparisons, so fewer than 60 misses is well under one in a
    // hundred.
    EXPECT_LT(unlike, 60) << "the four quarters mirror each other but for the rounding at the edges";
    // A quarter disc of radius 30 of the sprite's 50 pixels, drawn into 60 by 60: a disc of radius 36.
    EXPECT_NEAR(test::CountPixels(frame, Color::red), 4072, 100);
}

}  // namespace
