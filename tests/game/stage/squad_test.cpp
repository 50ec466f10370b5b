/*
 * Checks that a dungeon stage keeps its mercenaries in step with the server's messages, both the
 * player's own squad and the mercenaries of other players. The fixture wires one stage into the
 * global GameCenter state; each test then delivers messages through LoopbackPeer and reads the
 * outcome from the squad dictionary, the stage's list or the scene manager. Entries appear as soon
 * as a message is delivered, while models load over later frames, so checks that need a model
 * first step the engine until isDummy turns false.
 */
#include <gmock/gmock.h>

#include "engine/core/scene_object.h"
#include "engine/packages/resources.h"
#include "game/game_center.h"
#include "game/scene/scene_mng.h"
#include "game/stage/dungeon_stage.h"
#include "protocol/messages/pt_action_d002.h"
#include "protocol/messages/pt_on_scene_heros_f134.h"
#include "protocol/messages/pt_req_entourage_create_model_f03b.h"
#include "protocol/messages/pt_scene_add_c002.h"
#include "support/engine/harness.h"
#include "support/net/loopback_peer.h"
#include "support/play/mercenary_rig.h"
#include "world/mercenary/entourage_info.h"
#include "world/mercenary/main_entourage.h"
#include "world/mercenary/other_entourage.h"
#include "world/player/other_player.h"

namespace {

using engine::Ref;
using test::LoopbackPeer;
using test::MercenaryRig;

/// The play stage with the squad and other players' mercenaries.
class SquadStage : public testing::Test {
protected:
    SquadStage()
        : rig({.entourage = R"([{"id": 1203, "res_name": "hero_a", "modelScale": 1, "paceSpeed": 5}])",
               .extra = MercenaryRig::Model("hero_a")}) {
        const Ref<engine::SceneObject> holder = engine::SceneObject::Create("Stage");
        stage = holder->AddComponent<DungeonStage>();
        stage->InitSector(400, 400, 1, 1, 0, 0);
        stage->sceneMng = GameCenter::sceneMng;
        GameCenter::curGameStage = stage;
        stage->Regist();
        // A bare actor is enough here: the display passes wait until the stage has a main player.
        player = engine::SceneObject::Create("MainPlayer")->AddComponent<SmartActor>();
        stage->curMainPlayer = player;
    }
    // The dictionary and the stage pointer are static and would carry over into the next test.
    // Members are destroyed after this body, so the rig and the stage still exist while it runs.
    ~SquadStage() override {
        GameCenter::curMainEntourageDic.Clear();
        GameCenter::curGameStage = nullptr;
    }

