/*
 * Runs city and dungeon stages against a loopback peer and checks the loading tasks, the objects
 * built from server records, the display passes and the connection states. A delivered message
 * first changes the scene manager's records; the manager's events then lead the stage to create
 * placeholders, and passes tied to the frame count turn these into loaded actors. Most tests
 * therefore connect the peer, install a stage, run it and confirm the scene, since nothing is
 * shown while the entry is unconfirmed. The timing checks count frames or seconds from a known
 * point, so extra steps would change their results.
 */
#include <gmock/gmock.h>

#include "behaviour/ability/ability_instance.h"
#include "behaviour/projectile/ability_ballistic_curve.h"
#include "behaviour/query/game_stage_utility.h"
#include "engine/core/scenes.h"
#include "engine/core/time.h"
#include "game/recording_scripts.h"
#include "game/scene/limbo_mng.h"
#include "game/stage/city_stage.h"
#include "game/stage/dungeon_stage.h"
#include "game/stage/stage_rig.h"
#include "net/net_center.h"
#include "net/net_msg_mng.h"
#include "presentation/effects/spawner.h"
#include "protocol/messages/pt_action_d002.h"
#include "protocol/messages/pt_load_scene_finish_b005.h"
#include "protocol/messages/pt_req_load_scene_b104.h"
#include "protocol/messages/pt_scene_add_trap_c015.h"
#include "protocol/messages/pt_scene_dec_c003.h"
#include "protocol/messages/pt_scene_delete_trap_c017.h"
#include "protocol/messages/pt_scene_full_tips_d240.h"
#include "protocol/messages/pt_scene_hide_c020.h"
#include "protocol/messages/pt_scene_move_c001.h"
#include "world/mercenary/entourage_mng.h"
#include "world/mercenary/equipment_info.h"
#include "world/monster/monster.h"
#include "world/monster/monster_info.h"
#include "world/player/other_player.h"
#include "world/trap.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using test::LoopbackPeer;
using test::PlayRig;
using testing::ElementsAre;
using testing::SizeIs;

class PlayStageTest : public testing::Test, public PlayRig {
protected:
    void Deliver(const qz::net::NetBase::Pt& message) { LoopbackPeer::Deliver(message); }

    // Builds one add message with a player record for each id, in the given order; tests rely on
    // that order for the indices in opcList.
    pt_scene_add_c002 Players(std::initializer_list<std::uint64_t> ids) {
        pt_scene_add_c002 add;
        for (const std::uint64_t id : ids) add.ply_list.push_back(Player(id));
        return add;
    }

    static pt_scene_add_trap_c015 Traps(std::initializer_list<std::uint32_t> ids) {
        pt_scene_add_trap_c015 add;
        for (const std::uint32_t id : ids) {
            qz::net::NetBase::scene_trap trap;
            trap.did = id;
            trap.type = 7;
            // Both coordinates have a fraction, so that a check can tell a rounded position from
            // the one sent.
            trap.x = 5.7f;
            trap.z = 6.2f;
            add.list.push_back(trap);
        }
        return add;
    }

    LoopbackPeer peer;
};

// Covers the way from "awake" to "run". The stage may not start its tasks before the container
// scene is active, and the entry is reported when they are done.
TEST_F(PlayStageTest, ADungeonWaitsForItsSceneRunsTwelveTasksAndReportsTheEntryOnce) {
    peer.ConnectClient();
    const Ref<DungeonStage> stage = Install<DungeonStage>();
    test::Step();
    EXPECT_EQ(StateOf(*stage), "awake") << "until the container scene is the active one";
    // The task count starts at 100 and becomes the real number, 12, once the tasks are queued, so
    // an early look does not take an empty list for a finished load.
    EXPECT_EQ(stage->TaskCount(), 100);

    ASSERT_TRUE(test::StepUntil([&] { return StateOf(*stage) != "awake"; }));
    EXPECT_EQ(engine::Scenes::ActiveName(), "DungeonStage");
    EXPECT_EQ(stage->SceneID(), 1001) << "the player's record names the scene";
    EXPECT_EQ(stage->GetSceneType(), SceneType::ACTIVITY_COPY);
    EXPECT_EQ(stage->TaskCount(), 12);

    ASSERT_TRUE(test::StepUntil([&] { return StateOf(*stage) == "run"; }));
    EXPECT_EQ(stage->CurCompleteCount(), 12);
    // Takes the first report off the peer, so that the search below finds just what was sent in
    // addition.
    const auto report = peer.Receive<pt_load_scene_finish_b005>();
    EXPECT_EQ(report.scene, 1001u);
    EXPECT_EQ(report.seq, 0u);
    EXPECT_FALSE(Scene().EnterSucceed());
    test::Step(3);
    int reports = 0;
    // A message body starts with its number, high byte first: 0xB0 and 0x05 make b005. Each match
    // adds 1 to the sum.
    for (const auto& body : peer.ReadAllSent()) reports += body[0] == 0xB0 && body[1] == 0x05;
    EXPECT_EQ(reports, 0) << "exactly one report";
    EXPECT_EQ(StateOf(*stage), "run") << "connected, so no reconnection";

    // The server's confirmation clears a refused scene change.
    Deliver(pt_scene_full_tips_d240{});
    // Makes sure the flag is set, as the check after the confirmation would otherwise pass for
    // nothing.
    ASSERT_TRUE(Scene().ChangeSceneFail());
    pt_scene_info_b106 info;
    info.scene = 1001;
    Deliver(info);
    EXPECT_FALSE(Scene().ChangeSceneFail());
    EXPECT_TRUE(Scene().EnterSucceed());
}

