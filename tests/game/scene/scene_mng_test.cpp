/*
 * Checks how the scene manager and the limbo manager turn server messages and direct calls into
 * state, records, announcements and requests. The fixture puts a manager into GameCenter::sceneMng
 * and loads a small scene table; a test then delivers messages, which reach the manager through
 * the handlers it registered, and reads the result, mostly without a frame in between.
 * Announcements go through static events, to which tests add listeners that refer to their own
 * locals. Where a request is to be read, a LoopbackPeer has to be connected before the call that
 * sends it.
 */
#include <gmock/gmock.h>

#include "assets/asset_mng.h"
#include "behaviour/ability/ability_instance.h"
#include "behaviour/projectile/ability_ballistic_curve.h"
#include "config/config_mng.h"
#include "engine/core/scene_object.h"
#include "engine/device/settings.h"
#include "game/game_center.h"
#include "game/recording_scripts.h"
#include "game/scene/limbo_mng.h"
#include "game/scene/scene_mng.h"
#include "net/msg_hander.h"
#include "protocol/messages/pt_load_scene_finish_b005.h"
#include "protocol/messages/pt_req_fly_planes_d320.h"
#include "protocol/messages/pt_req_load_scene_b104.h"
#include "protocol/messages/pt_req_setting_pick_item_c102.h"
#include "protocol/messages/pt_scene_add_c002.h"
#include "protocol/messages/pt_scene_add_trap_c015.h"
#include "protocol/messages/pt_scene_copy_id_f138.h"
#include "protocol/messages/pt_scene_dec_c003.h"
#include "protocol/messages/pt_scene_delete_trap_c017.h"
#include "protocol/messages/pt_scene_full_tips_d240.h"
#include "protocol/messages/pt_scene_hide_c020.h"
#include "protocol/messages/pt_scene_info_b106.h"
#include "protocol/messages/pt_scene_pickup_c012.h"
#include "protocol/messages/pt_update_camp_d21d.h"
#include "support/engine/harness.h"
#include "support/engine/test_content.h"
#include "support/net/loopback_peer.h"
#include "world/data/trap_info.h"
#include "world/player/other_player_info.h"
#include "world/smart_actor.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A scene manager held by the root component's field, with the scene table loaded.
class SceneMngTest : public testing::Test {
protected:
    // The initialiser list creates the manager before the table exists; the body then loads the
    // rows. A row's "sort" gives the scene type: 1001 has sort 1, which the tests read back as
    // SceneType::MAIN.
    SceneMngTest()
        : content(test::TestContent::Sources{
              {"packages/Config/SceneConfig.pakx/SceneConfig.data.json",
               R"({"class": "SceneRefTable", "infoList": [{"id": 1001, "sort": 1}, {"id": 2001, "sort": 3}]})"}}),
          scene(Fresh()) {
        // The folder is set before the asset manager starts and the table is requested, so that
        // the load finds the rows packed above.
        engine::Application::SetDataFolder(content.DataFolder());
        engine::SceneObject::Create("AssetLoad")->AddComponent<AssetMng>()->Init();
        ConfigMng::Instance().InitSceneRefTable();
        // The table loads over several frames. Without this wait a test could deliver a scene
        // message before the rows are there, and the scene would get no type from them.
        EXPECT_TRUE(test::StepUntil([] { return ConfigMng::Instance().pendings == 0; }));
    }

    // Runs from the constructor's initialiser list, hence static. The reference it returns stays
    // valid as long as GameCenter::sceneMng holds the manager, since the fixture takes no share of
    // the ownership.
    static SceneMng& Fresh() {
        MsgHander::Init();
        GameCenter::sceneMng = SceneMng::CreateNew();
        return *GameCenter::sceneMng;
    }

    // Calls the registered handlers directly and needs no connection; their effects can be checked
    // as soon as it returns.
    static void Deliver(const qz::net::NetBase::Pt& message) { test::LoopbackPeer::Deliver(message); }

