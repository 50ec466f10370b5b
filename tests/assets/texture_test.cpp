/*
 * Checks how texture handles, the sprite loader of an image, the atlas store and the shader
 * manager load, share and release what they take from packages. The fixture writes four small
 * atlases and a shader package, starts the resource manager and creates an object with an image. A
 * synchronous request is checked straight after the call, an asynchronous one after stepping
 * frames until it completes. Release is watched in two stages: the resource goes once its loads
 * have ended, while its package stays open until more time has passed.
 */
#include <gmock/gmock.h>

#include "asset_fixture.h"
#include "assets/ab_manager.h"
#include "assets/atlas_manager.h"
#include "assets/i_prefab.h"
#include "assets/i_texture.h"
#include "assets/shader_manager.h"
#include "assets/texture_loader.h"
#include "engine/canvas/graphics/image.h"
#include "engine/core/scene_object.h"
#include "engine/render/bitmap.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace {

test::TestContent::Sources Pictures() {
    const std::string png = engine::Bitmap(4, 4, {255, 0, 0, 255}).EncodePng();
    test::TestContent::Sources sources;
    for (const char* package : {"icons", "faces", "flags", "cards"}) {
        for (const char* picture : {"a", "b"}) {
            const std::string path = fmt::format("packages/uires/atlas/{}.pakx/{}.png", package, picture);
            sources.emplace_back(path, png);
            // The side file marks the picture as a sprite, which the lookups by sprite name rely
            // on.
            sources.emplace_back(path + ".json", R"({"sprite": true})");
        }
    }
    // Gray and Light are the keywords that the two UI materials switch on, one each, on this one
    // shader.
    sources.emplace_back("packages/uires/shaders/ui_effects.shader", R"(shader UI/Effects
        keywords Gray Light
        [vertex]
        void main() { gl_Position = ClipPosition(); }
        [fragment]
        void main() { o_Color = vec4(1.0); })");
    return sources;
}

// Gives the name used for requests and lookups, which leaves out the leading folder of the content
// path: "icons" becomes uires/atlas/icons.pakx.
std::string Atlas(const char* name) {
    return fmt::format("uires/atlas/{}.pakx", name);
}

class TextureTest : public testing::Test {
protected:
    TextureTest() : content(Pictures()) {
        IResourceManager::Init();
        holder = engine::SceneObject::Create("Icon");
        image = holder->AddComponent<engine::Image>();
    }

    // Gives an empty string when there is no sprite, so a wait can poll it while the image is
    // still bare.
    std::string Shown() const { return image->GetSprite() ? image->GetSprite()->Name() : std::string(); }

    // Declared first, so the packages exist before the constructor body starts the resource
    // manager, and they are destroyed after the two references below.
    test::GameContent content;
    engine::Ref<engine::SceneObject> holder;
    engine::Ref<engine::Image> image;
};

TEST_F(TextureTest, AHandleFindsSpritesAndTexturesByNameOrFirstAndLogsWhatIsMissing) {
    const auto handle = IResourceManager::CreateTexture(Atlas("icons"), true);
    const test::LogCapture log;
    // No frame has been stepped since the request, so the handle is still loading. Lookups then
    // return nothing and log it instead of waiting.
    EXPECT_FALSE(handle->GetSprite("b"));
    EXPECT_FALSE(handle->sprite());
    EXPECT_TRUE(log.Has(Atlas("icons") + " is Loading, but you are trying to get Sprite (b) in this Bundle"));
    EXPECT_TRUE(log.Has(Atlas("icons") + " is Loading, but you are trying to get Sprite in this Bundle"));

    ASSERT_TRUE(test::StepUntil([&] { return handle->Complete(); }));
    EXPECT_EQ(handle->sprite()->Name(), "a");
    EXPECT_EQ(handle->GetSprite("b")->Name(), "b");
    EXPECT_EQ(handle->GetTexture("b")->Name(), "b");
    EXPECT_FALSE(handle->cubemap());
    // Once loading is complete, a missing name gets a different message, which tells it apart from
    // a lookup made too early.
    EXPECT_FALSE(handle->GetSprite("c"));
    EXPECT_TRUE(log.Has("Not Find Sprite [c] in Resource [" + Atlas("icons") + "]"));
}

