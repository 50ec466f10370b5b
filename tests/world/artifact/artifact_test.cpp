/*
 * Follows artifacts from server messages to the values of the current scene, and from there to the
 * pet model and its flight path. A lineup message assigns items to lineups, an item message
 * supplies their details, and the scene decides which lineup CurId and CurStar read. Pets turn an
 * id and a star into a model name and placements through the config row, then load the model over
 * later frames. ModesRig has to exist before anything else here, since it supplies the config, the
 * global managers and the peer that delivers messages.
 */
#include <gtest/gtest.h>

#include "config/config_mng.h"
#include "engine/animation/path_animator.h"
#include "game/game_center.h"
#include "protocol/messages/pt_item_detail_info_f143.h"
#include "protocol/messages/pt_on_battle_heros_f090.h"
#include "protocol/records/property_list.h"
#include "support/play/modes_rig.h"
#include "world/artifact/artifact_info.h"
#include "world/artifact/artifact_mng.h"
#include "world/artifact/pet.h"
#include "world/player/main_player_info.h"
#include "world/player/main_player_mng.h"

namespace {

using engine::Vector3;
using test::LoopbackPeer;
using Actions = std::vector<std::pair<int, std::int64_t>>;

// Each pair is a lineup type and an item id; an id of 0 marks a lineup without an item.
pt_on_battle_heros_f090 Lineups(std::vector<std::pair<std::uint32_t, std::uint64_t>> assigned) {
    pt_on_battle_heros_f090 msg;
    for (const auto& [type, item] : assigned) {
        qz::net::NetBase::on_battle_data lineup;
        lineup.type = type;
        lineup.shenqi_id = item;
        msg.list.push_back(lineup);
    }
    return msg;
}

// The id is the key that matches a lineup's item, while type and star are what CurId and CurStar
// report later.
pt_item_detail_info_f143 Items(std::uint64_t id, std::uint32_t type, std::uint32_t star) {
    pt_item_detail_info_f143 msg;
    qz::net::NetBase::item_des item;
    item.id = id;
    item.type = type;
    item.star = star;
    msg.items.push_back(item);
    return msg;
}

class Artifacts : public testing::Test {
protected:
    // Members are initialised in order of declaration, so the rig must stay above the reference,
    // which is bound to the manager found in GameCenter.
    test::ModesRig rig;
    ArtifactMng& artifacts = *GameCenter::artifactMng;
};

TEST_F(Artifacts, TheCurrentSceneShowsTheArtifactOfItsLineup) {
    EXPECT_EQ(GameCenter::mainPlayerMng->artifactMng, GameCenter::artifactMng);
    int updates = 0;
    artifacts.OnIDUpdate.Add(engine::Action([&updates] { ++updates; }));

    // Both lineups are stored, but only item 500 leads to a detail request; lineup 2 is kept with
    // its 0 and asks for nothing.
    LoopbackPeer::Deliver(Lineups({{1, 500}, {2, 0}}));
    EXPECT_EQ(artifacts.allShenqi.Get(1), 500u);
    EXPECT_TRUE(artifacts.allShenqi.Contains(2));
    EXPECT_EQ(rig.Actions(), (Actions{{12131, 500}})) << "one request, for the lineup with an item";

    LoopbackPeer::Deliver(Items(500, 3001, 7));
    EXPECT_EQ(updates, 1);
    // The lookup runs from scene to lineup to item to details: 2001 gives lineup 1, that holds
    // item 500, and its details give 3001 with star 7. If a link is missing, as for the scenes
    // below, both values are 0.
    rig.info->SceneID(2001);  // lineup 1
    EXPECT_EQ(artifacts.CurId(), 3001);
    EXPECT_EQ(artifacts.CurStar(), 7);
    rig.info->SceneID(3001);  // lineup 2
    EXPECT_EQ(artifacts.CurId(), 0);
    EXPECT_EQ(artifacts.CurStar(), 0);
    rig.info->SceneID(9999);  // no row
    EXPECT_EQ(artifacts.CurId(), 0);

    // Details of items that no lineup holds still raise the event.
    LoopbackPeer::Deliver(Items(600, 3002, 1));
    EXPECT_EQ(updates, 2);

    // A new initialisation forgets the details but keeps the assignments.
    EXPECT_EQ(ArtifactMng::CreateNew(GameCenter::mainPlayerMng.get()), GameCenter::artifactMng);
    rig.info->SceneID(2001);
    EXPECT_EQ(artifacts.CurId(), 0);
    // Since lineup 1 still holds item 500, a fresh detail message is enough to bring the star back
    // without another lineup message.
    LoopbackPeer::Deliver(Items(500, 3001, 8));
    EXPECT_EQ(artifacts.CurStar(), 8);
    // The count goes from 2 to 3. A handler registered twice would have raised the event twice and
    // given 4.
    EXPECT_EQ(updates, 3) << "registered once again";

    const test::LogCapture log;
    // Without a main player manager nothing is created: the call logs and returns null.
    EXPECT_EQ(ArtifactMng::CreateNew(nullptr), nullptr);
    EXPECT_TRUE(log.Has("MainPlayerMng 为空"));
}

TEST_F(Artifacts, ThePetsStarPicksTheModelAndThePlacementsOfItsStage) {
    const engine::Ref<Pet> pet = Pet::CreateDummy(3001);
    EXPECT_EQ(pet->Owner().Name(), "Dummy Pet");
    EXPECT_EQ(pet->Owner().Tag(), "Pet");
    EXPECT_TRUE(pet->isDummy());
    // The rows straddle the limits between stages: 5 is the last star of the first model and 6 the
    // first of the second, then 9 and 10 do the same for the third. Star 0 counts as the first
    // stage.
    const struct {
        int star;
        const char* model;
        float position;
        float battleRotation;
    } cases[] = {{0, "ActorBone/pet_a", 1, 4},  {1, "ActorBone/pet_a", 1, 4}, {5, "ActorBone/pet_a", 1, 4},
                 {6, "ActorBone/pet_b", 2, 5},  {7, "ActorBone/pet_b", 2, 5}, {9, "ActorBone/pet_b", 2, 5},
                 {10, "ActorBone/pet_c", 3, 6}, {15, "ActorBone/pet_c", 3, 6}};
    for (const auto& each : cases) {
        pet->UpdateStar(each.star);
        EXPECT_EQ(pet->AssertName(), each.model) << each.star;
        EXPECT_EQ(pet->PreviewPosition(), (Vector3{each.position, 0, 0})) << each.star;
        EXPECT_EQ(pet->BattlePreviewRotation(), (Vector3{0, each.battleRotation, 0})) << each.star;
    }
    EXPECT_TRUE(pet->HasPath());
    EXPECT_EQ(pet->PathName(), "ObjectPath/loop");
    EXPECT_FLOAT_EQ(pet->ModelScale(), 2);

    // The reads above have already looked up the row of 3001, so this shows that a change of id
    // drops it.
    pet->UpdateId(3002, 1);
    EXPECT_FALSE(pet->HasPath()) << "a new id looks the row up again";
    EXPECT_EQ(pet->AssertName(), "ActorBone/pet_d");
    pet->AnimPet(true);  // no path: nothing to fly

    const test::LogCapture log;
    // An id without a row still has to be readable, so each getter has a default: no names, a zero
    // position and a scale of 1.
    pet->UpdateId(4000, 1);
    EXPECT_EQ(pet->AssertName(), "");
    EXPECT_EQ(pet->PathName(), "");
    EXPECT_EQ(pet->PreviewPosition(), Vector3::zero);
    EXPECT_FLOAT_EQ(pet->ModelScale(), 1);
    // The four getters above each log the miss, because a failed lookup is not remembered.
    EXPECT_GE(log.Count("找不到id为：4000"), 4) << "on every read";
    pet->CreatePet([](const engine::Ref<Pet>&) { FAIL() << "nothing to load"; });
}

TEST(ArtifactInfo, ARowMakesAnInactiveArtifactAndTheCachedRowFollowsTheId) {
    test::ModesRig rig;
    ArtifactInfo info(ConfigMng::Instance().GetArtifactRef(3001), nullptr);
    ASSERT_TRUE(info.serverData());
    EXPECT_EQ(info.ConfigId(), 3001);
    EXPECT_EQ(info.serverData()->lev, 1);
    EXPECT_FALSE(info.serverData()->isActive);
    EXPECT_FALSE(info.IsUsing());
    // Reading the row here caches it before the id changes, which gives the later lookup something
    // stale to replace.
    EXPECT_EQ(info.ArtifactRef()->res_name, "pet_a");

    qz::net::NetBase::property_list entry;
    entry.propertyId = 3002;
    entry.propertyVal = 4;
    // The property entry supplies both values: its id becomes the config id 3002 and its value the
    // level 4. The flag passed beside it makes the artifact active.
    info.Update(std::make_shared<ArtifactData>(entry, true), nullptr);
    EXPECT_EQ(info.serverData()->lev, 4);
    EXPECT_TRUE(info.serverData()->isActive);
    EXPECT_TRUE(info.IsUsing());
    EXPECT_EQ(info.ArtifactRef()->res_name, "pet_d") << "looked up again for the new id";
    info.UpdateCDstate(true);
    EXPECT_TRUE(info.IsCD());
    EXPECT_EQ(info.ArtifactName(), "");
}

}  // namespace

