/*
 * Drives the main player of the single-boss scene, with the camp that stands around it while the
 * party rests. Status messages switch between rest and absence, destination and result messages
 * move the state machine, and lineup and item messages choose the artifact pet. Camp objects load
 * asynchronously and are kept in caches on the player, so a test has to wait for the load before
 * it judges what is visible. A second fixture repeats the setup with an incomplete stand template.
 * The last test looks at the commands queued for a walk.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "behaviour/command/command_check_if_distance_valid.h"
#include "behaviour/command/command_mng.h"
#include "behaviour/command/command_move_to.h"
#include "engine/animation/path_animator.h"
#include "engine/core/scene_object.h"
#include "foundation/fsm/machine.h"
#include "game/game_center.h"
#include "game/modes/main_un_limit_mng.h"
#include "game/stage/game_stage.h"
#include "protocol/messages/pt_item_detail_info_f143.h"
#include "protocol/messages/pt_main_scene_status_f085.h"
#include "protocol/messages/pt_on_battle_heros_f090.h"
#include "protocol/messages/pt_ret_guide_tag_point_e129.h"
#include "protocol/messages/pt_single_boss_result_f153.h"
#include "support/play/modes_rig.h"
#include "world/artifact/pet.h"
#include "world/main_player/huo_dui_pos.h"
#include "world/main_player/main_general_player.h"
#include "world/mercenary/entourage_info.h"
#include "world/mercenary/main_entourage.h"
#include "world/player/main_player_info.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vector3;
using test::LoopbackPeer;

// Supplies the templates that the camp loads. The stand template has to stay first, because
// GeneralPlayerWithoutStands erases the first entry to replace it. The harvest children exercise
// the sorting by name: baoxiang1, baoxiang2 and baoxiang_gold make three boxes, gold1 and gold2
// make two pieces of gold, and stone belongs to neither.
test::TestContent::Sources Campsite() {
    return {
        {"resources/Prefab/other/PersonBossHuoDuiPos.template.json",
         R"({"components": [{"class": "HuoDuiPos", "StandPos": ["S1", "S2", "S3", "S4", "S5", "S6"],
              "NormalLight": "Light", "touchBox": "Box", "CampObj": "Camp", "HarvestObj": "Harvest", "PetObj": "Seat"}],
             "children": [{"name": "S1", "position": [2, 0, 0]}, {"name": "S2"}, {"name": "S3"}, {"name": "S4"},
                          {"name": "S5"}, {"name": "S6"}, {"name": "Light"}, {"name": "Box"},
                          {"name": "Camp", "position": [0, 0, 4]}, {"name": "Harvest", "position": [-3, 0, 0]},
                          {"name": "Seat", "position": [1, 2, 0]}]})"},
        {"packages/SceneItem/gouhuo_1.assetbundle/gouhuo_1.template.json", R"({"children": [{"name": "Flame"}]})"},
        {"packages/SceneItem/k73_camp_01.assetbundle/k73_camp_01.template.json", R"({})"},
        {"packages/SceneItem/sceneitem_gold.assetbundle/sceneitem_gold.template.json",
         R"({"children": [{"name": "baoxiang1"}, {"name": "gold1"}, {"name": "baoxiang_gold"}, {"name": "stone"},
                          {"name": "gold2"}, {"name": "baoxiang2"}]})"},
        {"packages/ActorBone/pet_a.assetbundle/pet_a.template.json", R"({"children": [{"name": "Wing"}]})"},
        {"packages/ActorBone/pet_b.assetbundle/pet_b.template.json", R"({"children": [{"name": "Wing"}]})"},
        {"resources/ObjectPath/loop.template.json",
         R"({"components": [{"class": "PathAnimator", "points": [[0, 1, 0], [4, 1, 0], [4, 1, 4]]}]})"},
    };
}

// Builds a status message. In these tests 0 lets the party rest, while 1 and 2 both send it away.
pt_main_scene_status_f085 Status(std::uint32_t value) {
    pt_main_scene_status_f085 msg;
    msg.status = value;
    return msg;
}

/// The single-boss scene with the artifact 3001 on its lineup.
class GeneralPlayer : public testing::Test {
protected:
    // Takes the templates as a parameter so that a derived fixture can change them before the rig
    // is built; afterwards it would be too late for the scene entered here.
    explicit GeneralPlayer(test::TestContent::Sources sources = Campsite()) : rig{std::move(sources)} {
        rig.EnterScene(3001);
        player = MainGeneralPlayer::CreateDummy(rig.info);
        player->InitFSM();
        GameCenter::curMainPlayer = player;
        test::Step();
    }

    // Sends two messages that belong together through the item id 500: the lineup says which item
    // is carried, and the item list says that it is artifact 3001 with the given star. The star
    // decides the model, as star 7 brings pet_b.
    void AssignArtifact(std::uint32_t star) {
        pt_on_battle_heros_f090 lineups;
        lineups.list.emplace_back();
        lineups.list.back().type = 2;
        lineups.list.back().shenqi_id = 500;
        LoopbackPeer::Deliver(lineups);
        pt_item_detail_info_f143 items;
        items.items.emplace_back();
        items.items.back().id = 500;
        items.items.back().type = 3001;
        items.items.back().star = star;
        LoopbackPeer::Deliver(items);
    }

    // The three objects arrive independently, so all of them are awaited. The pet is left out
    // because a test without an artifact has none.
    bool CampLoaded() const { return player->HuoDuiObjCache && player->CampObjCache && player->HarvestCache; }

    // Asks for visibility through all parents, so an object below a hidden parent counts as
    // hidden. A null reference counts as hidden too, which is why tests that expect false first
    // make sure that the object exists.
    static bool Shown(const Ref<SceneObject>& object) { return object && object->ActiveInHierarchy(); }

    test::ModesRig rig;
    MainUnLimitMng& mode = *GameCenter::mainUnLimitMng;
    Ref<MainGeneralPlayer> player;
};

const std::string& StateOf(const FSMBase& actor) {
    return actor.stateMachine->CurrentStates().at(0)->name;
}

TEST_F(GeneralPlayer, StartsInTheResultStateAndWalksOnEachDestination) {
    EXPECT_EQ(player->Owner().Name(), "MainGeneralPlayer[77]");
    EXPECT_EQ(rig.stage->GetObject(ObjectType::Player, 77).Get(), player.Get());
    EXPECT_EQ(StateOf(*player), "aiResult");
    EXPECT_EQ(player->CurFSMState(), UnLimitEventType::AI_RESULT);
    EXPECT_FLOAT_EQ(player->intervalBoxTime, 60);
    EXPECT_FLOAT_EQ(player->intervalGoldTime, 120);
    EXPECT_FLOAT_EQ(player->mainEntourageIdleTalkTime, 3);

    // Any value other than zero would do: it makes the clearing visible when the player leaves the
    // result state.
    mode.UnLimitPos = {1, 0, 1};
    pt_ret_guide_tag_point_e129 destination;
    destination.x = 30;
    LoopbackPeer::Deliver(destination);
    test::Step(2);
    EXPECT_EQ(StateOf(*player), "aiFight");
    EXPECT_EQ(mode.UnLimitPos, Vector3::zero) << "leaving the result forgets its position";

    // The result brings it back to the result's position; a failed scene change forgets the destinations.
    pt_single_boss_result_f153 result;
    result.x = 6;
    result.z = 2;
    LoopbackPeer::Deliver(result);
    rig.root->SetMainBatterPlayerFSMState();
    test::Step();
    EXPECT_EQ(StateOf(*player), "aiResult");
    EXPECT_EQ(rig.info->ServerPos().x, 6);
    // A destination is set first so that both outcomes can be told apart: a successful change
    // keeps it, and only the failed one resets it to zero.
    mode.DesPoint({3, 0, 3});
    player->OnSceneStateChange(true);
    EXPECT_EQ(mode.DesPoint(), (Vector3{3, 0, 3}));
    player->OnSceneStateChange(false);
    EXPECT_EQ(mode.DesPoint(), Vector3::zero);
}

TEST_F(GeneralPlayer, FacesTheNextRoutePointAndPastTheLastTheFirst) {
    // The cases walk a closed route: (0, 0, 0) leads to (10, 0, 0), that to (5, 0, 5), and that
    // back to the start. Standing 0.05 beside a point counts as standing on it. Off the route, as
    // at (7, 0, 7), the answer is the zero vector, which here equals the first point.
    const struct {
        Vector3 at;
        Vector3 facing;
    } cases[] = {{{5, 0, 5}, {0, 0, 0}}, {{0.05f, 0, 0}, {10, 0, 0}}, {{10, 0, 0}, {5, 0, 5}}, {{7, 0, 7}, {}}};
    for (const auto& each : cases) {
        rig.info->ServerPos(each.at);
        const Vector3 facing = player->GetInitDir();
        EXPECT_EQ(facing.x, each.facing.x) << each.at.x;
        EXPECT_EQ(facing.z, each.facing.z) << each.at.x;
    }
}

TEST_F(GeneralPlayer, TheCampShowsWhileThePartyRestsAndHidesAllWhileItFights) {
    // The artifact has to be known before the rest begins, since this rest is the one that brings
    // the pet.
    AssignArtifact(1);
    LoopbackPeer::Deliver(Status(0));
    ASSERT_TRUE(player->HuoDuiPosObj);
    EXPECT_EQ(player->HuoDuiPosObj->Owner().Name(), "PersonBossCampObj");
    // The pet exists as a placeholder before its model arrives, so a filled PetCache is not enough
    // to wait for.
    ASSERT_TRUE(test::StepUntil([&] { return CampLoaded() && player->PetCache && !player->PetCache->isDummy(); }));
    test::Step();
    EXPECT_TRUE(Shown(player->HuoDuiObjCache));
    EXPECT_TRUE(Shown(player->CampObjCache));
    EXPECT_TRUE(Shown(player->HarvestCache));
    EXPECT_TRUE(Shown(player->HuoDuiPosObj->NormalLight));
    EXPECT_EQ(player->BoxObjs.size(), 3u) << "a name with both counts as a box";
    EXPECT_EQ(player->GoldObjs.size(), 2u);
    // The boxes exist from the start but stay inactive; the harvest timers switch them on later.
    for (const auto& box : player->BoxObjs) EXPECT_FALSE(box->ActiveSelf());
    EXPECT_EQ(player->CampObjCache->GetTransform().Position(),
              player->HuoDuiPosObj->CampObj->GetTransform().Position());

    const Ref<Pet> pet = player->PetCache;
    EXPECT_EQ(pet->Owner().Name(), "Pet3001");
    EXPECT_TRUE(pet->AssertObj);
    ASSERT_TRUE(pet->petPath) << "the artifact has a route";
    const Ref<engine::PathAnimator> flight = pet->petPath->GetComponent<engine::PathAnimator>();
    ASSERT_TRUE(flight);
    EXPECT_TRUE(flight->IsPlaying()) << "the pet flies once its path stands";
    // Compares addresses: the animator has to move this pet's own transform and not a copy or the
    // path object.
    EXPECT_EQ(flight->target.Get(), &pet->GetTransform());
    EXPECT_EQ(pet->petPath->GetTransform().Parent(), &player->GetTransform()) << "the path moves with the player";

    // Leaving hides every object, the pet too.
    LoopbackPeer::Deliver(Status(1));
    test::Step();
    EXPECT_FALSE(Shown(player->HuoDuiObjCache));
    EXPECT_FALSE(Shown(player->CampObjCache));
    EXPECT_FALSE(Shown(player->HarvestCache));
    EXPECT_FALSE(Shown(&pet->Owner()));
    EXPECT_FALSE(flight->IsPlaying());
    EXPECT_FALSE(Shown(player->HuoDuiPosObj->NormalLight));

    // A new artifact star while away is applied at the next rest, and the pet shows again.
    AssignArtifact(7);
    EXPECT_TRUE(player->petDirty);
    EXPECT_FALSE(Shown(&pet->Owner())) << "unchanged until the next rest";
    const Ref<SceneObject> firstCamp = player->CampObjCache;
    LoopbackPeer::Deliver(Status(0));
    ASSERT_TRUE(test::StepUntil([&] { return pet->AssertObj && pet->AssertObj->Name() == "pet_b"; }));
    EXPECT_FALSE(player->petDirty);
    EXPECT_TRUE(Shown(&pet->Owner()));
    EXPECT_TRUE(Shown(player->CampObjCache));
    EXPECT_EQ(player->CampObjCache, firstCamp) << "reused, not built again";
}

TEST_F(GeneralPlayer, ObjectsThatArriveWhileThePartyIsAwayWaitHidden) {
    LoopbackPeer::Deliver(Status(0));
    // Sent with no frame in between, so the loads begun by the rest finish after the party has
    // left. Objects that arrive that late must not appear by themselves.
    LoopbackPeer::Deliver(Status(2));
    // Without this wait the checks below would pass on empty caches and prove nothing about hidden
    // objects.
    ASSERT_TRUE(test::StepUntil([&] { return CampLoaded(); }));
    test::Step();
    EXPECT_FALSE(Shown(player->HuoDuiObjCache));
    EXPECT_FALSE(Shown(player->CampObjCache));
    EXPECT_FALSE(Shown(player->HarvestCache));

    const Ref<SceneObject> fire = player->HuoDuiObjCache;
    LoopbackPeer::Deliver(Status(0));
    test::Step();
    EXPECT_TRUE(Shown(player->HuoDuiObjCache));
    // The same object is shown again, so the second rest did not load another fire.
    EXPECT_EQ(player->HuoDuiObjCache, fire);
}

TEST_F(GeneralPlayer, TheHarvestShowsABoxAfterItsIntervalAndEachOnlyOnce) {
    LoopbackPeer::Deliver(Status(0));
    ASSERT_TRUE(test::StepUntil([&] { return CampLoaded(); }));
    const auto shown = [](const std::vector<Ref<SceneObject>>& list) {
        return std::count_if(list.begin(), list.end(), [](const Ref<SceneObject>& item) { return item->ActiveSelf(); });
    };
    // Sets both timers back after the loading, so that the time spent there does not count: after
    // 59.5 s nothing shows, and after 61 s the first box does.
    player->lastBoxTime = 0;
    player->lastGoldTime = 0;
    test::Advance(59.5);
    EXPECT_EQ(shown(player->BoxObjs), 0);
    test::Advance(1.5);
    EXPECT_EQ(shown(player->BoxObjs), 1);
    EXPECT_EQ(shown(player->GoldObjs), 0) << "the gold comes every two minutes";
    // Brings the total to 244 s. That is room for four box intervals of 60 s, yet there are three
    // boxes to show, and for two gold intervals of 120 s, which show both pieces.
    test::Advance(61 * 3);
    EXPECT_EQ(shown(player->BoxObjs), 3) << "three boxes and no more";
    EXPECT_EQ(shown(player->GoldObjs), 2);
}

TEST_F(GeneralPlayer, AtRestTheSquadStandsOnTheCampFiresPlaces) {
    auto data = std::make_shared<EntourageMngData>();
    // Gives the mercenary place 1, the same number that GetPos is asked for below.
    data->pos = 1;
    const Ref<MainEntourage> mercenary = MainEntourage::CreateDummy(std::make_shared<EntourageInfo>(data));
    GameCenter::curMainEntourageDic.Set(1, mercenary);
    player->GetTransform().SetPosition({10, 0, 10});
    rig.info->ServerPos({10, 0, 10});

    LoopbackPeer::Deliver(Status(0));
    // The spot is there as soon as the message has been delivered, without a step, unlike the camp
    // objects that have to be loaded.
    ASSERT_TRUE(player->HuoDuiPosObj);
    const Ref<engine::Transform> stand = player->HuoDuiPosObj->GetPos(1);
    ASSERT_TRUE(stand);
    const Vector3 expected = player->GetStandWorldPos(*stand);
    // S1 lies at (2, 0, 0) in the template. Turning with the player changes x and z but not the
    // distance, so the test measures the length, without the height, and expects 2.
    Vector3 offset = expected - player->GetTransform().Position();
    offset.y = 0;
    EXPECT_NEAR(engine::Length(offset), 2, 1e-4) << "the stand lies 2 from the fire, turned with the player";
    EXPECT_FLOAT_EQ(mercenary->GetTransform().Position().x, expected.x);
    EXPECT_FLOAT_EQ(mercenary->GetTransform().Position().z, expected.z);
    GameCenter::curMainEntourageDic.Clear();
}

/// The campsite whose stand template lacks its stand list.
class GeneralPlayerWithoutStands : public GeneralPlayer {
protected:
    GeneralPlayerWithoutStands() : GeneralPlayer(Sources()) {}

    // Static because it is called for the base constructor's argument, before this object exists.
    // The replacement has the child S1 but no HuoDuiPos component.
    static test::TestContent::Sources Sources() {
        test::TestContent::Sources sources = Campsite();
        sources.erase(sources.begin());
        sources.emplace_back("resources/Prefab/other/PersonBossHuoDuiPos.template.json",
                             R"({"children": [{"name": "S1"}]})");
        return sources;
    }

    // Counts the player's direct children with the name of the spot, which reveals a copy left
    // behind even when HuoDuiPosObj is empty.
    int SpotCount() const {
        int count = 0;
        const engine::Transform& transform = player->GetTransform();
        for (int i = 0; i < transform.ChildCount(); ++i) {
            if (transform.Child(i).Owner().Name() == "PersonBossCampObj") ++count;
        }
        return count;
    }
};

TEST_F(GeneralPlayerWithoutStands, AStandTemplateWithoutItsStandListIsReportedOnceAndNeverCopied) {
    const test::LogCapture log;
    // Two rests and the three direct calls below each ask for the spot. All of them fail, but the
    // log may hold a single line for them.
    for (const std::uint32_t status : {0, 1, 0}) {
        LoopbackPeer::Deliver(Status(status));
        test::Step(3);
    }
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(player->InitStandPos());
    EXPECT_FALSE(player->HuoDuiPosObj);
    EXPECT_EQ(SpotCount(), 0);
    EXPECT_EQ(log.Count("PersonBossHuoDuiPos has no HuoDuiPos"), 1);
}

TEST_F(GeneralPlayer, WithAReadySquadItWalksToAFarDestinationOnlyAndChecksTheArrivalOnAnExpedition) {
    const auto info = std::make_shared<EntourageInfo>(std::make_shared<EntourageMngData>());
    info->HasAwake(true);
    GameCenter::curMainEntourageDic.Set(1, MainEntourage::CreateDummy(info));
    const auto destination = [](std::uint32_t x) {
        pt_ret_guide_tag_point_e129 msg;
        msg.x = x;
        return msg;
    };
    const float start = player->GetTransform().Position().x;
    // The message carries whole units, so the start is cut to a whole number and the destination
    // lies less than one unit away in x. The cast to unsigned needs a start above -1.
    LoopbackPeer::Deliver(destination(static_cast<std::uint32_t>(start)));
    test::Step(2);
    EXPECT_EQ(StateOf(*player), "aiFight");
    EXPECT_FALSE(player->Commands().HasCommand()) << "less than a unit away: no walk and no arrival";
    EXPECT_EQ(StateOf(*player), "aiFight");

    rig.EnterScene(4001);
    LoopbackPeer::Deliver(destination(40));
    test::Step();
    // The order matters: the walk comes first and the check second, so the distance is checked
    // after the walk has ended. Both use the same target and the same 0.1 limit. This is a
    // reference to the live queue, so no step may run before the checks are done.
    const std::vector<std::shared_ptr<ActorCommand>>& queued = player->Commands().cmdList;
    ASSERT_EQ(queued.size(), 2u);
    const auto walk = std::dynamic_pointer_cast<Command_MoveTo>(queued[0]);
    const auto check = std::dynamic_pointer_cast<Command_CheckIfDistanceValid>(queued[1]);
    ASSERT_TRUE(walk && check);
    EXPECT_EQ(walk->destPos.x, 40);
    EXPECT_FLOAT_EQ(walk->maxDistance, 0.1f);
    EXPECT_EQ(check->targetPosition.x, 40);
    EXPECT_FLOAT_EQ(check->minDistance, 0.1f);
    GameCenter::curMainEntourageDic.Clear();
}

}  // namespace
