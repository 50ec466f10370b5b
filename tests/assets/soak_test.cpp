#include <fmt/core.h>
#include <gmock/gmock.h>

#include "asset_fixture.h"
#include "assets/ab_manager.h"
#include "assets/asset_mng.h"
#include "assets/i_prefab.h"
#include "assets/i_texture.h"
#include "engine/core/scene_object.h"
#include "engine/math/random.h"
#include "engine/packages/package.h"
#include "engine/render/bitmap.h"

namespace {

TEST(AssetSoak, AfterRandomLoadsCopiesAndReleasesOnlyWhatIsHeldForTheRunIsLeft) {
    test::TestContent::Sources sources = test::BagSources();
    sources.emplace_back("packages/uires/atlas/icons.pakx/a.png", engine::Bitmap(2, 2).EncodePng());
    for (int i = 0; i < 4; ++i) sources.emplace_back(fmt::format("packages/Data/p{}.pakx/p.txt", i), "x");
    const test::GameContent content(sources);
    IResourceManager::Init();
    const auto cache = engine::SceneObject::Create("AssetLoad")->AddComponent<AssetMng>();
    cache->Init();
    const auto opened = engine::Package::AllOpen().size();
    test::Step(2);
    const auto alive = engine::AllObjects().size();

    const char* const prefabs[] = {"uires/prefab/Bag.pakx", "uires/prefab/Plain.pakx", "uires/prefab/None.pakx"};
    std::vector<std::shared_ptr<IResourceInstance>> handles;
    std::vector<std::shared_ptr<AssetMng::AssetResRef>> refs;
    std::vector<engine::Ref<engine::SceneObject>> copies;
    int served = 0;
    engine::Random::Seed(9);
    for (int op = 0; op < 1000; ++op) {
        const bool async = engine::Random::Range(0, 3) > 0;
        switch (engine::Random::Range(0, 6)) {
            case 0:
                handles.push_back(IResourceManager::CreatePrefab(prefabs[engine::Random::Range(0, 3)], async,
                                                                 [&](const auto&) { ++served; }));
                break;
            case 1:
                handles.push_back(IResourceManager::CreateTexture("uires/atlas/icons.pakx", async));
                break;
            case 2:
                refs.push_back(cache->LoadAsset(
                    AssetMng::GetPathWithoutExtension(fmt::format("Data/p{}.pakx", engine::Random::Range(0, 5))),
                    [&](const auto&) { ++served; }, async));
                break;
            case 3:
                if (!handles.empty()) {
                    const auto prefab = std::dynamic_pointer_cast<IPrefab>(handles.back());
                    if (prefab && prefab->gameObject()) copies.push_back(engine::Instantiate(*prefab->gameObject()));
                }
                break;
            default:
                if (!handles.empty()) {
                    const int at = engine::Random::Range(0, static_cast<int>(handles.size()));
                    handles[at]->Destroy();
                    handles.erase(handles.begin() + at);
                }
                if (!refs.empty() && engine::Random::Value() < 0.5f) {
                    refs.front()->Destroy(engine::Random::Value() < 0.3f);
                    refs.erase(refs.begin());
                }
        }
        test::Step(engine::Random::Range(0, 3));
    }
    for (const auto& handle : handles) handle->Destroy();
    for (const auto& ref : refs) ref->Destroy();
    for (const auto& copy : copies) engine::Destroy(copy);
    ASSERT_TRUE(test::StepUntil(
        [&] {
            return IResourceManager::LoadingResourceCount() == 0 && cache->ProcessingCount() == 0 &&
                   ABManager::ABInfo::TotalAsyncLoadCount() == 0;
        },
        0));
    EXPECT_GT(served, 0);

    test::Advance(120);
    EXPECT_EQ(ABManager::IdleCount(), 0);
    EXPECT_EQ(cache->CacheCount(), 0);
    EXPECT_EQ(cache->IdleCount(), 0);
    for (const char* name : prefabs) EXPECT_FALSE(IResourceManager::GetResource(name)) << name;
    EXPECT_FALSE(ABManager::Find("uires/notes.pakx"));
    EXPECT_EQ(engine::Package::AllOpen().size(), opened) << "only the shader package, held for the run";
    engine::Package::UnloadUnusedAssets();
    test::Step(3);
    EXPECT_EQ(engine::AllObjects().size(), alive);
}

}  // namespace