    // A confirmation that carries just the scene id; the other fields keep their defaults.
    static pt_scene_info_b106 SceneInfo(std::uint32_t scene) {
        pt_scene_info_b106 info;
        info.scene = scene;
        return info;
    }

    // Declared before the manager's reference, so the content exists by the time the constructor's
    // body asks for its folder.
    test::TestContent content;
    // Not an owner: once a test clears GameCenter::sceneMng, this reference must not be used.
    SceneMng& scene;
};

// The state is announced when its value changes, not when it is set. Follows one manager through
// reset, confirmation, clean-up, reconnection and unregistering; the steps build on one another,
// so their order matters.
TEST_F(SceneMngTest, TheEntryStateTellsTheStageAndTheScriptsOfEachChangeOnly) {
    test::RecordingScripts scripts;
    std::vector<bool> changes;
    scene.SceneStateChange.Add([&](bool value) { changes.push_back(value); });
    EXPECT_TRUE(scene.EnterSucceed()) << "a new manager starts confirmed";
    EXPECT_EQ(scene.EnterSceneSerlizeID(), 0);

    // A reset leaves the entry unconfirmed and keeps the manager with one set of handlers.
    EXPECT_EQ(SceneMng::CreateNew(), GameCenter::sceneMng);
    // The first reset took the state from true to false, which gives one stage event and one
    // script call. The second found it false already and adds to neither list.
    EXPECT_FALSE(scene.EnterSucceed());
    EXPECT_EQ(SceneMng::CreateNew(), GameCenter::sceneMng);
    EXPECT_THAT(changes, ElementsAre(false)) << "the second reset changes nothing";
    // The Lua print puts a tab between the name and its argument. Calls() also empties the record,
    // so each later check sees just what came after this one.
    EXPECT_THAT(scripts.Calls(), ElementsAre("OnSceneStartLoad\t0"));

    int trapUpdates = 0;
    SceneMng::OnTrapInfoDicUpdate.Add([&] { ++trapUpdates; });
    // Two resets have run by now. Had either registered the handlers again, this one message would
    // raise the count above 1.
    Deliver(pt_scene_add_trap_c015{});
    EXPECT_EQ(trapUpdates, 1) << "one handler for each message";

    // The server's confirmation sets the scene and its type, and ends a reconnection.
    Deliver(SceneInfo(1001));
    EXPECT_TRUE(scene.EnterSucceed());
    EXPECT_EQ(scene.SceneID(), 1001);
    EXPECT_EQ(scene.GetSceneType(), SceneType::MAIN);
    EXPECT_THAT(changes, ElementsAre(false, true));
    // No tab here: the function is called without arguments.
    EXPECT_THAT(scripts.Calls(), ElementsAre("OnSceneLoaded"));

    // A scene without a row keeps the type it had.
    Deliver(SceneInfo(77));
    // Scene 77 is not in the table, so the id changes while MAIN remains from scene 1001.
    EXPECT_EQ(scene.SceneID(), 77);
    EXPECT_EQ(scene.GetSceneType(), SceneType::MAIN);

    // The clean-up and a restored connection change the state silently.
    std::vector<bool> cleaned;
    SceneMng::OnCleanAll.Add([&](bool flag) { cleaned.push_back(flag); });
    // Sets the state to false without telling the listeners of SceneStateChange; OnCleanAll passes
    // the flag on instead.
    scene.CleanAll(true);
    EXPECT_FALSE(scene.EnterSucceed());
    EXPECT_THAT(cleaned, ElementsAre(true));
    GameCenter::OnConnectStateChange(true);
    EXPECT_TRUE(scene.EnterSucceed());
    // Still the two entries from before, although the state has since gone to false and back to
    // true.
    EXPECT_THAT(changes, ElementsAre(false, true));
    EXPECT_THAT(scripts.Calls(), ElementsAre("OnNetConnectStateChange\ttrue")) << "the scene hears nothing";

    // Once unregistered it hears neither the server nor the connection.
    scene.UnRegist();
    Deliver(SceneInfo(2001));
    EXPECT_EQ(scene.SceneID(), 77);
    GameCenter::OnConnectStateChange(true);
    // The state was true before UnRegist(), so unregistering clears it, and the restored
    // connection no longer sets it back.
    EXPECT_FALSE(scene.EnterSucceed());
}