namespace {

TEST(ObjMoveByPath, AMissingPathOrOneWithoutAnimatorBuildsNothingAndCallsNothing) {
    // The path named still loads but has no animator, loop has one, and none does not exist, which
    // covers both ways to fail as well as success.
    const test::ModesRig rig{{{"resources/ObjectPath/still.template.json", R"({"children": [{"name": "Point"}]})"},
                              {"resources/ObjectPath/loop.template.json",
                               R"({"components": [{"class": "PathAnimator", "points": [[0, 0, 0], [1, 0, 0]]}]})"}}};
    const engine::Ref<engine::SceneObject> model = engine::SceneObject::Create("Model");
    const engine::Ref<engine::SceneObject> owner = engine::SceneObject::Create("Owner");
    const test::LogCapture log;
    for (const char* path : {"ObjectPath/none", "ObjectPath/still"}) {
        const engine::Ref<ObjMoveByPath> mover = model->AddComponent<ObjMoveByPath>();
        mover->LoadPath(path, &model->GetTransform(), &owner->GetTransform(),
                        [](const engine::Ref<engine::SceneObject>&) { FAIL() << "no path instance"; });
        // After a failed load anim is empty, and starting or stopping the mover must cope with
        // that.
        mover->BeginPlay();
        mover->Stop();
        EXPECT_FALSE(mover->anim);
    }
    EXPECT_EQ(log.Errors().size(), 2u);

    // A loaded path is loaded once: a second request neither loads nor calls.
    const engine::Ref<ObjMoveByPath> mover = model->AddComponent<ObjMoveByPath>();
    int results = 0;
    mover->LoadPath("ObjectPath/loop", &model->GetTransform(), &owner->GetTransform(),
                    [&results](const engine::Ref<engine::SceneObject>&) { ++results; });
    mover->LoadPath("ObjectPath/loop", &model->GetTransform(), &owner->GetTransform(),
                    [&results](const engine::Ref<engine::SceneObject>&) { ++results; });
    // No frame is stepped before this check, so the callback has to run within LoadPath itself.
    EXPECT_EQ(results, 1);
    ASSERT_TRUE(mover->anim);
    EXPECT_EQ(mover->anim->GetTransform().Parent(), &owner->GetTransform());
    mover->BeginPlay();
    EXPECT_TRUE(mover->anim->IsPlaying());
    mover->Stop();
    EXPECT_FALSE(mover->anim->Owner().ActiveSelf());

    // The path stands under someone else's object; it goes with the model that carries the mover, as a rebuilt pet
    // would otherwise leave one empty path behind for every rebuild.
    engine::DestroyNow(model);
    test::Step();
    EXPECT_EQ(owner->GetTransform().ChildCount(), 0);
}

}  // namespace

