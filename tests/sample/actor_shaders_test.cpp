// Draws with the shaders of the sample's shader package: the character tiers, the custom colour, stone, the blink and
// the outline that the renderer controllers switch on.

#include <gmock/gmock.h>

#include <array>
#include <filesystem>

#include "engine/core/scene_object.h"
#include "engine/packages/package.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "presentation/render/actor_renderer_ctrl.h"
#include "presentation/render/scene_obj_renderer_ctrl.h"
#include "support/engine/harness.h"
#include "support/engine/pixels.h"

namespace {

using engine::Color;
using engine::Ref;
using engine::SceneObject;
using engine::Vector3;
using test::IsColor;

const std::filesystem::path kShaders = std::filesystem::path(MIREL_SAMPLE_FOLDER) / "content/uires/shaders";

/// The tiers shade by a fixed key light; a square that faces the camera gets this much of its colour.
constexpr float kKey = 0.45f + 0.55f * (0.5f + 0.5f * 0.6f / 1.2328828f);

// Scales each channel by its own factor; the alpha of `color` is not carried over.
Color Times(Color color, float r, float g, float b) {
    return {color.r * r, color.g * g, color.b * b};
}

/// A cube of side 1 whose faces point outward.
engine::MeshData Cube() {
    engine::MeshData cube;
    const Vector3 normals[] = {Vector3::back,  Vector3::forward, Vector3::left,
                               Vector3::right, Vector3::up,      Vector3::down};
    for (const Vector3 n : normals) {
        // The second axis must not be parallel to the normal, or the cross product below is zero
        // and the face collapses to a line. Faces that point up or down therefore take forward.
        const Vector3 v = std::abs(n.y) > 0.5f ? Vector3::forward : Vector3::up;
        const Vector3 u = engine::Cross(n, v);
        // Each face has four vertices of its own, 24 in all, so that its normal stays flat;
        // `first` shifts the corner numbers to them.
        const auto first = static_cast<std::uint32_t>(cube.positions.size());
        for (const auto& [a, b] : {std::pair{-1, -1}, {-1, 1}, {1, 1}, {1, -1}}) {
            // With n = (0, 0, -1) and v = (0, 1, 0), u is (1, 0, 0), and the corner (-1, -1) lands
            // at (-0.5, -0.5, -0.5) with the uv (0, 0).
            cube.positions.push_back((n + u * static_cast<float>(a) + v * static_cast<float>(b)) * 0.5f);
            cube.normals.push_back(n);
            cube.uvs[0].push_back({(a + 1) / 2.0f, (b + 1) / 2.0f});
        }
        // After the first face this changes nothing: all faces share one submesh and the indices
        // already in it stay.
        cube.subMeshes.resize(1);
        // Two triangles, 0-1-2 and 2-3-0, that run round the square in the same direction.
        for (const std::uint32_t corner : {0u, 1u, 2u, 2u, 3u, 0u}) cube.subMeshes[0].push_back(first + corner);
    }
    return cube;
}

class ActorShaders : public testing::Test {
protected:
    ActorShaders() {
        test::OpenScreen();
        test::MakeCamera(1);
        // A constructor cannot use ASSERT macros, so each test checks `shaders` itself before it
        // draws.
        shaders = engine::Package::Open(kShaders.string());
    }

    static Ref<engine::Material> Material(std::string_view shader, Color color) {
        const auto found = engine::Shader::Find(shader);
        // A missing shader is reported by name but does not stop the helper, which still builds a
        // material.
        EXPECT_TRUE(found) << shader;
        const auto material = engine::MakeAsset<engine::Material>(found);
        material->SetMainColor(color);
        return material;
    }

    /// A model with a skinned square on a bone at its origin, and its controller.
    static Ref<ActorRendererCtrl> Model(const Ref<engine::Material>& material) {
        const auto model = SceneObject::Create("Model");
        const auto hips = SceneObject::Create("Hips");
        hips->GetTransform().SetParent(&model->GetTransform());
        engine::MeshData data = test::QuadData(1);
        // One default bind pose for the one bone, which itself stays at the model's origin.
        data.bindPoses.emplace_back();
        engine::BoneWeight weight;
        // The first slot carries the whole weight and all vertices share it, so the square keeps
        // its shape.
        weight.weights[0] = 1;
        data.boneWeights.assign(data.positions.size(), weight);
        const auto renderer = model->AddComponent<engine::SkinnedMeshRenderer>();
        renderer->SetSharedMesh(engine::MakeAsset<engine::Mesh>(std::move(data)));
        renderer->SetBones({&hips->GetTransform()});
        renderer->SetSharedMaterial(material);
        return model->AddComponent<ActorRendererCtrl>();
    }