// Ownership decides the life of the handlers: they must not keep the manager alive, and they must
// go when its last owner lets go.
TEST_F(SceneMngTest, AManagerThatTheScriptsDropTakesItsHandlersWithIt) {
    const std::size_t before = MsgHander::HandlerCount();
    // A precondition for the next line: with a second owner, clearing the pointer would not
    // destroy the manager. The fixture's reference does not count.
    ASSERT_EQ(GameCenter::sceneMng.use_count(), 1);
    GameCenter::sceneMng = nullptr;

    // Both calls would run into a destroyed manager if one of its handlers were still registered.
    Deliver(SceneInfo(1001));
    GameCenter::OnConnectStateChange(true);
    // The manager accounts for 14 handlers. A message added to or taken from its registration
    // changes this number.
    EXPECT_EQ(MsgHander::HandlerCount(), before - 14);
}

// The manager draws a sequence number and keeps it, but the report carries 0. The number stays
// until the server confirms the scene.
TEST_F(SceneMngTest, TheLoadReportGoesOutWithSequenceNumberZeroAndUnconfirmsTheEntry) {
    test::LoopbackPeer peer;
    peer.ConnectClient();
    scene.C2S_EnterSceneSucceed();
    EXPECT_FALSE(scene.EnterSucceed());
    EXPECT_GT(scene.EnterSceneSerlizeID(), 0) << "a number is drawn for it";
    const auto report = peer.Receive<pt_load_scene_finish_b005>();
    // The number kept in the manager is above 0 at this point, so the two values differ on
    // purpose.
    EXPECT_EQ(report.seq, 0u);
    Deliver(SceneInfo(1001));
    // The confirmation puts the kept number back to 0, the value of a new manager.
    EXPECT_EQ(scene.EnterSceneSerlizeID(), 0);
}

TEST_F(SceneMngTest, ASceneFullMessageAndTheCopyKindAreKept) {
    // The function answers 2 for id 5 and a string for other ids, which gives the test both a
    // usable and an unusable answer.
    test::RecordingScripts scripts(R"(
        DungeonMgr = {GetduplicateGoldCopyData = function(id) if id == 5 then return 2 end return "none" end}
    )");
    // The message's arrival sets the flag; its fields are left at their defaults.
    Deliver(pt_scene_full_tips_d240{});
    EXPECT_TRUE(scene.ChangeSceneFail());

    pt_scene_copy_id_f138 copy;
    copy.copy_id = 5;
    Deliver(copy);
    EXPECT_EQ(scene.ActiveType(), 2);

    // No number from the scripts counts as no special kind.
    const test::LogCapture log;
    copy.copy_id = 6;
    Deliver(copy);
    // The kind was 2 from the copy before. An unusable answer replaces it with 0 instead of
    // leaving the old kind in force, and the log names the function that gave it.
    EXPECT_EQ(scene.ActiveType(), 0);
    EXPECT_TRUE(log.Has("DungeonMgr.GetduplicateGoldCopyData"));
}

TEST_F(SceneMngTest, WithoutTheScriptsFunctionTheCopyKindIsZero) {
    // Main.lua defines no DungeonMgr table here, so the look-up itself finds nothing, unlike the
    // test above, where the function exists and answers with a string.
    test::RecordingScripts scripts;
    pt_scene_copy_id_f138 copy;
    copy.copy_id = 5;
    Deliver(copy);
    EXPECT_EQ(scene.ActiveType(), 0);
}

