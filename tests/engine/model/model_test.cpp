/*
 * Takes models and their settings through reading, importing, packing and loading, up to objects
 * that play, collide and carry paths. Hero builds a small skinned model in memory; ReadGltf is
 * tested on its bytes directly, while Pack runs the importer chosen by file name and opens the
 * result as a package. The file's space and the engine's differ by a mirrored x axis, which the
 * expected positions allow for.
 */
#include <gmock/gmock.h>

#include "engine/animation/clip_player.h"
#include "engine/core/fields.h"
#include "engine/io/json.h"
#include "engine/model/gltf_reader.h"
#include "engine/navigation/navigation_mesh.h"
#include "engine/packages/importer.h"
#include "engine/packages/package.h"
#include "engine/packages/package_file.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "support/engine/gltf_builder.h"
#include "support/engine/harness.h"

namespace engine {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

/// A triangle that faces +z, whose tip hangs on a hand at x = 1 that the clip "wave" turns about y.
test::GltfBuilder Hero() {
    // The accessor numbers in this JSON follow the order of the calls below: 0 positions, 1
    // texture coordinates, 2 joints, 3 weights, 4 indices, 5 inverse bind matrices, 6 key times, 7
    // rotations. A new array has to go at the end, or the numbers after it shift.
    test::GltfBuilder hero(R"({
        "scenes": [{"nodes": [0, 1]}],
        "nodes": [{"name": "Body", "mesh": 0, "skin": 0},
                  {"name": "Hips", "children": [2, 3]},
                  {"name": "Hand", "translation": [1, 0, 0]},
                  {"name": "Hand", "matrix": [0,0,-0.001,0, 0,0.001,0,0, 0.001,0,0,0, 2,3,4,1]}],
        "materials": [{"name": "skin"}],
        "meshes": [{"name": "Body", "primitives": [{"indices": 4, "material": 0,
            "attributes": {"POSITION": 0, "TEXCOORD_0": 1, "JOINTS_0": 2, "WEIGHTS_0": 3}}]}],
        "skins": [{"joints": [1, 2], "inverseBindMatrices": 5}],
        "animations": [{"name": "wave", "samplers": [{"input": 6, "output": 7}],
                        "channels": [{"sampler": 0, "target": {"node": 2, "path": "rotation"}}]}]})");
    hero.Floats("VEC3", {0, 0, 0, 2, 0, 0, 0, 1, 0})
        .Floats("VEC2", {0, 1, 1, 1, 0, 0})
        .Shorts("VEC4", {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0})
        .Floats("VEC4", {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0})
        .Shorts("SCALAR", {0, 1, 2})
        .Floats("MAT4",
                {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -1, 0, 0, 1})
        .Floats("SCALAR", {0, 1})
        .Floats("VEC4", {0, 0, 0, 1, 0, 0.7071068f, 0, 0.7071068f});
    return hero;
}

/// Imports one source file, whose only neighbour is `model`, into a package.
Ref<Package> Pack(std::string_view fileName, const std::string& model, std::string_view settings) {
    // The name ends at the first dot, so map.navigation.json gives map. Whatever neighbour the
    // importer asks for, it gets the same model.
    Import import{std::string(fileName.substr(0, fileName.find('.'))), model, Json::Parse(settings),
                  [&](std::string_view) { return model; }};
    Importer::For(fileName)->run(import);
    PackageFile file;
    file.name = fileName;
    file.assets = std::move(import.assets);
    // Through encoding and decoding, the tests load what a stored package would give and not the
    // importer's own objects.
    return Package::Open(PackageFile::Decode(file.Encode()));
}

