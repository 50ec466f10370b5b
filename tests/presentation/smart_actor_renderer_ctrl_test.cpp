/*
 * Dresses an actor with armour pieces and checks the result by drawing frames and reading pixels.
 * The fixture writes packages of coloured squares that lie in different directions from the
 * centre, so that a pixel tells which piece is worn. The tests ask for pieces slot by slot, step
 * frames until no load is out and nothing is dirty, and then step once more, because the combined
 * mesh shows a frame after it was asked for. A counter on the controller's event tells how many
 * combines took place.
 */
#include <gmock/gmock.h>

#include <fmt/format.h>

#include "assets/asset_mng.h"
#include "config/config_mng.h"
#include "engine/device/application.h"
#include "presentation/render/smart_actor_renderer_ctrl.h"
#include "render_fixture.h"
#include "support/engine/gltf_builder.h"
#include "support/engine/test_content.h"
#include "world/data/actor_info.h"
#include "world/mercenary/equipment_info.h"

namespace {

using engine::Color;
using engine::Ref;
using engine::SceneObject;
using test::IsColor;

/// An armour piece "Item/<name>": a square of one colour around (x, y) that follows the bone "Hips".
test::TestContent::Sources Armour(const std::string& name, const std::string& colour, float x, float y) {
    test::GltfBuilder piece(R"({
        "scenes": [{"nodes": [0, 1]}],
        "nodes": [{"name": "Piece", "mesh": 0, "skin": 0}, {"name": "Hips"}],
        "materials": [{"name": "cloth"}],
        "meshes": [{"name": "Piece", "primitives": [{"indices": 4, "material": 0,
            "attributes": {"POSITION": 0, "TEXCOORD_0": 1, "JOINTS_0": 2, "WEIGHTS_0": 3}}]}],
        "skins": [{"joints": [1], "inverseBindMatrices": 5}]})");
    // The file's x runs the other way; both windings, so that either side faces the camera.
    const float h = 0.2f;
    // The order of these calls matters, since the JSON above names the blocks of data by number:
    // positions 0, texture coordinates 1, joints 2, weights 3, indices 4, bind matrix 5. Each
    // vertex gives its whole weight to joint 0, which is the node "Hips". The mail, asked for at x
    // -0.7, is written from 0.5 to 0.9 and so appears on the left.
    piece.Floats("VEC3", {-x - h, y - h, 0, -x - h, y + h, 0, -x + h, y + h, 0, -x + h, y - h, 0})
        .Floats("VEC2", {0, 0, 0, 1, 1, 1, 1, 0})
        .Shorts("VEC4", std::vector<std::uint16_t>(16, 0))
        .Floats("VEC4", {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0})
        .Shorts("SCALAR", {0, 1, 2, 2, 3, 0, 0, 2, 1, 2, 0, 3})
        .Floats("MAT4", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    const std::string folder = fmt::format("packages/Item/{0}.assetbundle/", name);
    // The material file bears the name of the material inside the model, "cloth", which is how the
    // colour reaches the square.
    return {{folder + name + ".glb", piece.Bytes()},
            {folder + "cloth.material.json",
             fmt::format(R"({{"shader": "Engine/Unlit", "colors": {{"_Color": "{}"}}}})", colour)}};
}

// The helm and the hood lie at the same place and differ in colour alone, so one pixel shows which
// of the two the head slot wears.
test::TestContent::Sources Pieces() {
    test::TestContent::Sources sources;
    for (const auto& piece : {Armour("helm", "#ff0000", 0, 0.7f), Armour("mail", "#00ff00", -0.7f, 0),
                              Armour("boots", "#0000ff", 0.7f, 0), Armour("hood", "#ffff00", 0, 0.7f)}) {
        sources.insert(sources.end(), piece.begin(), piece.end());
    }
    // Skin items 1 to 3 wear the helm, the mail and the boots; item 4 has no model.
    sources.emplace_back("packages/Config/ItemConfig.pakx/ItemConfig.data.json",
                         R"({"class": "EquipmentRefTable", "infoList": [
                             {"id": 1, "equip_model": "helm", "showType": 1, "oldSort": 1},
                             {"id": 2, "equip_model": "mail", "showType": 1, "oldSort": 2},
                             {"id": 3, "equip_model": "boots", "showType": 1, "oldSort": 3},
                             {"id": 4, "equip_model": "0", "showType": 1, "oldSort": 4}]})");
    return sources;
}

