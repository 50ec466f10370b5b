/*
 * Checks which light and which effect markers a loaded scene's SceneRoot ends up with, and how a
 * stage fills the markers with copies of an effect. Scenes are written as JSON, mounted and loaded
 * over several frames, so the code waits for the active scene's name before it reads
 * SceneRoot::GetInstance(). The effect fixture keeps its stage on an object that survives scene
 * changes, because its test loads a second scene and then asks the loader for the effect again.
 */
#include <gmock/gmock.h>

#include "assets/asset_mng.h"
#include "engine/core/scene_object.h"
#include "engine/core/scenes.h"
#include "engine/packages/resources.h"
#include "engine/render/light.h"
#include "game/scene/scene_effect_helper.h"
#include "game/scene/scene_root.h"
#include "game/stage/city_stage.h"
#include "presentation/effect_fixture.h"
#include "presentation/layer_mng.h"
#include "support/engine/harness.h"
#include "support/engine/test_content.h"

namespace {

using engine::Ref;
using engine::SceneObject;

/// Loads a scene whose root carries a SceneRoot with `fields`, and these children.
SceneRoot* LoadRoot(const std::string& fields, const std::string& children) {
    // `fields` is pasted right behind the class name, so it is either empty or starts with a
    // comma. `children` is a comma-separated list without its brackets.
    const test::TestContent content(test::TestContent::Sources{
        {"resources/Field.scene.json", R"({"objects": [{"name": "Root", "components": [{"class": "SceneRoot")" +
                                           fields + R"(}], "children": [)" + children + "]}]}"}});
    engine::Resources::Mount(content.AppFolder());
    engine::Scenes::Load("Field");
    // The content is a local and goes when the function returns, so the load has to be finished
    // here.
    EXPECT_TRUE(test::StepUntil([] { return engine::Scenes::ActiveName() == "Field"; }));
    // The pointer does not own the root and can be null if the load failed; callers assert it
    // first.
    return SceneRoot::GetInstance();
}

TEST(SceneRoot, FindsTheFirstActiveLightAndTheMarkersBelowUnlessTheSceneNamesThem) {
    // "Off" comes first but is inactive, so neither its light nor its marker counts. "Spark" lies
    // two levels down, which shows that the search goes deeper than direct children.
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
    // The parent "Rock" gives "Rock_effect", used both as the effect's name and as the object's
    // own name.
    EXPECT_EQ(spark->EffectName, "Rock_effect");
    EXPECT_EQ(spark->Owner().Name(), "Rock_effect");
    EXPECT_EQ(root->effecthelpers[1]->Owner().Name(), "Fire");
    EXPECT_EQ(root->effecthelpers[1]->EffectName, "fx_fire");

    // The light copies this static mask during the call below, so the mask has to be set first.
    LayerMng::sceneDirLightMask = 0x30;
    root->InitDirectionalLightLayer();
    EXPECT_EQ(root->directionalLight->cullingMask, 0x30);
    root->DirectionalLightActive(false);
    // The switch acts on the light's object, not on the component.
    EXPECT_FALSE(root->directionalLight->Owner().ActiveSelf());
}

TEST(SceneRoot, MarkersNamedInTheSceneAreKeptAndALightOnlyOnAnInactiveChildIsNone) {
    // The scene names one marker by its path, and that switches the search off: "Smoke" would be
    // found by it but stays out.
    SceneRoot* root = LoadRoot(R"(, "effecthelpers": ["Root/Fire"])", R"(
        {"name": "Off", "active": false, "components": [{"class": "Light"}]},
        {"name": "Fire", "components": [{"class": "SceneEffectHelper", "EffectName": "fx_fire"}]},
        {"name": "Smoke", "components": [{"class": "SceneEffectHelper", "EffectName": "fx_smoke"}]})");
    ASSERT_TRUE(root);
    EXPECT_FALSE(root->directionalLight);
    // Without a light the call has nothing to switch and must simply return.
    root->DirectionalLightActive(true);
    ASSERT_THAT(root->effecthelpers, testing::SizeIs(1));
    EXPECT_EQ(root->effecthelpers[0]->EffectName, "fx_fire");
}

/// A scene of two markers of one effect, with the effect loader that serves it.
class SceneEffectsTest : public test::EffectTest {
protected:
    SceneEffectsTest() : EffectTest(Sources()) {
        engine::Resources::Mount(content.AppFolder());
        engine::Scenes::Load("Field");
        EXPECT_TRUE(test::StepUntil([] { return engine::Scenes::ActiveName() == "Field"; }));
        const Ref<SceneObject> holder = SceneObject::Create("Stage");
        // Without this the stage would go with the "Field" scene when the test loads "Other".
        holder->KeepAcrossScenes();
        stage = holder->AddComponent<CityStage>();
    }

