/*
 * Draws a water surface between an object above it and one below it, and checks the side cameras,
 * textures, keywords and wave values that the water controller produces. Drawing a frame is what
 * makes the controller choose its mode and fill its textures, so the checks follow a frame. The
 * material's "WATERMODE" tag and the controller's `waterMode` together decide how much is
 * rendered. The last test checks the reflection matrix alone, without a scene.
 */
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/render/shader.h"
#include "presentation/scene/mobile_water_controllor.h"
#include "scene_fixture.h"

using namespace engine;
using namespace test;

namespace {

using WaterMode = MobileWaterControllor::WaterMode;

/// Shows the mirror image and the view below the water, added up; blue when simple.
constexpr std::string_view kWaterShader = R"(shader Test/Water
keywords WATER_SIMPLE WATER_REFLECTIVE WATER_REFRACTIVE
texture _ReflectionTex 0 0 0 1
texture _RefractionTex 0 0 0 1
vector WaveSpeed 19 9 -16 -7
float _WaveScale 0.1
vector _WaveOffset 0 0 0 0
vector _WaveScale4 0 0 0 0
cull off
[vertex]
void main() { gl_Position = ClipPosition(); }
[fragment]
void main() {
#ifdef WATER_SIMPLE
    o_Color = vec4(0.0, 0.0, 1.0, 1.0);
#else
    vec3 seen = texture(_ReflectionTex, ScreenUv()).rgb;
#ifdef WATER_REFRACTIVE
    seen += texture(_RefractionTex, ScreenUv()).rgb;
#endif
    o_Color = vec4(seen, 1.0);
#endif
})";

class WaterTest : public SceneEffectTest {
protected:
    // The camera stands above the water and looks down at it. The red quad spans y from 0.2 to 1
    // and the green one from -1 to -0.2, so the plane y = 0 cuts neither, and each belongs to just
    // one of the two side views.
    WaterTest() {
        camera->orthographic = false;
        camera->fieldOfView = 50;
        camera->GetTransform().SetPosition({0, 1.5f, -6});
        camera->GetTransform().SetEulerAngles({12, 0, 0});
        MakeQuad(MakeMaterial(Color::red), {-1, 0.6f, 0}, 0.8f);
        MakeQuad(MakeMaterial(Color::green), {1, -0.6f, 0}, 0.8f);

        // Flat, so that the object's up is the water's normal.
        const Ref<MeshRenderer> surface = MakeQuad(MakeAsset<Material>(Shader::FromText(kWaterShader)), {}, 8);
        MeshData flat = QuadData(8);
        // Lays the quad down by moving its y into z: a corner at (4, 4, 0) goes to (4, 0, 4).
        for (Vector3& corner : flat.positions) corner = {corner.x, 0, corner.y};
        surface->Owner().GetComponent<MeshFilter>()->SetSharedMesh(MakeAsset<Mesh>(std::move(flat)));
        surface->Owner().SetLayer(4);
        material = surface->SharedMaterial();
        // Added last, when mesh, layer and material are already in place.
        water = surface->Owner().AddComponent<MobileWaterControllor>();
    }

    Ref<Camera> camera = MakeCamera();
    Ref<Material> material;
    Ref<MobileWaterControllor> water;
};

