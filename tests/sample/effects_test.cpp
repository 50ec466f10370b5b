// Plays the sample's effects as the fight does: each is lent from its pool, drawn, and given back, and the lightning
// runs between two ends. Also checks that the effect shaders read what the effect materials set.

#include <gmock/gmock.h>

#include <filesystem>
#include <set>

#include "assets/asset_mng.h"
#include "assets/effect_load_util.h"
#include "engine/core/scene_object.h"
#include "engine/device/application.h"
#include "engine/packages/package.h"
#include "engine/render/effects/line_renderer.h"
#include "engine/render/effects/particle_system.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "platform/sdk/sdk.h"
#include "presentation/effects/fx_ctrl.h"
#include "presentation/effects/fx_root.h"
#include "presentation/effects/lightning_emitter.h"
#include "presentation/effects/spawner.h"
#include "support/engine/harness.h"
#include "support/engine/pixels.h"

namespace {

namespace fs = std::filesystem;
using engine::Color;
using engine::Ref;
using engine::SceneObject;

const fs::path kContent = fs::path(MIREL_SAMPLE_FOLDER) / "content";

/// Lit pixels, those that are not the black of the test camera, in rows `firstRow` up to `lastRow` (from the bottom).
int LitPixels(const engine::Bitmap& picture, int firstRow = 0, int lastRow = 1 << 20) {
    // The last row is not included, and its large default is cut down to the height of the
    // picture, so a call without rows counts all of it.
    int lit = 0;
    for (int y = firstRow; y < std::min(lastRow, picture.Height()); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            const engine::Color32 pixel = picture.At(x, y);
            // The limit applies to the sum of the channels: 8, 8, 8 gives 24 and still counts as
            // black.
            if (pixel.r + pixel.g + pixel.b > 24) ++lit;
        }
    }
    return lit;
}

/// The sample's content as the data folder of a client after its first start, with the shader package open, the
/// effect loader's configurations read and a spawner.
class SampleEffects : public testing::Test {
protected:
    // The order matters: the content is linked in under the platform folder's name before the data
    // folder is set, and the shader package and the loader's configurations are in place before
    // the spawner is made.
    SampleEffects() {
        fs::create_directory_symlink(kContent, data.Path() / "assetbundles_android");
        engine::Application::SetDataFolder(data.Path().string());
        SDK::DebugModle(DebugConfig());
        test::OpenScreen(128, 128);
        // The view is 4 units high on 128 pixels, so a unit is 32 pixels and y = 0 lies at row 64.
        // The row limits in the tests follow from this.
        camera = test::MakeCamera(2);
        shaders = engine::Package::Open((kContent / "uires/shaders").string());
        cache = SceneObject::Create("AssetLoad")->AddComponent<AssetMng>();
        cache->Init();
        // The loader reports through a callback that writes to this local variable, so the
        // constructor has to wait for it before it goes on.
        bool ready = false;
        EffectLoadUtil::Instance()->PreLoadAllConfig([&] { ready = true; });
        EXPECT_TRUE(test::StepUntil([&] { return ready; }));
        spawner = SceneObject::Create("Root")->AddComponent<Spawner>();
        spawner->Init(nullptr);
    }

    // The effect arrives through a callback, possibly some frames later, so this steps until it is
    // there. When the wait runs out the result is null, and callers assert it before use.
    std::shared_ptr<PoolEffecter> Spawn(const std::string& name, float duration) {
        std::shared_ptr<PoolEffecter> lent;
        spawner->SpawnEffecter(
            name, duration, [&](const std::shared_ptr<PoolEffecter>& effect) { lent = effect; }, false);
        EXPECT_TRUE(test::StepUntil([&] { return lent != nullptr; })) << name;
        return lent;
    }

    // A returned effect is switched off and lies two levels below "Pool Cache", with one object in
    // between. The parent is tested before its own parent is asked for, since an effect may have
    // none.
    static bool InPool(const PoolEffecter& effect) {
        const Ref<engine::Transform> parent = effect.transform->Parent();
        return !effect.gameObject->ActiveSelf() && parent && parent->Parent() &&
               parent->Parent()->Owner().Name() == "Pool Cache";
    }

    // Members are destroyed in reverse order, so the folder is declared first and outlasts the
    // references that follow it.
    test::TempDir data;
    Ref<engine::Camera> camera;
    Ref<engine::Package> shaders;
    Ref<AssetMng> cache;
    Ref<Spawner> spawner;
};

