/*
 * Tests the image widgets: which sprite decides size and texture, how colours turn into bytes, and
 * how a polygon image builds its mesh and answers hits. The polygon is a fan of triangles around
 * the pivot, and building that mesh also records the rim which the hit test reads. Hits therefore
 * depend on a canvas update having run since the last change. The closing test draws a disc over a
 * click target and checks both the pixels and where taps end up.
 */
#include <cmath>
#include <limits>
#include <utility>

#include "engine/canvas/canvas_scaler.h"
#include "engine/canvas/canvas_update.h"
#include "engine/canvas/layout/layout.h"
#include "graphics_fixture.h"
#include "ui/widgets/color_bytes.h"
#include "ui/widgets/graphics/polygon_image.h"
#include "ui/widgets/graphics/raw_image_tiled.h"

namespace {

using namespace engine;
using test::IsColor;

TEST(BaseImage, SizesByTheDrawnSpriteButCountsPixelsByItsOwn) {
    const test::CanvasRig rig;
    const auto image = rig.Add<BaseImage>({0, 0, 10, 10});
    // An image without any sprite asks for no room in a layout, yet still has a texture to draw
    // with.
    EXPECT_EQ(Layout::PreferredWidth(image->Rectangle()), 0);
    EXPECT_EQ(Layout::PreferredHeight(image->Rectangle()), 0);
    EXPECT_EQ(image->MainTexture(), Texture::White());

    // As the atlas manager does: only an override sprite, whose own density is not asked.
    const auto wide = test::MakeSprite(test::Plain(200, 50, Color::red), {}, 50);
    image->SetOverrideSprite(wide);
    // Without a sprite of its own the image counts one pixel per unit, so the override's 200
    // pixels give a width of 200 despite its density of 50.
    EXPECT_EQ(image->PixelsPerUnit(), 1);
    EXPECT_EQ(image->PreferredWidth(), 200);
    EXPECT_EQ(image->MainTexture(), wide->GetTexture());

    image->SetSprite(test::MakeSprite(test::Plain(10, 10, Color::red), {}, 200));
    // The size now mixes both sprites: the own one, with density 200, makes two pixels per unit,
    // and the override supplies the pixels, 200 / 2 by 50 / 2.
    EXPECT_EQ(image->PreferredWidth(), 100);
    EXPECT_EQ(image->PreferredHeight(), 25);
    image->SetOverrideSprite(nullptr);
    // Back on its own sprite: 10 pixels / 2 = 5.
    EXPECT_EQ(image->PreferredWidth(), 5);
    EXPECT_EQ(image->OverrideSprite(), image->GetSprite());
}

TEST(BaseImage, RebuildsOnlyForAnotherSprite) {
    const test::CanvasRig rig;
    const auto image = rig.Add<BaseImage>({0, 0, 10, 10});
    const auto sprite = test::MakeSprite(test::Plain(4, 4, Color::red));
    image->SetSprite(sprite);
    // Lets the first build happen, so the count taken next starts from a settled canvas.
    test::Step();
    const std::int64_t before = Graphic::TotalRebuilds();
    image->SetSprite(image->GetSprite());
    image->SetOverrideSprite(nullptr);
    test::Step();
    EXPECT_EQ(Graphic::TotalRebuilds(), before);
    EXPECT_EQ(image->GetSprite(), sprite);
    // An override counts as a change even when it is the sprite already drawn, so one rebuild
    // follows.
    image->SetOverrideSprite(sprite);
    test::Step();
    EXPECT_EQ(Graphic::TotalRebuilds(), before + 1);
}

TEST(ColorBytes, ClampTimes255AndTruncateAndOnlyNaNIsZero) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    // 0.5 * 255 = 127.5 gives 127 and 0.999 * 255 = 254.7 gives 254. Infinities clamp like any
    // value out of range, to 255 or 0.
    const std::pair<Color, Color32> cases[] = {
        {{0.5f, 0.999f, 1, 0}, {127, 254, 255, 0}},
        {{inf, -inf, 2, -1}, {255, 0, 255, 0}},
        {{std::nanf(""), 1, 1, 1}, {0, 255, 255, 255}},
    };
    for (const auto& [color, bytes] : cases) EXPECT_EQ(TruncateToColor32(color), bytes) << color.r;
}

