/*
 * Drives the controller that manages the mesh, shaders and materials of a model's skinned
 * renderer, on small models built in code. A combine request builds the merged mesh at once, yet
 * the renderer goes on showing the raw one until the next frame hands the result over, so the
 * tests request, check, step a frame and check again. Colour and shader changes act on the
 * renderer's material copies, which is why copies and shared materials are read separately. Armour
 * pieces are matched to the model by the names of their bones.
 */
#include <gmock/gmock.h>

#include "engine/core/layers.h"
#include "engine/render/effects/particle_renderer.h"
#include "engine/render/effects/particle_system.h"
#include "engine/render/mesh_renderer.h"
#include "presentation/render/actor_renderer_ctrl.h"
#include "render_fixture.h"

namespace {

using engine::Color;
using engine::Ref;
using engine::SceneObject;
using engine::SkinnedMeshRenderer;

/// Counts the hand-offs that reach the hook.
class CountingCtrl : public ActorRendererCtrl {
public:
    // Replaces the base hook and leaves a bare count: two requests before one frame add one, and a
    // failed combine adds none.
    void CombineSuceess() override { ++successes; }
    int successes = 0;
};

class ActorRendererCtrlTest : public test::RenderTest {
protected:
    // The model must have a child named "Body", since the result of the search is used without a
    // check.
    Ref<SkinnedMeshRenderer> Body(const Ref<SceneObject>& model) {
        return model->GetTransform().Find("Body")->Owner().GetComponent<SkinnedMeshRenderer>();
    }

    // The search starts at the model's root, so the table holds the bones of the model that is
    // shown, not those of the pieces to be merged into it.
    MeshHelper::BoneTable Bones(const Ref<SceneObject>& model) {
        return MeshHelper::CacheBones(&model->GetTransform());
    }

