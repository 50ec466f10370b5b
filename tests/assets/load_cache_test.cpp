/*
 * Covers the helpers that sit on top of the asset cache. The load cache counts the users of each
 * texture and material by name and type, and hands its package back to the asset cache when the
 * last one leaves. The path helpers turn a name or a kind of resource into a path to load. The
 * object helpers run callbacks when a scene object is destroyed, each at most once.
 */
#include <gmock/gmock.h>

#include "asset_fixture.h"
#include "assets/ex_resources.h"
#include "assets/load_cache.h"
#include "assets/object_helper.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/packages/resources.h"
#include "engine/render/bitmap.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace {

class LoadCacheTest : public testing::Test {
protected:
    LoadCacheTest()
        : content(test::TestContent::Sources{
              {"packages/Scene/rock_d.texture/rock_d.png", engine::Bitmap(2, 2).EncodePng()},
              {"packages/Scene/rock.material/rock.material.json", R"({"shader": "Engine/Unlit"})"},
              {"packages/Shadow/blob.object/blob.template.json", "{}"},
              {"resources/Prefab/other/Hint.txt", "hint"},
          }) {
        cache = engine::SceneObject::Create("AssetLoad")->AddComponent<AssetMng>();
        cache->Init();
        // The sources under packages are found through the data folder, but those under resources
        // need this mount before they can be looked up.
        engine::Resources::Mount(content.AppFolder());
        // The folder part of the key; the load cache is given it apart from the asset's name.
        scenePath = AssetMng::GetPathWithoutExtension("Scene/");
    }

    test::GameContent content;
    engine::Ref<AssetMng> cache;
    std::string scenePath;
};

TEST_F(LoadCacheTest, AnEntryGoesWithItsLastUserAndAForcedUnloadAtOnce) {
    LoadCache loads;
    using enum LoadCache::AssetType;
    // Without an entry the question answers false and counts nobody.
    EXPECT_FALSE(loads.LoadedOrLoading("rock_d", texture));
    int ended = 0;
    loads.LoadTexture("rock_d", scenePath, true, [&] { ++ended; });
    // Asking about an entry that exists also adds a user: the load counts one and these two calls
    // make it three. Whoever gets true owes an unload.
    EXPECT_TRUE(loads.LoadedOrLoading("rock_d", texture));
    EXPECT_TRUE(loads.LoadedOrLoading("rock_d", texture));
    // An unload during the load is refused and takes no user away, so the count is still three.
    EXPECT_FALSE(loads.UnLoadTexture("rock_d", false)) << "the load has not ended";
    EXPECT_EQ(loads.RefCount("rock_d", texture), 3);
    EXPECT_FALSE(loads.HasLoaded("rock_d", texture));
    ASSERT_TRUE(test::StepUntil([&] { return ended == 1; }));

    EXPECT_TRUE(loads.GetTexture("rock_d").As<engine::Texture2D>());
    // The type is part of the key, so a texture's name finds no material.
    EXPECT_FALSE(loads.GetMaterial("rock_d"));
    // Three users leave one by one, 3 to 2 to 1 to 0, and the entry stays until the last has gone.
    EXPECT_TRUE(loads.UnLoadTexture("rock_d", false));
    EXPECT_TRUE(loads.UnLoadTexture("rock_d", false));
    EXPECT_TRUE(loads.HasLoaded("rock_d", texture));
    EXPECT_TRUE(loads.UnLoadTexture("rock_d", false));
    EXPECT_FALSE(loads.HasLoaded("rock_d", texture));
    EXPECT_EQ(cache->IdleCount(), 1) << "the asset cache keeps the package for its delay";

    loads.LoadMaterial("rock", scenePath, false, nullptr);
    // Adds a second user, so that the unload below shows that its forced switch ignores the count.
    loads.LoadedOrLoading("rock", material);
    engine::Ref<engine::Material> rock;
    EXPECT_TRUE(loads.TryGetMaterial("rock", rock));
    EXPECT_TRUE(rock);
    EXPECT_TRUE(loads.UnLoadMaterial("rock", true));
    // A miss also clears the reference passed in, which still held the material from the lookup
    // above.
    EXPECT_FALSE(loads.TryGetMaterial("rock", rock));
    EXPECT_FALSE(rock);

    loads.LoadTexture("absent", scenePath, false, nullptr);
    engine::Ref<engine::Texture> none;
    EXPECT_TRUE(loads.TryGetTexture("absent", none)) << "a failed load has ended too";
    EXPECT_FALSE(none);
}