TEST(BaseImage, TheWidgetImagesTruncateTheirColourToBytes) {
    const test::CanvasRig rig;
    const auto tiled = rig.Add<RawImageTiled>({0, 0, 10, 10});
    tiled->SetTexture(MakeAsset<Texture2D>(Bitmap(4, 4)));
    const Ref<Graphic> graphics[] = {rig.Add<BaseImage>({0, 0, 10, 10}), rig.Add<PolygonImage>({0, 0, 10, 10}), tiled};
    // Chosen so that rounding would show: 0.5, 0.25 and 0.999 would round to 128, 64 and 255
    // instead of 127, 63 and 254.
    for (const Ref<Graphic>& graphic : graphics) graphic->SetColor({0.5f, 0.25f, 1.5f, 0.999f});
    Canvases::ForceUpdate();
    for (const Ref<Graphic>& graphic : graphics) {
        const auto vertices = graphic->GetRenderer().Geometry().Vertices();
        // An empty mesh would let the loop below pass without checking anything.
        ASSERT_FALSE(vertices.empty()) << graphic->Owner().Name();
        for (const auto& vertex : vertices) {
            EXPECT_EQ(vertex.color, (Color32{127, 63, 255, 254})) << graphic->Owner().Name();
        }
    }
}

// A share of the circle with the expected number of rim corners and of triangles; the centre
// vertex is not among the corners.
struct Fan {
    float fillPercent;
    int segments;
    int corners;
    int triangles;
};

class PolygonFan : public testing::TestWithParam<Fan> {};

TEST_P(PolygonFan, DrawsTheTruncatedShareAndClosesOnlyAWholeTurn) {
    const test::CanvasRig rig;
    const auto polygon = rig.Add<PolygonImage>({0, 0, 100, 40});
    polygon->fillPercent = GetParam().fillPercent;
    polygon->segments = GetParam().segments;
    Canvases::ForceUpdate();
    const VertexHelper& mesh = polygon->GetRenderer().Geometry();
    // The centre adds one vertex to the rim. A share of zero still leaves that lone centre, while
    // fewer than one segment leaves no mesh at all.
    EXPECT_EQ(mesh.VertexCount(), GetParam().corners == 0 && GetParam().segments < 1 ? 0 : GetParam().corners + 1);
    EXPECT_EQ(mesh.Indices().size(), 3u * GetParam().triangles);
}

// The corners are share times segments, cut to a whole number: 0.999 * 100 gives 99. An open fan
// has one triangle fewer than corners, 98 here; the full turn adds the closing one and has 100.
INSTANTIATE_TEST_SUITE_P(Shares, PolygonFan,
                         testing::Values(Fan{0.5f, 100, 50, 49}, Fan{1, 100, 100, 100}, Fan{0.999f, 100, 99, 98},
                                         Fan{0, 100, 0, 0}, Fan{1, 0, 0, 0}, Fan{1, -3, 0, 0}));

TEST(PolygonImage, TakesItsRadiusFromTheWidthAndItsTextureAboutThePivot) {
    const test::CanvasRig rig;
    const auto polygon = rig.Add<PolygonImage>({0, 0, 100, 40});
    // The radius is the part of the width left of the pivot, 0.25 * 100 = 25. The height plays no
    // part, so the shape may stick out of the 40-high rectangle.
    polygon->Rectangle().SetPivot({0.25f, 0.5f});
    polygon->segments = 4;
    polygon->angelOffset = 90;
    Canvases::ForceUpdate();
    // The reference stays in use across the second update, where it shows the rebuilt mesh.
    const VertexHelper& mesh = polygon->GetRenderer().Geometry();
    ASSERT_EQ(mesh.VertexCount(), 5);
    // Without a sprite: a flat fill, every texture coordinate at (0, 0).
    for (const UIVertex& vertex : mesh.Vertices()) EXPECT_EQ(vertex.uv0, Vector2{});
    EXPECT_EQ(mesh.Vertices()[0].position, Vector3{});
    // Corners start at the offset and go anticlockwise: 90 degrees is straight up, and with four
    // segments the next, at 180, is to the left.
    EXPECT_EQ(mesh.Vertices()[1].position, (Vector3{0, 25, 0}));
    EXPECT_EQ(mesh.Vertices()[2].position, (Vector3{-25, 0, 0}));

    // A sprite in the upper right quarter of its texture; the uv scale runs over the rectangle's width and height.
    Bitmap pixels(64, 64);
    const auto sprite = MakeAsset<Sprite>(MakeAsset<Texture2D>(pixels), Rect{32, 32, 32, 32});
    polygon->SetSprite(sprite);
    Canvases::ForceUpdate();
    // The sprite spans 0.5 to 1 of the texture on both axes, so its middle is 0.75.
    const Vector2 center{0.75f, 0.75f};
    EXPECT_EQ(mesh.Vertices()[0].uv0, center);
    // A position is scaled by the sprite's span over the rectangle's side: 25 * 0.5 / 40 = 0.3125
    // upwards and 25 * 0.5 / 100 = 0.125 to the left.
    EXPECT_EQ(mesh.Vertices()[1].uv0, (center + Vector2{0, 25 * 0.5f / 40}));
    EXPECT_EQ(mesh.Vertices()[2].uv0, (center + Vector2{-25 * 0.5f / 100, 0}));
}

