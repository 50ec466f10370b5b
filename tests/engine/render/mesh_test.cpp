/*
 * Checks skinning, mesh merging and the handling of faulty meshes by drawing small quads. Most
 * tests build their skins with one helper that makes a mesh, its bones and their bind poses to
 * match, then move, merge or damage the result and look at the picture.
 */
#include "drawing_fixture.h"
#include "engine/render/skinned_mesh_renderer.h"

using namespace engine;
using namespace test;

namespace {

using MeshTest = DrawingTest;

/// A square whose lower edge follows the first bone and whose upper edge follows the last.
Ref<SkinnedMeshRenderer> MakeSkinned(Color color, Vector3 position, std::uint16_t boneCount = 2) {
    MeshData data = QuadData(0.5f);
    std::vector<Ref<Transform>> bones;
    for (int i = 0; i < boneCount; ++i) {
        const Vector3 joint{0, i == 0 ? -0.25f : 0.25f, 0};
        bones.push_back(&SceneObject::Create("Bone")->GetTransform());
        // Each bone starts at its joint and its bind pose subtracts that joint, so at rest the
        // mesh appears at `position`, wherever the renderer stands.
        bones.back()->SetPosition(position + joint);
        data.bindPoses.push_back(Matrix4::TRS(-joint, {}, Vector3::one));
    }
    // The upper corners also name bone 0 with weight 0, an influence that must have no effect. The
    // order below follows the quad's corners: lower, upper, upper, lower.
    const BoneWeight lower{{0}, {1}}, upper{{0, static_cast<std::uint16_t>(boneCount - 1)}, {0, 1}};
    data.boneWeights = {lower, upper, upper, lower};

    const auto renderer = SceneObject::Create("Skin")->AddComponent<SkinnedMeshRenderer>();
    renderer->SetSharedMesh(MakeAsset<Mesh>(std::move(data)));
    renderer->SetBones(bones);
    renderer->SetSharedMaterial(MakeMaterial(color));
    return renderer;
}

TEST_F(MeshTest, ASkinnedMeshAndItsBoundsFollowTheBones) {
    const auto skin = MakeSkinned(Color::red, {0.5f, 0, 0});
    // Moving the renderer far away must change nothing, because the bones alone place the
    // vertices.
    skin->GetTransform().SetPosition({50, 0, 0});
    Bitmap frame = DrawFrame("skin_rest");
    EXPECT_EQ(CountPixels(frame, Color::red), 16 * 16);
    EXPECT_THAT(frame.At(48, 32), IsColor(Color::red));

    skin->Bones()[1]->SetPosition({-0.5f, 0.75f, 0});
    frame = DrawFrame("skin_bent");
    EXPECT_THAT(frame.At(17, 54), IsColor(Color::red));
    EXPECT_THAT(frame.At(48, 25), IsColor(Color::red));
    EXPECT_THAT(frame.At(52, 38), IsColor(Color::black));
    // The second bone moved by (-0.5, 0.5) from its rest at (0.5, 0.25) plus another -0.5 in x,
    // which takes the upper edge to x -0.75 to -0.25 at y 0.75. The lower edge stays at x 0.25 to
    // 0.75, and the bounds enclose both.
    EXPECT_EQ(skin->WorldBounds(), Bounds::MinMax({-0.75f, -0.25f, 0}, {0.75f, 0.75f, 0}));

    skin->GetTransform().SetPosition({0.5f, 0, 0});
    Step();
    DestroyNow(&skin->Bones()[1]->Owner());
    EXPECT_THAT(DrawFrame().At(52, 38), IsColor(Color::red)) << "without its bone the edge follows the renderer";

    // Bounds set by hand replace those taken from the bones. Lying out of view, they cull the mesh
    // although its vertices are on screen.
    skin->SetLocalBounds({{9, 0, 0}, Vector3::one});
    EXPECT_EQ(CountPixels(DrawFrame(), Color::red), 0);
}

TEST_F(MeshTest, MergedSkinsMoveAsBeforeWithMoreBonesThanUniformsHold) {
    const Ref<SkinnedMeshRenderer> pieces[] = {MakeSkinned(Color::red, {-0.5f, 0, 0}, 600),
                                               MakeSkinned(Color::red, {0, -0.5f, 0}),
                                               MakeSkinned(Color::green, {0.5f, 0, 0}, 3)};
    std::vector<Ref<Transform>> bones;
    std::vector<MergePart> parts;
    for (const auto& piece : pieces) {
        // Bones are joined in the same order as the parts, since merging shifts each part's bone
        // indices by the bones before it: 600 for the second piece, 602 for the third.
        bones.insert(bones.end(), piece->Bones().begin(), piece->Bones().end());
        parts.push_back({&piece->SharedMesh()->Data()});
    }
    // The reds are merged first to share one material slot. Merging that result with the green
    // piece gives two slots and also tests merging a merged mesh.
    const MeshData reds = MergeMeshes(std::span(parts).first(2), MergeInto::OneSubMesh);
    const MergePart groups[] = {{&reds}, parts[2]};
    const auto merged = SceneObject::Create()->AddComponent<SkinnedMeshRenderer>();
    merged->SetSharedMesh(MakeAsset<Mesh>(MergeMeshes(groups, MergeInto::SubMeshPerPart)));
    merged->SetSharedMaterials({pieces[0]->SharedMaterial(), pieces[2]->SharedMaterial()});
    merged->SetBones(bones);

    float lean = 0;
    // Each piece leans by a different amount, 0.1, 0.2 and 0.3, so mixed-up bones would show in
    // the picture.
    for (const auto& piece : pieces) piece->Bones().back()->Translate({lean += 0.1f, 0.2f, 0});
    merged->SetEnabled(false);
    const Bitmap apart = DrawFrame("skins_apart");
    merged->SetEnabled(true);
    for (const auto& piece : pieces) piece->SetEnabled(false);

    // Guards against two equally empty pictures: the stretched green piece covers about 0.5 by 0.7
    // units, or 358 pixels.
    EXPECT_GT(CountPixels(apart, Color::green), 300);
    EXPECT_TRUE(DrawFrame("skins_merged").EncodePng() == apart.EncodePng());
}

TEST_F(MeshTest, MergingPlacesPartsFillsMissingListsAndPassesSixteenBitIndices) {
    MeshData big = QuadData(0.5f);
    // With 70000 vertices in front, the second part's indices start beyond 65535 and need more
    // than sixteen bits.
    big.positions.resize(70000);
    big.normals.clear();
    big.uvs[0].clear();
    MeshData tinted = QuadData(0.5f);
    tinted.colors.assign(4, ToColor32(Color::green));
    // The mirrored part needs its winding turned round to stay visible. The last two, one with
    // index 7 and one without a mesh, must add nothing.
    const MergePart parts[] = {{&big}, {&tinted, 0, Matrix4::TRS({0.5f, 0.5f, 0}, {}, {-1, 1, 1})}, {&big, 7}, {}};

    const auto quad = MakeQuad(MakeAsset<Material>(Shader::Find("Engine/Lit")));
    quad->GetComponent<MeshFilter>()->SharedMesh()->Edit() = MergeMeshes(parts, MergeInto::OneSubMesh);
    const Bitmap frame = DrawFrame();
    // The big part has no colours of its own, so it must be filled with white and show the plain
    // ambient 0.2, not the other part's green.
    EXPECT_THAT(frame.At(32, 32), IsColor({0.2f, 0.2f, 0.2f}));
    EXPECT_THAT(frame.At(48, 48), IsColor({0, 0.2f, 0}));
}

TEST_F(MeshTest, AFaultyMeshOrSkinIsLoggedOnceAndDrawsNothing) {
    // Each value is just one past its limit: four vertices have indices 0 to 3, and two bones have
    // 0 and 1.
    const std::pair<const char*, void (*)(SkinnedMeshRenderer&)> faults[] = {
        {"index 4 is out of range", [](auto& skin) { skin.SharedMesh()->Edit().subMeshes[0][2] = 4; }},
        {"bone 2 is out of range", [](auto& skin) { skin.SharedMesh()->Edit().boneWeights[0].bones[0] = 2; }},
        {"3 values for 4 vertices", [](auto& skin) { skin.SharedMesh()->Edit().boneWeights.pop_back(); }},
        {"1 of its mesh's 2 bones", [](auto& skin) { skin.SetBones({skin.Bones()[0]}); }},
    };
    for (const auto& [reason, damage] : faults) {
        const auto skin = MakeSkinned(Color::red, {});
        // The sound skin is drawn once before the damage, so the fault has to be noticed in a mesh
        // already in use. Two more frames follow, yet the reason may be logged only once.
        Step();
        damage(*skin);
        Step();
        EXPECT_EQ(CountPixels(DrawFrame(), Color::red), 0) << reason;
        EXPECT_EQ(log.Count(reason), 1) << reason;
    }
}

}  // namespace