    /// An armour piece on the model's bone "Hips", or on a bone that the model lacks.
    Ref<SkinnedMeshRenderer> Piece(const std::string& name, const Ref<engine::Material>& material,
                                   const std::string& bone = "Hips") {
        const auto piece = SceneObject::Create(name);
        // The piece carries a bone object of its own, outside the model's hierarchy. The name
        // alone ties the two together: "Hips" has a counterpart on the model, while "Tail" has
        // none and makes the combine fail.
        const auto pieceBone = SceneObject::Create(bone);
        pieceBone->GetTransform().SetParent(&piece->GetTransform());
        const auto renderer = piece->AddComponent<SkinnedMeshRenderer>();
        renderer->SetSharedMesh(SkinnedQuad(0.5f, {0, 0.5f, 0}));
        renderer->SetBones({&pieceBone->GetTransform()});
        renderer->SetSharedMaterials({material});
        // An inactive piece is not drawn by itself, so it serves purely as a source of mesh, bones
        // and materials.
        piece->SetActive(false);
        return renderer;
    }
};

TEST_F(ActorRendererCtrlTest, CreationTakesTheFirstSkinnedRendererOrAddsOneToABareModel) {
    engine::Layers::SetNames({"Default", "", "", "", "Water", "", "", "", "Monster"});
    const auto model = Model({Material("Test/Body", Color::red)});
    // The layer has to be set before the controller is added, because the other renderers are
    // moved to it during creation; the hat is expected on layer 8 without a frame in between.
    Body(model)->Owner().SetLayer(8);
    const auto sparks = SceneObject::Create("Sparks");
    sparks->GetTransform().SetParent(&model->GetTransform());
    sparks->AddComponent<engine::ParticleSystem>();
    const auto sparkRenderer = sparks->AddComponent<engine::ParticleRenderer>();
    const auto hat = SceneObject::Create("Hat");
    hat->GetTransform().SetParent(&model->GetTransform());
    hat->AddComponent<engine::MeshFilter>();
    hat->AddComponent<engine::MeshRenderer>();

    const auto ctrl = model->AddComponent<ActorRendererCtrl>();
    EXPECT_EQ(ctrl->SkinnedMeshRenderer(), Body(model));
    EXPECT_EQ(ctrl->RawMeshInfo().mesh, Body(model)->SharedMesh());
    ASSERT_TRUE(ctrl->CombinedMeshInfo());
    EXPECT_EQ(ctrl->CombinedMeshInfo()->mesh, ctrl->RawMeshInfo().mesh) << "raw until the first combine";
    EXPECT_EQ(hat->Layer(), 8) << "every renderer goes to the main renderer's layer";
    EXPECT_EQ(sparks->Layer(), 0) << "but particle renderers";
    engine::Bounds bounds;
    EXPECT_TRUE(ctrl->GetBounds(bounds));

    // A model that has a plain mesh renderer but no skinned one is left as it is: no skinned
    // renderer is added, and the calls below must cope with having none.
    const auto statue = SceneObject::Create("Statue");
    statue->AddComponent<engine::MeshFilter>();
    statue->AddComponent<engine::MeshRenderer>();
    const auto still = statue->AddComponent<ActorRendererCtrl>();
    EXPECT_FALSE(still->SkinnedMeshRenderer());
    // Filled with ones beforehand, so that zero extents afterwards show that a failed query clears
    // the result and does not just leave it alone.
    bounds = {{1, 1, 1}, {1, 1, 1}};
    EXPECT_FALSE(still->GetBounds(bounds));
    EXPECT_EQ(bounds.extents, engine::Vector3::zero);
    // With no skinned renderer the colour is still stored in the controller's field, where the
    // last check of this group reads it back.
    still->SetCustumColor(Color::red);
    still->ResetMaterials();
    still->SetLayer(3);
    EXPECT_EQ(statue->Layer(), 0) << "nothing to act on";
    EXPECT_EQ(still->custumColor.g, 0);

    // Without a renderer of its own the object gets a skinned one, placed on the same object and
    // with an empty material list.
    const auto bare = SceneObject::Create("Bare")->AddComponent<ActorRendererCtrl>();
    ASSERT_TRUE(bare->SkinnedMeshRenderer());
    EXPECT_EQ(&bare->SkinnedMeshRenderer()->Owner(), &bare->Owner());
    EXPECT_TRUE(bare->SkinnedMeshRenderer()->SharedMaterials().empty());
    EXPECT_TRUE(sparkRenderer);
}

TEST_F(ActorRendererCtrlTest, ShaderSwapsSpareGlowPartsAndTheCustomColourSurvivesARestore) {
    const auto skin = Material("Test/Body", Color::green, "skin");
    // The glow part is told by its material's name; it has the same shader and colour as the skin,
    // so nothing else sets the two apart.
    const auto glow = Material("Test/Body", Color::green, "wing_glow");
    const auto flow = Material("Unlit/Transparent Cutout Flow_H", Color::green, "flow");
    const auto model = Model({skin, glow, nullptr, flow});
    const auto ctrl = model->AddComponent<ActorRendererCtrl>();
    const auto body = Body(model);
    const auto monster = engine::Shader::Find("Unlit/Transparent Cutout Monster");

    ctrl->ResetMaterials();
    // The copies are fetched anew after each change, since a restore or swap may put other
    // material objects into the slots.
    auto copies = body->MaterialCopies();
    EXPECT_EQ(copies[0]->GetShader(), monster) << "a restore always ends on the custom-colour shader";
    EXPECT_EQ(copies[0]->GetColor("_OverlayColor").r, 1);
    EXPECT_EQ(copies[1]->GetShader()->Name(), "Test/Body") << "a glow part";
    EXPECT_EQ(copies[3]->GetShader()->Name(), "Unlit/Transparent Cutout Flow_H");

    // Red is (1, 0, 0), so a green part of 0 after the restore means that the colour outlived it.
    // Setting the colour also makes the tinted copies the state that later restores return to.
    ctrl->SetCustumColor(Color::red);
    ctrl->ResetMaterials();
    copies = body->MaterialCopies();
    EXPECT_EQ(copies[0]->GetColor("_OverlayColor").g, 0) << "the red copies became the originals";
    EXPECT_EQ(skin->GetShader()->Name(), "Test/Body") << "the shared material is untouched";

    ctrl->Fossil(Color::blue);
    copies = body->MaterialCopies();
    EXPECT_EQ(copies[0]->GetShader()->Name(), "Unlit/Transparent Cutout GrayDetail");
    EXPECT_EQ(copies[0]->GetColor("_OverlayColor").b, 1);
    EXPECT_EQ(copies[1]->GetColor("_OverlayColor").b, 0) << "glow parts keep their overlay";

    // The blink value reaches every filled slot, glow and flow parts included. The empty slot at
    // index 2 does not end this walk, unlike the one in the double change, so index 3 is checked
    // as well.
    ctrl->SetBlinkColor(0.25f);
    for (const auto& copy : body->MaterialCopies()) {
        if (copy) {
            EXPECT_EQ(copy->GetFloat("_Blink"), 0.25f);
        }
    }
    ctrl->CastShadow(false);
    EXPECT_FALSE(body->CastsShadows());
}

TEST_F(ActorRendererCtrlTest, TheDoubleChangeStopsAtAnEmptySlot) {
    const auto legacy = engine::Shader::Find("Legacy Shaders/Transparent/Cutout/Diffuse");
    const auto model =
        Model({Material("Test/Body", Color::red, "skin"), Material("Test/Body", Color::red, "cape double"),
               Material("Test/Body", Color::red, "x_glow"), nullptr, Material("Test/Body", Color::red, "after")});
    const auto ctrl = model->AddComponent<ActorRendererCtrl>();
    ctrl->SetSkinMeshShaderOrDouble(legacy, true);
    const auto copies = Body(model)->MaterialCopies();
    EXPECT_EQ(copies[0]->GetShader(), legacy);
    // The material started out red, with a green part of 0, so a 1 here can come only from the new
    // white.
    EXPECT_EQ(copies[0]->MainColor().g, 1) << "the legacy cutout shader gets a white colour";
    EXPECT_EQ(copies[1]->GetShader()->Name(), "Mobile/Particles/Additive_ColorDouble");
    EXPECT_EQ(copies[2]->GetShader()->Name(), "Test/Body");
    EXPECT_EQ(copies[4]->GetShader()->Name(), "Test/Body") << "the walk ended at the empty slot";

    // With the flag off, "double" in the name has no effect, and the part takes the requested
    // shader even though it was given the additive one before.
    ctrl->SetSkinMeshShaderOrDouble(legacy, false);
    EXPECT_EQ(Body(model)->MaterialCopy(1)->GetShader(), legacy);
}

TEST_F(ActorRendererCtrlTest, ACombineIsShownByTheNextHandOffAndReplacedMeshesGoAtOnce) {
    const auto skin = Material("Test/Body", Color::red, "skin");
    const auto model = Model({skin});
    const auto ctrl = model->AddComponent<CountingCtrl>();
    const auto body = Body(model);
    // Taken before the first combine, as this is the mesh that the renderer must return to on each
    // new request and after a failure.
    const auto raw = body->SharedMesh();
    const auto helmet = Piece("Helmet", Material("Test/Body", Color::green, "steel"));

    // The body is passed in along with the helmet. A combined mesh replaces the body's own, so
    // leaving it out would lose the body; the two sources give the two materials counted below.
    ctrl->CombineSkinnedMesh({body, helmet}, Bones(model));
    const Ref<engine::Mesh> first = ctrl->CombinedMeshInfo()->mesh;
    EXPECT_EQ(body->SharedMesh(), raw) << "not before the hand-off";
    ctrl->CombineSkinnedMesh({body, helmet}, Bones(model));
    // A reference tests false once its object is destroyed. The first mesh was never shown, so
    // nothing on screen depended on it.
    EXPECT_FALSE(first) << "the first combined mesh is destroyed at once";
    const Ref<engine::Mesh> second = ctrl->CombinedMeshInfo()->mesh;
    test::Step();
    EXPECT_EQ(body->SharedMesh(), second);
    EXPECT_EQ(body->SharedMaterials().size(), 2u);
    // Two requests came before this frame, but they share one hand-off, and it shows the later
    // mesh.
    EXPECT_EQ(ctrl->successes, 1);
    EXPECT_NE(body->LocalBounds().center.y, 0.5f) << "without subscribers the mesh's own bounds stay";

    int raised = 0;
    // Having a subscriber changes more than the notification: the hand-off then also sets fixed
    // local bounds, centred at (0, 0.5, 0) with extents of one, where before the mesh's own were
    // kept.
    ctrl->OnCombineSuceess.Add([&] { ++raised; });
    ctrl->CombineSkinnedMesh({body, helmet}, Bones(model));
    // The renderer was showing this mesh when the request destroyed it, so it has to be put back
    // on the raw mesh in the same call, or it would be left with a dead one until the hand-off.
    EXPECT_FALSE(second);
    EXPECT_EQ(body->SharedMesh(), raw) << "a new request goes back to the raw mesh";
    test::Step();
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(body->LocalBounds().center, (engine::Vector3{0, 0.5f, 0}));
    EXPECT_EQ(body->LocalBounds().extents, engine::Vector3::one);

    ctrl->SetCustumColor(Color::red);  // records the copies that the next hand-off destroys
    const auto tail = Piece("Tail", Material("Test/Body", Color::blue), "Tail");
    ctrl->CombineSkinnedMesh({body, tail}, Bones(model));
    // A failure leaves no combined info at all, so callers must test for it before they read its
    // mesh.
    EXPECT_FALSE(ctrl->CombinedMeshInfo());
    EXPECT_TRUE(log.Has("Failed to combine skinned mesh renderer, can't find the bone Tail"));
    test::Step();
    EXPECT_EQ(body->SharedMesh(), raw) << "the raw model stays visible";
    EXPECT_EQ(body->SharedMaterials().at(0), skin);
    // Still the two from before: the frame after the failed combine brought back the raw model
    // without calling the hook.
    EXPECT_EQ(ctrl->successes, 2);
    EXPECT_TRUE(skin) << "releasing the copies leaves the shared materials";
    // The recorded copies are gone by now. A restore that used them would leave the slot empty, so
    // this checks both that a material is there and that the red tint is still on it.
    ctrl->ResetMaterials();
    ASSERT_TRUE(body->SharedMaterial()) << "a restore after a failed combine keeps the model drawn";
    EXPECT_EQ(body->MaterialCopy()->GetColor("_OverlayColor").g, 0);
}

TEST_F(ActorRendererCtrlTest, WithIgnoreCombineMeshesAreBuiltButNeverShownAndGoWithTheController) {
    const auto model = Model({Material("Test/Body", Color::red)});
    const auto ctrl = model->AddComponent<ActorRendererCtrl>();
    ctrl->ignoreCombine = true;
    const auto body = Body(model);
    const auto raw = body->SharedMesh();
    const auto piece = Piece("Helmet", Material("Test/Body", Color::green));
    ctrl->CombineSkinnedMesh({body, piece}, Bones(model));
    const Ref<engine::Mesh> built = ctrl->CombinedMeshInfo()->mesh;
    // An ordinary hand-off comes within one frame; the second frame shows that it is not merely
    // late.
    test::Step(2);
    EXPECT_EQ(body->SharedMesh(), raw);
    // The controller owns the meshes it builds and takes them along when destroyed, even one that
    // was never shown. The raw mesh is not its own and must survive.
    engine::DestroyNow(ctrl);
    EXPECT_FALSE(built);
    EXPECT_TRUE(raw) << "the raw mesh belongs to the template";
}

}  // namespace