TEST(PolygonImage, CrossingTestIsHalfOpen) {
    const std::vector<Vector3> square{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
    struct Case {
        Vector2 point;
        bool inside;
    };
    // Points on the left and bottom edges count as inside, those on the right and top edges as
    // outside, so two squares sharing an edge would not both claim a point on it.
    for (const auto& [point, inside] :
         {Case{{5, 5}, true}, Case{{5, 0}, true}, Case{{5, 10}, false}, Case{{0, 5}, true}, Case{{10, 5}, false},
          Case{{-1, 5}, false}, Case{{11, 5}, false}, Case{{5, -0.01f}, false}}) {
        EXPECT_EQ(PolygonImage::Contains(point, square), inside) << point.x << ", " << point.y;
    }
    // An empty outline contains nothing, not even the origin.
    EXPECT_FALSE(PolygonImage::Contains({0, 0}, {}));
}

TEST(PolygonImage, HitsFollowTheDrawnOutlineClosedStraight) {
    const test::CanvasRig rig;
    const auto polygon = rig.Add<PolygonImage>({0, 0, 100, 100});
    polygon->SetSprite(test::MakeSprite(test::Plain(4, 4, Color::white)));
    polygon->usePolygonRaycast = true;
    const Vector2 middle = rig.CenterOf(*polygon);
    // Before the first mesh build there is no outline.
    EXPECT_FALSE(polygon->IsRaycastLocationValid(middle, rig.camera));

    polygon->fillPercent = 0.5f;
    // The share is a plain field, so the test asks for the new mesh itself.
    polygon->SetVerticesDirty();
    Canvases::ForceUpdate();
    // Half the turn gives 50 rim corners without the centre. The edge from the last back to the
    // first cuts straight across, leaving the upper half.
    EXPECT_EQ(polygon->OutterVertices().size(), 50u);
    EXPECT_TRUE(polygon->IsRaycastLocationValid(middle + Vector2{0, 20}, rig.camera));
    EXPECT_FALSE(polygon->IsRaycastLocationValid(middle + Vector2{0, -20}, rig.camera));
    // Inside the square but about 64 units from the middle, beyond the radius of 50.
    EXPECT_FALSE(polygon->IsRaycastLocationValid(middle + Vector2{45, 45}, rig.camera));

    polygon->usePolygonRaycast = false;
    EXPECT_TRUE(polygon->IsRaycastLocationValid(middle + Vector2{0, -20}, rig.camera));
    polygon->usePolygonRaycast = true;
    polygon->SetSprite(nullptr);
    // Without a sprite the outline is not consulted even with the flag on, so a point in the
    // missing half counts as a hit.
    EXPECT_TRUE(polygon->IsRaycastLocationValid(middle + Vector2{0, -20}, rig.camera));
}

class PolygonPicture : public test::GraphicsPicture {};

TEST_F(PolygonPicture, IsRoundAndLetsATapInACornerThrough) {
    // Added first so that it lies beneath the polygon and receives the taps the polygon lets
    // through.
    const auto behind = Add<test::ClickTarget>({50, 50, 100, 100});
    behind->SetColor(Color::blue);
    const auto polygon = Add<PolygonImage>({50, 50, 100, 100});
    polygon->SetSprite(test::MakeSprite(test::Plain(8, 8, Color::red)));
    polygon->usePolygonRaycast = true;

    // Drawing also builds the outline; without it the tap in the middle would fall through the
    // disc.
    const Bitmap frame = test::DrawFrame("polygon-image");
    EXPECT_THAT(frame.At(100, 100), IsColor(Color::red));
    EXPECT_THAT(frame.At(100, 148), IsColor(Color::red));
    EXPECT_THAT(frame.At(53, 53), IsColor(Color::blue));
    EXPECT_THAT(frame.At(146, 146), IsColor(Color::blue));
    EXPECT_THAT(frame.At(20, 20), IsColor(Color::black));
    // A disc of radius 50 covers pi / 4 of its square.
    EXPECT_NEAR(test::CountPixels(frame, Color::red), 7854, 150);

    // (54, 54) is about 65 from the middle at (100, 100), outside the radius of 50, so the target
    // behind gets it.
    rig.Tap({54, 54});
    EXPECT_EQ(behind->clicks, 1);
    rig.Tap({100, 100});
    EXPECT_EQ(behind->clicks, 1) << "the disc takes the tap";
    polygon->usePolygonRaycast = false;
    rig.Tap({54, 54});
    EXPECT_EQ(behind->clicks, 1) << "the whole rectangle takes it";
}

}  // namespace