// Players and traps differ in how a repeated id is treated: a player's record is updated and keeps
// its identity, while a trap's is replaced by a new object. Held shared pointers make the
// difference visible.
TEST_F(SceneMngTest, TheRecordsFollowTheServersMessages) {
    pt_scene_add_c002 add;
    qz::net::NetBase::scene_ply ply;
    ply.pid = 5;
    ply.name = "Ann";
    ply.hp = 10;
    ply.x = 1;
    ply.z = 2;
    add.ply_list = {ply};
    qz::net::NetBase::usr_equip_list equip;
    equip.uid = 5;
    equip.equip_id = 301;
    // Equipment travels in a list of its own and refers to its player by uid, here the pid 5 from
    // above.
    add.usr_equip_list = {equip};
    int playerEvents = 0;
    int monsterEvents = 0;
    SceneMng::OnOPCInfoListUpdate.Add([&] { ++playerEvents; });
    SceneMng::OnMobInfoListUpdate.Add([&] { ++monsterEvents; });
    Deliver(add);
    const std::shared_ptr<OtherPlayerInfo> ann = scene.GetOPCInfo(5);
    ASSERT_TRUE(ann);
    EXPECT_EQ(scene.GetOPCInfo("Ann"), ann);
    EXPECT_FALSE(scene.GetOPCInfo("Bob"));
    EXPECT_EQ(playerEvents, 1);
    EXPECT_EQ(monsterEvents, 0) << "a message without monsters says nothing of them";

    // A known player is updated in place; hiding keeps his last position.
    add.ply_list[0].x = 7;
    Deliver(add);
    EXPECT_EQ(scene.GetOPCInfo(5), ann);
    EXPECT_EQ(ann->ServerPos().x, 7);
    pt_scene_hide_c020 hide;
    // Both entries carry id 5 but differ in sort; the one with sort 1 is the player's.
    hide.hide_list.resize(2);
    hide.hide_list[0].sort = 1;
    hide.hide_list[0].id = 5;
    hide.hide_list[1].sort = 5;
    hide.hide_list[1].id = 5;
    Deliver(hide);
    EXPECT_TRUE(ann->IsHide());
    EXPECT_EQ(ann->ServerPos().x, 7);
    // The same add message as before: its arrival is enough to end the hiding.
    Deliver(add);
    EXPECT_FALSE(ann->IsHide()) << "seen again";

    pt_update_camp_d21d camp;
    camp.uid = 5;
    camp.camp = 3;
    Deliver(camp);
    EXPECT_EQ(ann->Camp(), 3);

    // A removal names the kind and the id; an unknown id changes nothing.
    std::vector<std::pair<ObjectType, std::uint64_t>> removed;
    SceneMng::OnDelInterObj.Add([&](ObjectType type, std::uint64_t id) { removed.emplace_back(type, id); });
    pt_scene_dec_c003 leave;
    // No record has id 99, so this removal must leave the list of announcements empty.
    leave.oid = 99;
    Deliver(leave);
    leave.oid = 5;
    Deliver(leave);
    EXPECT_FALSE(scene.GetOPCInfo(5));
    EXPECT_THAT(removed, ElementsAre(std::pair{ObjectType::Player, std::uint64_t{5}}));

    // Traps replace records of their id; a deletion of a known trap is announced.
    pt_scene_add_trap_c015 traps;
    traps.list.resize(1);
    traps.list[0].did = 8;
    Deliver(traps);
    // Holding the old record keeps its address in use, so the comparison below cannot be fooled by
    // a new record placed at the same address.
    const std::shared_ptr<TrapInfo> first = scene.GetTrapInfo(8);
    Deliver(traps);
    EXPECT_NE(scene.GetTrapInfo(8), first);
    pt_scene_delete_trap_c017 gone;
    gone.tid = 8;
    Deliver(gone);
    // The second deletion finds no record and is not announced, which is why the trap appears once
    // in the list below.
    Deliver(gone);
    EXPECT_FALSE(scene.GetTrapInfo(8));
    EXPECT_THAT(removed, ElementsAre(std::pair{ObjectType::Player, std::uint64_t{5}},
                                     std::pair{ObjectType::Trap, std::uint64_t{8}}));
}