namespace {

TEST(PetModel, ARebuildReplacesTheModelAndAnEarlierLoadStillUnderWayBuildsNothing) {
    const test::ModesRig rig{
        {{"packages/ActorBone/pet_a.assetbundle/pet_a.template.json", R"({"children": [{"name": "Wing"}]})"},
         {"packages/ActorBone/pet_b.assetbundle/pet_b.template.json", R"({"children": [{"name": "Tail"}]})"}}};
    const engine::Ref<Pet> pet = Pet::CreateDummy(3001);
    int built = 0;
    const auto count = [&built](const engine::Ref<Pet>&) { ++built; };
    pet->UpdateStar(1);
    pet->CreatePet(count);
    pet->UpdateStar(7);
    // No frame passes between the two requests, so the load for star 1 is still under way when the
    // one for star 7 replaces it.
    pet->CreatePet(count);
    ASSERT_TRUE(test::StepUntil([&] { return built > 0; }));
    // The extra frames give the abandoned load time to finish. If it still built its model, the
    // count would reach 2 and a second child would appear.
    test::Step(5);
    EXPECT_EQ(built, 1) << "the first load was let go";
    EXPECT_EQ(pet->GetTransform().ChildCount(), 1);
    ASSERT_TRUE(pet->AssertObj);
    EXPECT_EQ(pet->AssertObj->Name(), "pet_b");
    EXPECT_FALSE(pet->isDummy());
    EXPECT_TRUE(pet->PetAnimFSM());

    const engine::Ref<engine::SceneObject> first = pet->AssertObj;
    // This time a finished model is in place. It is destroyed within CreatePet, before the new one
    // has loaded, so the two never stand side by side.
    pet->UpdateStar(1);
    pet->CreatePet(count);
    EXPECT_FALSE(first) << "the earlier model goes at once";
    ASSERT_TRUE(test::StepUntil([&] { return built == 2; }));
    EXPECT_EQ(pet->AssertObj->Name(), "pet_a");
    EXPECT_EQ(pet->GetTransform().ChildCount(), 1);

    pet->isShow(false);
    EXPECT_FALSE(pet->Owner().ActiveSelf());
    engine::DestroyNow(engine::Ref<engine::Object>(&pet->Owner()));
    EXPECT_FALSE(pet);
}

}  // namespace
