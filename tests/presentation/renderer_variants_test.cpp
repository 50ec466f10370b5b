/*
 * Drives renderer controllers on small models and reads the outcome back from the scene: shader
 * names, tint alpha, layers, shared materials and enabled flags. A test assembles the object with
 * its children first and adds the controller last, because the controller already acts on what it
 * finds when it is created. Combines and fades need frames to pass, so those checks follow a
 * `test::Step`, while layer, material and visibility switches are checked right after the call.
 */
#include <gmock/gmock.h>

#include "engine/animation/clip_player.h"
#include "engine/core/layers.h"
#include "engine/render/effects/particle_renderer.h"
#include "engine/render/effects/particle_system.h"
#include "engine/render/mesh_renderer.h"
#include "presentation/render/mob_renderer_ctrl.h"
#include "presentation/render/player_renderer_ctrl.h"
#include "presentation/render/scene_obj_renderer_ctrl.h"
#include "render_fixture.h"

namespace {

using engine::Color;
using engine::Ref;
using engine::SceneObject;
using engine::SkinnedMeshRenderer;

class RendererVariantsTest : public test::RenderTest {
protected:
    // The position in the list is the layer number, so "Water" is 4 and "Monster" is 8. The layer
    // checks below rely on these two numbers.
    RendererVariantsTest() { engine::Layers::SetNames({"Default", "", "", "", "Water", "", "", "", "Monster"}); }

    Ref<SkinnedMeshRenderer> Body(const Ref<SceneObject>& model) {
        return model->GetTransform().Find("Body")->Owner().GetComponent<SkinnedMeshRenderer>();
    }

    /// Asks for a combine of the body alone, which the next frame hands over.
    static void Recombine(ActorRendererCtrl& ctrl) {
        ctrl.CombineSkinnedMesh({ctrl.SkinnedMeshRenderer()}, MeshHelper::CacheBones(&ctrl.GetTransform()));
    }

    /// A child with a particle system, whose renderer the layer and material switches leave alone.
    static Ref<engine::ParticleRenderer> Sparks(const Ref<SceneObject>& model) {
        const auto sparks = SceneObject::Create("Sparks");
        sparks->GetTransform().SetParent(&model->GetTransform());
        sparks->AddComponent<engine::ParticleSystem>();
        return sparks->AddComponent<engine::ParticleRenderer>();
    }