// Tasks form a queue in which the completion callback of one starts the next. The second task
// keeps its callback instead of calling it, which holds the queue still for inspection.
TEST_F(PlayStageTest, ATaskRunsOnlyAfterTheOneBeforeItHasCompletedAndOnlyOnce) {
    const Ref<CityStage> stage = Install<CityStage>();
    std::vector<std::string> order;
    engine::Action second;
    stage->AddTask([&](const std::string& name, int index, engine::Action done) {
        order.push_back("first " + name + " " + std::to_string(index));
        // Completing inside the task is allowed: the next one then starts within the same call to
        // ActTask.
        done();
    });
    stage->AddTask([&](const std::string&, int, engine::Action done) {
        order.push_back("second");
        second = done;
    });
    stage->AddTask([&](const std::string&, int, engine::Action done) {
        order.push_back("third");
        done();
    });
    stage->ActTask("Cave", 1001);
    EXPECT_THAT(order, ElementsAre("first Cave 1001", "second"));
    // Of three tasks the first has finished. The second is running and still counts, so a task
    // leaves the list on completion, not on its start.
    EXPECT_THAT(stage->LoadSceneTaskList(), SizeIs(2));

    // A second completion of the same task is ignored, so no task is skipped.
    const engine::Action done = second;
    done();
    // The first call ran the third task, which completed itself and emptied the list. The repeated
    // call must leave that empty list alone.
    done();
    EXPECT_THAT(order, ElementsAre("first Cave 1001", "second", "third"));
    EXPECT_TRUE(stage->LoadSceneTaskList().empty());

    // While another stage is current only the first two tasks are queued.
    GameCenter::curGameStage = SceneObject::Create("Other")->AddComponent<GameStage>();
    const test::LogCapture log;
    stage->StartLoadScene("Cave", 1001);
    // The queueing stops with a logged message when it finds that the current stage is another
    // one.
    EXPECT_EQ(stage->TaskCount(), 2);
    EXPECT_TRUE(log.Has("当前游戏控制台为空！"));
}

// A record leads to a placeholder, and a display pass turns that placeholder into a loaded object.
// Both steps have their exceptions: dead monsters, types without a row, repeated messages and a
// scene without a main player.
TEST_F(PlayStageTest, RecordsBecomePlaceholdersOnceAndTheDisplayPassesStartOneLoadEach) {
    peer.ConnectClient();
    const Ref<DungeonStage> stage = Install<DungeonStage>();
    // Records that come while the scene loads are built by the load's tasks; a dead one gets nothing.
    pt_scene_add_c002 early;
    early.monster_list = {Mob(3)};
    Deliver(early);
    // The record is marked dead before the load's tasks read it, so they find monster 3 but build
    // nothing for it.
    Scene().GetMobInfo(3)->IsAlive(false);
    RunAndConfirm(*stage);
    ASSERT_TRUE(Scene().EnterSucceed());
    EXPECT_TRUE(stage->mobList.empty());

    pt_scene_add_c002 add;
    add.monster_list = {Mob(1), Mob(2, 10), Mob(4, 99)};
    add.ply_list = {Player(11)};
    Deliver(add);
    // The same message again updates the known records. A second set of placeholders would double
    // the sizes checked below.
    Deliver(add);
    // The dead monster and the type without a row get no placeholder.
    ASSERT_THAT(stage->mobList, SizeIs(2));
    EXPECT_EQ(stage->mobList[0]->Owner().Name(), "Dummy Monster[1]");
    EXPECT_TRUE(stage->mobList[0]->isDummy());
    EXPECT_EQ(stage->GetObject(ObjectType::MOB, 2), stage->mobList[1]);
    ASSERT_THAT(stage->opcList, SizeIs(1));
    EXPECT_EQ(stage->opcList[0]->Owner().Name(), "Dummy OPC[11]");

    Deliver(Traps({21, 22, 23}));
    ASSERT_THAT(stage->trapList, SizeIs(3));
    // The message says 5.7 and the trap stands at 5, so the fraction is cut off, not rounded to 6.
    EXPECT_EQ(stage->trapList[0]->GetTransform().Position().x, 5) << "a trap stands on whole numbers";

    // Nothing shows without a main player; the one that the load built is taken away.
    if (GameCenter::curMainPlayer) engine::DestroyNow(Ref<engine::Object>(&GameCenter::curMainPlayer->Owner()));
    GameCenter::curMainPlayer = nullptr;
    stage->curMainPlayer = nullptr;
    stage->DisplayTraps();
    EXPECT_TRUE(stage->trapList[0]->isDummy());

    MainPlayer(*stage);
    // The passes are called by hand without a frame in between, so the stage's own passes cannot
    // add to the count.
    stage->DisplayTraps();
    EXPECT_FALSE(stage->trapList[0]->isDummy());
    EXPECT_TRUE(stage->trapList[1]->isDummy()) << "one start a pass";
    // Switched off by hand to show what the next pass does with a trap already loaded: it switches
    // this one on and still starts the next placeholder, trap 1.
    stage->trapList[0]->Owner().SetActive(false);
    stage->DisplayTraps();
    EXPECT_TRUE(stage->trapList[0]->Owner().ActiveSelf()) << "a loaded trap is switched on each pass";
    EXPECT_FALSE(stage->trapList[1]->isDummy());
    EXPECT_TRUE(stage->trapList[2]->isDummy());

    // The trap passes leave the monsters' list as it was.
    EXPECT_THAT(stage->mobList, SizeIs(2));
}

