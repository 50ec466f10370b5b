// Dresses the sample's skeleton in its skin pieces as an actor's renderer does: merged into one mesh that the
// actor's own bones drive. Also draws the ground shadow.

#include <gmock/gmock.h>

#include <filesystem>
#include <set>

#include "engine/core/scene_object.h"
#include "engine/math/quaternion.h"
#include "engine/packages/package.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "presentation/mesh_helper.h"
#include "support/engine/harness.h"
#include "support/engine/pixels.h"

namespace {

namespace fs = std::filesystem;
using engine::Ref;
using engine::SceneObject;

const fs::path kContent = fs::path(MIREL_SAMPLE_FOLDER) / "content";
const char* const kPieces[] = {"helm_ember", "armor_crystal", "cape_double", "halo"};

struct Hues {
    // A pixel falls in at most one hue, since the tests exclude each other: ember needs red more
    // than 30 above green, crystal needs green more than 30 above red, and stone needs the two
    // less than 30 apart. A pixel of (200, 120, 80) counts as ember, one of (180, 170, 150) as
    // stone.
    int ember = 0;    // red above green and blue
    int crystal = 0;  // green and blue above red
    int stone = 0;    // light and nearly grey
    // Sum of the rows of the crystal pixels during the count, then their mean. It stays 0 when
    // there are none.
    float crystalY = 0;
};

Hues CountHues(const engine::Bitmap& picture) {
    Hues hues;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            const auto p = picture.At(x, y);
            if (p.r > p.g + 30 && p.r > p.b + 40) ++hues.ember;
            if (p.g > p.r + 30 && p.b > p.r + 30) {
                ++hues.crystal;
                hues.crystalY += static_cast<float>(y);
            }
            if (p.r > 120 && std::abs(p.r - p.b) < 50 && std::abs(p.r - p.g) < 30) ++hues.stone;
        }
    }
    // Without the guard a picture with no crystal pixel would divide by zero. Pixels in rows 10
    // and 20 give a mean of 15.
    if (hues.crystal > 0) hues.crystalY /= static_cast<float>(hues.crystal);
    return hues;
}

class SampleSkinPieces : public testing::Test {
protected:
    SampleSkinPieces() {
        test::OpenScreen(96, 96);
        shaders = engine::Package::Open((kContent / "uires/shaders").string());
        // One entry is pushed for each name, even when a package fails to open, so that an index
        // means the same piece in `kPieces` and in `packages`.
        for (const char* name : kPieces) {
            packages.push_back(
                engine::Package::Open((kContent / "Item" / (std::string(name) + ".assetbundle")).string()));
        }
    }

    // Makes a fresh copy at each call, so a test may move or destroy one without touching another.
    // Null if the package did not open or holds no object, which the tests must check before use.
    Ref<SceneObject> Piece(int index) const {
        const auto templ = packages.at(index) ? packages[index]->Load<SceneObject>() : nullptr;
        return templ ? engine::Instantiate(*templ) : nullptr;
    }

    Ref<engine::Package> shaders;
    std::vector<Ref<engine::Package>> packages;
};

TEST_F(SampleSkinPieces, EachPieceIsOneSkinnedPartOnBonesOfTheSharedSkeleton) {
    const Ref<SceneObject> body = Piece(0);
    ASSERT_TRUE(body);
    std::set<std::string> skeleton;
    // Each piece brings its own copy of the bones, so the later comparison goes by name and not by
    // identity.
    for (const auto& [name, bone] : MeshHelper::CacheBones(body->GetTransform().Find("Bip001"))) skeleton.insert(name);
    EXPECT_THAT(skeleton, testing::IsSupersetOf({"Bip001", "Pelvis", "Head", "hitPoint", "shotPoint"}));

    std::vector<std::string> renderers;
    for (int i = 0; i < 4; ++i) {
        const Ref<SceneObject> piece = Piece(i);
        ASSERT_TRUE(piece) << kPieces[i];
        // Cuts off a suffix that starts with " (": "halo (1)" becomes "halo". Without one, `find`
        // returns npos and the whole name is kept.
        EXPECT_EQ(piece->Name().substr(0, piece->Name().find(" (")), kPieces[i]);
        // Inactive children are included, so a hidden second renderer would break the count of one
        // too.
        const auto skins = piece->GetComponentsInChildren<engine::SkinnedMeshRenderer>(engine::Inactive::Include);
        ASSERT_EQ(skins.size(), 1u) << kPieces[i];
        ASSERT_TRUE(skins[0]->SharedMesh());
        EXPECT_EQ(skins[0]->SharedMesh()->Data().subMeshes.size(), 1u) << kPieces[i];
        ASSERT_TRUE(skins[0]->SharedMaterial() && skins[0]->SharedMaterial()->GetShader());
        for (const auto& bone : skins[0]->Bones()) EXPECT_TRUE(skeleton.contains(bone->Owner().Name()));
        renderers.push_back(skins[0]->Owner().Name());
    }
    EXPECT_EQ(renderers[3], "halo_glow");
}

