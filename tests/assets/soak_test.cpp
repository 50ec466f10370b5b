/*
 * Runs a thousand random loads, copies and releases against the resource manager, the asset cache,
 * the effect loader, two sprite loaders and a separate load cache, then checks that nothing is
 * left beyond the counts taken beforehand. Those baselines are taken after a warm-up, so what the
 * engine keeps for the whole run is not mistaken for a leak. Loads put what they obtain into
 * lists, and later operations and the clean-up release from these lists. The clean-up depends on
 * its order: handles, references and loaders go first, pending loads then run out, and only after
 * that are the remaining uses and copies settled.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include "asset_fixture.h"
#include "assets/ab_manager.h"
#include "assets/asset_mng.h"
#include "assets/effect_load_util.h"
#include "assets/i_prefab.h"
#include "assets/i_texture.h"
#include "assets/texture_loader.h"
#include "engine/canvas/graphics/image.h"
#include "engine/core/scene_object.h"
#include "engine/math/random.h"
#include "engine/packages/package.h"
#include "engine/render/bitmap.h"

namespace {

test::TestContent::Sources SoakSources() {
    test::TestContent::Sources sources = test::BagSources();
    const std::string png = engine::Bitmap(2, 2).EncodePng();
    for (const char* atlas : {"icons", "faces"}) {
        sources.emplace_back(fmt::format("packages/uires/atlas/{}.pakx/a.png", atlas), png);
        sources.emplace_back(fmt::format("packages/uires/atlas/{}.pakx/a.png.json", atlas), R"({"sprite": true})");
    }
    // Packages p0 to p3 exist, while the test draws from p0 to p4, so about one request in five
    // names a package that is not added here.
    for (int i = 0; i < 4; ++i) sources.emplace_back(fmt::format("packages/Data/p{}.pakx/p.txt", i), "x");
    // Only Spark gets a configuration. The test also asks for an effect called Smoke, for which
    // just a texture is added, so the path of an unconfigured effect is taken too.
    sources.emplace_back("packages/FXEffect/Config/Spark.assetbundle/Spark.data.json",
                         test::AssemblyConfig("Spark", "Spark", {"spark_d"}, "spark"));
    sources.emplace_back("packages/FXEffect/Spark.object/Spark.template.json",
                         R"({"components": [{"class": "MeshRenderer", "materials": [null]}]})");
    sources.emplace_back("packages/FXEffect/spark_d.texture/spark_d.png", png);
    sources.emplace_back("packages/FXEffect/smoke_d.texture/smoke_d.png", png);
    sources.emplace_back("packages/FXEffect/spark.material/spark.material.json", R"({"shader": "Engine/Unlit"})");
    return sources;
}

// Moves a random element out of the list, so that releasing it becomes the caller's duty. The list
// must not be empty, since there would be no valid index; callers check that first.
template <class T>
T TakeAny(std::vector<T>& list) {
    // The upper bound is exclusive: a list of 3 gives index 0, 1 or 2.
    const int at = engine::Random::Range(0, static_cast<int>(list.size()));
    T taken = list[at];
    list.erase(list.begin() + at);
    return taken;
}

TEST(AssetSoak, AfterRandomLoadsCopiesAndReleasesOnlyWhatIsHeldForTheRunIsLeft) {
    const test::GameContent content(SoakSources());
    IResourceManager::Init();
    const auto cache = engine::SceneObject::Create("AssetLoad")->AddComponent<AssetMng>();
    cache->Init();
    EffectLoadUtil* const effects = EffectLoadUtil::Instance();
    bool preloaded = false;
    effects->PreLoadAllConfig([&] { preloaded = true; });
    ASSERT_TRUE(test::StepUntil([&] { return preloaded; }));
    // As at start-up: the configurations stay with the effect loader, their packages go with the cache.
    cache->ClearAllCache();
    // The canvas's default texture and material, which the engine keeps once an image has asked for them.
    const auto warm = engine::SceneObject::Create("Warm");
    warm->AddComponent<engine::Image>()->SetSprite(nullptr);
    test::Step();
    engine::DestroyNow(warm);
    // The last package check expects only the shader package in this baseline, so whatever the
    // preload and the warm-up opened must have been let go before counting.
    test::Advance(16);
    const auto opened = engine::Package::AllOpen().size();
    test::Step(2);
    // Counted before the loaders and their objects are created, so the final comparison covers
    // those as well.
    const auto alive = engine::AllObjects().size();

    std::vector<engine::Ref<TextureLoader>> loaders;
    for (int i = 0; i < 2; ++i) {
        const auto object = engine::SceneObject::Create("Icon");
        object->AddComponent<engine::Image>();
        loaders.push_back(TextureLoader::Get(object));
    }
    // Each table ends with a name that SoakSources does not add, which mixes failing loads in with
    // the good ones.
    const char* const prefabs[] = {"uires/prefab/Bag.pakx", "uires/prefab/Plain.pakx", "uires/prefab/None.pakx"};
    const char* const atlases[] = {"uires/atlas/icons.pakx", "uires/atlas/faces.pakx", "uires/atlas/none.pakx"};
    const char* const textures[] = {"spark_d", "smoke_d", "none_d"};
    const std::string effectPath = AssetMng::GetPathWithoutExtension("FXEffect/");
    LoadCache loads;
    // One entry for each use taken in `loads`. A name may stand here several times, and each entry
    // is paid back by one successful UnLoadTexture.
    std::vector<std::string> uses;
    std::vector<std::shared_ptr<IResourceInstance>> handles;
    std::vector<std::shared_ptr<AssetMng::AssetResRef>> refs;
    std::vector<engine::Ref<engine::SceneObject>> copies;
    int served = 0;
    int effectsAsked = 0;
    // Fixes the stream of random numbers. The path through the operations can still shift with the
    // moment a load ends, because some draws are made only when a list has something in it.
    engine::Random::Seed(9);
    for (int op = 0; op < 1000; ++op) {
        // Two operations in three are asynchronous: the draw is 0, 1 or 2, and only 0 means
        // synchronous.
        const bool async = engine::Random::Range(0, 3) > 0;
        switch (engine::Random::Range(0, 11)) {
            case 0:
                handles.push_back(IResourceManager::CreatePrefab(prefabs[engine::Random::Range(0, 3)], async,
                                                                 [&](const auto&) { ++served; }));
                break;
            case 1:
                handles.push_back(IResourceManager::CreateTexture(atlases[engine::Random::Range(0, 3)], async));
                break;
            case 2:
                refs.push_back(cache->LoadAsset(
                    AssetMng::GetPathWithoutExtension(fmt::format("Data/p{}.pakx", engine::Random::Range(0, 5))),
                    [&](const auto&) { ++served; }, async));
                break;
            case 3:
                // The list mixes textures and prefabs, so the cast gives null for a texture, and a
                // prefab may have no object to copy yet.
                if (!handles.empty()) {
                    const auto prefab = std::dynamic_pointer_cast<IPrefab>(handles.back());
                    if (prefab && prefab->gameObject()) copies.push_back(engine::Instantiate(*prefab->gameObject()));
                }
                break;
            case 4:
                loaders[engine::Random::Range(0, 2)]->SetTexturePath(atlases[engine::Random::Range(0, 3)],
                                                                     engine::Random::Value() < 0.5f ? "a" : "", async);
                break;
            case 5: {
                const auto loader = loaders[engine::Random::Range(0, 2)];
                if (engine::Random::Value() < 0.5f) {
                    loader->Clear();
                } else {
                    // Hiding the object makes the loader drop its texture and showing it requests
                    // the texture again, so this branch can start loads too.
                    loader->Owner().SetActive(!loader->Owner().ActiveSelf());
                }
                break;
            }
            case 6:
                // The callback lowers this count even when it brings no copy, so zero means that
                // every request was answered and no further copy can arrive.
                ++effectsAsked;
                AssetMng::GetEffectInstance(
                    engine::Random::Value() < 0.9f ? "Spark" : "Smoke",
                    [&](const engine::Ref<engine::SceneObject>& copy) {
                        --effectsAsked;
                        if (copy) copies.push_back(copy);
                    },
                    async, engine::Random::Value() < 0.5f);
                break;
            case 7:
                if (engine::Random::Value() < 0.3f) effects->DestroySingleEffect("Spark", true);
                break;
            case 8: {
                const std::string name = textures[engine::Random::Range(0, 3)];
                // A hit counts as a use just as a new load does, so the name is recorded in both
                // cases.
                if (!loads.LoadedOrLoading(name, LoadCache::AssetType::texture)) {
                    loads.LoadTexture(name, effectPath, async, nullptr);
                }
                uses.push_back(name);
                break;
            }
            case 9:
                if (!uses.empty()) {
                    const std::string name = TakeAny(uses);
                    // A load that has not ended keeps its use.
                    if (!loads.UnLoadTexture(name, engine::Random::Value() < 0.1f)) uses.push_back(name);
                }
                break;
            default:
                // Draws of 10 land here. One handle is released each time, a reference and a copy
                // each only half the time, so the lists grow and shrink unevenly.
                if (!handles.empty()) TakeAny(handles)->Destroy();
                if (!refs.empty() && engine::Random::Value() < 0.5f)
                    TakeAny(refs)->Destroy(engine::Random::Value() < 0.3f);
                if (!copies.empty() && engine::Random::Value() < 0.5f) engine::Destroy(TakeAny(copies));
        }
        // Zero, one or two frames pass, so some operations meet within a single frame.
        test::Step(engine::Random::Range(0, 3));
    }
    for (const auto& handle : handles) handle->Destroy();
    for (const auto& ref : refs) ref->Destroy();
    for (const auto& loader : loaders) engine::Destroy(engine::Ref<engine::SceneObject>(&loader->Owner()));
    // The remaining uses and copies must wait for this: a texture still loading would refuse its
    // release, and an unanswered effect request could still add a copy.
    ASSERT_TRUE(test::StepUntil(
        [&] {
            return IResourceManager::LoadingResourceCount() == 0 && cache->ProcessingCount() == 0 &&
                   ABManager::ABInfo::TotalAsyncLoadCount() == 0 && effectsAsked == 0;
        },
        0));
    for (const std::string& name : uses) loads.UnLoadTexture(name, false);
    effects->DestroySingleEffect("Spark", true);
    for (const auto& copy : copies) engine::Destroy(copy);
    // Without a single served callback the leak checks below would prove nothing.
    EXPECT_GT(served, 0);

    // Unused packages are not closed at once, so time has to pass before the idle counts can reach
    // zero.
    test::Advance(120);
    EXPECT_EQ(ABManager::IdleCount(), 0);
    EXPECT_EQ(cache->CacheCount(), 0);
    EXPECT_EQ(cache->IdleCount(), 0);
    for (const char* name : prefabs) EXPECT_FALSE(IResourceManager::GetResource(name)) << name;
    for (const char* name : atlases) EXPECT_FALSE(ABManager::Find(name)) << name;
    EXPECT_FALSE(ABManager::Find("uires/notes.pakx"));
    EXPECT_TRUE(loads.Table(LoadCache::AssetType::texture).empty());
    EXPECT_TRUE(effects->loadCache().Table(LoadCache::AssetType::texture).empty());
    EXPECT_TRUE(effects->loadCache().Table(LoadCache::AssetType::material).empty());
    EXPECT_EQ(engine::Package::AllOpen().size(), opened) << "only the shader package, held for the run";
    // Assets that nothing refers to may still be counted as objects, so they are unloaded before
    // the comparison with `alive`.
    engine::Package::UnloadUnusedAssets();
    test::Step(3);
    EXPECT_EQ(engine::AllObjects().size(), alive);
}

}  // namespace