    Ref<engine::Package> shaders;
};

const Color kOrange{0.8f, 0.4f, 0.2f};

TEST_F(ActorShaders, TheTiersLookDifferentAndTheHighOneFadesByItsTint) {
    ASSERT_TRUE(shaders);
    const auto ctrl = Model(Material("Unlit/Transparent Cutout Characters_L", kOrange));
    const Color mid = Times(kOrange, kKey, kKey, kKey);
    // With kKey at about 0.859, `mid` is about (0.687, 0.344, 0.172) and the high tier about
    // (0.790, 0.350, 0.146). The low tier expects the unshaded orange. The gray detail row starts
    // from white because nothing of the orange is left in its result.
    const struct {
        const char* shader;
        Color expected;
    } tiers[] = {
        {"Unlit/Transparent Cutout Characters_L", kOrange},
        {"Unlit/Transparent Cutout Characters_M", mid},
        {"Unlit/Transparent Cutout Characters_H", Times(mid, 1.15f, 1.02f, 0.85f)},
        {"Unlit/Transparent Cutout Monster", mid},
        {"Unlit/Transparent Cutout GrayDetail", Times(Color::white, 0.498f * kKey, 0.498f * kKey, 0.498f * kKey)},
    };
    for (const auto& tier : tiers) {
        // The colour was set once, on the first material, so these draws also show that it
        // survives each change of shader.
        ctrl->SetSkinMeshShaderOrDouble(engine::Shader::Find(tier.shader), false);
        EXPECT_THAT(test::DrawFrame(tier.shader).At(32, 32), IsColor(tier.expected, 4)) << tier.shader;
    }

    // The loop ended on the gray detail shader, so the high tier has to be set again.
    ctrl->SetSkinnedMeshShader(engine::Shader::Find("Unlit/Transparent Cutout Characters_H"));
    // Half alpha over the black background halves the warm factors: 1.15, 1.02 and 0.85 become
    // 0.575, 0.51 and 0.425.
    ctrl->SkinnedMeshRenderer()->MaterialCopy()->SetColor("_TintColor", Color::white.WithAlpha(0.5f));
    EXPECT_THAT(test::DrawFrame().At(32, 32), IsColor(Times(mid, 0.575f, 0.51f, 0.425f), 4)) << "half over black";

    ctrl->SetCustumColor(Color::red);
    // Neither the warm factors nor the half alpha remain: the result is the mid shade with only
    // its red channel.
    EXPECT_THAT(test::DrawFrame("custom_colour").At(32, 32), IsColor(Times(mid, 1, 0, 0), 4));
    ctrl->Fossil(Color::white);
    // The same grey as the gray detail tier, with no trace of the orange or of the red set just
    // before.
    EXPECT_THAT(test::DrawFrame().At(32, 32),
                IsColor(Times(Color::white, 0.498f * kKey, 0.498f * kKey, 0.498f * kKey), 4));
}

TEST_F(ActorShaders, OnAModelTheThreeTiersAreTellApart) {
    ASSERT_TRUE(shaders);
    // Three times as wide as high: the cubes stand 2 units apart, which is 64 pixels, so their
    // centres fall on x = 32, 96 and 160.
    test::OpenScreen(192, 64);
    const char* names[] = {"Unlit/Transparent Cutout Characters_L", "Unlit/Transparent Cutout Characters_M",
                           "Unlit/Transparent Cutout Characters_H"};
    for (int i = 0; i < 3; ++i) {
        const auto cube = SceneObject::Create("Cube");
        cube->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::MakeAsset<engine::Mesh>(Cube()));
        cube->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(Material(names[i], kOrange));
        cube->GetTransform().SetPosition({-2.0f + 2.0f * static_cast<float>(i), 0, 0});
        // Turned and tilted so that three faces show at once; a square facing the camera could not
        // tell flat from shaded.
        cube->GetTransform().SetEulerAngles({-30, 40, 0});
    }
    const engine::Bitmap frame = test::DrawFrame("tiers");
    // The three faces that each cube shows, from left to right: its left side, its right side and its top.
    const auto faces = [&](int i) {
        const int x = 32 + 64 * i;
        // The sample points depend on the angles and the spacing above; change those and these
        // must move too.
        return std::array{frame.At(x - 10, 28), frame.At(x + 10, 28), frame.At(x, 44)};
    };
    const auto low = faces(0), mid = faces(1), high = faces(2);
    EXPECT_EQ(low[0], low[1]) << "the low tier is flat";
    EXPECT_EQ(low[1], low[2]);
    EXPECT_NE(mid[0], mid[1]) << "the mid tier shades";
    EXPECT_NE(mid[0], mid[2]);
    for (int face = 0; face < 3; ++face) {
        EXPECT_GT(high[face].r, mid[face].r) << "the high tier is warmer";
        // Blue is bounded only loosely: it may exceed the mid tier's by up to 19 levels.
        EXPECT_LT(high[face].b, mid[face].b + 20);
    }
}

