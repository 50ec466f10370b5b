/*
 * Tests an image that repeats its texture at pixel size, and the component that scrolls it.
 * Texture coordinates are distances from an origin divided by the texture's size, and the uv pivot
 * places that origin relative to the rectangle's pivot. The scroller changes that uv pivot as its
 * time runs: it waits for the delay, moves, then stops and calls back once its duration is over.
 * Reuse rewinds it to the start.
 */
#include "ui/widgets/graphics/raw_image_tiled.h"
#include "engine/canvas/canvas_update.h"
#include "engine/render/material.h"
#include "graphics_fixture.h"
#include "ui/widgets/graphics/raw_image_tiled_move_anim.h"

namespace {

using namespace engine;
using test::IsColor;

/// The texture coordinates of the first and third corners: bottom-left and top-right.
Rect UvOf(const Graphic& graphic) {
    // Needs a built mesh: fewer than three vertices would read past the end.
    const auto vertices = graphic.GetRenderer().Geometry().Vertices();
    return Rect::MinMax(vertices[0].uv0, vertices[2].uv0);
}

bool Near(const Rect& a, const Rect& b) {
    return Distance(a.Min(), b.Min()) < 1e-4f && Distance(a.Max(), b.Max()) < 1e-4f;
}

TEST(RawImageTiled, PlacesTheTexturesOriginByTheUvPivotFromThePivot) {
    const test::CanvasRig rig;
    const auto tiled = rig.Add<RawImageTiled>({0, 0, 200, 100});
    tiled->SetTexture(MakeAsset<Texture2D>(Bitmap(64, 64)));
    Canvases::ForceUpdate();
    // The uv pivot starts at one half, which puts the origin half a rectangle right of and above
    // the pivot, in the top-right corner. The left edge is 200 units before it: -200 / 64 =
    // -3.125.
    EXPECT_TRUE(Near(UvOf(*tiled), Rect::MinMax({-200.f / 64, -100.f / 64}, {0, 0})));

    tiled->SetUvPivot({0, 0});
    Canvases::ForceUpdate();
    // Now the origin sits on the pivot in the middle, so the coordinates run equally far to both
    // sides.
    EXPECT_TRUE(Near(UvOf(*tiled), Rect::MinMax({-100.f / 64, -50.f / 64}, {100.f / 64, 50.f / 64})));

    tiled->Rectangle().SetPivot({0, 0});
    Canvases::ForceUpdate();
    EXPECT_TRUE(Near(UvOf(*tiled), Rect::MinMax({0, 0}, {200.f / 64, 100.f / 64})));

    Canvases::ForceUpdate();
    const std::int64_t before = Graphic::TotalRebuilds();
    // A change of a millionth is treated as none, and so is setting the same texture again.
    tiled->SetUvPivot({0.000001f, 0});
    tiled->SetTexture(tiled->GetTexture());
    Canvases::ForceUpdate();
    EXPECT_EQ(Graphic::TotalRebuilds(), before);
}

TEST(RawImageTiled, FallsBackToTheMaterialsTextureAndThenToWhite) {
    const test::CanvasRig rig;
    const auto tiled = rig.Add<RawImageTiled>({0, 0, 200, 100});
    Canvases::ForceUpdate();
    EXPECT_EQ(tiled->MainTexture(), Texture::White());
    EXPECT_EQ(tiled->GetRenderer().Geometry().VertexCount(), 4);
    const float whiteWidth = static_cast<float>(Texture::White()->Width());
    // The width stands in for the height too, which holds as long as the white texture is square.
    EXPECT_TRUE(Near(UvOf(*tiled), Rect::MinMax({-200 / whiteWidth, -100 / whiteWidth}, {0, 0})));

    // A copy, so that the texture set here does not leak into the default material other graphics
    // share.
    const Ref<Material> material = Graphic::DefaultMaterial()->Copy();
    const Ref<Texture2D> texture = MakeAsset<Texture2D>(Bitmap(20, 10));
    material->SetMainTexture(texture);
    tiled->SetMaterial(material);
    EXPECT_EQ(tiled->MainTexture(), texture);
    // The native size follows the texture actually drawn, here the material's 20 by 10.
    tiled->SetNativeSize();
    EXPECT_EQ(tiled->Rectangle().Size(), (Vector2{20, 10}));
}

class RawImageTiledPicture : public test::GraphicsPicture {};

TEST_F(RawImageTiledPicture, RepeatsAtTheTexturesPixelSize) {
    // 16 by 16 pixels: columns of four of red, green, blue and white, in the upper half in the other order.
    const Color colors[] = {Color::red, Color::green, Color::blue, Color::white};
    // Both coordinates must not be negative, as the remainder would be negative too and index
    // outside the colours.
    const auto expected = [&](int x, int y) {
        const int column = (x % 16) / 4;
        return colors[y % 16 < 8 ? column : 3 - column];
    };
    Bitmap pattern(16, 16);
    for (int x = 0; x < 16; ++x) {
        for (int y = 0; y < 16; ++y) pattern.At(x, y) = ToColor32(expected(x, y));
    }
    const Ref<Texture2D> texture = MakeAsset<Texture2D>(pattern, Sampling{.filter = TextureFilter::Point});
    const auto tiled = Add<RawImageTiled>({20, 20, 160, 160});
    tiled->SetTexture(texture);
    tiled->SetUvPivot({0, 0});

    const Bitmap frame = test::DrawFrame("raw-image-tiled");
    // The coordinates run far outside 0 to 1, and it is this wrap mode that makes them repeat.
    EXPECT_EQ(texture->GetSampling().wrap, TextureWrap::Repeat);
    // The texture's origin is at the pivot, the middle of the rectangle at (100, 100).
    for (int x = 20; x < 180; x += 3) {
        // Adding 320, twenty whole tiles, keeps the remainders from going negative without
        // shifting the pattern. Steps of 3 and 5 share no factor with 16, so every texel column
        // and row gets sampled.
        for (int y = 20; y < 180; y += 5) {
            EXPECT_THAT(frame.At(x, y), IsColor(expected(x - 100 + 320, y - 100 + 320))) << x << ", " << y;
        }
    }
    EXPECT_THAT(frame.At(10, 60), IsColor(Color::black));

    // Moving the uv pivot by a texel scrolls the pattern by a pixel.
    tiled->SetUvPivot({1.f / 160, 0});
    const Bitmap moved = test::DrawFrame();
    // Column 104 was the first green one; after the move it shows the last red one, and green
    // starts at 105.
    EXPECT_THAT(moved.At(104, 102), IsColor(Color::red));
    EXPECT_THAT(moved.At(105, 102), IsColor(Color::green));
}

TEST(RawImageTiledMoveAnim, ScrollsAfterTheDelayAndCallsBackOnceAtTheEnd) {
    const test::CanvasRig rig;
    const auto tiled = rig.Add<RawImageTiled>({0, 0, 100, 100});
    tiled->SetUvPivot({0.25f, 0.5f});
    const auto scroller = tiled->Owner().AddComponent<RawImageTiledMoveAnim>();
    scroller->delay = 1;
    scroller->duration = 3;
    scroller->speedX = 0.6f;
    scroller->speedY = 0;
    int calls = 0;
    float calledAt = 0;
    scroller->SetCompleteCallBack([&] {
        ++calls;
        calledAt = scroller->time;
    });

    const float frame = 1.f / 60;
    int frames = 0;
    // Steps until the pivot first moves; the cap ends the loop if it does not.
    while (tiled->UvPivot().x == 0.25f && frames < 100) {
        test::Step(1, frame);
        ++frames;
    }
    EXPECT_EQ(scroller->startUVPivot, (Vector2{0.25f, 0.5f}));
    EXPECT_GE(scroller->time, 1 - 1e-4f);
    EXPECT_LT(scroller->time, 1 + frame);
    test::Step(300, frame);
    EXPECT_EQ(calls, 1);
    // The time includes the delay, so the end comes after 1 + 3 = 4 seconds, on the first frame
    // past it.
    EXPECT_GT(calledAt, 4);
    EXPECT_LT(calledAt, 4 + frame + 1e-4f);
    // Movement counts from the end of the delay, about 0.6 * 3 = 1.8 in all; two frames of travel
    // are allowed as error.
    EXPECT_NEAR(tiled->UvPivot().x, 0.25f + 0.6f * calledAt - 0.6f, 0.6f * frame * 2);
    const Vector2 stopped = tiled->UvPivot();
    test::Step(10, frame);
    EXPECT_EQ(tiled->UvPivot(), stopped);

    // Reuse: waiting again, from the recorded pivot, and calling back again at the end.
    scroller->OnUiReuse();
    EXPECT_EQ(scroller->time, 0);
    EXPECT_EQ(tiled->UvPivot(), (Vector2{0.25f, 0.5f}));
    // Half a second lies within the delay of one, so nothing may move yet.
    test::Step(30, frame);
    EXPECT_EQ(tiled->UvPivot(), (Vector2{0.25f, 0.5f}));
    test::Step(300, frame);
    EXPECT_EQ(calls, 2);
}

TEST(RawImageTiledMoveAnim, WithoutADurationScrollsForEverAndAGivenImageRecordsNothing) {
    const test::CanvasRig rig;
    const auto tiled = rig.Add<RawImageTiled>({0, 0, 100, 100});
    const auto scroller = rig.AddRect({})->Owner().AddComponent<RawImageTiledMoveAnim>();
    // The scroller sits on another object and is handed its image, so it does not pick one up from
    // its own.
    scroller->image = tiled;
    scroller->duration = 0;
    bool called = false;
    scroller->SetCompleteCallBack([&] { called = true; });
    test::Advance(20);
    EXPECT_FALSE(called);
    // A duration of zero sets no end: at the default speed of 0.1 the pivot has gone from 0.5 to
    // about 2.5 after 20 seconds.
    EXPECT_NEAR(tiled->UvPivot().x, 0.5f + 0.1f * 20, 0.01f);
    scroller->OnUiReuse();
    // No starting pivot was recorded for a given image, so reuse puts it at (0, 0) and not back at
    // 0.5.
    EXPECT_EQ(tiled->UvPivot(), Vector2{});

    // One without an image does nothing, on update or reuse.
    const auto idle = rig.AddRect({})->Owner().AddComponent<RawImageTiledMoveAnim>();
    test::Advance(1);
    idle->OnUiReuse();
    EXPECT_EQ(idle->time, 0);
}

}  // namespace