TEST_F(TextureTest, TheLoaderShowsTheNamedSpriteInEitherModeAndEndsWithTheLastPath) {
    const auto loader = TextureLoader::Get(holder);
    EXPECT_EQ(TextureLoader::Get(holder), loader);
    EXPECT_EQ(image->GetColor(), engine::Color::clear) << "an image without a sprite waits unseen";
    int loaded = 0;
    // Set before the request, because a synchronous load calls back inside SetTexturePath.
    loader->SetLoadedCallBack([&] { ++loaded; });
    loader->SetTexturePath(Atlas("icons"), "b", false);
    EXPECT_EQ(Shown(), "b") << "a handle served inside the request is the loader's own";
    EXPECT_EQ(image->GetColor(), engine::Color::white);
    EXPECT_EQ(loaded, 1);

    // Three requests follow each other without a frame between them. Whichever load ends first,
    // only the last path may reach the image.
    loader->SetTexturePath(Atlas("faces"), "a", true);
    loader->SetTexturePath(Atlas("flags"), "b", true);
    loader->SetTexturePath(Atlas("cards"), "a", true);
    ASSERT_TRUE(test::StepUntil([&] { return loader->texture()->Complete(); }));
    // The handle can be complete before the loader has put its sprite on the image, so a few more
    // frames are allowed.
    test::Step(2);
    EXPECT_EQ(loader->texture()->GetResourceName(), Atlas("cards"));
    EXPECT_EQ(image->GetSprite(), loader->texture()->GetSprite("a"));

    // The loads that were given up end on their workers' time, and only then let their packages go.
    ASSERT_TRUE(test::StepUntil([] { return IResourceManager::LoadingResourceCount() == 0; }, 0));
    loader->Clear();
    EXPECT_FALSE(image->GetSprite());
    // Clear drops the loader's hold, but the package itself is closed only after a delay.
    test::Advance(11);
    for (const char* name : {"icons", "faces", "flags", "cards"}) EXPECT_FALSE(ABManager::Find(Atlas(name))) << name;
}

TEST_F(TextureTest, HidingTheObjectLetsTheTextureGoAndShowingItLoadsAgain) {
    const auto loader = TextureLoader::Get(engine::Ref<engine::Component>(image));
    loader->SetTexturePath(Atlas("icons"), "a", false);
    loader->SetTexturePath(Atlas("icons"), "b", false);
    EXPECT_EQ(Shown(), "b") << "another name on a complete handle needs no new request";
    // The handle and the sprite are gone straight away, without a frame in between.
    holder->SetActive(false);
    EXPECT_FALSE(loader->texture());
    EXPECT_FALSE(image->GetSprite());
    holder->SetActive(true);
    EXPECT_FALSE(loader->texture()->Complete()) << "it reloads asynchronously";
    // The loader keeps its path and sprite name while hidden, so it comes back with b, the last
    // name set, and not with a.
    ASSERT_TRUE(test::StepUntil([&] { return Shown() == "b"; }));

    // A loader on an object that was never shown lets its texture go too, whether it was loading or already shown.
    const auto hidden = engine::SceneObject::Create("Hidden");
    hidden->SetActive(false);
    // This load is still under way when its object is destroyed below, whereas the one for flags
    // is already complete.
    TextureLoader::Get(hidden)->SetTexturePath(Atlas("faces"), "a", true);
    const auto blocked = engine::SceneObject::Create("Blocked");
    blocked->SetActive(false);
    blocked->AddComponent<engine::Image>();
    TextureLoader::Get(blocked)->SetTexturePath(Atlas("flags"), "a", false);
    // Shows that the resource was really there, so that its absence further down means a release
    // and not a load that never happened.
    ASSERT_TRUE(IResourceManager::GetResource(Atlas("flags")));
    engine::DestroyNow(hidden);
    engine::DestroyNow(blocked);
    ASSERT_TRUE(test::StepUntil([] { return IResourceManager::LoadingResourceCount() == 0; }, 0));
    EXPECT_FALSE(IResourceManager::GetResource(Atlas("faces")));
    EXPECT_FALSE(IResourceManager::GetResource(Atlas("flags")));
    test::Advance(11);
    EXPECT_FALSE(ABManager::Find(Atlas("faces")));
    EXPECT_FALSE(ABManager::Find(Atlas("flags")));

    const test::LogCapture log;
    EXPECT_FALSE(TextureLoader::Get(engine::Ref<engine::SceneObject>()));
    EXPECT_TRUE(log.Has("the Get gameObject is null in TextureLoader class Get() Function"));
}

TEST_F(TextureTest, AtlasesAreFiledOnceAndServeOverrideSprites) {
    AtlasManager::PreLoad(Atlas("icons"));
    int called = 0;
    // The preload has had no frame to finish in, yet the sprite and the callback are expected as
    // soon as this call returns.
    AtlasManager::LoadSprite(image, Atlas("icons"), "b", [&] { ++called; });
    EXPECT_EQ(image->OverrideSprite()->Name(), "b") << "a preload still under way is finished";
    EXPECT_EQ(called, 1);
    const auto filed = AtlasManager::Find(Atlas("icons"));
    test::Step(3);
    // The preload that was overtaken must not file a second atlas over the first when its own load
    // ends some frames later.
    EXPECT_EQ(AtlasManager::Find(Atlas("icons")), filed);
    AtlasManager::ClearSprite(image);
    EXPECT_FALSE(image->OverrideSprite());
}