TEST(Gltf, IsMirroredIntoOurSpace) {
    const ModelData model = ReadGltf(Hero().Bytes());
    const MeshData& mesh = model.meshes.at(0).data;
    EXPECT_EQ(mesh.positions[1], (Vector3{-2, 0, 0}));
    // v is counted from the opposite edge: the file's (0, 0) becomes (0, 1).
    EXPECT_EQ(mesh.uvs[0][2], (Vector2{0, 1}));
    const auto corner = [&](int index) { return mesh.positions[mesh.subMeshes[0][index]]; };
    // Mirroring alone would turn the face to -z, so two corners of the triangle have to change
    // places for it to keep facing forward.
    EXPECT_EQ(Normalized(Cross(corner(1) - corner(0), corner(2) - corner(0))), Vector3::forward);

    const ModelNode& twin = model.nodes.at(3);
    EXPECT_EQ(twin.path, "Hips/Hand 1");
    EXPECT_EQ(twin.position, (Vector3{-2, 3, 4}));
    // The file's matrix is a turn of +90 degrees about y, and mirroring x reverses its sense.
    EXPECT_EQ(twin.rotation, Quaternion::Euler(0, -90, 0));
    EXPECT_EQ(twin.scale, Vector3::one * 0.001f);
}

TEST(Gltf, DamageGivesAReason) {
    const struct {
        const char* list;
        size_t index;
        const char *key, *value, *reason;
    } cases[] = {
        {"accessors", 0, "count", "400", "outside its buffer"},
        {"accessors", 0, "count", "4611686018427387904", "too large"},
        {"accessors", 1, "count", "2", "differ in length"},
        {"bufferViews", 0, "byteOffset", "100000", "outside its buffer"},
        {"accessors", 4, "bufferView", "8", "index is out of range"},
        {"accessors", 7, "count", "1", "differ in number"},
        {"skins", 0, "joints", "[1]", "joint is out of range"},
        {"skins", 0, "joints", "[1, 9]", "no node 9"},
        {"nodes", 2, "children", "[1]", "two parents"},
        {"nodes", 0, "mesh", "3", "mesh is out of range"},
        {"meshes", 0, "primitives", R"([{"indices": 99, "attributes": {"POSITION": 0}}])", "accessor"},
        {"buffers", 0, "uri", R"("/etc/passwd")", "damaged model"},
    };
    for (const auto& fault : cases) {
        test::GltfBuilder hero = Hero();
        // Adds accessor and buffer view 8, which stay unused until a case points the mesh's
        // indices at them: with three vertices, index 3 is out of range.
        hero.Shorts("SCALAR", {0, 1, 3});
        hero.document.Find(fault.list)->Items()[fault.index].Set(fault.key, Json::Parse(fault.value));
        EXPECT_THAT([&] { ReadGltf(hero.Bytes()); }, ThrowsMessage<std::runtime_error>(HasSubstr(fault.reason)));
    }

    const std::string whole = Hero().Bytes();
    // The first cut is an empty file, and each longer one must end in an exception too.
    for (size_t size = 0; size < whole.size(); size += 7) {
        EXPECT_THROW(ReadGltf(whole.substr(0, size)), std::runtime_error);
    }
}

