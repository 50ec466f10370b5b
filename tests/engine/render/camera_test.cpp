/*
 * Draws small scenes of coloured quads and compares single pixels, or counts of them, with
 * worked-out colours: draw order, culling, viewports, render textures, hooks, fog, light, sky and
 * debug lines. The tests share the fixture's camera, which looks along +z from z -10, so a smaller
 * z is nearer. It puts 32 pixels to a unit with the origin at pixel 32, so x 0.5 lands on pixel
 * 48. A test arranges scene and camera first, then calls DrawFrame for the picture to probe.
 */
#include "drawing_fixture.h"
#include "engine/render/debug_draw.h"
#include "engine/render/environment.h"
#include "engine/render/light.h"

using namespace engine;
using namespace test;

namespace {

using CameraTest = DrawingTest;

TEST_F(CameraTest, OpaqueThingsHideByDepthAndBlendedOnesDrawFarToNear) {
    MakeQuad(MakeMaterial(Color::green.WithAlpha(0.5f)), {0.25f, 0.25f, -2});
    MakeQuad(MakeMaterial(Color::blue.WithAlpha(0.5f)), {0.25f, -0.25f, -1});
    MakeQuad(MakeMaterial(Color::red), {-0.25f, 0, 0});
    MakeQuad(MakeMaterial(Color::white), {-0.5f, 0, 1}, 0.9f);
    MakeQuad(MakeMaterial(Color::cyan.WithAlpha(0.5f)), {-0.5f, 0, 2}, 0.4f);

    const Bitmap frame = DrawFrame("depth_and_blending");
    // Red at z 0 covers white at z 1 and cyan at z 2 here. Cyan is blended and comes after the
    // opaque quads, so only the depth test keeps it out.
    EXPECT_THAT(frame.At(16, 32), IsColor(Color::red));
    EXPECT_THAT(frame.At(4, 32), IsColor(Color::white));
    // Three quads overlap at the centre. Blue at z -1 halves red to (0.5, 0, 0.5), then the nearer
    // green at z -2 gives (0.25, 0.5, 0.25). The other order would give (0.25, 0.25, 0.5).
    EXPECT_THAT(frame.At(32, 32), IsColor({0.25f, 0.5f, 0.25f}));
    EXPECT_THAT(frame.At(50, 50), IsColor({0, 0.5f, 0}));
}

TEST_F(CameraTest, SortingLayerBeatsOrderWhichBeatsQueueWhichBeatsDepth) {
    SortingLayers::SetNames({"Default", "Top"});
    // An alpha just below one keeps both quads blended, so the one drawn last decides the pixel.
    // From here each change gives the hidden quad an advantage of a higher rank and leaves the
    // other's advantages in place.
    const auto red = MakeQuad(MakeMaterial(Color::red.WithAlpha(0.999f)), {0, 0, -1});
    const auto green = MakeQuad(MakeMaterial(Color::green.WithAlpha(0.999f)));
    EXPECT_THAT(DrawFrame().At(32, 32), IsColor(Color::red));
    green->SharedMaterial()->SetRenderQueue(3100);
    EXPECT_THAT(DrawFrame().At(32, 32), IsColor(Color::green));
    red->SetSortingOrder(1);
    EXPECT_THAT(DrawFrame().At(32, 32), IsColor(Color::red));
    green->SetSortingLayer("Top");
    EXPECT_THAT(DrawFrame().At(32, 32), IsColor(Color::green));
}

TEST_F(CameraTest, WhatIsMaskedOffOrOutOfViewCostsNoDrawCall) {
    const auto quad = MakeQuad(MakeMaterial(Color::red));
    const auto drawCalls = [] {
        // The counter keeps running across frames, so a frame's cost is the difference around one
        // step.
        const std::uint64_t before = Drawing::DrawCalls();
        Step();
        return Drawing::DrawCalls() - before;
    };
    // The quad is one unit wide, so at x 1.6 its near edge is at 1.1, just outside the view. At
    // 1.4 below, the edge is at 0.9 and the quad must be drawn. The last two places are behind the
    // camera and beyond its far plane.
    for (const Vector3 outside : {Vector3{1.6f, 0, 0}, {0, -1.6f, 0}, {0, 0, -11}, {0, 0, 2000}}) {
        quad->GetTransform().SetPosition(outside);
        EXPECT_EQ(drawCalls(), 0u);
    }
    quad->GetTransform().SetPosition({1.4f, 0, 0});
    EXPECT_EQ(drawCalls(), 1u);
    camera->cullingMask = Layers::Bit(9);
    EXPECT_EQ(drawCalls(), 0u);
    quad->Owner().SetLayer(9);
    EXPECT_EQ(drawCalls(), 1u);
    quad->SetEnabled(false);
    EXPECT_EQ(drawCalls(), 0u);
}

TEST_F(CameraTest, CamerasDrawInDepthOrderIntoTheirViewports) {
    MakeQuad(MakeMaterial(Color::red), {0, 0, -5}, 2);
    MakeQuad(MakeMaterial(Color::green), {}, 1)->Owner().SetLayer(5);
    camera->cullingMask = Layers::Bit(5);
    // This camera draws second and covers the whole screen. Clearing only depth keeps the colours
    // the other camera left, yet lets green at z 0 show although red was drawn nearer, at z -5.
    camera->clearMode = ClearMode::DepthOnly;
    const auto world = MakeCamera();
    world->depth = -1;
    world->cullingMask = Layers::Bit(0);
    // The viewport covers rows 8 to 56, so two units of height take 48 pixels. The red quad of
    // size 2 then spans columns 8 to 56: column 10 is red, column 2 background, and row 2 lies
    // outside and stays black.
    world->viewport = {0, 0.125f, 1, 0.75f};
    world->backgroundColor = Color::blue;

    const Bitmap frame = DrawFrame("two_cameras");
    EXPECT_THAT(frame.At(32, 32), IsColor(Color::green));
    EXPECT_THAT(frame.At(10, 32), IsColor(Color::red));
    EXPECT_THAT(frame.At(2, 32), IsColor(Color::blue));
    EXPECT_THAT(frame.At(32, 2), IsColor(Color::black));
}

TEST_F(CameraTest, DrawsIntoATextureThatAnotherCameraShows) {
    const auto texture = MakeAsset<RenderTexture>(32, 32);
    const auto preview = MakeCamera();
    preview->GetTransform().SetPosition({100, 0, -10});
    // The lower depth makes the preview draw first, so the panel shows the texture as filled in
    // this same frame.
    preview->depth = -1;
    preview->backgroundColor = Color::clear;
    preview->targetTexture = texture;
    MakeQuad(MakeMaterial(Color::red), {100, 0.5f, 0});
    const auto panel = Material::SharedSprite()->Copy();
    panel->SetMainTexture(texture);
    MakeQuad(panel, {}, 2);
    camera->backgroundColor = Color::blue;

    const Bitmap frame = DrawFrame("render_texture");
    EXPECT_THAT(frame.At(32, 48), IsColor(Color::red));
    // Screen pixel (32, 16) shows texture pixel (16, 8), which lies below the red quad and is
    // still clear, so the blended panel lets the blue background through.
    EXPECT_THAT(frame.At(32, 16), IsColor(Color::blue));
    EXPECT_THAT(texture->ReadPixels().At(16, 8), IsColorAndAlpha(Color::clear));

    // Now the preview would draw last. If it fell back to the screen once its texture is gone, it
    // would paint over the blue that is counted here.
    preview->depth = 1;
    DestroyNow(texture);
    EXPECT_EQ(CountPixels(DrawFrame(), Color::blue), 64 * 64) << "neither the panel nor the preview draws any more";
}

TEST_F(CameraTest, AReplacementShaderUsesEachMaterialsValues) {
    MakeQuad(MakeMaterial({0, 0, 0.5f}));
    // A disabled camera takes no part in the frame, so the explicit Render is the only thing that
    // fills the target.
    camera->SetEnabled(false);
    camera->targetTexture = MakeAsset<RenderTexture>(30, 30, 0, RenderFormat::OneChannel);
    // The replacement reads `_Color` from the quad's own material and copies its blue, 0.5, into
    // red. The target stores one channel, so green and blue read back as 0.
    camera->replacementShader = Painting("_Color.bbba", "color _Color")->GetShader();
    camera->Render();

    const Bitmap shadow = camera->targetTexture->ReadPixels();
    SavePicture(shadow, "replacement");
    EXPECT_THAT(shadow.At(15, 15), IsColor({0.5f, 0, 0}));
    EXPECT_THAT(shadow.At(1, 1), IsColor(Color::black));
}

TEST_F(CameraTest, TheFullScreenPassFollowsTheDrawnEventAndKeepsToTheViewport) {
    MakeQuad(MakeMaterial(Color::red), {0, 0.5f, 0});
    camera->viewport = {0.5f, 0, 0.5f, 1};
    Ref<Material> effect;
    // The callback is asked for the effect at drawing time. While it returns null, the picture
    // stays as the camera drew it.
    camera->fullScreenPass = [&] { return effect; };
    EXPECT_THAT(DrawFrame().At(48, 48), IsColor(Color::red));

    Camera::OnDrawn().Add([&](Camera& drawn) {
        EXPECT_EQ(Camera::Current(), &drawn);
        // Set during the drawn event, the effect must already apply to this same frame. It inverts
        // red to cyan and the black background to white, while the half outside the viewport stays
        // black.
        effect = Painting("1.0 - texture(_MainTex, uv)", "texture _MainTex");
    });
    const Bitmap frame = DrawFrame("full_screen_pass");
    EXPECT_THAT(frame.At(48, 48), IsColor(Color::cyan));
    EXPECT_THAT(frame.At(48, 16), IsColor(Color::white));
    EXPECT_THAT(frame.At(16, 48), IsColor(Color::black));
}

TEST_F(CameraTest, ShadersReadTheDistanceToWhatIsOpaque) {
    MakeQuad(MakeMaterial(Color::red), {0, 0.5f, -5});
    // Queue 3000 keeps this covering quad out of the depth it reads. Red at z -5 is 5 from the
    // camera and gives 5 / 20 = 0.25, while the empty background is beyond 20 and saturates to
    // white.
    MakeQuad(Painting("vec4(SceneDepth(ScreenUv()) / 20.0)", "queue 3000"), {0, 0, -9}, 2);
    camera->drawsDepthTexture = true;
    for (const bool orthographic : {true, false}) {
        camera->orthographic = orthographic;
        const Bitmap frame = DrawFrame();
        // Red's lower edge lies on the view axis, so row 36 meets red and row 16 misses it in both
        // projections. The value must match too, as it is a distance and not the stored depth.
        EXPECT_THAT(frame.At(32, 36), IsColor({0.25f, 0.25f, 0.25f}));
        EXPECT_THAT(frame.At(32, 16), IsColor(Color::white));
    }
}

TEST_F(CameraTest, AHookRendersAMirrorImageThatIsCutAtTheMirror) {
    camera->orthographic = false;
    camera->fieldOfView = 20;
    MakeQuad(MakeMaterial(Color::red), {-0.6f, 0.75f, 0});
    MakeQuad(MakeMaterial(Color::green), {0.6f, -0.75f, 0});
    const auto mirror = MakeCamera();
    mirror->SetEnabled(false);
    mirror->targetTexture = MakeAsset<RenderTexture>(64, 64);
    // The mirror camera must not see the water, whose material samples the texture this camera is
    // filling.
    mirror->cullingMask = ~Layers::Bit(4);
    const auto water = MakeQuad(Painting("texture(_Mirror, ScreenUv())", "texture _Mirror"), {0, -2, -1}, 4);
    water->Owner().SetLayer(4);

    int calls = 0;
    water->onWillDraw.Add([&](Camera& viewer) {
        ++calls;
        // Scaling y by -1 before the viewer's own transform shows the world reflected at y 0.
        const Matrix4 view = viewer.WorldToCamera() * Matrix4::TRS({}, {}, {1, -1, 1});
        const Vector3 normal = view.MultiplyVector(Vector3::up);
        mirror->SetWorldToCamera(view);
        // The near plane is replaced by the mirror plane, given in view space. With the viewer at
        // y 0.5, the normal is (0, -1, 0) and the point at height 0.1 lands at -0.6, so the plane
        // keeps world heights from 0.1 up. That removes the green quad, whose top is at -0.25.
        mirror->SetProjection(
            viewer.ObliqueProjection(ToVector4(normal, -Dot(view.MultiplyPoint({0, 0.1f, 0}), normal))));
        // A reflection reverses the winding of triangles, so front and back trade places for this
        // render only. It must be switched back before the viewer draws again.
        Drawing::SetCullingInverted(true);
        mirror->Render();
        Drawing::SetCullingInverted(false);
        // Rendering the viewer inside its own hook must neither call the hook again, as the count
        // of 1 shows, nor upset the outer render that follows.
        viewer.Render();
        water->SharedMaterial()->SetTexture("_Mirror", mirror->targetTexture);
    });
    camera->GetTransform().SetPosition({0, 0.5f, -10});

    const Bitmap frame = DrawFrame("mirror");
    EXPECT_EQ(calls, 1);
    EXPECT_THAT(frame.At(21, 36), IsColor(Color::red));
    EXPECT_THAT(frame.At(21, 10), IsColor(Color::red));
    EXPECT_EQ(CountPixels(mirror->targetTexture->ReadPixels(), Color::green), 0);

    // Here the hook destroys both the quad about to be drawn and the camera drawing it. The frame
    // has to end without errors and with nothing on screen.
    water->onWillDraw = Callback<void(Camera&)>([&](Camera& viewer) {
        DestroyNow(&water->Owner());
        DestroyNow(&viewer.Owner());
    });
    EXPECT_EQ(CountPixels(DrawFrame(), Color::black), 64 * 64);
    EXPECT_THAT(log.Errors(), testing::IsEmpty());
}

TEST_F(CameraTest, ScreenPointsAgreeWithWhatIsDrawn) {
    // The viewport starts at column 16 and is 48 wide, so its centre is (40, 32). The point must
    // appear right of and above that.
    camera->viewport = {0.25f, 0, 0.75f, 1};
    camera->orthographicSize = 5;
    camera->GetTransform().SetEulerAngles({10, -10, 0});
    const Vector3 point{1, 1, 0};
    MakeQuad(MakeMaterial(Color::red), point, 0.6f);
    for (const bool orthographic : {true, false}) {
        camera->orthographic = orthographic;
        const Vector3 onScreen = camera->WorldToScreenPoint(point);
        EXPECT_GT(onScreen.x, 40);
        EXPECT_GT(onScreen.y, 32);
        // With ten units in 64 rows the orthographic quad is under 4 pixels wide, so an error of a
        // few pixels would miss it.
        EXPECT_THAT(DrawFrame().At(ToInt(onScreen.x), ToInt(onScreen.y)), IsColor(Color::red));
        EXPECT_LT(Distance(camera->ScreenToWorldPoint(onScreen), point), 1e-4f);
        const Ray ray = camera->ScreenPointToRay(onScreen.XY());
        // Walking the ray by the plain distance reaches the point only if its direction has length
        // one.
        EXPECT_LT(Distance(ray.PointAt(Distance(ray.origin, point)), point), 1e-3f);
    }
}

TEST_F(CameraTest, FogThickensWithDistance) {
    MakeQuad(MakeMaterial(Color::red));
    // The quad is 10 away. Linear fog gives (10 - 5) / (25 - 5) = 0.25, exponential 1 - exp(-0.05
    // * 10), and the squared kind squares that 0.5 to 0.25 first.
    const std::pair<Fog, float> cases[] = {
        {{.enabled = false, .end = 20}, 0},
        {{.enabled = true, .start = 5, .end = 25}, 0.25f},
        {{.enabled = true, .mode = FogMode::Exponential, .density = 0.05f}, 1 - std::exp(-0.5f)},
        {{.enabled = true, .mode = FogMode::ExponentialSquared, .density = 0.05f}, 1 - std::exp(-0.25f)},
    };
    for (const auto& [fog, amount] : cases) {
        Environment::Current().fog = fog;
        EXPECT_THAT(DrawFrame("fog").At(32, 32), IsColor(Lerp(Color::red, fog.color, amount)));
    }
}

TEST_F(CameraTest, TheLightReachesOnlyItsLayers) {
    const auto material = MakeAsset<Material>(Shader::Find("Engine/Lit"));
    // The negative x scale reverses the winding, and the uneven one would tilt wrongly transformed
    // normals.
    MakeQuad(material, {-0.5f, 0, 0})->GetTransform().SetLocalScale({-0.5f, 2, 3});
    MakeQuad(material, {0.5f, 0, 0})->Owner().SetLayer(3);
    const auto light = SceneObject::Create()->AddComponent<Light>();
    light->color = Color::red;
    light->cullingMask = Layers::Bit(0);
    light->GetTransform().SetEulerAngles({60, 0, 0});

    for (const int pixelLights : {1, 0}) {
        Drawing::SetPixelLightCount(pixelLights);
        const Bitmap frame = DrawFrame();
        // Tilted by 60 degrees, the light meets the front at a cosine of 0.5, which adds 0.5 red
        // to the ambient 0.2. The quad in layer 3 keeps the ambient alone, whether lights are
        // worked out per pixel or not.
        EXPECT_THAT(frame.At(16, 32), IsColor({0.7f, 0.2f, 0.2f})) << "a mirrored object still shows its lit front";
        EXPECT_THAT(frame.At(48, 32), IsColor({0.2f, 0.2f, 0.2f}));
    }
}

TEST_F(CameraTest, TheSkyBoxTurnsWithTheCameraAndLiesBehindEverything) {
    std::array<Bitmap, 6> faces;
    faces.fill(Bitmap(8, 8, ToColor32(Color::blue)));
    // Only one quarter of the +x face is green, so a face that is turned, mirrored or swapped
    // would put the colour in another corner.
    faces[0].Paste(Bitmap(4, 4, ToColor32(Color::green)), 0, 4);
    Environment::Current().skyBox = Painting("texture(_Sky, position)", "cube _Sky");
    Environment::Current().skyBox->SetTexture("_Sky", MakeAsset<CubeMap>(faces));
    MakeQuad(MakeMaterial(Color::red), {0, 0, 900});
    EXPECT_THAT(DrawFrame().At(32, 32), IsColor(Color::red));

    camera->GetTransform().SetEulerAngles({0, 90, 0});
    const Bitmap frame = DrawFrame("sky");
    EXPECT_THAT(frame.At(8, 56), IsColor(Color::green));
    EXPECT_THAT(frame.At(56, 56), IsColor(Color::blue));
    EXPECT_THAT(frame.At(8, 8), IsColor(Color::blue));
}

TEST_F(CameraTest, DebugLinesLastOneFrameOrTheirTime) {
    // The small y offset keeps the line off the border between two pixel rows.
    DebugDraw::Line({-1, 0.01f, 0}, {1, 0.01f, 0}, Color::red);
    DebugDraw::Sphere({}, 0.5f, Color::green, 0.1f);
    EXPECT_GT(CountPixels(DrawFrame("debug_lines"), Color::red), 20);
    const Bitmap next = DrawFrame();
    EXPECT_EQ(CountPixels(next, Color::red), 0);
    EXPECT_GT(CountPixels(next, Color::green), 80);
    Advance(0.1);
    EXPECT_EQ(CountPixels(DrawFrame(), Color::green), 0);
}

/// Submits fixed items, as a canvas does.
struct Batches : DrawSource {
    Batches() { StartDrawing(); }
    void Submit(DrawList& list) override {
        // Items are added in vector order, and the test below relies on that order surviving.
        for (const DrawItem& item : items) list.Add(item);
    }
    std::vector<DrawItem> items;
};

TEST_F(CameraTest, SubmittedItemsKeepTheirOrderStencilAndClip) {
    const auto small = MakeAsset<Mesh>(QuadData(1)), whole = MakeAsset<Mesh>(QuadData(2));
    const auto red = MakeMaterial(Color::red.WithAlpha(0.999f)), green = MakeMaterial(Color::green.WithAlpha(0.999f));
    Batches batches;
    // The first item only marks the middle 32 by 32 pixels in the stencil, and red is then limited
    // to them. Green ignores the stencil but is clipped to 0.5 by 0.25 units, 16 by 8 pixels, from
    // (16, 32). The items hold raw pointers, so the assets above must outlive the drawing.
    batches.items = {
        {.mesh = small.Get(),
         .material = green.Get(),
         .stencil = StencilState{1, Comparison::Always, StencilOp::Replace},
         .writesColor = false},
        {.mesh = whole.Get(), .material = red.Get(), .stencil = StencilState{1, Comparison::Equal}},
        {.mesh = whole.Get(), .material = green.Get(), .clip = ClipArea{{-0.5f, 0, 0.5f, 0.25f}}},
    };
    const Bitmap frame = DrawFrame();
    EXPECT_EQ(CountPixels(frame, Color::green), 16 * 8);
    EXPECT_EQ(CountPixels(frame, Color::red), 32 * 32 - 16 * 8);
    EXPECT_THAT(frame.At(16, 32), IsColor(Color::green));

    Drawing::DrawOnScreen(*MakeAsset<Mesh>(QuadData(8)));
    // The mesh is measured in pixels around a corner of the screen, so only a quarter of its 8 by
    // 8 square is visible.
    EXPECT_EQ(CountPixels(Drawing::ReadScreen(), Color::white), 4 * 4);
}

}  // namespace
