#include <gmock/gmock.h>

#include "engine/core/scene_object.h"
#include "engine/core/scenes.h"
#include "engine/packages/resources.h"
#include "engine/render/light.h"
#include "game/scene/scene_effect_helper.h"
#include "game/scene/scene_root.h"
#include "game/stage/city_stage.h"
#include "presentation/layer_mng.h"
#include "support/engine/harness.h"
#include "support/engine/test_content.h"

namespace {

using engine::Ref;
using engine::SceneObject;

/// Loads a scene whose root carries a SceneRoot with `fields`, and these children.
SceneRoot* LoadRoot(const std::string& fields, const std::string& children) {
    const test::TestContent content(test::TestContent::Sources{
        {"resources/Field.scene.json", R"({"objects": [{"name": "Root", "components": [{"class": "SceneRoot")" +
                                           fields + R"(}], "children": [)" + children + "]}]}"}});
    engine::Resources::Mount(content.AppFolder());
    engine::Scenes::Load("Field");
    EXPECT_TRUE(test::StepUntil([] { return engine::Scenes::ActiveName() == "Field"; }));
    return SceneRoot::GetInstance();
}

TEST(SceneRoot, FindsTheFirstActiveLightAndTheMarkersBelowUnlessTheSceneNamesThem) {
    SceneRoot* root = LoadRoot("", R"(
        {"name": "Off", "active": false, "components": [{"class": "Light"}, {"class": "SceneEffectHelper"}]},
        {"name": "Rock", "children": [{"name": "Spark", "components": [{"class": "SceneEffectHelper"}]}]},
        {"name": "Sun", "components": [{"class": "Light"}]},
        {"name": "Fire", "components": [{"class": "SceneEffectHelper", "EffectName": "fx_fire"}]})");
    ASSERT_TRUE(root);
    ASSERT_TRUE(root->directionalLight);
    EXPECT_EQ(root->directionalLight->Owner().Name(), "Sun");
    ASSERT_THAT(root->effecthelpers, testing::SizeIs(2));

    // A marker without a name takes its parent's and moves to the origin; a named one stays as it is.
    const Ref<SceneEffectHelper> spark = root->effecthelpers[0];
    EXPECT_EQ(spark->EffectName, "Rock_effect");
    EXPECT_EQ(spark->Owner().Name(), "Rock_effect");
    EXPECT_EQ(root->effecthelpers[1]->Owner().Name(), "Fire");
    EXPECT_EQ(root->effecthelpers[1]->EffectName, "fx_fire");

    LayerMng::sceneDirLightMask = 0x30;
    root->InitDirectionalLightLayer();
    EXPECT_EQ(root->directionalLight->cullingMask, 0x30);
    root->DirectionalLightActive(false);
    EXPECT_FALSE(root->directionalLight->Owner().ActiveSelf());
}

TEST(SceneRoot, MarkersNamedInTheSceneAreKeptAndALightOnlyOnAnInactiveChildIsNone) {
    SceneRoot* root = LoadRoot(R"(, "effecthelpers": ["Root/Fire"])", R"(
        {"name": "Off", "active": false, "components": [{"class": "Light"}]},
        {"name": "Fire", "components": [{"class": "SceneEffectHelper", "EffectName": "fx_fire"}]},
        {"name": "Smoke", "components": [{"class": "SceneEffectHelper", "EffectName": "fx_smoke"}]})");
    ASSERT_TRUE(root);
    EXPECT_FALSE(root->directionalLight);
    root->DirectionalLightActive(true);
    ASSERT_THAT(root->effecthelpers, testing::SizeIs(1));
    EXPECT_EQ(root->effecthelpers[0]->EffectName, "fx_fire");
}

TEST(SceneRoot, AnEmptyMarkerStopsTheEffectsAndKeepsTheRootForLater) {
    SceneRoot* root =
        LoadRoot("", R"({"name": "Fire", "components": [{"class": "SceneEffectHelper", "EffectName": "fx"}]})");
    ASSERT_TRUE(root);
    root->effecthelpers.insert(root->effecthelpers.begin(), nullptr);
    const Ref<SceneObject> holder = SceneObject::Create("Stage");
    holder->KeepAcrossScenes();
    const Ref<CityStage> stage = holder->AddComponent<CityStage>();
    stage->SetSceneEffects(root);
    const test::LogCapture log;
    stage->LoadSceneEffects();
    stage->LoadSceneEffects();
    EXPECT_EQ(log.Count("SceneRoot设置了effecthelpers,但是内容为空"), 2) << "the root stays until its effects load";
}

}  // namespace