// A launch takes the pending list when it is given an empty one, passes over dummies and empties
// the pending list. It announces the whole batch once with -1, while removals are announced by id.
TEST_F(SceneMngTest, PendingProjectilesPassOverAPlaceholderAbilityAndEachChangeIsAnnounced) {
    std::vector<int> updates;
    SceneMng::OnAbilityBallisticCurveUpdate.Add([&](int id) { updates.push_back(id); });
    // An ability between two placeholders has nothing to fly from or to.
    const auto placeholder = [](const char* name) {
        const engine::Ref<SmartActor> actor = engine::SceneObject::Create(name)->AddComponent<SmartActor>();
        actor->isDummy(true);
        return actor;
    };
    const auto dummy = std::make_shared<AbilityInstance>(0, placeholder("User"), placeholder("Target"), 1);
    const auto first = std::make_shared<AbilityInstance>(0, nullptr, nullptr, 1);
    const auto last = std::make_shared<AbilityInstance>(0, nullptr, nullptr, 1);
    // Makes sure that the ability between two placeholder actors counts as a dummy. The other two
    // have no actors, and they are launched.
    ASSERT_TRUE(dummy->IsDummy());

    // Not while the entry is unconfirmed.
    scene.CleanAll(false);
    scene.MoreBallisticSkillList = {first, dummy, last};
    scene.C2C_AddMoreBallisticCurve({});
    EXPECT_THAT(scene.AbilityBallisticCurveInfoDictionary().Keys(), IsEmpty());
    EXPECT_THAT(updates, IsEmpty());

    Deliver(SceneInfo(1001));
    scene.C2C_AddMoreBallisticCurve({});
    const std::vector<int> ids = scene.AbilityBallisticCurveInfoDictionary().Keys();
    // Three abilities were pending and the middle one is a dummy, so two records result.
    ASSERT_EQ(ids.size(), 2u) << "the one behind the placeholder is not held up";
    EXPECT_THAT(scene.MoreBallisticSkillList, IsEmpty()) << "nor are those before it launched again";
    EXPECT_THAT(updates, ElementsAre(-1));

    // A given list is the source, and leaves the pending one alone.
    scene.MoreBallisticSkillList = {dummy};
    scene.C2C_AddMoreBallisticCurve({first});
    // The same ability launched a second time gets a record of its own: two from before and this
    // one make three.
    EXPECT_EQ(scene.AbilityBallisticCurveInfoDictionary().Count(), 3);
    EXPECT_THAT(scene.MoreBallisticSkillList, ElementsAre(dummy));

    // A removal is announced also for an unknown id; a homing one is finished first.
    updates.clear();
    // Reset by hand so that the check below proves that the removal finishes it. The lowest
    // record, ids[0], belongs to this ability.
    first->ArrowFinished = false;
    scene.C2C_OnDeleteAbilityBallisticLockCurve(ids[0]);
    scene.C2C_OnDeleteAbilityBallisticLockCurve(-77);
    EXPECT_TRUE(first->ArrowFinished);
    EXPECT_THAT(updates, ElementsAre(ids[0], -77));
    EXPECT_FALSE(scene.GetAbilityBallisticCurveInfo(ids[0]));

    updates.clear();
    // The keys are taken before the clean-up, because afterwards the dictionary has none to
    // compare with the announced ids.
    const std::vector<int> left = scene.AbilityBallisticCurveInfoDictionary().Keys();
    scene.C2C_CleanAllAbilityBallisticCurve();
    EXPECT_EQ(updates, left);
    EXPECT_THAT(scene.AbilityBallisticCurveInfoDictionary().Keys(), IsEmpty());
    // The event is static and its listener refers to the local vector, so it is removed before
    // that vector goes.
    SceneMng::OnAbilityBallisticCurveUpdate.Clear();
}