class SmartActorRendererCtrlTest : public test::RenderTest {
protected:
    // The data folder is set before the cache is initialised and before any piece is asked for.
    // The actor info is empty, so a test starts from the bare white body, and the count of
    // combines belongs to the pieces that the test itself puts on.
    SmartActorRendererCtrlTest() : content(Pieces()) {
        engine::Application::SetDataFolder(content.DataFolder());
        cache = SceneObject::Create("AssetLoad")->AddComponent<AssetMng>();
        cache->Init();
        test::OpenScreen();
        test::MakeCamera(1);
        model = Model({Material("Test/Body", Color::white)});
        ctrl = model->AddComponent<SmartActorRendererCtrl>();
        ctrl->Init(std::make_shared<ActorInfo>(), nullptr);
        ctrl->OnCombineSuceess.Add([this] { ++combines; });
    }

    static std::string Url(const std::string& name) { return AssetMng::GetPathWithExtension("Item/" + name); }

    void Wear(EquipmentSort slot, const std::string& name) { ctrl->EquipArmor(slot, Url(name), name); }

    // Both conditions are needed: after the last load completes the controller stays dirty until
    // its late update. When this returns true the combine has been asked for, but it need not show
    // yet, so callers step again before they draw.
    bool Settle() {
        return test::StepUntil([&] { return ctrl->PendingArmors() == 0 && !ctrl->ArmorDirty(); });
    }

    test::TestContent content;
    Ref<AssetMng> cache;
    Ref<SceneObject> model;
    Ref<SmartActorRendererCtrl> ctrl;
    int combines = 0;
};

TEST_F(SmartActorRendererCtrlTest, ABurstOfLoadsSettlesIntoOneCombineShownAFrameLater) {
    Wear(EquipmentSort::HEAD, "helm");
    Wear(EquipmentSort::BODY, "mail");
    Wear(EquipmentSort::SARMOR, "boots");
    EXPECT_EQ(ctrl->PendingArmors(), 3);
    EXPECT_TRUE(ctrl->ArmorDirty());
    // However many loads complete in one frame, the combined info must go on naming the raw mesh
    // as long as a single one is out.
    while (ctrl->PendingArmors() > 0) {
        ASSERT_TRUE(ctrl->CombinedMeshInfo());
        EXPECT_EQ(ctrl->CombinedMeshInfo()->mesh, ctrl->RawMeshInfo().mesh) << "no combine while loads are out";
        test::Step();
    }
    // The late update of the frame of the last completion asks for the combine; the next one shows it.
    EXPECT_FALSE(ctrl->ArmorDirty());
    EXPECT_EQ(combines, 0);
    test::Step();
    EXPECT_EQ(combines, 1);
    const engine::Bitmap frame = test::DrawFrame("equipped");
    // A unit covers 32 pixels here, so a centre at 0.7 lies 22 pixels from the middle. A square
    // reaches about 6 pixels to each side, which leaves room for rounding.
    EXPECT_THAT(frame.At(32, 32 + 22), IsColor(Color::red));
    EXPECT_THAT(frame.At(32 - 22, 32), IsColor(Color::green));
    EXPECT_THAT(frame.At(32 + 22, 32), IsColor(Color::blue));
    EXPECT_THAT(frame.At(32, 32), IsColor(Color::white)) << "the body";

    // Lowering the bone by 0.3 moves the helm down by about 10 pixels. No new combine is needed
    // for that, as the unchanged count shows below.
    model->GetTransform().Find("Hips")->SetLocalPosition({0, -0.3f, 0});
    const engine::Bitmap moved = test::DrawFrame("equipped_moved");
    EXPECT_THAT(moved.At(32, 32 + 22 - 10), IsColor(Color::red)) << "the pieces follow the actor's own bones";
    test::Step(3);
    EXPECT_EQ(combines, 1);
}

TEST_F(SmartActorRendererCtrlTest, AnActorsShownItemsLoadTheModelsThatTheirRowsName) {
    // The table must be there before the items are made and shown, since their rows name the
    // models to load.
    ConfigMng::Instance().InitEquipmentRefTable();
    ASSERT_TRUE(test::StepUntil([] { return ConfigMng::Instance().pendings == 0; }));
    engine::DestroyNow(model);
    model = Model({Material("Test/Body", Color::white)});
    ctrl = model->AddComponent<SmartActorRendererCtrl>();
    // Here the listener goes on before Init, because Init itself starts the loads of the items
    // that the actor already shows.
    ctrl->OnCombineSuceess.Add([this] { ++combines; });
    const auto info = std::make_shared<ActorInfo>();
    std::vector<std::shared_ptr<EquipmentInfo>> items;
    for (const int id : {1, 2, 3, 4}) items.push_back(std::make_shared<EquipmentInfo>(id));
    info->UpadateEquipments(items);
    ctrl->Init(info, nullptr);
    EXPECT_EQ(ctrl->PendingArmors(), 3) << "the item without a model loads nothing";
    ASSERT_TRUE(Settle());
    test::Step();
    EXPECT_EQ(combines, 1);
    const engine::Bitmap frame = test::DrawFrame("equipped_by_rows");
    EXPECT_THAT(frame.At(32, 32 + 22), IsColor(Color::red));
    EXPECT_THAT(frame.At(32 - 22, 32), IsColor(Color::green));
    EXPECT_THAT(frame.At(32 + 22, 32), IsColor(Color::blue));
}