TEST_F(WaterTest, MirrorsWhatIsAboveAndShowsWhatIsBelow) {
    // Without this tag the water falls back to its simple mode, as the next test shows.
    material->SetTag("WATERMODE", "Refractive");
    const Bitmap frame = DrawFrame("water");

    ASSERT_EQ(water->m_ReflectionCameras.size(), 1u);
    ASSERT_EQ(water->m_RefractionCameras.size(), 1u);
    // One side camera belongs to each pair of water and viewing camera, and its name carries both
    // ids.
    EXPECT_EQ(water->m_ReflectionCameras.begin()->second->Owner().Name(),
              fmt::format("Water Refl Camera id{} for {}", water->InstanceId(), camera->InstanceId()));
    EXPECT_EQ(water->m_RefractionTexture->Name(), fmt::format("__WaterRefraction{}", water->InstanceId()));
    EXPECT_EQ(material->GetTexture("_ReflectionTex"), water->m_ReflectionTexture);
    EXPECT_EQ(material->GetTexture("_RefractionTex"), water->m_RefractionTexture);

    const Bitmap reflection = water->m_ReflectionTexture->ReadPixels();
    const Bitmap refraction = water->m_RefractionTexture->ReadPixels();
    SavePicture(reflection, "water_reflection");
    SavePicture(refraction, "water_refraction");
    // The mirror view must hold only what is above the water, and the view below only what is
    // under it.
    EXPECT_GT(CountPixels(reflection, Color::red), 100);
    EXPECT_EQ(CountPixels(reflection, Color::green, 60), 0);
    EXPECT_GT(CountPixels(refraction, Color::green), 100);
    EXPECT_EQ(CountPixels(refraction, Color::red, 60), 0);

    // The red quad's centre (-1, 0.6, 0) mirrored in y = 0 is (-1, -0.6, 0), so its image appears
    // where that point would be on the screen. The green quad is really at its place below, so its
    // point is used as it is.
    const Vector3 mirrored = camera->WorldToScreenPoint({-1, -0.6f, 0});
    EXPECT_THAT(frame.At(ToInt(mirrored.x), ToInt(mirrored.y)), IsColor(Color::red));
    const Vector3 below = camera->WorldToScreenPoint({1, -0.6f, 0});
    EXPECT_THAT(frame.At(ToInt(below.x), ToInt(below.y)), IsColor(Color::green));
    EXPECT_TRUE(Shader::IsGlobalKeywordOn("WATER_REFRACTIVE"));
    EXPECT_FALSE(Shader::IsGlobalKeywordOn("WATER_SIMPLE"));
    EXPECT_FALSE(MobileWaterControllor::s_InsideWater);

    const Vector4 waves = material->GetVector("_WaveOffset");
    Step();
    EXPECT_NE(material->GetVector("_WaveOffset"), waves);
    // Derived from the `_WaveScale` of 0.1: twice as it is, then 0.1 * 0.4 = 0.04 and 0.1 * 0.45 =
    // 0.045.
    EXPECT_EQ(material->GetVector("_WaveScale4"), (Vector4{0.1f, 0.1f, 0.04f, 0.045f}));
    EXPECT_THAT(log.Errors(), testing::IsEmpty());
}

TEST_F(WaterTest, FallsBackByTagAndModeAndLetsGoOfItsSidesWhenDisabled) {
    DrawFrame();
    // The material has no tag yet, and that alone holds the mode at Simple, so no side camera or
    // texture is made.
    EXPECT_EQ(water->GetWaterMode(), WaterMode::Simple);
    EXPECT_TRUE(water->m_ReflectionCameras.empty());
    EXPECT_FALSE(water->m_ReflectionTexture);
    EXPECT_TRUE(Shader::IsGlobalKeywordOn("WATER_SIMPLE"));
    EXPECT_THAT(DrawFrame().At(32, 5), IsColor(Color::blue));

    material->SetTag("WATERMODE", "Refractive");
    // The lesser of the two wins: the tag would allow refraction, but the controller asks for
    // reflection only.
    water->waterMode = WaterMode::Reflective;
    Step();
    EXPECT_EQ(water->m_ReflectionCameras.size(), 1u);
    EXPECT_TRUE(water->m_RefractionCameras.empty());
    EXPECT_TRUE(Shader::IsGlobalKeywordOn("WATER_REFLECTIVE"));
    EXPECT_FALSE(Shader::IsGlobalKeywordOn("WATER_SIMPLE"));

    const Ref<RenderTexture> first = water->m_ReflectionTexture;
    water->textureSize = 128;
    Step();
    // A new size means a new texture, and the old one is destroyed, not left behind.
    EXPECT_FALSE(first);
    EXPECT_EQ(water->m_ReflectionTexture->Width(), 128);

    // Held on to, so that the check after disabling can see that the camera itself is destroyed
    // and not just dropped from the map.
    const Ref<Camera> side = water->m_ReflectionCameras.begin()->second;
    water->SetEnabled(false);
    EXPECT_FALSE(side);
    EXPECT_FALSE(water->m_ReflectionTexture);
    EXPECT_TRUE(water->m_ReflectionCameras.empty());
    // Enabling alone is not enough to judge by; the side camera and texture are looked for after a
    // frame, and the texture has the size set earlier.
    water->SetEnabled(true);
    Step();
    EXPECT_EQ(water->m_ReflectionCameras.size(), 1u);
    EXPECT_EQ(water->m_ReflectionTexture->Width(), 128);
}

TEST(WaterMatrixTest, TheReflectionMirrorsPointsInThePlane) {
    Matrix4 m;
    // The plane is given as normal and offset, here y - 2 = 0. A point at y = 5 is 3 above it and
    // lands 3 below, at -1.
    MobileWaterControllor::CalculateReflectionMatrix(m, {0, 1, 0, -2});
    EXPECT_EQ(m.MultiplyPoint({3, 5, -1}), (Vector3{3, -1, -1}));
    // A slanted plane through the origin, x + y = 0. Mirroring swaps x and y and turns their
    // signs, so (1, 0) becomes (0, -1), while z stays.
    MobileWaterControllor::CalculateReflectionMatrix(m, ToVector4(Normalized(Vector3{1, 1, 0}), 0));
    EXPECT_EQ(m.MultiplyPoint({1, 0, 4}), (Vector3{0, -1, 4}));
}

}  // namespace
