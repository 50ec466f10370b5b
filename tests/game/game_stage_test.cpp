/*
 * Tests how GameStage registers world objects, divides the ground into sectors and places objects
 * on it. Objects are keyed by type and id, and each one shares ownership of the sector it stands
 * in, so stage and object have to be updated together. AddObject and the placement calls set the
 * sector from the position, with the row taken from z and the column from x. The last test covers
 * the scene type, which comes from a configuration table that must be loaded first.
 */
#include <gtest/gtest.h>

#include "assets/asset_mng.h"
#include "config/config_mng.h"
#include "engine/core/layers.h"
#include "engine/core/scene_object.h"
#include "engine/device/application.h"
#include "engine/physics/collider.h"
#include "game/stage/game_stage.h"
#include "presentation/layer_mng.h"
#include "support/engine/harness.h"
#include "support/engine/test_content.h"
#include "world/interactive_object.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

// Returns an object that belongs to no stage yet. The position is set beforehand because AddObject
// derives the first sector from it.
Ref<InteractiveObject> MakeObject(ObjectType type, std::uint64_t id, bool dummy, Vector3 position) {
    const Ref<SceneObject> object = SceneObject::Create("Object" + std::to_string(id));
    object->GetTransform().SetPosition(position);
    const Ref<InteractiveObject> world = object->AddComponent<InteractiveObject>();
    world->typeID = type;
    world->id(id);
    world->isDummy(dummy);
    return world;
}

class Stage : public testing::Test {
protected:
    // Sets up 400 by 400 sectors of one unit with the corner at the origin, so in these tests a
    // sector's indexes are the whole parts of z and x.
    Stage() { stage->InitSector(400, 400, 1, 1, 0, 0); }

    Ref<GameStage> stage = SceneObject::Create("Stage")->AddComponent<GameStage>();
    test::LogCapture log;
};

TEST_F(Stage, APlaceholderMakesWayAndAFinishedObjectIsNotReplaced) {
    const Ref<SceneObject> parent = SceneObject::Create("Parent");
    const Ref<InteractiveObject> dummy = MakeObject(ObjectType::MOB, 7, true, {3.5f, 0, 2.5f});
    dummy->GetTransform().SetParent(&parent->GetTransform());
    stage->AddObject(*dummy);
    ASSERT_TRUE(dummy->curSector);
    EXPECT_EQ(dummy->curSector->r, 2);
    EXPECT_EQ(dummy->curSector->c, 3);

    std::vector<std::pair<int, int>> moves;
    // Created at the origin on purpose: column 3 and the parent can only come from the
    // placeholder. The callback must fire once, from no sector (-1) to column 3, with no stop at
    // column 0 in between.
    const Ref<InteractiveObject> real = MakeObject(ObjectType::MOB, 7, false, {});
    real->onSectorChanged = [&](const auto& from, const auto& to) { moves.emplace_back(from ? from->c : -1, to->c); };
    stage->AddObject(*real);
    EXPECT_EQ(stage->GetObject(ObjectType::MOB, 7), real);
    EXPECT_EQ(real->GetTransform().Parent(), Ref<engine::Transform>(&parent->GetTransform()));
    EXPECT_EQ(real->curSector->c, 3);
    EXPECT_EQ(moves, (std::vector<std::pair<int, int>>{{-1, 3}}));
    test::Step();
    EXPECT_FALSE(dummy) << "the placeholder goes at the end of the frame";

    // The registered object is no placeholder now, so a second one with the same type and id is
    // refused: it is logged and its gameStage stays empty.
    const Ref<InteractiveObject> twin = MakeObject(ObjectType::MOB, 7, false, {});
    stage->AddObject(*twin);
    EXPECT_TRUE(log.Has("Failed to add object Object7 id = 7"));
    EXPECT_FALSE(twin->gameStage);
    EXPECT_EQ(stage->GetObject(ObjectType::MOB, 7), real);

    const Ref<InteractiveObject> player = MakeObject(ObjectType::Player, 7, false, {});
    stage->AddObject(*player);
    EXPECT_EQ(stage->GetObjects<InteractiveObject>().size(), 2u) << "kinds keep their ids apart";
    EXPECT_EQ(stage->GetObjects<InteractiveObject>(ObjectType::Player).size(), 1u);

    // DestroyNow takes effect within the call, so the lookup below can follow without a step,
    // unlike the placeholder above, which needed one.
    engine::DestroyNow(Ref<engine::Object>(&real->Owner()));
    EXPECT_FALSE(stage->GetObject(ObjectType::MOB, 7)) << "an object leaves its stage when destroyed";
}