    static std::string ShaderOf(const Ref<SkinnedMeshRenderer>& renderer) {
        return renderer->MaterialCopy()->GetShader()->Name();
    }
};

TEST_F(RendererVariantsTest, APlayerTakesTheTiersShaderAndEndsEachCombineOnTheMidOne) {
    const auto model = Model({Material("Test/Body", Color::red)});
    const auto ctrl = model->AddComponent<PlayerRendererCtrl>();
    // NONE leaves the shader alone, so the model still has the one it was built with.
    ctrl->OnUpdateRenderQuality(RendererQuality::NONE);
    EXPECT_EQ(ShaderOf(Body(model)), "Test/Body");
    ctrl->OnUpdateRenderQuality(RendererQuality::HIGHT);
    EXPECT_EQ(ShaderOf(Body(model)), "Unlit/Transparent Cutout Characters_H");
    Recombine(*ctrl);
    test::Step();
    // The combine replaces the HIGHT shader set just before. To leave the mid tier again, the
    // quality has to be applied anew after the combine, as the next call does.
    EXPECT_EQ(ShaderOf(Body(model)), "Unlit/Transparent Cutout Characters_M");
    ctrl->OnUpdateRenderQuality(RendererQuality::LOW);
    EXPECT_EQ(ShaderOf(Body(model)), "Unlit/Transparent Cutout Characters_L");

    // The counter-case: the same combine on a `ModelRendererCtrl` must not bring in a tier shader.
    const auto plain = Model({Material("Test/Body", Color::red)})->AddComponent<ModelRendererCtrl>();
    Recombine(*plain);
    test::Step();
    EXPECT_EQ(ShaderOf(plain->SkinnedMeshRenderer()), "Test/Body") << "a plain model keeps its shaders";
}

TEST_F(RendererVariantsTest, TheCreationModelIsClearAfterItsCombineAndFadesInAndOut) {
    const auto model = Model({Material("Test/Body", Color::red)});
    const auto ctrl = model->AddComponent<CreatePlayerRendererCtrl>();
    int others = 0;
    ctrl->OnCombineSuceess.Add([&] { ++others; });

    Recombine(*ctrl);
    test::Step();
    EXPECT_EQ(others, 1);
    // Assigning null empties the event, so no later combine of `ctrl` can call the handler, which
    // holds a reference to the local `others`.
    ctrl->OnCombineSuceess = nullptr;
    const auto fresh = Model({Material("Test/Body", Color::red)})->AddComponent<CreatePlayerRendererCtrl>();
    Recombine(*fresh);
    test::Step();
    EXPECT_EQ(ShaderOf(fresh->SkinnedMeshRenderer()), "Unlit/Transparent Cutout Characters_H")
        << "the combine event leads to InitColor alone";
    EXPECT_TRUE(fresh->weaponRdList.empty());
    // The expected alphas fit a rise of 2 a second: one frame of 0.02 s gives 0.04. The tolerance
    // is wider than the value itself, so this check mainly says that the model starts out almost
    // clear.
    EXPECT_NEAR(fresh->SkinnedMeshRenderer()->MaterialCopy()->GetColor("_TintColor").a, 0.04f, 0.05f);

    // 14 frames of 0.02 s add 0.28 s to the frame already run, and 0.3 s at 2 a second is 0.6.
    test::Step(14, 0.02);  // 0.3 s after the start
    EXPECT_NEAR(fresh->SkinnedMeshRenderer()->MaterialCopy()->GetColor("_TintColor").a, 0.6f, 0.05f);
    // Another 0.8 s would carry the alpha far beyond 1, so the exact comparison shows that the
    // fade stops at full strength.
    test::Step(40, 0.02);
    EXPECT_EQ(fresh->SkinnedMeshRenderer()->MaterialCopy()->GetColor("_TintColor").a, 1);
    EXPECT_EQ(ShaderOf(fresh->SkinnedMeshRenderer()), "Unlit/Transparent Cutout Characters_H")
        << "the creation model ignores the render quality";

    // The call only starts the fade; the alpha is still 1 until a frame runs.
    fresh->DisApear();
    EXPECT_EQ(fresh->SkinnedMeshRenderer()->MaterialCopy()->GetColor("_TintColor").a, 1);
    // Fading out is twice as fast as fading in: at 4 a second, 0.2 s takes 0.8 off and leaves 0.2.
    // Zero is due after 0.25 s, so the 20 frames that follow must end on exactly 0.
    test::Step(10, 0.02);  // 0.2 s
    EXPECT_NEAR(fresh->SkinnedMeshRenderer()->MaterialCopy()->GetColor("_TintColor").a, 0.2f, 0.05f);
    test::Step(20, 0.02);
    EXPECT_EQ(fresh->SkinnedMeshRenderer()->MaterialCopy()->GetColor("_TintColor").a, 0);
}

TEST_F(RendererVariantsTest, AMonsterSwitchesAllItsRenderersButItsParticles) {
    const auto skin = Material("Test/Body", Color::red);
    const auto model = Model({skin});
    // Set before the controller exists and different from the monster's own layer, so that the
    // reset below can be told apart from a return to the starting layer.
    model->SetLayer(2);
    const auto sparks = Sparks(model);
    const auto sparkMaterial = Material("Test/Body", Color::blue);
    sparks->SetSharedMaterial(sparkMaterial);
    const auto armour = SceneObject::Create("Armour");
    armour->GetTransform().SetParent(&model->GetTransform());
    armour->AddComponent<engine::MeshFilter>();
    const auto armourRenderer = armour->AddComponent<engine::MeshRenderer>();
    const auto steel = Material("Test/Body", Color::green);
    // Two slots, so that the checks can see that a switch fills each slot and keeps their number.
    armourRenderer->SetSharedMaterials({steel, steel});

    const auto ctrl = model->AddComponent<MobRendererCtrl>();
    EXPECT_EQ(sparks->Owner().Layer(), 2) << "creation puts particle systems on the model's layer too";
    ctrl->SetLayer(7);
    EXPECT_EQ(armour->Layer(), 7);
    EXPECT_EQ(Body(model)->Owner().Layer(), 7);
    EXPECT_EQ(sparks->Owner().Layer(), 2) << "but the switches leave them alone";
    // The reset does not go back to 2, the layer the model had before; it goes to "Monster",
    // number 8 in the names set by the fixture.
    ctrl->ResetLayer();
    EXPECT_EQ(armour->Layer(), 8) << "a monster's own layer";
    EXPECT_EQ(sparks->Owner().Layer(), 2);

    const auto stone = Material("Test/Body", Color::gray);
    ctrl->SetMaterial(stone);
    EXPECT_THAT(armourRenderer->SharedMaterials(), testing::ElementsAre(stone, stone));
    EXPECT_EQ(Body(model)->SharedMaterial(), stone);
    EXPECT_EQ(sparks->SharedMaterial(), sparkMaterial);
    // The armour gets its very own materials back, while the body's shader becomes the monster one
    // instead of the "Test/Body" it began with.
    ctrl->ResetMaterials();
    EXPECT_THAT(armourRenderer->SharedMaterials(), testing::ElementsAre(steel, steel));
    EXPECT_EQ(ShaderOf(Body(model)), "Unlit/Transparent Cutout Monster")
        << "the main renderer ends with the tinted originals";
}

TEST_F(RendererVariantsTest, AnNpcStopsItsClipsWithItsRenderers) {
    const auto model = Model({Material("Test/Body", Color::red)});
    const auto sparks = Sparks(model);
    const auto clips = model->AddComponent<engine::ClipPlayer>();
    const auto cloak = SceneObject::Create("Cloak");
    cloak->GetTransform().SetParent(&model->GetTransform());
    // Inactive before the controller is added, so the controller has to look through inactive
    // children to find this renderer.
    cloak->SetActive(false);
    const auto cloakRenderer = cloak->AddComponent<engine::MeshRenderer>();
    const auto ctrl = model->AddComponent<NPCRendererCtrl>();
    // Body, sparks and cloak make three renderers, yet this list holds two. `Show` must still
    // reach all three, so it can't go by this list alone.
    EXPECT_EQ(ctrl->renderers.size(), 2u);
    EXPECT_EQ(ctrl->outlineRenderers.size(), 1u);
    // The result tells whether the call changed anything. The first call counts as a change
    // although nothing was hidden before; only the repeated `Show(false, false)` below returns
    // false.
    EXPECT_TRUE(ctrl->Show(true, false));
    EXPECT_TRUE(ctrl->Show(false, false));
    EXPECT_FALSE(clips->Enabled());
    EXPECT_FALSE(sparks->Enabled());
    EXPECT_FALSE(Body(model)->Enabled());
    EXPECT_FALSE(cloakRenderer->Enabled()) << "inactive objects too";
    EXPECT_FALSE(ctrl->Show(false, false));
    ctrl->Show(true, false);
    EXPECT_TRUE(clips->Enabled());

    ctrl->SetLayer(6);
    EXPECT_EQ(Body(model)->Owner().Layer(), 6);
    EXPECT_EQ(sparks->Owner().Layer(), 0);
    // An NPC goes back to layer 0 here, whereas a monster's reset ends on 8.
    ctrl->ResetLayer();
    EXPECT_EQ(Body(model)->Owner().Layer(), 0);
}

TEST_F(RendererVariantsTest, ASceneObjectSwitchesLayersShadersAndOutlineOfAllItsRenderers) {
    const auto object = SceneObject::Create("Chest");
    object->SetLayer(3);
    const auto lid = SceneObject::Create("Lid");
    // The lid is never given a layer of its own, so the 3 expected after the reset can only come
    // from the root object.
    lid->GetTransform().SetParent(&object->GetTransform());
    const auto box = object->AddComponent<engine::MeshRenderer>();
    const auto wood = Material("Test/Body", Color::red);
    box->SetSharedMaterial(wood);
    const auto cover = lid->AddComponent<engine::MeshRenderer>();
    // Both renderers start from the same shared material, and the checks read each one's
    // `MaterialCopy`.
    cover->SetSharedMaterial(wood);
    const auto ctrl = object->AddComponent<SceneObjRendererCtrl>();

    ctrl->SetLayer(engine::Layers::NameToLayer("Water"));
    EXPECT_EQ(lid->Layer(), 4);
    ctrl->ResetLayer();
    EXPECT_EQ(lid->Layer(), 3);
    ctrl->SetOutlineParameters(Color::yellow, 0.05f);
    EXPECT_EQ(cover->MaterialCopy()->GetColor("_OutlineColor").g, Color::yellow.g);
    EXPECT_EQ(cover->MaterialCopy()->GetFloat("_OutlineWidth"), 0.05f);
    // Despite its name, the call also reaches plain mesh renderers, as both renderers here are.
    ctrl->SetSkinnedMeshShader(engine::Shader::Find("Unlit/Transparent Cutout Monster"));
    EXPECT_EQ(box->MaterialCopy()->GetShader()->Name(), "Unlit/Transparent Cutout Monster");
    // Undoes the shader switch by bringing back the materials held before it, so "Test/Body"
    // returns.
    ctrl->ResetMaterials();
    EXPECT_EQ(box->MaterialCopy()->GetShader()->Name(), "Test/Body");
    EXPECT_TRUE(ctrl->Show(true, false));
    EXPECT_TRUE(ctrl->Show(false, false));
    EXPECT_FALSE(cover->Enabled());
    EXPECT_FALSE(ctrl->Show(false, false));
}

}  // namespace
