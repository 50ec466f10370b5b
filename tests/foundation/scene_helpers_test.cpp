/*
 * Checks helpers that work on live scene objects: a downward cast onto terrain, recolouring of a
 * renderer's materials, and saving a camera's or the screen's picture to a file. Each test builds
 * a tiny scene, calls the helper and then looks both at the result and at what must have stayed
 * untouched.
 */
#include <gmock/gmock.h>

#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "foundation/utils/captures.h"
#include "foundation/utils/engine_extends.h"
#include "foundation/utils/terrain.h"
#include "support/engine/harness.h"
#include "support/engine/pixels.h"

using namespace engine;

TEST(Terrain, CastsFindOnlyTerrainWithinReach) {
    Layers::SetNames({"Default", "Terrain"});
    const auto ground = SceneObject::Create();
    ground->AddComponent<BoxCollider>();
    // A cast that finds nothing returns the starting height, here because the box is not on the
    // Terrain layer yet.
    EXPECT_EQ(Utils::LineCastInScene({0, 2, 0}).y, 2);
    ground->SetLayer(1);
    // The box's top is at 0.5, which is 1.5 below this start and within reach; from a height of 4
    // it is 3.5 away and missed.
    EXPECT_NEAR(Utils::LineCastInScene({0, 2, 0}).y, 0.5f, 1e-3);
    EXPECT_EQ(Utils::LineCastInScene({0, 4, 0}).y, 4);
}

TEST(EngineExtends, SetColorKeepsTheTintsAlphaAndTheSharedMaterial) {
    const auto shared = Material::SharedSprite();
    const auto renderer = SceneObject::Create()->AddComponent<MeshRenderer>();
    // The empty slot must be skipped when the colour is set.
    renderer->SetSharedMaterials({shared, nullptr});
    const Ref<Material> own = renderer->MaterialCopies()[0];
    own->SetColor("_TintColor", Color::white.WithAlpha(0.25f));

    EngineExtends::SetColor(&renderer->Owner(), Color::red);
    EXPECT_EQ(own->MainColor(), Color::red);
    EXPECT_EQ(own->GetColor("_TintColor"), Color::red.WithAlpha(0.25f));
    EXPECT_EQ(shared->MainColor(), Color::white);
}

TEST(Captures, ACameraIsSavedAndLeftDetachedEvenWhenThatFails) {
    const test::TempDir dir;
    test::OpenScreen(32, 32);
    const auto camera = SceneObject::Create()->AddComponent<Camera>();
    camera->backgroundColor = Color::red;

    EXPECT_TRUE(Utils::CaptureCamera(dir.Path() / "a.jpg", camera, 0, 0, 16, 8));
    const Bitmap saved = Bitmap::Decode(dir.Read("a.jpg"));
    EXPECT_EQ(saved.Area(), (PixelRect{0, 0, 16, 8}));
    // JPEG is lossy, so the red is compared loosely; the PNG below is compared exactly.
    EXPECT_GT(saved.At(3, 3).r, 240);

    // The path is a directory and cannot be written as a file, and the next call asks for a width
    // of 0. Neither may leave the camera bound to a texture or a render texture alive.
    EXPECT_FALSE(Utils::CaptureCamera(dir.Path(), camera, 0, 0, 16, 8));
    EXPECT_FALSE(Utils::CaptureCamera(dir.Path() / "b.jpg", camera, 0, 0, 0, 8));
    EXPECT_FALSE(camera->targetTexture);
    EXPECT_THAT(AllObjectsOf<RenderTexture>(), testing::IsEmpty());

    test::Step();
    Utils::ScreenShot(dir.Path() / "screen.png");
    EXPECT_EQ(Bitmap::Decode(dir.Read("screen.png")).At(0, 0), (Color32{255, 0, 0}));
}