TEST_F(SampleEffects, EachEffectShowsItsPartsBelowItsRootAndGoesBackToItsPool) {
    ASSERT_TRUE(shaders);
    // Here loops is the value expected of the loop flag on the particle systems that the effect's
    // root lists.
    struct Case {
        const char* name;
        bool loops;
    };
    const Case cases[] = {{"e_atk_slash", false}, {"e_hit_spark", false}, {"e_buff_stun", true},
                          {"e_birth", false},     {"e_star", true},       {"e_arrow", true},
                          {"gold", false},        {"rune", false},        {"exe", false}};
    // The effects share one scene and are played one after another. Each has to be back in its
    // pool and out of the picture before the next is lent, or its pixels would be counted for its
    // successor.
    for (const Case& effect : cases) {
        SCOPED_TRACE(effect.name);
        const auto lent = Spawn(effect.name, 0.8f);
        ASSERT_TRUE(lent);
        // At 32 pixels per unit this puts the effect's root at row 16, near the lower edge of the
        // picture.
        lent->transform->SetPosition({0, -1.5f, 0});
        const Ref<FXRoot> root = lent->gameObject->GetComponent<FXRoot>();
        ASSERT_TRUE(root);
        EXPECT_GT(root->length, 0);
        ASSERT_FALSE(root->particlesystems.empty()) << "a particle system on a direct child";
        for (const auto& system : root->particlesystems) {
            // Compares addresses: the system's parent must be this very effect's root, not just
            // one with the same name.
            EXPECT_EQ(system->GetTransform().Parent(), &lent->gameObject->GetTransform());
            EXPECT_EQ(system->loop, effect.loops);
        }
        // The configuration bound the effect's own material, whose shader the lookup by name found.
        const auto renderer = lent->gameObject->GetComponentInChildren<engine::Renderer>();
        ASSERT_TRUE(renderer && renderer->SharedMaterial());
        EXPECT_EQ(renderer->SharedMaterial()->Name(), effect.name);
        ASSERT_TRUE(renderer->SharedMaterial()->GetShader());
        EXPECT_TRUE(renderer->SharedMaterial()->MainTexture()) << "its picture came from its texture package";

        // Particles need some frames to appear, and the picture has to be taken before the
        // duration of 0.8 ends and the effect goes back.
        test::Step(4);
        EXPECT_GT(LitPixels(test::DrawFrame(std::string("sample_") + effect.name)), 20);
        // The shared pointer keeps the lent record alive after its return, so its place in the
        // pool can still be read.
        ASSERT_TRUE(test::StepUntil([&] { return InPool(*lent); }));
        EXPECT_EQ(LitPixels(test::DrawFrame()), 0);
    }
}

TEST_F(SampleEffects, TheLightningRunsBetweenItsEndsThroughFourFramesAndFollowsThem) {
    const auto lent = Spawn(FXCtrl::kLightningEffect, 1);
    ASSERT_TRUE(lent);
    const Ref<LightningEmitter> bolt = lent->gameObject->GetComponent<LightningEmitter>();
    ASSERT_TRUE(bolt);
    const auto line = lent->gameObject->GetComponent<engine::LineRenderer>();
    ASSERT_TRUE(line && line->SharedMaterial());
    EXPECT_EQ(line->positions.size(), 2u);
    EXPECT_EQ(bolt->TilingX, 1);
    // One column and four rows make each frame a quarter of the texture high, which gives the
    // offsets 0, 0.25, 0.5 and 0.75 expected below.
    EXPECT_EQ(bolt->TilingY, 4);

    const Ref<SceneObject> from = SceneObject::Create("From");
    const Ref<SceneObject> to = SceneObject::Create("To");
    from->GetTransform().SetPosition({-1.5f, 1, 0});
    to->GetTransform().SetPosition({1.5f, 1, 0});
    // The bolt is given the transforms, not positions, so moving the two objects later is enough
    // to move its ends.
    bolt->Target1 = &from->GetTransform();
    bolt->Target2 = &to->GetTransform();

    // The set drops repeats and sorts, so the twelve steps may start at any frame of the cycle. An
    // offset between two frames would show up as a fifth value. Quarters are exact in binary, so
    // comparing floats for equality works here.
    std::set<float> rows;
    for (int frame = 0; frame < 12; ++frame) {
        test::Step();
        rows.insert(line->SharedMaterial()->GetTextureOffset(engine::ShaderId::MainTexture()).y);
    }
    EXPECT_THAT(rows, testing::ElementsAre(0, 0.25f, 0.5f, 0.75f));
    engine::Bitmap picture = test::DrawFrame("sample_lightning");
    // The bolt lies along y = 1, in the upper half.
    EXPECT_GT(LitPixels(picture, 64, 128), 40);
    // The bolt at y = 1 lies around row 96, so the rows below 64 have to stay dark.
    EXPECT_EQ(LitPixels(picture, 0, 64), 0);

    // Its ends follow the targets down.
    from->GetTransform().SetPosition({-1.5f, -1, 0});
    to->GetTransform().SetPosition({1.5f, -1, 0});
    // The line takes up its new ends during a frame, so one step is needed before drawing. At y =
    // -1 the bolt is around row 32.
    test::Step();
    picture = test::DrawFrame();
    EXPECT_GT(LitPixels(picture, 0, 64), 40);
    EXPECT_EQ(LitPixels(picture, 64, 128), 0);
}

