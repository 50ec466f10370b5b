/*
 * Tests three canvas effects by the vertices, materials and pixels they produce: a colour gradient
 * over quads, a wipe driven by time and a blur of an image. EffectsPicture packs small shaders and
 * opens them through the resource manager, for the tests that draw or need an effect's material.
 * The plain tests use a bare canvas rig, and two of them check that an effect without its shader
 * leaves its graphics alone.
 */
#include "assets/i_resource.h"
#include "engine/canvas/canvas_update.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/text/text.h"
#include "engine/device/application.h"
#include "engine/render/material.h"
#include "graphics_fixture.h"
#include "support/engine/test_content.h"
#include "support/engine/test_font.h"
#include "ui/widgets/graphics/alpha_lerp_anim.h"
#include "ui/widgets/graphics/gauss_blur_front.h"
#include "ui/widgets/graphics/gradual.h"

namespace {

using namespace engine;
using test::IsColor;

/// Shows the part of each graphic that the rate has reached, along its texture coordinates.
const std::string kAlphaLerpMask =
    engine::CanvasShaderText("shader UI/AlphaLerpMask\nint _Direction 0\nfloat _LerpRate 0", R"(
void main() {
    float along = _Direction < 2 ? uv.x : uv.y;
    bool forward = _Direction == 0 || _Direction == 2;
    float shown = forward ? step(along, _LerpRate) : step(_LerpRate, along);
    o_Color = texture(_MainTex, uv) * tint;
    o_Color.a *= shown;
}
)");

/// The mean of 5 by 5 samples, `_Size` texels apart.
const std::string kGaussBlurFront = engine::CanvasShaderText("shader UI/GaussBlurFront\nfloat _Size 1", R"(
void main() {
    vec2 step = _Size / vec2(textureSize(_MainTex, 0));
    vec4 sum = vec4(0.0);
    for (int i = -2; i <= 2; ++i) {
        for (int j = -2; j <= 2; ++j) sum += texture(_MainTex, uv + vec2(float(i), float(j)) * step);
    }
    o_Color = sum / 25.0 * tint;
}
)");

/// The shaders in the game's shader package, which the resource manager opens.
class EffectsPicture : public test::GraphicsPicture {
protected:
    EffectsPicture()
        : content({{"packages/uires/shaders/AlphaLerpMask.shader", kAlphaLerpMask},
                   {"packages/uires/shaders/GaussBlurFront.shader", kGaussBlurFront}}) {
        // Must come before Init, which opens the shader package from this folder.
        Application::SetDataFolder(content.DataFolder());
        // Only the shaders: these pictures have no UI root and no scripts.
        IResourceManager::initializeUI = nullptr;
        IResourceManager::Init();
    }