TEST_F(SmartActorRendererCtrlTest, CachedPiecesAnswerAtOnceAndASecondLoadOfASlotCancelsTheFirst) {
    Wear(EquipmentSort::HEAD, "helm");
    Wear(EquipmentSort::HEAD, "hood");
    // Were the replaced load still counted, the number could not fall to 0 and the combine would
    // wait for ever.
    EXPECT_EQ(ctrl->PendingArmors(), 1) << "the first load's completion will never come";
    ASSERT_TRUE(Settle());
    test::Step();
    EXPECT_EQ(combines, 1);
    EXPECT_EQ(ctrl->getArmorList()[1]->Name(), "hood");
    EXPECT_THAT(test::DrawFrame().At(32, 32 + 22), IsColor({1, 1, 0}));

    Wear(EquipmentSort::HEAD, "helm");
    ASSERT_TRUE(Settle());
    Wear(EquipmentSort::HEAD, "hood");
    // Nothing is pending at this point, yet the slot is dirty: completing inside the call changes
    // the slot, while the combine is still left to the late update. Hence the two steps, one to
    // ask for it and one to show it.
    EXPECT_EQ(ctrl->PendingArmors(), 0) << "a cached package completes inside the call";
    EXPECT_TRUE(ctrl->ArmorDirty());
    test::Step(2);
    EXPECT_THAT(test::DrawFrame().At(32, 32 + 22), IsColor({1, 1, 0}));

    const test::LogCapture errors;
    // COUNT is 9, one past the last slot. Such a call starts no load and marks nothing dirty; it
    // only logs.
    ctrl->EquipArmor(EquipmentSort::COUNT, Url("helm"), "helm");
    EXPECT_EQ(ctrl->PendingArmors(), 0);
    EXPECT_FALSE(ctrl->ArmorDirty());
    EXPECT_TRUE(errors.Has("Equipment slot out of range: 9"));
}

TEST_F(SmartActorRendererCtrlTest, AMissingPackageKeepsTheSlotAndAMissingBoneKeepsTheRawBody) {
    Wear(EquipmentSort::HEAD, "helm");
    ASSERT_TRUE(Settle());
    // No package bears this name. The failed load must still lower the pending count, or Settle
    // would never come to an end.
    Wear(EquipmentSort::HEAD, "nothing");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ctrl->getArmorList()[1]->Name(), "helm") << "a load that yields nothing leaves the slot";

    const auto stranger = SceneObject::Create("Stranger");
    const auto blind = Model({Material("Test/Body", Color::white)})->AddComponent<SmartActorRendererCtrl>();
    blind->Init(nullptr, nullptr);
    blind->EquipArmor(EquipmentSort::HEAD, Url("helm"), "helm");
    // A combine that fails must clear the dirty flag too, otherwise this wait would not end and
    // the controller would try again each frame.
    ASSERT_TRUE(test::StepUntil([&] { return blind->PendingArmors() == 0 && !blind->ArmorDirty(); }));
    EXPECT_TRUE(log.Has("Failed to combine skinned mesh renderer, can't find the bone"));
    test::Step();
    EXPECT_EQ(blind->SkinnedMeshRenderer()->SharedMesh(), blind->RawMeshInfo().mesh);
}

TEST_F(SmartActorRendererCtrlTest, AThousandReEquipsLeaveTheCountsOfMeshesMaterialsAndObjects) {
    // The hood is worn once beforehand so that both head packages are loaded before the first
    // count. Their own meshes and materials then belong to both counts and cannot pass for a leak.
    Wear(EquipmentSort::HEAD, "hood");
    ASSERT_TRUE(Settle());
    Wear(EquipmentSort::HEAD, "helm");
    Wear(EquipmentSort::BODY, "mail");
    ASSERT_TRUE(Settle());
    test::Step(2);
    const auto count = [] {
        return std::tuple{engine::AllObjectsOf<engine::Mesh>().size(), engine::AllObjectsOf<engine::Material>().size(),
                          engine::AllObjectsOf<SceneObject>().size()};
    };
    const auto before = count();
    // The last round, 999, is odd and puts the helm back on, which is what the head wore at the
    // first count. The two counts therefore compare the same outfit.
    for (int i = 0; i < 1000; ++i) {
        Wear(EquipmentSort::HEAD, i % 2 ? "helm" : "hood");
        test::Step();
    }
    ASSERT_TRUE(Settle());
    test::Step(2);
    EXPECT_EQ(count(), before);
    engine::DestroyNow(ctrl);
    EXPECT_LT(std::get<0>(count()), std::get<0>(before)) << "the combined mesh goes with the controller";
}

}  // namespace