TEST_F(ActorShaders, ABlinkFlashesTheModelWhiteAndThenRestoresIt) {
    ASSERT_TRUE(shaders);
    const auto ctrl = Model(Material("Unlit/Transparent Cutout Characters_M", kOrange));
    const Color mid = Times(kOrange, kKey, kKey, kKey);
    EXPECT_THAT(test::DrawFrame().At(32, 32), IsColor(mid, 4));
    ctrl->Blink(engine::Shader::Find("Unlit/Transparent Cutout Characters_L"), Color::white, 1);
    // The pauses add up to 4, 24 and 64 steps of 0.02, so the three checks look at 0.08, 0.48 and
    // 1.28.
    test::Step(4, 0.02);
    const engine::Bitmap flash = test::DrawFrame("blink");
    // Blue tells the most here, as orange has the least of it: the mid shade holds about 44 of
    // 255, far below both limits.
    EXPECT_GT(flash.At(32, 32).b, 220) << "near the peak the model is almost white";
    test::Step(20, 0.02);
    EXPECT_LT(test::DrawFrame().At(32, 32).b, 120) << "and falls back";
    test::Step(40, 0.02);
    EXPECT_THAT(test::DrawFrame().At(32, 32), IsColor(mid, 4)) << "the restore ends on the white custom colour";
    // The blink leaves the model on the Monster shader, not on the Characters_M it began with.
    // Both give the mid shade, so the colour check alone would not show the change.
    EXPECT_EQ(ctrl->SkinnedMeshRenderer()->MaterialCopy()->GetShader()->Name(), "Unlit/Transparent Cutout Monster");
}

TEST_F(ActorShaders, OutlineParametersDrawARimRoundASceneObject) {
    ASSERT_TRUE(shaders);
    const auto chest = SceneObject::Create("Chest");
    chest->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::MakeAsset<engine::Mesh>(Cube()));
    // The outline shader is on from the start, yet no yellow may appear until the controller sets
    // the parameters.
    chest->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(Material("Unlit/Outline", Color::blue));
    chest->GetTransform().SetEulerAngles({20, 30, 0});
    const auto ctrl = chest->AddComponent<SceneObjRendererCtrl>();
    // Drawn before the outline is set, as the baseline for the blue count below.
    const engine::Bitmap plain = test::DrawFrame("outline_none");
    EXPECT_EQ(test::CountPixels(plain, Color::yellow), 0);
    // At 32 pixels to the unit, a width of 0.2 makes about 6.4 pixels.
    ctrl->SetOutlineParameters(Color::yellow, 0.2f);
    const engine::Bitmap outlined = test::DrawFrame("outline");
    EXPECT_THAT(outlined.At(32, 32), IsColor(Color::blue));
    EXPECT_GT(test::CountPixels(outlined, Color::yellow), 300) << "a rim of about 6 pixels round the cube";
    // The blue area may change by 8 pixels at most, so a rim that covered the cube's own faces
    // would fail.
    EXPECT_NEAR(test::CountPixels(outlined, Color::blue), test::CountPixels(plain, Color::blue), 8)
        << "the rim lies outside the cube";
    // The corner stays background, which rules out yellow that floods the frame and would also
    // pass the count above.
    EXPECT_THAT(outlined.At(2, 2), IsColor(Color::black));
    // Resetting the materials must take the rim away again, back to the zero count of the first
    // frame.
    ctrl->ResetMaterials();
    EXPECT_EQ(test::CountPixels(test::DrawFrame(), Color::yellow), 0);
}

}  // namespace