TEST_F(SampleSkinPieces, MergedPiecesShowTheirColoursAndFollowTheActorsBones) {
    // The actor: the skeleton of a first copy, whose own renderer is left out.
    const Ref<SceneObject> actor = Piece(0);
    ASSERT_TRUE(actor);
    // The table leads from a bone's name to the actor's own transform. The merge is given this
    // table, so the pieces and their bones can be destroyed afterwards.
    const MeshHelper::BoneTable bones = MeshHelper::CacheBones(actor->GetTransform().Find("Bip001"));
    std::vector<Ref<engine::SkinnedMeshRenderer>> parts;
    std::vector<Ref<SceneObject>> pieces;
    // Stops before index 3, so the halo is not part of the merge.
    for (int i = 0; i < 3; ++i) {
        pieces.push_back(Piece(i));
        const auto skin = pieces.back()->GetComponentInChildren<engine::SkinnedMeshRenderer>();
        ASSERT_TRUE(skin);
        parts.push_back(skin);
    }
    const auto merged = MeshHelper::CombineSkinnedMeshRenderer(parts, bones);
    ASSERT_TRUE(merged);
    std::vector<std::string> materials;
    for (const auto& material : merged->materials) materials.push_back(material->Name());
    EXPECT_THAT(materials, testing::Contains(testing::HasSubstr("double")));
    // The pieces must be gone before the first frame, or their own renderers would add to the
    // counted pixels.
    for (const auto& piece : pieces) engine::DestroyNow(piece);
    // Done before the merged renderer is added, so that the loop cannot switch that one off as
    // well.
    for (const auto& skin : actor->GetComponentsInChildren<engine::SkinnedMeshRenderer>()) skin->SetEnabled(false);

    const auto skin = actor->AddComponent<engine::SkinnedMeshRenderer>();
    skin->SetSharedMesh(merged->mesh);
    skin->SetSharedMaterials(merged->materials);
    skin->SetBones(merged->bones);

    // Seen from behind and a little to the side, so that the cape hides only part of the armour.
    const auto camera = SceneObject::Create("Eye")->AddComponent<engine::Camera>();
    camera->GetTransform().SetPosition({2.2f, 1.5f, -3.2f});
    // The turn matches the position: 2.2 / 3.2 is about 0.69 and tan 34° about 0.67, so the view
    // passes close to the actor's vertical axis.
    camera->GetTransform().SetRotation(engine::Quaternion::Euler(0, -34, 0));
    camera->fieldOfView = 50;
    camera->clearMode = engine::ClearMode::SolidColor;
    const Hues standing = CountHues(test::DrawFrame("sample_skin_pieces"));
    EXPECT_GT(standing.ember, 20) << "the helm";
    EXPECT_GT(standing.crystal, 20) << "the armour";
    EXPECT_GT(standing.stone, 20) << "the cape";

    // The armour hangs on the pelvis: lowering it takes the armour down the screen.
    bones.at("Pelvis")->SetLocalPosition({0, 0.6f, 0});
    // Nothing but the bone has changed since the first frame, so a shift in the picture shows that
    // the merged mesh follows it.
    const Hues lowered = CountHues(test::DrawFrame());
    EXPECT_LT(lowered.crystalY, standing.crystalY - 3) << "rows count from the bottom";
    // Destroyed after the last frame, because the renderer draws from this mesh until then.
    engine::DestroyNow(merged->mesh);
}

TEST_F(SampleSkinPieces, TheGroundShadowIsADarkDiscUnderTheActor) {
    const auto package = engine::Package::Open((kContent / "Shadow/shadow.object").string());
    ASSERT_TRUE(package);
    const auto templ = package->Load<SceneObject>();
    ASSERT_TRUE(templ);
    const Ref<SceneObject> shadow = engine::Instantiate(*templ);
    const auto renderer = shadow->GetComponentInChildren<engine::Renderer>();
    ASSERT_TRUE(renderer && renderer->SharedMaterial() && renderer->SharedMaterial()->MainTexture());

    const auto camera = SceneObject::Create("Eye")->AddComponent<engine::Camera>();
    camera->GetTransform().SetPosition({0, 3, 0});
    camera->GetTransform().SetRotation(engine::Quaternion::Euler(90, 0, 0));
    camera->orthographic = true;
    // With 1 as half the height of the view, 96 pixels span 2 units. Pixel (48, 48) is then the
    // centre, and (4, 4) lies about 0.9 units from it along both axes, beyond a disc of radius 1.
    camera->orthographicSize = 1;
    camera->clearMode = engine::ClearMode::SolidColor;
    // On white, a dark pixel can come from nothing but the shadow, and an uncovered one stays near
    // 255.
    camera->backgroundColor = engine::Color::white;
    const engine::Bitmap picture = test::DrawFrame("sample_shadow");
    EXPECT_LT(picture.At(48, 48).r, 160) << "dark in the middle";
    EXPECT_GT(picture.At(4, 4).r, 250) << "nothing beyond the disc";
}

}  // namespace