TEST_F(SceneMngTest, ThePickUpRequestsCarryTheLowHalfOfTheIdAndTheChoice) {
    test::LoopbackPeer peer;
    peer.ConnectClient();
    scene.C2S_PickUpDropItem(0x1234567890ull, true);
    const auto pickup = peer.Receive<pt_scene_pickup_c012>();
    ASSERT_THAT(pickup.pickup_list, testing::SizeIs(1));
    // The message's id field keeps the lower 32 bits: 0x1234567890 loses its leading 0x12 and
    // becomes 0x34567890.
    EXPECT_EQ(pickup.pickup_list[0].id, 0x34567890u);
    EXPECT_EQ(pickup.pickup_list[0].state, 1u);
    EXPECT_EQ(pickup.pickup_list[0].deleted_state, 0u);
    scene.C2S_PickUpChooseSet(1, 0, 1);
    const auto choice = peer.Receive<pt_req_setting_pick_item_c102>();
    // The three arguments arrive in the order white, green, blue; 1, 0, 1 shows that the zero
    // lands in the middle.
    EXPECT_EQ(choice.setting_white, 1u);
    EXPECT_EQ(choice.setting_green, 0u);
    EXPECT_EQ(choice.setting_blue, 1u);
}

// Uses no fixture, because the GameCenter component creates the managers itself. The order has two
// outcomes: a dungeon load when no scene has been entered, and a clean-up with a report
// afterwards.
TEST(LimboMng, AnOrderBeforeAnySceneLoadsAsceneAndOneAfterStaysInItsScene) {
    engine::Settings::Set("isPlatform", true);
    const engine::Ref<GameCenter> root = engine::SceneObject::Create("Root")->AddComponent<GameCenter>();
    // One frame lets the component start up; the limbo manager exists after that.
    test::Step();
    ASSERT_TRUE(GameCenter::limboMng);
    EXPECT_EQ(LimboMng::CreateNew(), GameCenter::limboMng);
    ASSERT_TRUE(test::StepUntil([&] { return root->stateMachine->CurrentStates().at(0)->name == "login"; }));

    // There is no scene to stay in yet, so the order enters a dungeon as an ordinary one would.
    GameCenter::limboMng->C2C_TransToLimbo(pt_req_load_scene_b104{});
    // The order requests the change of state, which the state machine has made by the end of the
    // next frame.
    test::Step();
    EXPECT_EQ(root->stateMachine->CurrentStates().at(0)->name, "enterDungeon");

    test::LoopbackPeer peer;
    peer.ConnectClient();
    GameCenter::limboMng->C2S_ApplyTransLimbo(-4);
    const auto request = peer.Receive<pt_req_fly_planes_d320>();
    // A negative id arrives unchanged, and this request carries a real sequence number, unlike the
    // load report.
    EXPECT_EQ(request.id, -4);
    EXPECT_GT(request.seq, 0u);

    // In a scene the records go and the entry is reported, without a new load.
    std::vector<bool> cleaned;
    SceneMng::OnCleanAll.Add([&](bool flag) { cleaned.push_back(flag); });
    // The records are cleaned with the flag true and the report goes out within the call, so no
    // frame is stepped before the checks.
    GameCenter::limboMng->C2C_TransToLimbo(pt_req_load_scene_b104{});
    EXPECT_THAT(cleaned, ElementsAre(true));
    EXPECT_EQ(peer.Receive<pt_load_scene_finish_b005>().seq, 0u);
    EXPECT_FALSE(GameCenter::sceneMng->EnterSucceed());
}

}  // namespace