TEST_F(Stage, SectorsCoverTheGridAndNothingOutside) {
    EXPECT_EQ(stage->GetSectorByPosition({399.99f, 5, 0})->c, 399);
    EXPECT_FALSE(stage->GetSectorByPosition({400, 5, 0}));
    EXPECT_TRUE(
        log.Has("Can't get sector at (0,400) sectorSize: 1 length: 400 width: 400 maxRow: 400 maxCol: 400 "
                "scale: 1"));
    // Just below zero must be refused; cutting -0.01 to a whole number would give column 0 and
    // wrongly accept it.
    EXPECT_FALSE(stage->GetSectorByPosition({-0.01f, 0, 5}));

    // The extents are multiplied by the scale 2 and divided by the sector side 10: 10 * 2 / 10 = 2
    // columns and 25 * 2 / 10 = 5 rows. The centre of row 4, column 1 is therefore x = 15, z = 45.
    stage->InitSector(10, 25, 2, 10, 0, 0);
    EXPECT_TRUE(stage->GetSector(4, 1));
    EXPECT_FALSE(stage->GetSector(5, 0));
    EXPECT_FALSE(stage->GetSector(0, 2));
    EXPECT_EQ(stage->GetCenterPosBySector(*stage->GetSector(4, 1)), (Vector3{15, 0, 45}));
    // The limit is inclusive: rows 2 and 4 are 2 apart and pass, rows 1 and 4 are 3 apart and do
    // not.
    EXPECT_TRUE(GameStage::IsSectorInRange(stage->GetSector(2, 1).get(), stage->GetSector(4, 0).get(), 2));
    EXPECT_FALSE(GameStage::IsSectorInRange(stage->GetSector(1, 1).get(), stage->GetSector(4, 0).get(), 2));
}

TEST_F(Stage, AnObjectKeepsItsSectorAfterTheGridIsReplacedUntilItMoves) {
    const Ref<InteractiveObject> item = MakeObject(ObjectType::SceneItem, 3, false, {5.5f, 0, 6.5f});
    stage->AddObject(*item);
    // Sectors are held by shared pointer, so the old one stays valid after InitSector has dropped
    // its grid.
    const std::shared_ptr<GameStage::Sector> old = item->curSector;
    stage->InitSector(10, 10, 1, 5, 0, 0);
    EXPECT_EQ(item->curSector, old) << "until the object moves";
    EXPECT_EQ(old->r, 6);

    // Looks the unchanged position up in the new grid, where sectors are 5 units wide: z 6.5 gives
    // row 1 and x 5.5 gives column 1. The object must also leave the old sector's set, or it would
    // be listed in two places.
    stage->OnPositionChanged(*item);
    ASSERT_NE(item->curSector, old);
    EXPECT_EQ(item->curSector->r, 1);
    EXPECT_EQ(item->curSector->c, 1);
    EXPECT_TRUE(old->objects.empty());
    EXPECT_EQ(stage->GetSector(1, 1)->objects.size(), 1u);
}