/// Two texels across, black then white, sampled by the texel and repeated.
Ref<engine::Texture> BlackThenWhite() {
    // Point filtering keeps the edge between the texels sharp. Repeating makes an offset of half
    // the width swap them: the left half then reads white, and the right half runs past 1 and
    // wraps round to black.
    engine::Bitmap pixels(2, 1);
    pixels.At(0, 0) = engine::ToColor32(Color::black);
    pixels.At(1, 0) = engine::ToColor32(Color::white);
    return engine::MakeAsset<engine::Texture2D>(
        pixels, engine::Sampling{engine::TextureFilter::Point, engine::TextureWrap::Repeat});
}

TEST_F(SampleEffects, TheEffectShadersReadTheTextureTheMaskWithItsOffsetAndTheTints) {
    for (const char* name : {"Particles/Additive Mask", "Particles/Alpha Blended Gradient"}) {
        SCOPED_TRACE(name);
        // The lookup by name relies on the shader package that the fixture opened.
        const auto shader = engine::Shader::Find(name);
        ASSERT_TRUE(shader);
        const auto material = engine::MakeAsset<engine::Material>(shader);
        for (const char* property : {"_MainTex", "_Mask", "_TintColor", "_TintColorA", "_TintColorB"}) {
            EXPECT_TRUE(material->HasProperty(engine::ShaderId(property))) << property;
        }
        const bool additive = std::string_view(name).find("Additive") != std::string_view::npos;
        // The two shaders get different base tints, half grey for the additive one and white for
        // the other, and the same colour limits below hold for both.
        material->SetColor(engine::ShaderId("_TintColor"), additive ? Color{0.5f, 0.5f, 0.5f, 1} : Color::white);
        material->SetColor(engine::ShaderId("_TintColorA"), Color::red);
        material->SetColor(engine::ShaderId("_TintColorB"), Color::green);
        // A quad of 4 units fills the view exactly, so picture columns map straight to the
        // texture: column 16 falls in its left half and column 112 in its right.
        const auto quad = test::MakeQuad(material, {}, 4);

        // The gradient runs from B at the bottom to A at the top.
        engine::Bitmap picture = test::DrawFrame();
        // Samples lie 8 pixels from the edges, where a little of the other colour is still mixed
        // in. In a straight blend row 120 has about 94 percent of A, or red near 240 and green
        // near 15, hence limits instead of exact colours.
        EXPECT_GT(picture.At(64, 120).r, 200);
        EXPECT_LT(picture.At(64, 120).g, 30);
        EXPECT_GT(picture.At(64, 8).g, 200);
        EXPECT_LT(picture.At(64, 8).r, 30);

        // The main texture and the mask each take their scale and offset.
        for (const char* texture : {"_MainTex", "_Mask"}) {
            SCOPED_TRACE(texture);
            const engine::ShaderId id(texture);
            material->SetTexture(id, BlackThenWhite());
            picture = test::DrawFrame();
            EXPECT_THAT(picture.At(16, 64), test::IsColor(Color::black, 10));
            EXPECT_THAT(picture.At(112, 64), testing::Not(test::IsColor(Color::black, 10)));
            // Only the offset changes between the two pictures, so the swapped halves show that
            // the shader applies the offset of this particular texture.
            material->SetTextureOffset(id, {0.5f, 0});
            picture = test::DrawFrame();
            EXPECT_THAT(picture.At(16, 64), testing::Not(test::IsColor(Color::black, 10)));
            EXPECT_THAT(picture.At(112, 64), test::IsColor(Color::black, 10));
            // Both the texture and its offset are put back, so that the mask is tested without the
            // main texture's black half darkening the picture.
            material->SetTexture(id, nullptr);
            material->SetTextureOffset(id, {0, 0});
        }
        // The quad fills the whole view, so it has to go before the next shader's quad is drawn in
        // the same place.
        engine::DestroyNow(&quad->Owner());
        test::Step();
    }
}

}  // namespace
