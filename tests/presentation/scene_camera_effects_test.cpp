/*
 * Renders small scenes through two camera-dependent effects, a pulse that darkens the picture and
 * a fog sphere that tints what lies inside it, and compares pixels as well as the components'
 * state. A test that wants the effect drawn first registers a shader under the name that the
 * component looks up, then adds the component and runs a frame before it judges the picture. Two
 * tests leave out a needed part, the shader or the main camera, to pin down what happens then.
 */
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "presentation/scene/post_black_effect.h"
#include "presentation/scene/volume_fog_controller.h"
#include "scene_fixture.h"

using namespace engine;
using namespace test;

namespace {

class FadeToBlackTest : public SceneEffectTest {
protected:
    void SetUp() override {
        MakeQuad(MakeMaterial(Color::white), {}, 4);
        camera->Owner().SetTag("MainCamera");
    }

    Ref<PostBlackEffect> AddFade() {
        // A shader that the effect should use must be registered before this call, because the
        // lookup happens in the step below.
        const Ref<PostBlackEffect> fade = camera->Owner().AddComponent<PostBlackEffect>();
        Step();  // its start hook looks the shader up
        return fade;
    }

    // The base constructor has opened the screen by the time this initialiser runs, and `SetUp`
    // tags the camera afterwards.
    Ref<Camera> camera = MakeCamera();
};

TEST_F(FadeToBlackTest, DarkensThePictureByAPulseThatStartsFromZeroOnEachEnabling) {
    const Ref<Shader> shader = ContentShader(PostBlackEffect::kShaderName, "texture(_MainTex, uv) * (1.0 - _Amount)",
                                             "texture _MainTex\nfloat _Amount 0");
    const Ref<PostBlackEffect> fade = AddFade();
    EXPECT_TRUE(fade->fade);

    // Rising by 6 a second, it reaches 1 within 1/6 s, then falls.
    std::vector<float> amounts;
    std::vector<int> levels;
    for (int frame = 0; frame < 17; ++frame) {
        const Bitmap picture = DrawFrame(frame == 3 ? "fade_to_black" : "");
        amounts.push_back(fade->Amount);
        levels.push_back(picture.At(32, 32).r);
    }
    // The amount moves by 0.12 a frame, which is 6 times 0.02 s. The step in `AddFade` made it
    // 0.12, so frame 0 shows 0.24 and frame 6 shows 0.96. Frame 7 would reach 1.08 and is held at
    // 1. Falling from there, frame 15 is at 1 - 8 * 0.12 = 0.04, and frame 16 is held at 0.
    EXPECT_NEAR(amounts[0], 0.24f, 1e-4f);
    EXPECT_FLOAT_EQ(amounts[7], 1);
    EXPECT_LT(amounts[8], 1);
    EXPECT_NEAR(amounts[15], 0.04f, 1e-4f);
    EXPECT_FLOAT_EQ(amounts[16], 0);
    // Each picture shows the strength of its own frame.
    EXPECT_LT(levels[3], levels[1]);
    // At amount 1 the shader multiplies the picture by 0, so it is black but for rounding. By
    // frame 12 the amount is down to 0.4 from 0.76 in frame 9, hence the brighter picture.
    EXPECT_LE(levels[7], 3);
    EXPECT_GT(levels[12], levels[9]);

    const Ref<Material> first = fade->material();
    fade->SetEnabled(false);
    // Disabling destroys the material, and a reference to a destroyed object tests false.
    EXPECT_FALSE(first);
    EXPECT_FALSE(fade->fade);
    EXPECT_THAT(DrawFrame().At(32, 32), IsColor(Color::white));

    // Leaves the state of a pulse caught on its way down, so that enabling has something to reset.
    fade->Amount = 0.7f;
    fade->add = false;
    fade->SetEnabled(true);
    EXPECT_EQ(fade->Amount, 0);
    Step();
    EXPECT_TRUE(fade->add);
    EXPECT_NE(fade->material(), first);
    EXPECT_THAT(log.Errors(), testing::IsEmpty());
}

TEST_F(FadeToBlackTest, WithoutItsShaderItLeavesThePictureAsItIs) {
    const Ref<PostBlackEffect> fade = AddFade();
    EXPECT_TRUE(fade->Enabled());
    EXPECT_FALSE(fade->material());
    Step(5);
    // The pulse keeps running without a material; only the drawing is left out.
    EXPECT_GT(fade->Amount, 0);
    EXPECT_THAT(DrawFrame().At(32, 32), IsColor(Color::white));
}

/// Tints what lies within `FogParam` of its centre, by the scene's depth.
constexpr std::string_view kFogColor = R"(vec4(_FogColor.rgb, distance(
    u_CameraPosition + normalize(world - u_CameraPosition) * SceneDepth(ScreenUv()) /
        dot(normalize(world - u_CameraPosition), -vec3(u_View[0][2], u_View[1][2], u_View[2][2])),
    FogParam.xyz) < FogParam.w ? 0.5 : 0.0))";