TEST_F(LoadCacheTest, ALoadThatEndsAfterItsCacheIsGoneLetsThePackageGo) {
    auto loads = std::make_unique<LoadCache>();
    loads->LoadTexture("rock_d", scenePath, true, nullptr);
    // The load is still running when its owner goes. Its end must not touch the lost cache, yet it
    // has to release the package, which then shows up as idle.
    loads.reset();
    ASSERT_TRUE(test::StepUntil([&] { return cache->ProcessingCount() == 0; }));
    EXPECT_EQ(cache->IdleCount(), 1);
}

TEST_F(LoadCacheTest, ModelsShadowsAndBuiltInResourcesComeFromTheirPaths) {
    std::shared_ptr<AssetMng::AssetResRef> answered;
    // The reference is returned before the load ends, and the callback later brings the same one.
    const auto shadow = exResources::GetShadow("blob", [&](const auto& ref) { answered = ref; });
    ASSERT_TRUE(test::StepUntil([&] { return answered != nullptr; }));
    EXPECT_EQ(answered, shadow);
    EXPECT_EQ(shadow->asset()->Name(), "blob");

    const test::LogCapture log;
    int calls = 0;
    // A null answer adds 1 and a real one 10, so the sum of 2 proves two null answers; one of each
    // would give 11.
    EXPECT_FALSE(exResources::GetRace(3, [&](const auto& ref) { calls += ref ? 10 : 1; }));
    EXPECT_FALSE(exResources::GetDropItem(4, [&](const auto& ref) { calls += ref ? 10 : 1; }));
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(log.Has("Unknown raceID 3"));
    EXPECT_TRUE(log.Has("Unknown type 4"));

    bool before = false;
    // The return value is empty, and the asset comes through the callback, which has run before
    // the call returns.
    EXPECT_FALSE(exResources::GetRes("Prefab/other/Hint",
                                     [&](const engine::Ref<engine::Object>& asset) { before = asset != nullptr; }));
    EXPECT_TRUE(before);
    // The resource type picks the folder, so the same name is found under one type and not under
    // another.
    EXPECT_TRUE(exResources::GetResource(exResources::ResourceType::OTHER, "Hint"));
    EXPECT_FALSE(exResources::GetResource(exResources::ResourceType::TEXT, "Hint"));
}

TEST(ObjectHelper, CallsBackOnceAndForTheHelpersBelowOnRequest) {
    const auto root = engine::SceneObject::Create("Root");
    const auto child = engine::SceneObject::Create("Child");
    child->GetTransform().SetParent(&root->GetTransform());
    // An inactive child must be reached too.
    child->SetActive(false);
    int rootCalls = 0;
    int childCalls = 0;
    ObjectHelper::Get(root)->AddDestroyCallBack([&] { ++rootCalls; });
    ObjectHelper::Get(child)->AddDestroyCallBack([&] { ++childCalls; });
    EXPECT_EQ(ObjectHelper::Get(root), ObjectHelper::Get(root));
    // The argument carries the call to the helpers on the objects below. The callbacks run, but
    // the objects live on, as the last check of the child shows.
    ObjectHelper::Get(root)->Destroy(true);
    EXPECT_EQ(rootCalls, 1);
    EXPECT_EQ(childCalls, 1);
    EXPECT_TRUE(child);

    int notified = 0;
    ObjectDestroyNotify::Get(root)->AddDestroyCallBack([&] { ++notified; });
    engine::DestroyNow(root);
    EXPECT_EQ(notified, 1);
    // The helper has spent its callback already, so the real destruction does not run it again.
    EXPECT_EQ(rootCalls, 1);

    // A clone that was never shown calls back as well, once.
    const auto clone = engine::SceneObject::Create("Clone");
    clone->SetActive(false);
    ObjectHelper::Get(clone)->AddDestroyCallBack([&] { ++rootCalls; });
    ObjectDestroyNotify::Get(clone)->AddDestroyCallBack([&] { ++notified; });
    engine::Destroy(clone);
    // Destroying twice before the step must count once: each counter goes from 1 to 2.
    engine::Destroy(clone);
    test::Step();
    EXPECT_EQ(rootCalls, 2);
    EXPECT_EQ(notified, 2);
}

}  // namespace