TEST_F(Stage, PlacementTakesTheGroundAndThePackedDirection) {
    const Ref<InteractiveObject> trap = MakeObject(ObjectType::Trap, 1, false, {});
    stage->AddObject(*trap);
    // Nothing below: the point itself. The direction packs x and z in hundredths.
    stage->PlaceGameObjectFromServer(*trap, 12, 30, (100 << 16) | 0, 0);
    EXPECT_EQ(trap->GetTransform().Position(), (Vector3{12, 0, 30}));
    // The upper 16 bits hold 100, which is x = 1.00, and the lower ones z = 0, so the object faces
    // right.
    EXPECT_EQ(trap->GetTransform().Forward(), Vector3::right);
    EXPECT_EQ(trap->curSector->c, 12);

    // Ground on "Terrain" is found from 1000 above; a roof on another layer is not.
    std::vector<std::string> layers(32);
    layers[0] = "Default";
    layers[9] = "Terrain";
    engine::Layers::SetNames(layers);
    LayerMng::Init();
    // The box is 1 high and centred half a unit below top, so its upper face lies exactly at top.
    // It spans 15 to 25 in x and z, which covers both points used below.
    const auto slab = [](float top, int layer) {
        const Ref<SceneObject> object = SceneObject::Create("Slab");
        object->SetLayer(layer);
        object->GetTransform().SetPosition({20, top - 0.5f, 20});
        object->AddComponent<engine::BoxCollider>()->SetSize({10, 1, 10});
    };
    slab(3, 9);
    slab(8, 0);
    stage->PlaceGameObjectFromServer(*trap, 21, 22, 0, 0);
    EXPECT_NEAR(trap->GetTransform().Position().y, 3, 1e-4);
    // The height of 50 that is passed in gives way to the ground's 3.
    stage->PlaceGameObjectFromServerSelf(*trap, {19, 50, 18}, {});
    EXPECT_EQ(trap->GetTransform().Position(), (Vector3{19, 3, 18}));
    EXPECT_EQ(trap->curSector->r, 18);

    // Here the direction is an angle in degrees, where 90 turns forward to the right, and the last
    // argument becomes the height.
    stage->PlaceGameObjectFromStaticRef(*trap, 4, 5, 90, 2);
    EXPECT_EQ(trap->GetTransform().Position(), (Vector3{4, 2, 5}));
    EXPECT_EQ(trap->GetTransform().Forward(), Vector3::right);

    // The stage's end takes what it holds with it.
    engine::DestroyNow(stage);
    EXPECT_FALSE(trap);
}

TEST(StageScene, TheSceneRowGivesTheTypeAndAnIdWithoutOneKeepsIt) {
    const test::TestContent content(
        test::TestContent::Sources{{"packages/Config/SceneConfig.pakx/SceneConfig.data.json",
                                    R"({"class": "SceneRefTable", "infoList": [{"id": 1001, "sort": 7}]})"}});
    engine::Application::SetDataFolder(content.DataFolder());
    // The table is read through the asset manager, so that has to exist before the configuration
    // asks for it.
    SceneObject::Create("AssetLoad")->AddComponent<AssetMng>()->Init();
    ConfigMng::Instance().InitSceneRefTable();
    // Loading runs over several frames; the scene id may be set only when nothing is pending, as
    // the type is taken from the row at that moment.
    ASSERT_TRUE(test::StepUntil([] { return ConfigMng::Instance().pendings == 0; }));

    const Ref<GameStage> stage = SceneObject::Create("Stage")->AddComponent<GameStage>();
    EXPECT_EQ(stage->GetSceneType(), SceneType::NONE);
    stage->SceneID(1001);
    EXPECT_EQ(stage->SceneID(), 1001);
    EXPECT_EQ(stage->GetSceneType(), SceneType::WORLDBOSS);
    // The table has no row 5: the id changes, but the type found for 1001 remains.
    stage->SceneID(5);
    EXPECT_EQ(stage->SceneID(), 5);
    EXPECT_EQ(stage->GetSceneType(), SceneType::WORLDBOSS);
}

}  // namespace