class VolumeFogTest : public SceneEffectTest {
protected:
    // The quad gets no material of its own. Radius and colour are set after the component was
    // created, so it has to read them in a later frame.
    Ref<VolumeFogController> MakeFog(Vector3 position, float radius) {
        const Ref<MeshRenderer> sphere = MakeQuad(nullptr, position);
        const Ref<VolumeFogController> fog = sphere->Owner().AddComponent<VolumeFogController>();
        fog->radius = radius;
        fog->fogColor = Color::red;
        return fog;
    }
};

TEST_F(VolumeFogTest, TintsTheGroundInsideItsSphereAndNothingInFrontOfIt) {
    const Ref<Shader> shader =
        ContentShader(VolumeFogController::kShaderName, kFogColor,
                      "queue 3000\ncolor _FogColor 1 1 1 1\nvector FogParam 0 0 0 0\nblend srcAlpha oneMinusSrcAlpha\n"
                      "depthTest always\ndepthWrite off\ncull off");
    const Ref<Camera> camera = MakeCamera();
    // The tag must be there before the fog is added; otherwise the fog logs an error and creates a
    // camera, as in the last test.
    camera->Owner().SetTag("MainCamera");
    camera->orthographic = false;
    MakeQuad(MakeMaterial(Color::white), {0, 0, 5}, 20);
    // Six wide around x = -3, it ends at x = 0. It lies 5 in front of the fog's centre, outside
    // the radius of 3, and since the fog's depth test is always passed, only the scene depth read
    // in the shader keeps it green.
    MakeQuad(MakeMaterial(Color::green), {-3, 0, 0}, 6);
    const Ref<VolumeFogController> fog = MakeFog({0, 0, 5}, 3);
    EXPECT_TRUE(camera->drawsDepthTexture);
    EXPECT_TRUE(camera->drawsDepthNormalsTexture);

    Step();  // the sphere takes its size and place after the first picture
    const Bitmap before = DrawFrame("volume_fog");
    // Half red over white: red stays 1, green and blue become 0.5 * 0 + 0.5 * 1 = 0.5.
    const Color tinted{1, 0.5f, 0.5f};
    EXPECT_THAT(before.At(40, 32), IsColor(tinted));
    EXPECT_THAT(before.At(63, 63), IsColor(Color::white));
    // The cube before the fog covers the left half.
    EXPECT_THAT(before.At(24, 32), IsColor(Color::green));
    // The scale is the diameter, twice the radius of 3.
    EXPECT_EQ(fog->GetTransform().LocalScale(), Vector3::one * 6);

    fog->radius = 5;
    Step();
    const int grown = CountPixels(DrawFrame(), tinted);
    EXPECT_GT(grown, CountPixels(before, tinted) + 100);
    EXPECT_THAT(log.Errors(), testing::IsEmpty());
}

TEST_F(VolumeFogTest, ASceneWithoutACameraGetsOneThatDrawsItsDepth) {
    MakeFog({}, 1);
    EXPECT_THAT(log.Errors(), testing::ElementsAre("使用体积雾，没有主相机,创建了一个，可能会引起错误"));
    const Ref<SceneObject> created = SceneObject::Find("Main Camera");
    // Asserted, because the checks below go through the reference.
    ASSERT_TRUE(created);
    EXPECT_TRUE(created->GetComponent<Camera>()->drawsDepthTexture);
    EXPECT_TRUE(created->GetComponent<Camera>()->drawsDepthNormalsTexture);
}

}  // namespace
