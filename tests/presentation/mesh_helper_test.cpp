/*
 * Builds small hierarchies of bones and quads, merges them through MeshHelper and checks the
 * result both as data and as drawn pixels. Actor supplies a root with a name-to-bone table, and
 * its pieces carry bones of their own that the combine has to replace by name. The skinned tests
 * cover which pieces are left out, how bone indices shift and when the combine gives up. The
 * static test checks that vertices end up relative to a root that is itself moved and turned.
 */
#include <gmock/gmock.h>

#include "engine/core/scene_object.h"
#include "presentation/mesh_helper.h"
#include "support/engine/harness.h"
#include "support/engine/pixels.h"

namespace {

using engine::Color;
using engine::Ref;
using engine::SceneObject;
using engine::Transform;
using engine::Vector3;
using test::IsColor;

Ref<Transform> Node(const std::string& name, const Ref<Transform>& parent = nullptr, Vector3 position = {}) {
    Transform& node = SceneObject::Create(name)->GetTransform();
    if (parent) node.SetParent(parent);
    // Set after the parent, so the position counts as local to it whatever SetParent does to the
    // transform.
    node.SetLocalPosition(position);
    return &node;
}

/// An actor whose bones stand at its origin.
struct Actor {
    Actor() : root(Node("Actor")) {
        for (const char* name : {"Hips", "Head", "Foot"}) Node(name, root);
        // The table is filled from the hierarchy as it stands, so the three bones have to exist
        // first.
        bones = MeshHelper::CacheBones(root);
    }

    /// An armour piece: a square around `centre` that follows its own bones of these names, all of it the last one.
    Ref<engine::SkinnedMeshRenderer> Piece(const std::string& name, std::vector<Ref<engine::Material>> materials,
                                           const std::vector<std::string>& boneNames, Vector3 centre) const {
        // The piece has no parent, so its bones lie outside the actor's hierarchy and share
        // nothing with the actor's bones but their names.
        const Ref<Transform> object = Node(name);
        engine::MeshData data = test::QuadData(1);
        for (Vector3& position : data.positions) position = position + centre;
        std::vector<Ref<Transform>> pieceBones;
        for (const std::string& bone : boneNames) {
            pieceBones.push_back(Node(bone, object));
            // One bind pose per bone, in the same order, because the vertex weights use one index
            // for both.
            data.bindPoses.emplace_back();
        }
        engine::BoneWeight weight;
        // Index of the last name: {"Hips", "Head"} gives 1, so the helmet follows the head. The
        // list must not be empty, or size() - 1 would wrap round to 65535.
        weight.bones[0] = static_cast<std::uint16_t>(boneNames.size() - 1);
        weight.weights[0] = 1;
        data.boneWeights.assign(data.positions.size(), weight);
        const Ref<engine::SkinnedMeshRenderer> renderer = object->Owner().AddComponent<engine::SkinnedMeshRenderer>();
        renderer->SetSharedMesh(engine::MakeAsset<engine::Mesh>(std::move(data)));
        renderer->SetBones(pieceBones);
        renderer->SetSharedMaterials(std::move(materials));
        return renderer;
    }