    // Static, because its result is passed to the base class before this object is built. Two
    // markers share one effect, so one template has to serve both.
    static test::TestContent::Sources Sources() {
        test::TestContent::Sources sources = test::EffectSources("fx_fire", R"({"class": "MeshFilter"})");
        sources.emplace_back("resources/Field.scene.json", R"({"objects": [{"name": "Root",
            "components": [{"class": "SceneRoot"}], "children": [
                {"name": "A", "components": [{"class": "SceneEffectHelper", "EffectName": "fx_fire"}]},
                {"name": "B", "components": [{"class": "SceneEffectHelper", "EffectName": "fx_fire"}]}]}]})");
        sources.emplace_back("resources/Other.scene.json", R"({"objects": [{"name": "Plain"}]})");
        return sources;
    }

    /// The effect as a later request of its own receives it.
    Ref<SceneObject> Request(bool active) {
        Ref<SceneObject> answer;
        bool answered = false;
        // The answer may come frames later and the callback writes to locals, so the function
        // waits for it before it returns.
        AssetMng::GetEffectInstance(
            "fx_fire",
            [&](const Ref<SceneObject>& copy) {
                answer = copy;
                answered = true;
            },
            true, active);
        EXPECT_TRUE(test::StepUntil([&] { return answered; }));
        return answer;
    }

    Ref<CityStage> stage;
};

TEST_F(SceneEffectsTest, EachMarkerShowsACopyPastAnEmptyOneAndTheTemplateOutlivesTheScene) {
    SceneRoot* root = SceneRoot::GetInstance();
    ASSERT_TRUE(root);
    ASSERT_THAT(root->effecthelpers, testing::SizeIs(2));
    // The empty entry goes between the markers, so B moves from index 1 to 2. Loading has to
    // continue past the gap to reach it.
    root->effecthelpers.insert(root->effecthelpers.begin() + 1, nullptr);
    // These references become empty when their objects are destroyed, which the check after the
    // scene change uses.
    const Ref<engine::Transform> a = &root->effecthelpers[0]->Owner().GetTransform();
    const Ref<engine::Transform> b = &root->effecthelpers[2]->Owner().GetTransform();
    stage->SetSceneEffects(root);
    const test::LogCapture log;
    stage->LoadSceneEffects();
    // The repeated call does nothing for the same root: the message about the empty entry is
    // logged once, not twice.
    stage->LoadSceneEffects();
    EXPECT_EQ(log.Count("SceneRoot设置了effecthelpers,但是内容为空"), 1) << "each root's effects load once";
    ASSERT_TRUE(test::StepUntil([&] { return a->ChildCount() == 1 && b->ChildCount() == 1; }));
    // Two more frames give a surplus copy time to appear before the children are counted again.
    test::Step(2);
    for (const Ref<engine::Transform>& marker : {a, b}) {
        ASSERT_EQ(marker->ChildCount(), 1) << marker->Owner().Name();
        const engine::Transform& effect = *marker->Children()[0];
        EXPECT_TRUE(effect.Owner().ActiveInHierarchy()) << marker->Owner().Name();
        EXPECT_EQ(effect.LocalPosition(), engine::Vector3::zero);
        EXPECT_EQ(effect.LocalScale(), engine::Vector3::one);
    }

    // The template stays the loader's, as it was: a request for an inactive copy gets one.
    const Ref<SceneObject> inactive = Request(false);
    ASSERT_TRUE(inactive);
    // The copies under the markers are active. Had showing them switched the template itself on,
    // this copy could come out active too.
    EXPECT_FALSE(inactive->ActiveSelf());

    engine::Scenes::Load("Other");
    ASSERT_TRUE(test::StepUntil([] { return engine::Scenes::ActiveName() == "Other"; }));
    // The marker has gone with its scene, so the next request shows that the template did not hang
    // on it.
    EXPECT_FALSE(a);
    const Ref<SceneObject> later = Request(true);
    ASSERT_TRUE(later) << "the template survives the scene";
    EXPECT_TRUE(later->ActiveSelf());
}

}  // namespace
