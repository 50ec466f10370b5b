/*
 * Drives the renderer controllers and material components frame by frame and checks what they
 * leave on the materials. Blink logic runs against RecordingCtrl, which stores the requests
 * instead of touching a renderer; the other tests use real renderers with the fixture's shaders.
 * Time passes only through test::Step, so the expected rates and alphas follow from the number of
 * steps times their length. Several tests depend on the difference between a shared material and
 * the renderer's own copy.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/render/mesh_renderer.h"
#include "presentation/render/actor_renderer_ctrl.h"
#include "presentation/render/material_components.h"
#include "presentation/render/renderer_ctrl.h"
#include "render_fixture.h"

namespace {

using engine::Color;
using engine::Ref;
using engine::SceneObject;
using testing::ElementsAre;

/// Records what the blink asks of its controller.
class RecordingCtrl : public RendererCtrl {
public:
    void SetSkinnedMeshShader(const Ref<engine::Shader>& shader) override { shaders.push_back(shader); }
    void SetBlinkColor(float rate) override { rates.push_back(rate); }
    void ResetMaterials() override { ++resets; }

    std::vector<Ref<engine::Shader>> shaders;
    std::vector<float> rates;
    int resets = 0;
};

class RendererCtrlTest : public test::RenderTest {};

TEST_F(RendererCtrlTest, ShowAppliesOnlyChangesUnlessForced) {
    const auto ctrl = SceneObject::Create("Model")->AddComponent<RecordingCtrl>();
    EXPECT_FALSE(ctrl->isShow());
    EXPECT_TRUE(ctrl->Show(true, false));
    // The return value tells whether the state was applied: repeating the current state gives
    // false, unless the second argument forces it.
    EXPECT_FALSE(ctrl->Show(true, false));
    EXPECT_TRUE(ctrl->Show(true, true));
    EXPECT_TRUE(ctrl->Show(false, false));
    EXPECT_FALSE(ctrl->isShow());
}

TEST_F(RendererCtrlTest, ABlinkRisesWithinItsFirstTenthFallsToZeroAndRestoresOnce) {
    const auto ctrl = SceneObject::Create("Model")->AddComponent<RecordingCtrl>();
    const Ref<engine::Shader> first = shaders[0];
    const Ref<engine::Shader> second = shaders[1];
    ctrl->Blink(first, Color::red, 1);
    // Started while the first blink is still running, so it has to replace it. Two blinks running
    // side by side would restore twice and record two rates a frame.
    ctrl->Blink(second, Color::red, 1);
    EXPECT_THAT(ctrl->shaders, ElementsAre(first, second)) << "each blink puts its shader on at once";
    // Drops whatever starting the blinks recorded, so the counts and positions below begin with
    // the first step.
    ctrl->rates.clear();

    test::Step(55, 0.02);  // 1.1 s
    EXPECT_EQ(ctrl->resets, 1) << "the first blink was cut off without restoring";
    // One rate a frame while the timer has not passed the duration.
    ASSERT_GE(ctrl->rates.size(), 48u);
    ASSERT_LE(ctrl->rates.size(), 51u);
    const auto peak = std::max_element(ctrl->rates.begin(), ctrl->rates.end());
    EXPECT_NEAR(*peak, 1.0f, 0.02f);
    // A tenth of the duration is 0.1 s, or 5 steps of 0.02 s.
    EXPECT_LE(peak - ctrl->rates.begin(), 5) << "it peaks within the first tenth";
    EXPECT_TRUE(std::is_sorted(peak, ctrl->rates.end(), std::greater<>())) << "and then only falls";
    EXPECT_NEAR(ctrl->rates.back(), 0.0f, 0.01f);

    ctrl->Blink(first, Color::red, 1);
    // Leaves the blink unfinished, so the second restore comes from StopBlink and not from the
    // blink running out.
    test::Step(3);
    ctrl->StopBlink();
    EXPECT_EQ(ctrl->resets, 2);
    test::Step(60);
    EXPECT_EQ(ctrl->resets, 2) << "a stopped blink does not restore again";
}

TEST_F(RendererCtrlTest, RenderQueueSetsEveryCopyOfItsRenderer) {
    const auto object = SceneObject::Create("Quad");
    // Kept inactive until the materials are assigned, so that RenderQueue finds them in place when
    // activation starts it.
    object->SetActive(false);
    const auto renderer = object->AddComponent<engine::MeshRenderer>();
    const auto shared = Material("Test/Body", Color::red);
    // The empty middle slot must be passed over without ending the loop, and the copies keep their
    // slot numbers: the third material is still copies[2].
    renderer->SetSharedMaterials({shared, nullptr, Material("Test/Body", Color::red)});
    object->AddComponent<RenderQueue>();
    object->SetActive(true);
    const auto copies = renderer->MaterialCopies();
    EXPECT_EQ(copies[0]->RenderQueue(), 3100);
    EXPECT_EQ(copies[2]->RenderQueue(), 3100);
    EXPECT_NE(shared->RenderQueue(), 3100) << "the shared material is left alone";
}

TEST_F(RendererCtrlTest, ShaderResettersBindToTheShaderOfTheSameNameAndWarnOfGaps) {
    // A material from an effect package carries a shader of its own under a name that the shader package has too.
    const auto stray = Shader("Test/Body");
    // The comparisons below mean something only while this lookup returns a shader object other
    // than the stray one.
    const auto found = engine::Shader::Find("Test/Body");
    const auto object = SceneObject::Create("Effect");
    const auto part = SceneObject::Create("Part");
    part->GetTransform().SetParent(&object->GetTransform());
    const auto renderer = part->AddComponent<engine::MeshRenderer>();
    const auto material = engine::MakeAsset<engine::Material>(stray);
    renderer->SetSharedMaterials({material, nullptr});
    // Sits on the parent while the renderer is on the child, so the component has to search
    // downwards. It rebinds the shared material itself, which is why the test can read the result
    // from material.
    object->AddComponent<ReSetShader>();
    test::Step();
    EXPECT_EQ(material->GetShader(), found);
    // Slots are numbered from 0 in the message, so the null second entry is reported as 1.
    EXPECT_TRUE(log.Has("Part 1号材质槽为空！"));

    const auto model = Model({engine::MakeAsset<engine::Material>(stray)});
    const auto actor = model->AddComponent<ActorRendererCtrl>();
    const auto body = actor->SkinnedMeshRenderer();
    EXPECT_EQ(body->SharedMaterial()->GetShader(), found) << "creation binds the skinned meshes";
    // Puts the stray shader back on the renderer's own copy, which ResetShaders has to reach as
    // well.
    body->MaterialCopy()->SetShader(stray);
    actor->ResetShaders();
    EXPECT_EQ(body->MaterialCopy()->GetShader(), found);

    const struct {
        const char* shaderName;
        const char* fallback;
        const char* bound;
        const char* warning;
    } cases[] = {
        {"   ", "Test/Body", "Test/Body", nullptr},
        {"", "Terrain/Missing", "", "can't reset shader"},
    };
    for (const auto& c : cases) {
        // A fresh shader for each case, because SetName renames the object in place and the
        // fixture's shaders must keep their names.
        const auto owned = Shader("Test/Scratch");
        owned->SetName(c.shaderName);
        const auto quad = SceneObject::Create("Terrain");
        quad->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(engine::MakeAsset<engine::Material>(owned));
        // Assigned after the component is added, so the value counts only because it is read
        // during the following step.
        quad->AddComponent<Resetshader>()->resetshadername = c.fallback;
        test::Step();
        const auto copy = quad->GetComponent<engine::MeshRenderer>()->MaterialCopy();
        EXPECT_EQ(copy->GetShader()->Name(), c.bound) << c.shaderName;
        if (c.warning) {
            EXPECT_TRUE(log.Has(c.warning));
        }
    }
    SceneObject::Create("Bare")->AddComponent<Resetshader>();
    test::Step();
    EXPECT_TRUE(log.Has("no mat"));
}

TEST_F(RendererCtrlTest, FadesTheTintOfTheObjectsOfTheFirstRequest) {
    const auto tinted = test::RenderTest::Shader("Test/Tinted");
    const auto twoTints = engine::Shader::FromText(R"(shader Test/TwoTints
        color _TintColorA 1 0 0 1
        color _TintColorB 0 1 0 1
        [vertex]
        void main() { gl_Position = ClipPosition(); }
        [fragment]
        void main() { o_Color = _TintColorA; })");
    // Has no tint property at all, so the fade has to fall back on the main colour.
    const auto plain = engine::Shader::FromText(R"(shader Test/Plain
        color _Color 0 0 1 1
        [vertex]
        void main() { gl_Position = ClipPosition(); }
        [fragment]
        void main() { o_Color = _Color; })");
    const auto camp = SceneObject::Create("Camp");
    const auto renderer = camp->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterials({engine::MakeAsset<engine::Material>(tinted),
                                  engine::MakeAsset<engine::Material>(twoTints),
                                  engine::MakeAsset<engine::Material>(plain)});
    const auto other = SceneObject::Create("Other");
    const auto otherRenderer = other->AddComponent<engine::MeshRenderer>();
    otherRenderer->SetSharedMaterial(engine::MakeAsset<engine::Material>(plain));

    const auto fader = SceneObject::Create("Holder")->AddComponent<ModelRendererMatrielFadeInOut>();
    // The null entry must be skipped without stopping the fade of the camp.
    fader->FadeIn({camp, nullptr});
    test::Step(75, 0.02);  // 1.5 s of 3 s
    const auto copies = renderer->MaterialCopies();
    // Fading in raises alpha from 0 to 1 over 3 s, so 75 steps of 0.02 s give 1.5 / 3 = 0.5.
    EXPECT_NEAR(copies[0]->GetColor("_TintColor").a, 0.5f, 0.02f);
    EXPECT_NEAR(copies[1]->GetColor("_TintColorA").a, 0.5f, 0.02f);
    EXPECT_EQ(copies[1]->GetColor("_TintColorB").a, 1) << "only the first tint that the shader has";
    EXPECT_NEAR(copies[2]->MainColor().a, 0.5f, 0.02f);
    EXPECT_EQ(copies[2]->MainColor().b, 1);

    // The fader keeps the objects of its first call, so this fades the camp out again although
    // only the other object is passed. Alpha jumps from about 0.5 to 1 before it falls.
    fader->FadeOut({other});
    test::Step();
    EXPECT_NEAR(copies[0]->GetColor("_TintColor").a, 1, 0.02f) << "a new fade starts again at its own end";
    // 200 steps are 4 s, past the 3 s of the fade, so run has been cleared and alpha rests at
    // exactly 0.
    test::Step(200, 0.02);
    EXPECT_FALSE(fader->run);
    EXPECT_EQ(copies[0]->GetColor("_TintColor").a, 0);
    EXPECT_EQ(otherRenderer->MaterialCopy()->MainColor().a, 1) << "the second list is not looked at";
}

}  // namespace