    Ref<Transform> root;
    MeshHelper::BoneTable bones;
};

TEST(MeshHelper, CombinesPiecesByMaterialOntoTheActorsBonesAndDrawsThemFollowingThem) {
    test::OpenScreen();
    test::MakeCamera(4);
    Actor actor;
    const Ref<engine::Material> red = test::MakeMaterial(Color::red);
    const Ref<engine::Material> green = test::MakeMaterial(Color::green);
    const auto body = actor.Piece("Body", {red}, {"Hips"}, {-2, 0, 0});
    const auto helmet = actor.Piece("Helmet", {red}, {"Hips", "Head"}, {0, 2, 0});
    const auto boots = actor.Piece("Boots", {green}, {"Foot"}, {0, -2, 0});
    // A null material keeps this piece out of the result altogether: it adds no submesh, and its
    // "Hips" is missing from the bone list below.
    const auto empty = actor.Piece("Empty", {nullptr}, {"Hips"}, {});
    const auto fallback = actor.Piece("Fallback", {test::MakeMaterial(Color::blue)}, {"Hips"}, {});
    // The name alone excludes this piece: neither its blue material nor its bone appears in the
    // combined result.
    fallback->SharedMaterial()->SetName("Default-Material (Instance)");
    const int redId = red->InstanceId();

    const auto combined = MeshHelper::CombineSkinnedMeshRenderer({body, helmet, empty, boots, fallback}, actor.bones);
    ASSERT_TRUE(combined);
    EXPECT_THAT(combined->materials, testing::ElementsAre(red, green));
    EXPECT_EQ(red->Name(), "Helmet material " + std::to_string(redId)) << "the last renderer to use it names it";
    EXPECT_EQ(combined->mesh->SubMeshCount(), 2u);
    std::vector<std::string> bones;
    for (const auto& bone : combined->bones) bones.push_back(bone->Owner().Name());
    // Bones are appended piece by piece without merging duplicates: "Hips" from the body, then
    // "Hips" and "Head" from the helmet, then "Foot" from the boots.
    EXPECT_THAT(bones, testing::ElementsAre("Hips", "Hips", "Head", "Foot"));
    for (const auto& bone : combined->bones) EXPECT_EQ(bone->Parent(), actor.root) << "the actor's own bones";
    EXPECT_EQ(combined->mesh->Data().bindPoses.size(), combined->bones.size());

    // The pieces still stand at their original places. Left active, the boots would paint green at
    // (32, 16), where black is expected below.
    for (const auto& piece : {body, helmet, boots, empty, fallback}) piece->Owner().SetActive(false);
    const Ref<engine::SkinnedMeshRenderer> whole = actor.root->Owner().AddComponent<engine::SkinnedMeshRenderer>();
    whole->SetSharedMesh(combined->mesh);
    whole->SetBones(combined->bones);
    whole->SetSharedMaterials(combined->materials);
    // Moved only after the renderer has its bones, so the frame shows whether the mesh follows the
    // live transforms.
    actor.bones.at("Foot")->SetLocalPosition({2, 0, 0});
    actor.bones.at("Head")->SetLocalPosition({0, 1, 0});
    const engine::Bitmap frame = test::DrawFrame("mesh_combined");
    // One unit covers 8 pixels and the centre is pixel 32. The body at x = -2 lands on 32 - 16;
    // the helmet at y = 2, lifted by 1, lands on 32 + 24. The two black checks are where helmet
    // and boots would be if their bones had not moved them.
    EXPECT_THAT(frame.At(32 - 16, 32), IsColor(Color::red)) << "the body";
    EXPECT_THAT(frame.At(32, 32 + 24), IsColor(Color::red)) << "the helmet, lifted with the head";
    EXPECT_THAT(frame.At(32, 32 + 16), IsColor(Color::black));
    EXPECT_THAT(frame.At(32 + 16, 32 - 16), IsColor(Color::green)) << "the boots, moved with the foot";
    EXPECT_THAT(frame.At(32, 32 - 16), IsColor(Color::black));
}

TEST(MeshHelper, APieceWithoutAMeshBringsNoBonesAndAMissingBoneEndsTheCombine) {
    Actor actor;
    const Ref<engine::Material> red = test::MakeMaterial(Color::red);
    const auto hollow = actor.Piece("Hollow", {red}, {"Head"}, {});
    // Without a mesh the piece must not count towards the bone offset. If its "Head" were still
    // added, the boots' index 0 would become 1.
    hollow->SetSharedMesh(nullptr);
    const auto boots = actor.Piece("Boots", {red}, {"Foot"}, {});
    const auto combined = MeshHelper::CombineSkinnedMeshRenderer({hollow, boots}, actor.bones);
    ASSERT_TRUE(combined);
    ASSERT_EQ(combined->bones.size(), 1u);
    EXPECT_EQ(combined->bones[0]->Owner().Name(), "Foot");
    EXPECT_EQ(combined->mesh->Data().boneWeights.at(0).bones[0], 0) << "the boots' vertices follow the foot";

    const test::LogCapture log;
    const auto tail = actor.Piece("Tail", {red}, {"Tail"}, {});
    // The boots alone would combine, but one bone name absent from the table makes the whole call
    // return nothing, not a partial mesh.
    EXPECT_FALSE(MeshHelper::CombineSkinnedMeshRenderer({boots, tail}, actor.bones));
    EXPECT_TRUE(log.Has("Failed to combine skinned mesh renderer, can't find the bone Tail"));
}

TEST(MeshHelper, FindsBonesByName) {
    const Ref<Transform> root = Node("Root");
    const Ref<Transform> first = Node("Hand", root);
    const Ref<Transform> arm = Node("Arm", root);
    const Ref<Transform> second = Node("Hand", arm);
    const Ref<Transform> hidden = Node("Hidden", arm);
    const Ref<Transform> nameless = Node("", arm);
    // Done before CacheBones, which skips inactive objects as it fills the table; GetBone searches
    // the hierarchy itself and still finds this one.
    hidden->Owner().SetActive(false);

    const MeshHelper::BoneTable bones = MeshHelper::CacheBones(root);
    // Both hands share a name and the table has one entry for it, so the later visit replaces the
    // earlier. GetBone stops at the first match and returns the other hand.
    EXPECT_EQ(bones.at("Hand"), second) << "the later in depth-first order";
    EXPECT_FALSE(bones.contains("Hidden"));
    EXPECT_EQ(bones.at("Root"), root);

    EXPECT_EQ(MeshHelper::GetBone(root, "Hand"), first);
    EXPECT_EQ(MeshHelper::GetBone(root, "Hidden"), hidden) << "inactive ones too";
    EXPECT_EQ(MeshHelper::GetBone(root, "Root"), root);
    EXPECT_FALSE(MeshHelper::GetBone(root, ""));
    EXPECT_FALSE(MeshHelper::GetBone(root, "Tail"));
    EXPECT_TRUE(nameless);
}

TEST(MeshHelper, CombinesStaticMeshesByMaterialRelativeToARoot) {
    const Ref<Transform> root = Node("Root", nullptr, {5, 0, 0});
    // The offset and the turn make root space differ from world space, so vertices left in world
    // space would fail the centre check.
    root->SetLocalEulerAngles({0, 90, 0});
    const Ref<engine::Material> stone = test::MakeMaterial(Color::gray);
    const Ref<engine::Material> moss = test::MakeMaterial(Color::green);
    std::vector<Ref<engine::MeshFilter>> filters;
    for (const auto& [position, material] : std::vector<std::pair<Vector3, Ref<engine::Material>>>{
             {{1, 0, 0}, stone}, {{0, 0, 3}, moss}, {{2, 0, 0}, stone}}) {
        const Ref<engine::MeshRenderer> quad = test::MakeQuad(material, {}, 1);
        quad->GetTransform().SetParent(root, engine::Keep::Local);
        quad->GetTransform().SetLocalPosition(position);
        filters.push_back(quad->GetComponent<engine::MeshFilter>());
    }
    // A filter with no mesh and no renderer adds nothing: the 12 vertices below are three quads of
    // four.
    filters.push_back(SceneObject::Create("Bare")->AddComponent<engine::MeshFilter>());

    const MeshInfo merged = MeshHelper::CombineMeshFilters(root, filters);
    // Materials come in order of first use, and the third quad joins the first one's submesh
    // because both use stone.
    EXPECT_THAT(merged.materials, testing::ElementsAre(stone, moss));
    ASSERT_EQ(merged.mesh->SubMeshCount(), 2u);
    const auto& positions = merged.mesh->Data().positions;
    ASSERT_EQ(positions.size(), 12u);
    // The vertices are in the root's space: the first square's centre is (1, 0, 0) from it.
    Vector3 centre;
    for (int i = 0; i < 4; ++i) centre = centre + positions[i] * 0.25f;
    EXPECT_EQ(centre, (Vector3{1, 0, 0}));
    // The root's own transform has to come out of the merge unchanged.
    EXPECT_EQ(root->Position(), (Vector3{5, 0, 0}));
    EXPECT_EQ(root->LocalEulerAngles(), (Vector3{0, 90, 0}));
    EXPECT_EQ(root->LocalScale(), Vector3::one);
}

}  // namespace