// A failed load must neither block the queue nor be tried again. Monster 1 needs the model "bear",
// which fails to load, while the two behind it use "wolf".
TEST_F(PlayStageTest, AMonsterWithoutAModelStaysAPlaceholderWhileThoseBehindItLoadAndShow) {
    peer.ConnectClient();
    const Ref<DungeonStage> stage = Install<DungeonStage>();
    RunAndConfirm(*stage);
    MainPlayer(*stage);
    pt_scene_add_c002 add;
    add.monster_list = {Mob(1, 10), Mob(2), Mob(3)};
    Deliver(add);
    const std::vector<Ref<Monster>> monsters = stage->mobList;
    ASSERT_THAT(monsters, SizeIs(3));

    // The passes run by themselves, every tenth frame, and start the failed load once only.
    const test::LogCapture log;
    // The third monster is the last in the order, so once it shows, the passes have gone past the
    // failed one.
    ASSERT_TRUE(test::StepUntil([&] { return monsters[2]->IsShowing(); }));
    const int failures = log.Count("bear");
    EXPECT_GT(failures, 0);
    // Sixty frames hold six passes. A renewed attempt in one of them would log "bear" again and
    // raise the count.
    test::Step(60);
    EXPECT_EQ(log.Count("bear"), failures);
    EXPECT_EQ(monsters[0]->Owner().Name(), "Dummy Monster[1]");
    EXPECT_TRUE(monsters[0]->isDummy());
    for (int i : {1, 2}) {
        // The index is one less than the id: monsters[1] becomes "Monster[2]". The object is the
        // placeholder itself, renamed and given its model.
        EXPECT_EQ(monsters[i]->Owner().Name(), "Monster[" + std::to_string(i + 1) + "]");
        EXPECT_FALSE(monsters[i]->isDummy());
        EXPECT_TRUE(monsters[i]->Owner().GetTransform().Find("wolf")) << "the model stands under the placeholder";
    }
    EXPECT_EQ(stage->GetObject(ObjectType::MOB, 2), monsters[1]) << "in the placeholder's place";
}