    // Member initializers run before the constructor's body, so this holds the hook as it was
    // before the body clears it, and puts it back when the fixture goes.
    const test::Restore<decltype(IResourceManager::initializeUI)> keepsTheUI{IResourceManager::initializeUI};
    const test::TestContent content;
};

/// Left red, right blue, in columns of 8 pixels.
Ref<Sprite> Halves() {
    Bitmap pixels(16, 16);
    for (int x = 0; x < 16; ++x) {
        for (int y = 0; y < 16; ++y) pixels.At(x, y) = ToColor32(x < 8 ? Color::red : Color::blue);
    }
    // Point filtering keeps the border between the halves hard when the 16 texels are stretched
    // over 200 pixels.
    return MakeAsset<Sprite>(MakeAsset<Texture2D>(pixels, Sampling{.filter = TextureFilter::Point}),
                             Rect{0, 0, 16, 16});
}

// The quad's four corners become six vertices, three for each triangle. The triangles share two
// corners, so in each row of colours the fourth equals the third and the sixth equals the first.
TEST(Gradual, ShadesTheSixVerticesOfEachQuadByType) {
    const test::CanvasRig rig;
    const auto image = rig.Add<Image>({0, 0, 10, 10});
    // An alpha found in neither gradient colour shows whether a vertex kept the image's own colour
    // or was given a new one.
    image->SetColor({1, 1, 1, 0.2f});
    const auto gradual = image->Owner().AddComponent<Gradual>();
    gradual->SetTopColor(Color::red);
    gradual->SetBottomColor({0, 0, 1, 0.5f});
    const Color32 t = ToColor32(Color::red);
    const Color32 b = ToColor32({0, 0, 1, 0.5f});
    // Halfway between the two colours, alpha included: (1 + 0.5) / 2 = 0.75. The diagonal types
    // give it to the two corners off their diagonal.
    const Color32 m = ToColor32({0.5f, 0, 0.5f, 0.75f});
    const Color32 own = ToColor32({1, 1, 1, 0.2f});

    using Type = Gradual::GradientType;
    const std::pair<Type, std::vector<Color32>> cases[] = {
        {Type::Horizontal, {b, t, t, t, b, b}},
        {Type::Vertical, {t, t, b, b, b, t}},
        {Type::LeftBank, {t, m, b, b, m, t}},
        {Type::RightBank, {m, t, m, m, b, m}},
        {static_cast<Type>(4), {own, own, own, own, own, own}},
    };
    for (const auto& [type, colors] : cases) {
        gradual->type = type;
        // `type` is a plain field, so the test has to ask for new vertices itself; without this
        // the colours of the previous case would stay.
        image->SetVerticesDirty();
        Canvases::ForceUpdate();
        std::vector<Color32> shaded;
        for (const UIVertex& vertex : image->GetRenderer().Geometry().Vertices()) shaded.push_back(vertex.color);
        EXPECT_EQ(shaded, colors) << static_cast<int>(type);
    }

    // Switching the effect off is enough to rebuild the mesh, now with the image's four shared
    // corners and not the six separate vertices.
    gradual->SetEnabled(false);
    Canvases::ForceUpdate();
    EXPECT_EQ(image->GetRenderer().Geometry().VertexCount(), 4);
}

// The gradient works on groups of six vertices. The quad gives six and the extra triangle three,
// nine in all, and the last three do not fill a group.
TEST(Gradual, LeavesATrailingTriangleAsItIs) {
    struct QuadAndTriangle : Graphic {
        void OnPopulateMesh(VertexHelper& mesh) override {
            Graphic::OnPopulateMesh(mesh);
            for (const Vector2 corner : {Vector2{0, 0}, Vector2{1, 0}, Vector2{0, 1}}) {
                mesh.AddVertex(ToVector3(corner), {1, 2, 3, 4}, {});
            }
            // The base mesh has already taken vertices 0 to 3, so the added corners are 4 to 6.
            mesh.AddTriangle(4, 5, 6);
        }
    };
    const test::CanvasRig rig;
    const auto graphic = rig.Add<QuadAndTriangle>({0, 0, 10, 10});
    graphic->Owner().AddComponent<Gradual>();
    Canvases::ForceUpdate();
    const auto vertices = graphic->GetRenderer().Geometry().Vertices();
    ASSERT_EQ(vertices.size(), 9u);
    // No colours were set, so white and gray are the component's own defaults.
    EXPECT_EQ(vertices[0].color, ToColor32(Color::white));
    EXPECT_EQ(vertices[2].color, ToColor32(Color::gray));
    for (std::size_t i = 6; i < 9; ++i) EXPECT_EQ(vertices[i].color, (Color32{1, 2, 3, 4}));
}

TEST_F(EffectsPicture, AVerticalGradientShadesEachGlyphFromTopToBottom) {
    const auto text = Add<Text>({0, 0, 200, 200});
    text->SetFont(test::MakeFont());
    text->SetFontSize(150);
    text->SetColor(Color::green);
    text->SetText("I");
    text->SetAlignment(Alignment::MiddleCenter);
    const auto gradual = text->Owner().AddComponent<Gradual>();
    gradual->SetTopColor(Color::yellow);
    gradual->SetBottomColor(Color::blue);

    const Bitmap frame = test::DrawFrame("gradual-text");
    // Down the middle of the stroke, red and green fall and blue rises; nothing of the text's own green is left.
    int top = -1, bottom = -1;
    // Row 0 is the bottom of the frame. The first row that is not black becomes `bottom` and the
    // last one `top`; if nothing was drawn both stay -1 and the assertion below fails.
    for (int y = 0; y < 200; ++y) {
        if (frame.At(100, y) == ToColor32(Color::black)) continue;
        if (bottom < 0) bottom = y;
        top = y;
    }
    ASSERT_GT(top - bottom, 50);
    // Three pixels inside the stroke, away from edge pixels that may be blended with the
    // background.
    const Color32 high = frame.At(100, top - 3);
    const Color32 low = frame.At(100, bottom + 3);
    EXPECT_GT(high.r, 200);
    EXPECT_LT(high.b, 60);
    EXPECT_LT(low.r, 60);
    EXPECT_GT(low.b, 200);
}

TEST_F(EffectsPicture, AlphaLerpWipesInAndStartsAgainAfterReuse) {
    const auto holder = rig.AddRect({0, 0, 200, 200});
    const auto anim = holder->Owner().AddComponent<AlphaLerpAnim>();
    anim->m_duration = 1;
    const auto image = Add<Image>({0, 0, 200, 200}, holder);
    // Drawing also moves the time on, so each call to `count` is part of the timing below.
    const auto count = [&](std::string_view name) { return test::CountPixels(test::DrawFrame(name), Color::white); };

    // Each count steps a frame of 0.02 s first: the first one starts the wipe and moves it by four columns.
    EXPECT_EQ(count({}), 200 * 4);
    test::Advance(0.46);
    // 0.02 + 0.46 + 0.02 s is half of the one-second wipe, so 100 of the 200 columns show. The
    // tolerance of 200 pixels is one column.
    EXPECT_NEAR(count("alpha-lerp-half"), 200 * 100, 200);
    test::Advance(1);
    EXPECT_EQ(anim->Rate(), 1);
    EXPECT_EQ(count("alpha-lerp-whole"), 200 * 200);
    const float stoppedAt = anim->ElapsedTime();
    test::Step();
    EXPECT_EQ(anim->ElapsedTime(), stoppedAt) << "a finished wipe stops counting";

    // Reuse sets a finished wipe back to zero and lets it run again, so the same counts must come
    // out a second time.
    anim->OnUiReuse();
    EXPECT_EQ(anim->Rate(), 0);
    EXPECT_EQ(count({}), 200 * 4);
    test::Advance(0.46);
    EXPECT_NEAR(count({}), 200 * 100, 200);
}

TEST_F(EffectsPicture, AlphaLerpFollowsItsDelayAndDurationAndTurnsBackwardRates) {
    const auto holder = rig.AddRect({0, 0, 100, 100});
    const auto anim = holder->Owner().AddComponent<AlphaLerpAnim>();
    anim->m_delay = 0.5f;
    const auto shown = Add<Image>({0, 0, 10, 10}, holder);
    const auto hidden = Add<Image>({0, 0, 10, 10}, holder);
    // A copy of its own makes it possible to tell an untouched material from a replaced one.
    const Ref<Material> own = Graphic::DefaultMaterial()->Copy();
    hidden->SetMaterial(own);
    hidden->Owner().SetActive(false);
    // Reuse before the start does nothing.
    anim->OnUiReuse();
    EXPECT_FALSE(anim->Material());

    // Times are counted from the start. After the delay of 0.5 s the rate takes 2 s to reach 1,
    // the component's default duration, so at 1.5 s it is (1.5 - 0.5) / 2 = 0.5.
    const struct {
        double at;
        float rate;
    } timeline[] = {{0.5, 0}, {1.5, 0.5f}, {2.5, 1}};
    double now = 0;
    for (const auto& [at, rate] : timeline) {
        // Advance takes a span, not a point in time: the steps are 0.5, 1 and 1 s.
        test::Advance(at - now);
        now = at;
        // One frame of 0.02 s moves the rate by 0.01, so the tolerance allows the wipe to be one
        // frame off.
        EXPECT_NEAR(anim->Rate(), rate, 0.011f) << at;
    }
    EXPECT_EQ(shown->GetMaterial(), anim->Material());
    EXPECT_EQ(hidden->GetMaterial(), own) << "inactive at the start";
    EXPECT_EQ(anim->Material()->GetInt("_Direction"), 0);

    anim->m_direction = AlphaLerpAnim::Direction::Right2Left;
    anim->SetClipRect(0.25f);
    // A backward direction hands the shader the remainder, 1 - 0.25.
    EXPECT_EQ(anim->Material()->GetFloat("_LerpRate"), 0.75f);
    anim->m_direction = static_cast<AlphaLerpAnim::Direction>(9);
    anim->SetClipRect(0.5f);
    // With an unknown direction the component's rate still changes, but the material keeps the
    // value from the call before.
    EXPECT_EQ(anim->Material()->GetFloat("_LerpRate"), 0.75f);
    EXPECT_EQ(anim->Rate(), 0.5f);

    // This reference does not keep the material alive: the component destroys its material when it
    // goes, and the reference then reads as empty.
    const Ref<Material> mask = anim->Material();
    DestroyNow(anim);
    EXPECT_FALSE(mask);
    EXPECT_FALSE(shown->GetMaterial()) << "back on its own, the default";
}

// With a duration of zero there is no rate to work out from the elapsed time. The start value
// holds through the delay, here at 0.02 s, and at 0.12 s the rate goes straight to 1.
TEST_F(EffectsPicture, AlphaLerpWithoutADurationJumpsToItsEndAfterTheDelay) {
    const auto anim = rig.AddRect({0, 0, 10, 10})->Owner().AddComponent<AlphaLerpAnim>();
    anim->m_duration = 0;
    anim->m_delay = 0.1f;
    anim->m_startLerp = 0.2f;
    test::Step();
    EXPECT_EQ(anim->Rate(), 0.2f);
    test::Advance(0.1);
    EXPECT_EQ(anim->Rate(), 1);
}

// Without a material the wipe does not even count time, and reuse has nothing to restart.
TEST(AlphaLerpAnim, WithoutItsShaderDoesNothing) {
    const test::CanvasRig rig;
    const auto holder = rig.AddRect({0, 0, 100, 100});
    const auto image = rig.Add<Image>({0, 0, 10, 10}, holder);
    const auto anim = holder->Owner().AddComponent<AlphaLerpAnim>();
    test::Advance(1);
    EXPECT_FALSE(anim->Material());
    EXPECT_FALSE(image->GetMaterial());
    EXPECT_EQ(anim->ElapsedTime(), 0);
    anim->OnUiReuse();
    EXPECT_EQ(anim->ElapsedTime(), 0);
}

TEST_F(EffectsPicture, GaussBlurFrontBlursItsImageAndGivesItBackOnDestruction) {
    const auto image = Add<Image>({0, 0, 200, 200});
    image->SetSprite(Halves());
    const auto blur = image->Owner().AddComponent<GaussBlurFront>();
    blur->size = 2;

    const Bitmap frame = test::DrawFrame("gauss-blur-front");
    ASSERT_TRUE(blur->Mat());
    EXPECT_EQ(image->GetMaterial(), blur->Mat());
    EXPECT_EQ(blur->Mat()->GetFloat("_Size"), 2);
    // Two texels of the 16 either side of the middle are mixed; the far columns stay pure.
    const Color32 mixed = frame.At(95, 100);
    // Each texel covers 12.5 pixels, so pixel 95 lies in texel 7. With size 2 the samples fall 4
    // and 2 texels to each side and on the pixel itself: three columns hit red, two hit blue. From
    // pixel 20 the farthest sample to the right is still in texel 5, on the red half.
    EXPECT_GT(mixed.r, 60);
    EXPECT_GT(mixed.b, 60);
    EXPECT_THAT(frame.At(20, 100), IsColor(Color::red));
    EXPECT_THAT(frame.At(180, 100), IsColor(Color::blue));

    const Ref<Material> material = blur->Mat();
    DestroyNow(blur);
    EXPECT_FALSE(material);
    const Bitmap sharp = test::DrawFrame();
    // Pixels 95 and 105 lie in texels 7 and 8, on either side of the border, so pure colours here
    // mean that no blur is left.
    EXPECT_THAT(sharp.At(95, 100), IsColor(Color::red));
    EXPECT_THAT(sharp.At(105, 100), IsColor(Color::blue));
}

TEST(GaussBlurFront, WithoutItsShaderLeavesTheImageAsItIs) {
    const test::CanvasRig rig;
    const auto image = rig.Add<Image>({0, 0, 10, 10});
    // A material other than the default shows that neither the start nor the destruction of the
    // effect touches it.
    const Ref<Material> own = Graphic::DefaultMaterial()->Copy();
    image->SetMaterial(own);
    const auto blur = image->Owner().AddComponent<GaussBlurFront>();
    test::Step();
    EXPECT_FALSE(blur->Mat());
    EXPECT_EQ(image->GetMaterial(), own);
    DestroyNow(blur);
    EXPECT_EQ(image->GetMaterial(), own);
}

}  // namespace