TEST(Model, GivesATemplateThatPlaysAndTakesAdditions) {
    test::LogCapture log;
    // The holder Rig goes between the root and the model's nodes, so paths under objects begin
    // with it, while the empty path is the root itself.
    const Ref<Package> package = Pack("hero.glb", Hero().Bytes(), R"({
        "holder": "Rig", "defaultClip": "wave", "clips": {"wave": {"wrapMode": 3, "frameRate": 24}},
        "materials": {"skin": null},
        "objects": {"": {"tag": "Hero", "components": [{"class": "BoxCollider"}]},
                    "Rig/Body": {"components": [{"class": "SkinnedMeshRenderer", "enabled": false}]},
                    "Rig/Hips": {"children": [{"name": "hitPoint"}]}}})");
    const Ref<SceneObject> hero = Instantiate(*package->Load<SceneObject>("hero"));
    package->Unload(true);
    test::Advance(2);

    EXPECT_EQ(hero->Tag(), "Hero");
    EXPECT_TRUE(hero->GetComponent<BoxCollider>());
    EXPECT_TRUE(hero->GetTransform().Find("Rig/Hips/hitPoint"));
    const Ref<ClipPlayer> player = hero->GetComponentInChildren<ClipPlayer>();
    EXPECT_TRUE(player->IsPlaying("wave"));
    EXPECT_EQ(player->Clip("wave")->FrameRate(), 24);

    // In the file's space the tip has swung from (2, 0, 0) to (1, 0, -1).
    const Ref<SkinnedMeshRenderer> body = hero->GetComponentInChildren<SkinnedMeshRenderer>();
    EXPECT_FALSE(body->Enabled());
    const MeshData& mesh = body->SharedMesh()->Data();
    // The bind pose puts the tip 1 beyond the hand, the quarter turn sends that to (0, 0, -1), the
    // hand's own place adds 1 in x, and mirroring then gives (-1, 0, -1).
    const Matrix4 hand = body->Bones().at(1)->LocalToWorld() * mesh.bindPoses[1];
    EXPECT_EQ(hand.MultiplyPoint(mesh.positions[1]), (Vector3{-1, 0, -1}));
    EXPECT_TRUE(log.entries.empty());

    EXPECT_THAT([] { Pack("hero.glb", Hero().Bytes(), R"({"objects": {"Hips/Foot": {}}})"); },
                ThrowsMessage<FieldError>(HasSubstr("Hips/Foot")));
}

TEST(Model, SettingsOfTheWrongTypeNameTheirField) {
    // A complaint gives the path to the field, joined by dots. The root object's key is empty, so
    // its path ends in a bare dot.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"materials": 5})", "materials: expected an object"},
        {R"({"materials": {"skin": 3}})", "materials.skin: expected a reference or null"},
        {R"({"clips": ["wave"]})", "clips: expected an object"},
        {R"({"clips": {"wave": 2}})", "clips.wave: expected an object"},
        {R"({"objects": "Rig"})", "objects: expected an object"},
        {R"({"objects": {"": []}})", "objects.: expected an object"},
    };
    for (const auto& [settings, complaint] : cases) {
        EXPECT_THAT([&] { Pack("hero.glb", Hero().Bytes(), settings); },
                    ThrowsMessage<FieldError>(HasSubstr(complaint)))
            << settings;
    }
}

TEST(Model, OfTheGroundServesCastsAndTheBake) {
    // The scale of -10 and the mirrored x cancel out, so the floor covers 0 to 10 in both x and z,
    // at height 2.
    test::GltfBuilder ground(R"({
        "scenes": [{"nodes": [0]}],
        "nodes": [{"name": "Floor", "mesh": 0, "translation": [0, 2, 0], "scale": [-10, 1, 10]}],
        "meshes": [{"primitives": [{"indices": 1, "attributes": {"POSITION": 0}}]}]})");
    ground.Floats("VEC3", {0, 0, 0, 0, 0, 1, 1, 0, 1, 1, 0, 0}).Shorts("SCALAR", {0, 1, 2, 0, 2, 3});

    const char* settings = R"({"objects": {"Floor": {"components": [{"class": "MeshCollider"}]}}})";
    Instantiate(*Pack("ground.glb", ground.Bytes(), settings)->Load<SceneObject>("ground"));
    EXPECT_EQ(Physics::LineCast({3, 9, 4}, {3, -9, 4}, kAllLayers).value().point, (Vector3{3, 2, 4}));

    const Ref<Package> map = Pack("map.navigation.json", ground.Bytes(), R"({"models": ["_ground.glb"]})");
    std::vector<Vector3> corners;
    // The end points lie at height 0 and are still matched to the floor at 2. The baked height is
    // approximate, hence the tolerance below.
    ASSERT_TRUE(map->Load<NavigationMesh>("map")->FindPath({2, 0, 2}, {8, 0, 7}, corners));
    EXPECT_NEAR(corners.back().y, 2, 0.11f);
}

}  // namespace
}  // namespace engine