// At most ten other players are shown. A hidden one keeps its object and its registration but
// gives up its place in the ten.
TEST_F(PlayStageTest, TenOtherPlayersShowAndAHiddenOneMakesRoomForTheEleventh) {
    peer.ConnectClient();
    const Ref<CityStage> stage = Install<CityStage>();
    RunAndConfirm(*stage);
    MainPlayer(*stage);
    Deliver(Players({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    const std::vector<Ref<OtherPlayer>> players = stage->opcList;
    ASSERT_THAT(players, SizeIs(12));
    // One load every 30th frame.
    ASSERT_TRUE(test::StepUntil([&] { return players[9]->IsShowing(); }));
    EXPECT_EQ(players[0]->Owner().Name(), "Other Player [1]");
    // Ninety frames hold three more passes. None of them may start the eleventh player while ten
    // are shown.
    test::Step(90);
    EXPECT_TRUE(players[10]->isDummy()) << "only ten are shown";

    pt_scene_hide_c020 hide;
    hide.hide_list.resize(1);
    // Sort 1 marks the entry as a player, and id 3 is the one at index 2.
    hide.hide_list[0].sort = 1;
    hide.hide_list[0].id = 3;
    Deliver(hide);
    EXPECT_TRUE(players[2]->IsHide());
    EXPECT_FALSE(players[2]->Owner().ActiveSelf()) << "inactive but registered";
    EXPECT_EQ(stage->GetObject(ObjectType::Player, 3), players[2]);
    // The free place goes to the next in line, id 11 at index 10; the twelfth goes on waiting.
    ASSERT_TRUE(test::StepUntil([&] { return players[10]->IsShowing(); }));
    EXPECT_TRUE(players[11]->isDummy());

    // Seen again, the player stands where the server now says.
    pt_scene_add_c002 again = Players({3});
    // A new position shows that the returning player is placed at once, not left where he was
    // hidden.
    again.ply_list[0].x = 30;
    Deliver(again);
    EXPECT_FALSE(players[2]->IsHide());
    EXPECT_TRUE(players[2]->Owner().ActiveSelf());
    EXPECT_FLOAT_EQ(players[2]->GetTransform().Position().x, 30);
}

// An order within the running scene reuses the stage: records and other actors go, the main player
// stays, and the entry is reported again.
TEST_F(PlayStageTest, ALimboOrderClearsTheSceneAndReportsTheEntryWithoutANewLoad) {
    peer.ConnectClient();
    const Ref<DungeonStage> stage = Install<DungeonStage>();
    RunAndConfirm(*stage);
    // Takes away the report of the first load. Without this the check further down would read it
    // in place of the one that the order causes.
    peer.Receive<pt_load_scene_finish_b005>();
    const Ref<SmartActor> player = MainPlayer(*stage);
    player->Owner().KeepAcrossScenes();
    pt_scene_add_c002 add = Players({5});
    add.monster_list = {Mob(1)};
    Deliver(add);
    const Ref<OtherPlayer> other = stage->opcList.at(0);
    const Ref<Monster> monster = stage->mobList.at(0);

    // Created after the first load and with its record emptied, so what it shows afterwards comes
    // from the order alone.
    test::RecordingScripts scripts;
    const test::LogCapture log;
    // The main player manager keeps the order in the record and hands it on.
    pt_req_load_scene_b104 order;
    order.scene = 1001;
    // This field makes the order one for limbo; the scene is the one that the stage already runs.
    order.is_planes = 1;
    Deliver(order);
    // One frame lets the destroyed actors disappear, so that the held references read as empty.
    test::Step();
    EXPECT_FALSE(other);
    EXPECT_FALSE(monster);
    EXPECT_TRUE(Scene().OPCInfoDictionary().Empty());
    // The same stage is still current and in "run", which rules out a hidden reload.
    EXPECT_EQ(GameCenter::curGameStage, Ref<GameStage>(stage));
    EXPECT_EQ(StateOf(*stage), "run");
    EXPECT_TRUE(player);
    EXPECT_EQ(peer.Receive<pt_load_scene_finish_b005>().scene, 1001u);
    EXPECT_THAT(scripts.Calls(), testing::IsEmpty()) << "the scripts hear of no new load";
    EXPECT_THAT(log.Errors(), testing::IsEmpty());
}

TEST_F(PlayStageTest, LeavingADungeonRestoresTheTimeScale) {
    peer.ConnectClient();
    const Ref<DungeonStage> stage = Install<DungeonStage>();
    RunAndConfirm(*stage);
    engine::Time::SetScale(0.3f);
    // The new scale is visible after a frame. It is checked before the stage goes, so that the
    // final 1 cannot be a value that was never changed.
    test::Step();
    ASSERT_FLOAT_EQ(engine::Time::Scale(), 0.3f);
    engine::DestroyNow(Ref<engine::Object>(&stage->Owner()));
    test::Step();
    EXPECT_FLOAT_EQ(engine::Time::Scale(), 1);
}

// The first argument of OnNetReconnecting tells the occasions apart: 1 while the connection is
// down, 2 when it returns, 3 for the reminder.
TEST_F(PlayStageTest, TheReconnectStateGreetsEachReturnAndRemindsEveryThirtySeconds) {
    peer.ConnectClient();
    const Ref<CityStage> stage = Install<CityStage>();
    RunAndConfirm(*stage);
    test::RecordingScripts scripts;
    // Taken before the state begins; the 65 seconds at the end are measured from here.
    const float entered = engine::Time::Now();
    stage->stateMachine->Send(PlayGameStage::EventType::RECONNECT);
    // The event is handled in the next frame. The state then closes the connection itself, so the
    // test starts from a broken one.
    test::Step();
    ASSERT_EQ(StateOf(*stage), "reconnectState");
    EXPECT_FALSE(NetCenter::Connected()) << "the state closes the connection";
    EXPECT_FALSE(Scene().EnterSucceed()) << "and clears the scene";

    // Compares whole lines, so calls with another argument are not counted.
    const auto count = [](const std::vector<std::string>& calls, const std::string& call) {
        return std::count(calls.begin(), calls.end(), call);
    };
    std::vector<std::string> calls;
    // Calls() empties its record on each use, so the lines are collected here to count over the
    // whole test.
    const auto record = [&] {
        for (const std::string& call : scripts.Calls()) calls.push_back(call);
    };
    test::Advance(1.1);
    record();
    EXPECT_GE(count(calls, "OnNetReconnecting\t1"), 1);

    // Each rise of the connection is greeted; a fall is not.
    for (int i = 0; i < 2; ++i) {
        peer.ConnectClient();
        test::Step(2);
        record();
        EXPECT_EQ(count(calls, "OnNetReconnecting\t2"), i + 1);
        NetMsgMng::ConectClose();
        // Closing takes some frames to show. The two steps after it give the state time to notice
        // the fall.
        ASSERT_TRUE(test::StepUntil([] { return !NetCenter::Connected(); }));
        test::Step(2);
        record();
        EXPECT_EQ(count(calls, "OnNetReconnecting\t2"), i + 1);
    }

    // Whatever the connection does, the scripts are reminded every 30 s.
    ASSERT_TRUE(test::StepUntil([&] {
        record();
        return engine::Time::Now() - entered >= 65;
    }));
    // Reminders fall at about 30 and 60 seconds; by 65 there are two, and a third would not come
    // before 90.
    EXPECT_EQ(count(calls, "OnNetReconnecting\t3"), 2);
    EXPECT_EQ(StateOf(*stage), "reconnectState");
}

// Calls the selection directly and reads the chosen ids, without loading a model.
TEST_F(PlayStageTest, TheFirstTenVisibleOtherPlayersAreChosenInCreationOrder) {
    peer.ConnectClient();
    const Ref<CityStage> stage = Install<CityStage>();
    RunAndConfirm(*stage);
    Deliver(Players({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    ASSERT_THAT(stage->opcList, SizeIs(12));

    stage->UpdateOtherPlayerList();
    EXPECT_THAT(stage->realOpcInfoList, ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10));
    // Index 2 holds id 3. Once hidden it drops out, the others move up, and id 11 joins at the end
    // to make ten again.
    stage->opcList[2]->IsHide(true);
    stage->UpdateOtherPlayerList();
    EXPECT_THAT(stage->realOpcInfoList, ElementsAre(1, 2, 4, 5, 6, 7, 8, 9, 10, 11));
}

// A removed player leaves the stage's list at once, but his object stays for half a second. The
// second half covers the return of an id while its old object is still waiting.
TEST_F(PlayStageTest, ARemovedPlayerGoesHalfASecondLaterUnlessHisIdComesBackFirst) {
    peer.ConnectClient();
    const Ref<CityStage> stage = Install<CityStage>();
    RunAndConfirm(*stage);
    Deliver(Players({5, 6}));
    const Ref<OtherPlayer> first = stage->opcList.at(0);
    const Ref<OtherPlayer> second = stage->opcList.at(1);

    // Dead or alive, a removed player is marked dead and goes after 0.5 s.
    second->SetIsDead(true);
    pt_scene_dec_c003 leave;
    leave.oid = 6;
    Deliver(leave);
    leave.oid = 5;
    Deliver(leave);
    EXPECT_TRUE(stage->opcList.empty());
    EXPECT_TRUE(first->isDead());
    // 0.4 s lies before the limit; with the 0.2 s below it comes to 0.6 s and lies past it.
    test::Advance(0.4);
    EXPECT_TRUE(first);
    EXPECT_TRUE(second);
    test::Advance(0.2);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second) << "a dead player no longer stays as a corpse";

    // A player who comes back within the half second gets a new placeholder at once.
    Deliver(Players({8}));
    const Ref<OtherPlayer> leaving = stage->opcList.at(0);
    leave.oid = 8;
    Deliver(leave);
    Deliver(Players({8}));
    ASSERT_THAT(stage->opcList, SizeIs(1));
    EXPECT_NE(stage->opcList[0], leaving);
    // Gone without a frame or a wait: the new record ends the old object's half second early, so
    // two objects never share the id.
    EXPECT_FALSE(leaving);
    EXPECT_EQ(stage->GetObject(ObjectType::Player, 8), stage->opcList[0]);
    // Goes well past the old player's half second, to show that his delayed removal does not take
    // the new one with the same id.
    test::Advance(1);
    EXPECT_TRUE(stage->opcList[0]);
}

// The kind of an object decides how it is removed: a dead monster is just taken off the list,
// while a trap is destroyed without delay.
TEST_F(PlayStageTest, AMonsterAlreadyDeadIsOnlyDroppedAndATrapGoesAtOnce) {
    peer.ConnectClient();
    const Ref<DungeonStage> stage = Install<DungeonStage>();
    RunAndConfirm(*stage);
    pt_scene_add_c002 add;
    add.monster_list = {Mob(1)};
    Deliver(add);
    Deliver(Traps({21}));
    const Ref<Monster> monster = stage->mobList.at(0);
    const Ref<Trap> trap = stage->trapList.at(0);

    monster->SetIsDead(true);
    stage->DeleteInterObj(ObjectType::MOB, 1);
    EXPECT_TRUE(stage->mobList.empty());
    test::Advance(1);
    // The stage has let go of it, yet a second later the object still exists, so its removal is
    // left to the monster.
    EXPECT_TRUE(monster) << "a dead monster sinks and goes by itself";

    // The id is right but the kind is not. The list must not change, since ids are looked up
    // within their kind.
    stage->DeleteInterObj(ObjectType::NPC, 21);
    EXPECT_THAT(stage->trapList, SizeIs(1));
    pt_scene_delete_trap_c017 remove;
    remove.tid = 21;
    Deliver(remove);
    EXPECT_TRUE(stage->trapList.empty());
    // The list is empty at once; the object itself is gone after this frame.
    test::Step();
    EXPECT_FALSE(trap);
}

// A trap can destroy itself while the stage still lists it. The next display pass drops such an
// entry, and clearing the scene has to cope with what is gone.
TEST_F(PlayStageTest, AnExpiredTrapLeavesTheListsAndTheClearingSkipsWhatIsGone) {
    peer.ConnectClient();
    const Ref<DungeonStage> stage = Install<DungeonStage>();
    RunAndConfirm(*stage);
    MainPlayer(*stage);
    Deliver(Traps({21}));
    pt_scene_add_c002 add;
    add.monster_list = {Mob(1)};
    add.ply_list = {Player(5)};
    Deliver(add);
    ASSERT_THAT(stage->trapList, SizeIs(1));

    // 3 s after its message the trap has gone by itself.
    test::Advance(3.1);
    stage->DisplayTraps();
    EXPECT_TRUE(stage->trapList.empty());

    const Ref<Monster> monster = stage->mobList.at(0);
    const Ref<OtherPlayer> player = stage->opcList.at(0);
    // The manager's clean-up reaches the stage through its event: the lists are empty on return,
    // and the objects go with the next frame.
    Scene().CleanAll(false);
    EXPECT_TRUE(stage->mobList.empty());
    EXPECT_TRUE(stage->opcList.empty());
    test::Step();
    EXPECT_FALSE(monster);
    EXPECT_FALSE(player);
    EXPECT_FALSE(stage->GetObject(ObjectType::MOB, 1));
}

// Two things are counted here: a repeated registration must not build traps twice, and the passes
// start one trap on every tenth frame.
TEST_F(PlayStageTest, TheStageSubscribesOnceAndTheDisplayPassesFollowTheFrameCount) {
    peer.ConnectClient();
    const Ref<DungeonStage> stage = Install<DungeonStage>();
    RunAndConfirm(*stage);
    stage->Regist();
    int seen = 0;
    // Added after the stage's own listener. The value 4 shows that the stage had built its traps
    // by the time this one ran; double building would give 8.
    SceneMng::OnTrapInfoDicUpdate.Add([&] { seen = static_cast<int>(stage->trapList.size()); });
    Deliver(Traps({21, 22, 23, 24}));
    EXPECT_EQ(seen, 4) << "built once though Regist ran twice";

    MainPlayer(*stage);
    // Traps are looked at on every tenth frame.
    ASSERT_TRUE(test::StepUntil([] { return engine::Time::FrameCount() % 10 == 9; }));
    const auto started = [&] {
        return std::count_if(stage->trapList.begin(), stage->trapList.end(),
                             [](const Ref<Trap>& t) { return !t->isDummy(); });
    };
    EXPECT_EQ(started(), 0);
    test::Step();
    EXPECT_EQ(started(), 1);
    // Nine frames reach up to the next multiple of ten without touching it; the single step after
    // them starts the second trap.
    test::Step(9);
    EXPECT_EQ(started(), 1);
    test::Step();
    EXPECT_EQ(started(), 2);

    // Nothing is shown while the entry is unconfirmed.
    Scene().CleanAll(false);
    Deliver(Traps({25}));
    // Twenty frames hold two passes. The trap still gets its placeholder on arrival, but neither
    // pass loads it while the scene is unconfirmed.
    test::Step(20);
    EXPECT_TRUE(stage->trapList.at(0)->isDummy());
}

// The table maps the effects of the shown items to whether they are loaded. It is rebuilt on each
// change of equipment, so effects of items no longer shown have to disappear.
TEST_F(PlayStageTest, TheBoneEffectTableFollowsTheItemsThatTheMainPlayerShows) {
    content.Pack({{"packages/Config/ItemConfig.pakx/ItemConfig.data.json",
                   R"({"class": "EquipmentRefTable", "infoList": [
                       {"id": 501, "equip_model": "sword", "showType": 1, "oldSort": 5, "boneEffectList": [
                           {"boneName": "Hand", "effectName": "Glow"}, {"boneName": "Back", "effectName": "Wings"}]},
                       {"id": 601, "equip_model": "cape", "showType": 1, "oldSort": 6, "boneEffectList": [
                           {"boneName": "Back", "effectName": "Smoke"}]}]})"}});
    ConfigMng::Instance().InitEquipmentRefTable();
    ASSERT_TRUE(test::StepUntil([] { return ConfigMng::Instance().pendings == 0; }));
    auto& table = GameStageUtility::mainPlayerBoneEffectResState;
    // An entry that no item explains. It must be gone after the first change, which shows that the
    // table is emptied before it is filled.
    table.Set("Stale", true);

    // The main player's creation, the last load task, joins the record's changes of the shown items.
    const Ref<CityStage> stage = Install<CityStage>();
    RunAndConfirm(*stage);
    Record().UpadateEquipments({std::make_shared<EquipmentInfo>(501)});
    EXPECT_EQ(table.Keys(), (std::vector<std::string>{"Glow", "Wings"}));
    // The entry exists with the value false, which marks an effect that is known but not loaded.
    EXPECT_FALSE(table.Get("Glow")) << "not loaded yet";

    Record().UpadateEquipments({std::make_shared<EquipmentInfo>(601)});
    EXPECT_EQ(table.Keys(), std::vector<std::string>{"Smoke"});

    stage->UnRegist();
    Record().UpadateEquipments({std::make_shared<EquipmentInfo>(501)});
    // Item 501 would bring back "Glow" and "Wings"; the old key remains because the stage no
    // longer listens.
    EXPECT_EQ(table.Keys(), std::vector<std::string>{"Smoke"}) << "no longer followed";
    // The table is static and would carry its entries into later tests.
    table.Clear();
}

// A confirmation always clears the refused scene change here, but the fight list is requested just
// in scenes that are not arenas.
TEST_F(PlayStageTest, AConfirmedSceneAsksForTheFightListExceptInArenas) {
    peer.ConnectClient();
    // Set before the stage runs, as the request for the fight list depends on this manager. It is
    // static, so the end of the test clears it.
    GameCenter::entourageMng = EntourageMng::CreateNew(GameCenter::mainPlayerMng.get());
    const auto fightListRequests = [&] {
        int count = 0;
        // Reading takes the messages off the peer, so each count covers the time since the
        // previous one. Bodies of other messages fail to decode and are passed over.
        for (const auto& body : peer.ReadAllSent()) {
            pt_action_d002 action;
            if (LoopbackPeer::Decode(body, action) && action.action == 11047) ++count;
        }
        return count;
    };
    const auto confirm = [&](std::uint32_t scene) {
        // The clean-up makes the state false first. The stage hears of changes alone, so without
        // it a second confirmation would go unnoticed.
        Scene().CleanAll(false);
        // Set anew each time, so that the check after the call proves that this confirmation
        // cleared it.
        Scene().ChangeSceneFail(true);
        pt_scene_info_b106 info;
        info.scene = scene;
        Deliver(info);
    };
    const Ref<DungeonStage> stage = Install<DungeonStage>();
    RunAndConfirm(*stage);
    // The first confirmation comes from RunAndConfirm and already causes one request.
    EXPECT_EQ(fightListRequests(), 1);

    confirm(1002);  // a friend's arena
    EXPECT_FALSE(Scene().ChangeSceneFail());
    EXPECT_EQ(fightListRequests(), 0);
    confirm(1003);  // the main line
    EXPECT_FALSE(Scene().ChangeSceneFail());
    EXPECT_EQ(fightListRequests(), 1);

    // Only a confirmation counts.
    Scene().ChangeSceneFail(true);
    // Called directly with false, the handler must leave the flag and the peer alone.
    stage->OnSceneStateChange(false);
    EXPECT_TRUE(Scene().ChangeSceneFail());
    EXPECT_EQ(fightListRequests(), 0);
    GameCenter::entourageMng = nullptr;
}

// The manager owns the records and the stage owns the visible curves, keyed by the same ids. A
// curve goes back to the spawner when its record goes, when the stage unregisters or when it is
// disabled.
TEST_F(PlayStageTest, ADungeonShowsEachProjectileRecordOnceAndReturnsItWhenTheRecordGoes) {
    peer.ConnectClient();
    const Ref<SceneObject> effects = SceneObject::Create("Effects");
    effects->KeepAcrossScenes();
    const Ref<Spawner> spawner = effects->AddComponent<Spawner>();
    bool pooled = false;
    spawner->Init([&] { pooled = true; });
    // The pool is filled over several frames. A record added before that would find no curve to
    // show.
    ASSERT_TRUE(test::StepUntil([&] { return pooled; }));
    const Ref<DungeonStage> stage = Install<DungeonStage>();
    RunAndConfirm(*stage);
    // A live view of the stage's dictionary, so it need not be fetched again after each change.
    const auto& shown = stage->AbilityBallisticCurveDic();

    Scene().C2C_AddBallisticCurve(std::make_shared<AbilityInstance>(0, nullptr, nullptr, 1));
    ASSERT_EQ(shown.Count(), 1);
    const int id = shown.Keys().front();
    const std::shared_ptr<AbilityBallisticCurve> curve = shown.Get(id);
    ASSERT_TRUE(curve);
    // Neither a refresh for the whole batch, which the manager announces with -1, nor one for an
    // unknown id may spawn a curve that is already shown.
    stage->RefreshAbilityBallisticCurve(-1);
    stage->RefreshAbilityBallisticCurve(id + 1000);
    ASSERT_EQ(shown.Count(), 1);
    EXPECT_EQ(shown.Get(id), curve) << "spawned once";
    EXPECT_FALSE(curve->needDespawed);

    Scene().C2C_OnDeleteAbilityBallisticLockCurve(id);
    // The shared pointer taken earlier keeps the curve readable after the stage has dropped it.
    EXPECT_TRUE(curve->needDespawed);
    EXPECT_TRUE(shown.Empty());

    // Leaving the dungeon returns what is still shown.
    Scene().C2C_AddBallisticCurve(std::make_shared<AbilityInstance>(0, nullptr, nullptr, 1));
    ASSERT_EQ(shown.Count(), 1);
    const std::shared_ptr<AbilityBallisticCurve> last = shown.Values().front();
    // Unregistering works in both directions: the shown curves are given back and the manager's
    // records are cleared as well.
    stage->UnRegist();
    EXPECT_TRUE(last->needDespawed);
    EXPECT_TRUE(shown.Empty());
    EXPECT_TRUE(Scene().AbilityBallisticCurveInfoDictionary().Empty());

    // Disabling the stage puts what it still shows back into the pool in the same call.
    stage->Regist();
    Scene().C2C_AddBallisticCurve(std::make_shared<AbilityInstance>(0, nullptr, nullptr, 1));
    ASSERT_EQ(shown.Count(), 1);
    const std::shared_ptr<AbilityBallisticCurve> flying = shown.Values().front();
    // Counted while the curve is in flight, so its return has to raise the number by exactly one.
    const int idle = spawner->abilityBallisticCurvePool->IdleCount();
    // No frame follows before the checks, so the return must happen inside this call.
    stage->SetEnabled(false);
    EXPECT_TRUE(shown.Empty());
    EXPECT_TRUE(spawner->abilityBallisticCurvePool->IsIdle(*flying));
    EXPECT_EQ(spawner->abilityBallisticCurvePool->IdleCount(), idle + 1);
}

// The distance is measured from the actor to the first point of the path. Above two units at
// normal speed the actor is set onto that point and a message is logged; otherwise he stays where
// he is and moves normally.
TEST_F(PlayStageTest, AMoveSnapsAnActorThatStraysFurtherThanTwoUnitsAtNormalSpeed) {
    peer.ConnectClient();
    const Ref<CityStage> stage = Install<CityStage>();
    RunAndConfirm(*stage);
    Deliver(Players({5}));
    const Ref<OtherPlayer> player = stage->opcList.at(0);
    const float x = player->GetTransform().Position().x;

    struct Case {
        float offset;
        float timeScale;
        bool snaps;
    };
    // The cases surround the limit: 2.0 is not above it, 2.5 at half speed is let through, and 2.5
    // at full speed snaps.
    for (const Case& c : {Case{2.0f, 1, false}, Case{2.5f, 0.5f, false}, Case{2.5f, 1, true}}) {
        engine::Time::SetScale(c.timeScale);
        // The new scale takes effect with the next frame, so it has to come before the move is
        // delivered.
        test::Step();
        // Ends the movement of the case before. With the fixed position below, each case then
        // measures its offset from the same place.
        player->StopMovingTo();
        player->GetTransform().SetPosition({x, 0, 10});
        pt_scene_move_c001 move;
        move.oid = 5;
        move.obj_sort = 1;
        // The second point lies four units further on and gives the actor somewhere to walk; the
        // check concerns the first one.
        move.point_list = {{x + c.offset, 0, 10}, {x + c.offset + 4, 0, 10}};
        const test::LogCapture log;
        Deliver(move);
        EXPECT_EQ(log.Has("捕获移动异常！"), c.snaps) << c.offset << " at " << c.timeScale;
        // Compares exactly: a snap puts the actor on the first point itself, and no frame has
        // passed in which he could have walked.
        EXPECT_EQ(player->GetTransform().Position().x == x + c.offset, c.snaps) << c.offset << " at " << c.timeScale;
    }
    engine::Time::SetScale(1);

    // An empty path is ignored; a kind that moves no actor is dropped.
    player->StopMovingTo();
    player->GetTransform().SetPosition({x, 0, 10});
    pt_scene_move_c001 move;
    move.oid = 5;
    move.obj_sort = 1;
    // Without a point there is nothing to measure or to walk to. The position check at the end
    // covers this message too.
    Deliver(move);
    move.obj_sort = 12;
    // Nine units would be far enough to snap a player with this id, so the unchanged position
    // shows that the kind is checked first.
    move.point_list = {{x + 9, 0, 10}};
    const test::LogCapture log;
    Deliver(move);
    EXPECT_FALSE(log.Has("捕获移动异常！"));
    EXPECT_EQ(player->GetTransform().Position().x, x);
}

}  // namespace