    // Declared first, so it is built before the two references below and destroyed after them.
    MercenaryRig rig;
    Ref<DungeonStage> stage;
    Ref<SmartActor> player;
};

TEST_F(SquadStage, TheSceneEntryAsksForTheSquadAndEachListedMercenaryIsBuiltAndAsksToBeCreated) {
    LoopbackPeer peer;
    peer.ConnectClient();
    stage->OnSceneStateChange(true);
    EXPECT_EQ(peer.Receive<pt_action_d002>().action, 11047);

    LoopbackPeer::Deliver(MercenaryRig::FightList({{101, 1203, 1}, {102, 1203, 2}}));
    auto& own = GameCenter::curMainEntourageDic;
    ASSERT_EQ(own.Keys(), (std::vector<std::uint64_t>{101, 102}));
    ASSERT_TRUE(test::StepUntil([&] { return !own.Get(101)->isDummy() && !own.Get(102)->isDummy(); }));
    std::vector<std::uint64_t> asked;
    // Everything the client sent comes back here, so bodies that do not decode as the create
    // request are skipped. The ids keep their order of sending: asking for 102 before 101 would
    // fail the check below.
    for (const auto& body : peer.ReadAllSent()) {
        pt_req_entourage_create_model_f03b request;
        if (LoopbackPeer::Decode(body, request)) asked.push_back(request.id);
    }
    EXPECT_EQ(asked, (std::vector<std::uint64_t>{101, 102}));

    // A new list rebuilds the squad; leaving the stage destroys it.
    const Ref<MainEntourage> first = own.Get(101);
    // 101 is absent from this list, so the reference to it has to turn false at once, without a
    // step in between.
    LoopbackPeer::Deliver(MercenaryRig::FightList({{102, 1203, 1}}));
    EXPECT_FALSE(first);
    EXPECT_EQ(own.Keys(), std::vector<std::uint64_t>{102});
    const Ref<MainEntourage> second = own.Get(102);
    stage->UnRegist();
    EXPECT_TRUE(own.Empty());
    // The dictionary is already empty after UnRegist, but the reference is checked only after one
    // more frame.
    test::Step();
    EXPECT_FALSE(second);
}

TEST_F(SquadStage, AnotherPlayersMercenaryLoadsAndShowsOnlyWhileItsOwnerIsThere) {
    pt_scene_add_c002 add;
    auto& record = add.entourage_list.emplace_back();
    record.eid = 9001;
    record.type = 1203;
    record.owner = 55;
    auto& own = add.entourage_list.emplace_back();  // the player's own is no scene record
    own.eid = 9002;
    own.type = 1203;
    own.owner = MercenaryRig::kPlayerId;
    LoopbackPeer::Deliver(add);
    ASSERT_EQ(stage->entourageList.size(), 1u);
    const Ref<OtherEntourage> mercenary = stage->entourageList[0];
    EXPECT_FALSE(GameCenter::sceneMng->GetEntourageInfo(9002));

    stage->DisplayEntourages();
    EXPECT_FALSE(mercenary->isDownloading());  // its owner is not here

    pt_scene_add_c002 owner;
    auto& ply = owner.ply_list.emplace_back();
    ply.pid = 55;
    ply.prof = 1;
    LoopbackPeer::Deliver(owner);
    // With owner 55 present this pass starts the load. Showing is checked only after another pass,
    // run once the model is in place.
    stage->DisplayEntourages();
    ASSERT_TRUE(test::StepUntil([&] { return !mercenary->isDummy(); }));
    stage->DisplayEntourages();
    EXPECT_TRUE(mercenary->IsShowing());
}

TEST_F(SquadStage, AKnownMercenaryKeepsTheRecordThatItsActorReadsAndTakesTheNewValues) {
    // The id, type and owner stay fixed, so each message speaks of the same mercenary and only its
    // hit points and level differ.
    const auto message = [](std::uint32_t hp, std::uint32_t level) {
        pt_scene_add_c002 add;
        auto& record = add.entourage_list.emplace_back();
        record.eid = 9001;
        record.type = 1203;
        record.owner = 55;
        record.hp = hp;
        record.max_hp = 100;
        record.level = level;
        return add;
    };
    LoopbackPeer::Deliver(message(80, 3));
    ASSERT_EQ(stage->entourageList.size(), 1u);
    const Ref<OtherEntourage> mercenary = stage->entourageList[0];
    const std::shared_ptr<EntourageInfo> first = GameCenter::sceneMng->GetEntourageInfo(9001);
    ASSERT_TRUE(first);
    // The actor holds a plain pointer to the record that the scene manager shares out, so
    // replacing the record under a living actor would leave it reading the old one.
    ASSERT_EQ(mercenary->actorInfo(), first.get());

    // Hits, death and hiding reach the actor through this record, so it stays.
    LoopbackPeer::Deliver(message(40, 4));
    // This compares pointers, not contents: the same record must now hold 40 hit points where it
    // held 80.
    EXPECT_EQ(GameCenter::sceneMng->GetEntourageInfo(9001), first);
    EXPECT_EQ(first->CurHP(), 40);
    EXPECT_EQ(stage->entourageList.size(), 1u);

    // Without a living actor the record is replaced.
    mercenary->SetIsDead(true);
    first->IsAlive(false);
    LoopbackPeer::Deliver(message(90, 4));
    // The test still holds the old record, so a new one cannot land at the same address and the
    // comparison is reliable.
    EXPECT_NE(GameCenter::sceneMng->GetEntourageInfo(9001), first);
}

}  // namespace