TEST_F(TextureTest, AnAtlasNameOfNoTexturePackageMakesNoHandle) {
    const std::string tmpl = "uires/prefab/Nothing.pakx";
    // Holds a resource under the prefab name, so that a texture handle wrongly made on it would
    // show up as a raised reference count.
    const auto held = IResourceManager::CreatePrefab(tmpl, false);
    // The search for an object called "empty" further down can then not hit this one.
    held->gameObject()->SetName("Held");
    const auto resource = held->GetResource();
    const int emptyHandles = IResourceManager::EmptyResource()->RefCount();
    const auto shown = IResourceManager::CreateTexture(Atlas("icons"), false)->GetSprite("a");
    int called = 0;
    for (int i = 0; i < 20; ++i) {
        for (const std::string& name : {std::string(), tmpl}) {
            // Set again in each round, so the check after LoadSprite proves that the call took the
            // old override away.
            image->SetOverrideSprite(shown);
            AtlasManager::LoadSprite(image, name, "a", [&] { ++called; });
            EXPECT_FALSE(image->OverrideSprite());
            AtlasManager::PreLoad(name);
            IResourceManager::PreLoadResource(name, 1);
        }
    }
    test::Step(3);
    // Twenty rounds with two names each: the callback comes 40 times, even though no sprite was
    // found.
    EXPECT_EQ(called, 40);
    EXPECT_EQ(IResourceManager::EmptyResource()->RefCount(), emptyHandles);
    // The one reference left is the one `held` owns.
    EXPECT_EQ(resource->RefCount(), 1);
    EXPECT_FALSE(engine::SceneObject::Find("empty"));
    EXPECT_FALSE(AtlasManager::Find("") || AtlasManager::Find(tmpl));
    EXPECT_FALSE(IResourceManager::CreateTexture(tmpl, false));
    EXPECT_EQ(resource->RefCount(), 1);
}

TEST(ShaderPackage, AContentWithoutOneDrawsWithTheEnginesShadersAndSaysNothing) {
    const test::GameContent content({{"packages/uires/atlas/icons.pakx/a.png", engine::Bitmap(1, 1).EncodePng()}});
    // Capturing starts before Init, since that is the call that would complain about the absent
    // shader package.
    const test::LogCapture log;
    IResourceManager::Init();
    EXPECT_FALSE(log.Has("uires/shaders"));
    EXPECT_FALSE(ABManager::Find("uires/shaders"));
    EXPECT_TRUE(ShaderManager::GetShader("Engine/Unlit"));
}

TEST_F(TextureTest, KeywordsAreCountedAndMaterialsComeBackAsTheyWereGiven) {
    ShaderManager::EnableKeyWord("FOG");
    ShaderManager::EnableKeyWord("FOG");
    // Two enables against one disable leave a count of one, so the keyword stays on until the
    // second disable.
    ShaderManager::DisableKeyWord("FOG");
    EXPECT_TRUE(engine::Shader::IsGlobalKeywordOn("FOG"));
    ShaderManager::DisableKeyWord("FOG");
    EXPECT_FALSE(engine::Shader::IsGlobalKeywordOn("FOG"));
    EXPECT_FALSE(ShaderManager::IsKeyWordEnable("FOG"));

    const auto material = ShaderManager::GetMaterial("Engine/Unlit");
    ASSERT_TRUE(material);
    material->SetKeyword("GRAY", true);
    ShaderManager::DisposeMaterial(material, true);
    // Returning the same material again must not file it twice, or two later callers would be
    // handed one shared material.
    ShaderManager::DisposeMaterial(material, true);
    const auto again = ShaderManager::GetMaterial("Engine/Unlit");
    EXPECT_EQ(again, material);
    // The keyword set before the return is still on: materials are not reset, so a borrower may
    // find the settings of the one before.
    EXPECT_TRUE(again->IsKeywordOn("GRAY"));
    EXPECT_NE(ShaderManager::GetMaterial("Engine/Unlit"), material) << "given back twice, it is lent once";
    EXPECT_FALSE(ShaderManager::GetMaterial("No/Such"));

    const auto shader = ShaderManager::GetShader("UI/Effects");
    ASSERT_TRUE(shader);
    EXPECT_EQ(shader, ABManager::Find("uires/shaders")->GetResObject<engine::Shader>("UI/Effects"))
        << "the shader package's own";
    // Both materials share the package's shader and differ in their keyword, so they have to be
    // separate objects.
    const auto gray = ShaderManager::UI_GrayMaterial();
    const auto light = ShaderManager::UI_LightMaterial();
    ASSERT_TRUE(gray && light);
    EXPECT_EQ(ShaderManager::UI_GrayMaterial(), gray);
    EXPECT_EQ(gray->GetShader(), shader);
    EXPECT_TRUE(gray->IsKeywordOn("Gray"));
    EXPECT_FALSE(gray->IsKeywordOn("Light"));
    EXPECT_TRUE(light->IsKeywordOn("Light"));
    EXPECT_FALSE(light->IsKeywordOn("Gray"));
}

}  // namespace
