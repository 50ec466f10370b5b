/*
 * Runs the scene and effect loaders from their configuration files to finished objects. A
 * configuration names the textures, materials and object package of one scene or effect; the
 * loaders fetch these, put the materials on the renderers and share what several users need. The
 * fixture first loads the main configuration and then the scene and effect ones, and a test may
 * start a load after all three are in. The tests follow what is kept, released or reported when
 * scenes change or packages are absent.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include "asset_fixture.h"
#include "assets/effect_load_util.h"
#include "assets/scene_load_util.h"
#include "config/config_mng.h"
#include "engine/core/scene_object.h"
#include "engine/core/scenes.h"
#include "engine/core/transform.h"
#include "engine/render/bitmap.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "platform/sdk/sdk.h"

namespace {

// The single null slot is what the loader has to fill; a material found there later can only have
// come from the configuration.
const std::string kRenderer = R"({"class": "MeshRenderer", "materials": [null]})";

// The entries are uneven on purpose of the tests: Hill's configuration lies in a subfolder, Void
// has neither an object package nor its navmesh, and the Mesa package holds a scene named Plateau.
// Cave and Hill share rock_d but differ in the other texture and the material.
test::TestContent::Sources Sources() {
    const std::string png = engine::Bitmap(2, 2).EncodePng();
    test::TestContent::Sources sources = {
        {"packages/Config/SceneConfig.pakx/SceneConfig.data.json", R"({"class": "SceneRefTable", "infoList": [
            {"id": 1, "res_prefab": "Cave", "replaceNavmesh": "cave_nav"},
            {"id": 2, "res_prefab": "Hill", "replaceNavmesh": "hill_nav"},
            {"id": 3, "res_prefab": "Void", "replaceNavmesh": "void_nav"},
            {"id": 4, "res_prefab": "Mesa", "replaceNavmesh": "cave_nav"}]})"},
        {"packages/Scene/Config/Cave.assetbundle/Cave.data.json",
         test::AssemblyConfig("Cave", "CaveRoot", {"rock_d", "moss_d"}, "rock")},
        {"packages/Scene/Config/more/Hill.assetbundle/Hill.data.json",
         test::AssemblyConfig("Hill", "HillRoot", {"rock_d", "grass_d"}, "grass")},
        {"packages/Scene/Config/Void.assetbundle/Void.data.json",
         test::AssemblyConfig("Void", "VoidRoot", {"rock_d"}, "rock")},
        {"packages/Scene/Config/Mesa.assetbundle/Mesa.data.json",
         test::AssemblyConfig("Mesa", "MesaRoot", {"rock_d"}, "rock")},
        {"packages/Scene/Mesa.object/Plateau.scene.json", R"({"objects": [{"name": "MesaRoot"}]})"},
        {"packages/Scene/Cave.object/Cave.scene.json",
         R"({"objects": [{"name": "CaveRoot", "components": [)" + kRenderer + "]}]}"},
        {"packages/Scene/Hill.object/Hill.scene.json",
         R"({"objects": [{"name": "HillRoot", "components": [)" + kRenderer + "]}]}"},
        {"packages/Scene/cave_nav.object/cave_nav.scene.json", R"({"objects": [{"name": "cave_nav"}]})"},
        {"packages/Scene/hill_nav.object/hill_nav.scene.json", R"({"objects": [{"name": "hill_nav"}]})"},
        {"packages/FXEffect/Config/Spark.assetbundle/Spark.data.json",
         test::AssemblyConfig("Spark", "Spark", {"spark_d"}, "spark")},
        {"packages/FXEffect/Spark.object/Spark.template.json",
         R"({"components": [)" + kRenderer + R"(], "children": [{"name": "Glow", "active": false}]})"},
    };
    // Scenes and effects load from separate folders, so each texture and material exists once in
    // both.
    for (const char* folder : {"Scene", "FXEffect"}) {
        for (const char* texture : {"rock_d", "moss_d", "grass_d", "spark_d"}) {
            sources.emplace_back(fmt::format("packages/{}/{}.texture/{}.png", folder, texture, texture), png);
        }
        for (const char* material : {"rock", "grass", "spark"}) {
            sources.emplace_back(fmt::format("packages/{}/{}.material/{}.material.json", folder, material, material),
                                 R"({"shader": "Engine/Unlit"})");
        }
    }
    return sources;
}

class LoaderTest : public testing::Test {
protected:
    LoaderTest() : content(Sources()) {
        SDK::DebugModle(DebugConfig());
        cache = engine::SceneObject::Create("AssetLoad")->AddComponent<AssetMng>();
        cache->Init();
        scenes = SceneLoadUtil::Instance();
        effects = EffectLoadUtil::Instance();
        bool ready = false;
        // Each stage starts in the callback of the one before it, so ready turns true when the
        // effect configurations, the last of the three, are loaded.
        ConfigMng::Instance().LoadAllConfig(
            [&] { scenes->PreLoadAllConfig([&] { effects->PreLoadAllConfig([&] { ready = true; }); }); });
        EXPECT_TRUE(test::StepUntil([&] { return ready; }));
    }

    /// Runs the scene loader's three steps of the pipeline, each to its end.
    void LoadScene(const std::string& name, int id) {
        using Step = void (SceneLoadUtil::*)(const std::string&, int, engine::Action);
        // The steps share one signature, so pointers to them can be run in a loop. Their order
        // matters, as each builds on what the one before it loaded.
        for (const Step step : {&SceneLoadUtil::StartLoadConfig, &SceneLoadUtil::StartLoadMapConfig,
                                &SceneLoadUtil::StartLoadResources}) {
            int done = 0;
            (scenes->*step)(name, id, [&] { ++done; });
            // A failed assertion leaves this helper but not the test that called it, so later
            // checks there may fail as a consequence.
            ASSERT_TRUE(test::StepUntil([&] { return done > 0; }));
            // One more frame, so that a step which calls back twice is caught by the count.
            test::Step();
            EXPECT_EQ(done, 1);
        }
    }

    static engine::Ref<engine::Material> MaterialOf(const engine::Ref<engine::SceneObject>& object) {
        return object->GetComponent<engine::MeshRenderer>()->SharedMaterials().at(0);
    }

    test::GameContent content;
    engine::Ref<AssetMng> cache;
    SceneLoadUtil* scenes = nullptr;
    EffectLoadUtil* effects = nullptr;
};

TEST_F(LoaderTest, AScenesObjectsTakeTheirMaterialsAndTheNextSceneKeepsWhatItShares) {
    ASSERT_TRUE(scenes && effects);
    EXPECT_TRUE(scenes->Config("Hill")) << "configurations are found in subfolders too";
    int sectors = 0;
    const test::Restore keepsTheSectors(SceneLoadUtil::initSector);
    // The hook is static and the lambda refers to a local of this test, so it must not stay set
    // once the test ends.
    SceneLoadUtil::initSector = [&] { ++sectors; };
    LoadScene("Cave", 1);

    const auto root = engine::SceneObject::Find("CaveRoot");
    ASSERT_TRUE(root);
    const auto rock = MaterialOf(root);
    ASSERT_TRUE(rock);
    EXPECT_EQ(rock->Name(), "rock");
    EXPECT_EQ(rock->MainTexture(), scenes->loadCache().GetTexture("rock_d"));
    // The configuration's #ff000080 is read as red 255 / 255 = 1, green and blue 0, and alpha 0x80
    // = 128, divided by 255.
    EXPECT_EQ(rock->GetColor("_Color"), (engine::Color{1, 0, 0, 128 / 255.f}));
    EXPECT_EQ(scenes->FinalObject("CaveRoot"), root);
    EXPECT_EQ(sectors, 1);
    EXPECT_THAT(scenes->LastSceneNameList(), testing::UnorderedElementsAre("Cave", "cave_nav"));
    EXPECT_EQ(engine::Scenes::ActiveName(), "Cave");

    const auto rockTexture = scenes->loadCache().GetTexture("rock_d");
    // Unloading the scene does not drop its textures yet; the next scene can take over those it
    // shares, as the comparison with rockTexture shows.
    scenes->UnLoadScene();
    // The stage replaces the scene before it assembles the next one; the loaders' object survives that.
    bool replaced = false;
    engine::Scenes::Load("cave_nav")->Then([&] { replaced = true; });
    ASSERT_TRUE(test::StepUntil([&] { return replaced; }));
    EXPECT_FALSE(engine::SceneObject::Find("CaveRoot"));
    ASSERT_EQ(SceneLoadUtil::Instance(), scenes);
    LoadScene("Hill", 2);
    EXPECT_EQ(scenes->loadCache().GetTexture("rock_d"), rockTexture) << "a shared texture is not loaded again";
    // Cave's use has been given up and Hill's remains, so the count is one, not two.
    EXPECT_EQ(scenes->loadCache().RefCount("rock_d", LoadCache::AssetType::texture), 1);
    EXPECT_EQ(MaterialOf(engine::SceneObject::Find("HillRoot"))->Name(), "grass");
    EXPECT_FALSE(scenes->HasObjectPackage("Cave")) << "the packages that the new set does not name go";

    // Releases what just the earlier scene used: moss_d and rock go, while rock_d and grass, which
    // Hill names, stay.
    scenes->UnLoadUseness();
    using enum LoadCache::AssetType;
    EXPECT_FALSE(scenes->loadCache().HasLoaded("moss_d", texture));
    EXPECT_FALSE(scenes->loadCache().HasLoaded("rock", material));
    EXPECT_TRUE(scenes->loadCache().HasLoaded("rock_d", texture));
    EXPECT_TRUE(scenes->loadCache().HasLoaded("grass", material));
}

TEST_F(LoaderTest, ASceneWithoutItsPackageIsReportedAndItsStepsStillEnd) {
    const test::LogCapture log;
    LoadScene("Void", 3);
    EXPECT_TRUE(log.Has("EngToSdk cmd=28"));
    EXPECT_TRUE(log.Has("预制 Void 资源为空!"));
    EXPECT_TRUE(log.Has("void_nav 资源为空!"));
    // A failed scene must not be remembered as the last one loaded, or a new request would take it
    // as present.
    EXPECT_TRUE(scenes->LastConfigs().empty()) << "the next load fetches it again";
    EXPECT_TRUE(scenes->canAsyncBind);

    // A package without the scene of that name: the scene load fails, and the wait for the binding ends too.
    LoadScene("Mesa", 4);
    EXPECT_TRUE(log.Has("The scene Mesa did not load"));
    EXPECT_TRUE(scenes->LastConfigs().empty());
    EXPECT_TRUE(scenes->canAsyncBind);
}

TEST_F(LoaderTest, TwoRequestsForAnEffectShareOneLoadAndGetTheirOwnActiveCopies) {
    std::vector<engine::Ref<engine::SceneObject>> copies;
    std::vector<int> order;
    const auto take = [&](int request) {
        // The request number is copied because the parameter is gone by the time the callback
        // runs; the two lists outlive the wait and are taken by reference.
        return [&, request](const engine::Ref<engine::SceneObject>& copy) {
            copies.push_back(copy);
            order.push_back(request);
        };
    };
    AssetMng::GetEffectInstance("Spark", take(1), true, true);
    AssetMng::GetEffectInstance("Spark", take(2), true, true);
    // The second request finds the first still loading and joins it, so both callbacks hang on one
    // load and are answered in the order of the requests.
    EXPECT_EQ(effects->Pendings(), 1) << "one load of the object package";
    EXPECT_TRUE(copies.empty());
    ASSERT_TRUE(test::StepUntil([&] { return copies.size() == 2; }));
    // More frames would reveal a third copy, which the exact count after them rules out.
    test::Step(3);
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_THAT(order, testing::ElementsAre(1, 2));
    EXPECT_NE(copies[0], copies[1]);
    for (const auto& copy : copies) {
        EXPECT_TRUE(copy->ActiveSelf());
        // Glow is inactive in the template's source, so copies that are asked for as active have
        // their children switched on too.
        EXPECT_TRUE(copy->GetTransform().Find("Glow")->Owner().ActiveSelf());
        EXPECT_EQ(MaterialOf(copy)->Name(), "spark");
        EXPECT_TRUE(MaterialOf(copy)->MainTexture());
    }
    const auto templ = effects->FinalObject("Spark");
    // The template stays inactive under its cache object, so it is never seen itself; the copies
    // are what becomes active.
    EXPECT_FALSE(templ->ActiveSelf());
    EXPECT_EQ(templ->GetTransform().Parent()->Owner().Name(), "EffectAssetFinalObjCache");
    // The count follows the template and not its copies: two copies, one user.
    EXPECT_EQ(effects->loadCache().RefCount("spark_d", LoadCache::AssetType::texture), 1);

    engine::Ref<engine::SceneObject> same;
    // The effect is loaded by now, so the callback runs inside the call and same is set for the
    // next line.
    effects->GetSingleEffect(
        "Spark", [&](const auto& effect) { same = effect; }, false);
    EXPECT_EQ(same, templ) << "the template itself";

    const test::LogCapture log;
    bool answered = false;
    // A name without a configuration has nothing to wait for: the callback gets a null object
    // before the call returns.
    AssetMng::GetEffectInstance(
        "Smoke", [&](const auto& copy) { answered = !copy; }, false, true);
    EXPECT_TRUE(answered);
    EXPECT_TRUE(log.Has("can't find config data that names Smoke"));

    // Destroying the template also gives up its use of the texture; that was the last one, so the
    // texture leaves the load cache at once.
    effects->DestroySingleEffect("Spark", true);
    EXPECT_FALSE(effects->FinalObject("Spark"));
    EXPECT_FALSE(effects->loadCache().HasLoaded("spark_d", LoadCache::AssetType::texture));
}

}  // namespace
