/*
 * Drives the mercenary squad manager with messages as a server would send them and checks the
 * squad map, the count of mercenaries that are not up, the rebuild event and the outgoing
 * requests. A fight list fills the map; awakenings, deaths, revivals and property changes then act
 * on its entries, so the list has to be delivered first. A scene-object id is kSceneIdBase plus
 * the item id, and messages differ in which of the two they carry. Tests that read requests
 * connect a LoopbackPeer before the manager sends.
 */
#include <gmock/gmock.h>

#include "behaviour/ability/ability_instance.h"
#include "behaviour/ability/ability_mng.h"
#include "game/game_center.h"
#include "mercenary_rows.h"
#include "protocol/messages/pt_action_d002.h"
#include "protocol/messages/pt_action_int_d003.h"
#include "protocol/messages/pt_entourage_create_model_f03a.h"
#include "protocol/messages/pt_entourage_die_f023.h"
#include "protocol/messages/pt_entourage_revive_f024.h"
#include "protocol/messages/pt_on_scene_heros_f134.h"
#include "protocol/messages/pt_req_entourage_create_model_f03b.h"
#include "protocol/messages/pt_scene_hero_prop_change_f141.h"
#include "support/engine/harness.h"
#include "support/net/loopback_peer.h"
#include "support/play/mercenary_rig.h"
#include "world/mercenary/entourage_info.h"
#include "world/mercenary/entourage_mng.h"
#include "world/player/main_player_mng.h"

namespace {

using test::LoopbackPeer;
using test::MercenaryRig;

constexpr std::uint64_t kBase = EntourageMng::kSceneIdBase;

class EntourageMngTest : public testing::Test {
protected:
    EntourageMngTest() : rig({.entourage = test::kEntourageRows, .script = test::kSkillScript}) {
        mng = GameCenter::entourageMng;
    }

    /// Counts the rebuild requests.
    void Subscribe() {
        // The count goes up once per added handler, so a test calls this once. Having a handler at
        // all changes what a fight list does: without one, unfinisedNum and isOper stay as they
        // were.
        mng->OnEntourageFightFinished.Add([this] { ++rebuilds; });
    }

    static pt_entourage_create_model_f03a Awake(std::uint64_t item, std::uint32_t played = 1) {
        pt_entourage_create_model_f03a message;
        message.oid = kBase + item;
        message.item_id = item;
        message.hp = 100;
        message.cur_hp = 100;
        message.played_state = played;
        return message;
    }

    // A death names the mercenary by its scene-object id, kBase + item, while a revival uses the
    // bare item id. Mixing them up would address an unknown mercenary.
    static pt_entourage_die_f023 Death(std::uint64_t item) {
        pt_entourage_die_f023 message;
        message.id = kBase + item;
        return message;
    }

    static pt_entourage_revive_f024 Revival(std::uint64_t item) {
        pt_entourage_revive_f024 message;
        message.item_id = item;
        return message;
    }

    std::vector<std::uint64_t> Keys() const { return mng->CurUsingEntourageInfoDic().Keys(); }
    std::shared_ptr<EntourageInfo> Info(std::uint64_t item) const { return mng->CurUsingEntourageInfoDic().Get(item); }

    MercenaryRig rig;
    std::shared_ptr<EntourageMng> mng;
    int rebuilds = 0;
};

TEST_F(EntourageMngTest, TheMainPlayerManagerMakesOneManagerAndAnotherCreationKeepsIt) {
    ASSERT_TRUE(mng);
    EXPECT_EQ(GameCenter::mainPlayerMng->entourageMng, mng);
    EXPECT_EQ(EntourageMng::CreateNew(GameCenter::mainPlayerMng.get()), mng);
    // The handlers were registered once more, not twice: one fight list builds each entry once.
    Subscribe();
    LoopbackPeer::Deliver(MercenaryRig::FightList({{101, 1203, 1}}));
    EXPECT_EQ(rebuilds, 1);

    const test::LogCapture log;
    // A null player manager gives null and a log line even though a manager already exists. The
    // capture is opened before the call so that it sees the line.
    EXPECT_EQ(EntourageMng::CreateNew(nullptr), nullptr);
    EXPECT_TRUE(log.Has("MainPlayerMng 数据为空"));
}

TEST_F(EntourageMngTest, AFightListReplacesTheSquadInOrderAndAsksForARebuild) {
    Subscribe();
    GameCenter::abilityMng->entourageDefaultAbilityList.push_back(
        std::make_shared<AbilityInstance>(3001, nullptr, nullptr, 1));
    LoopbackPeer::Deliver(MercenaryRig::FightList({{7, 1203, 1}}));
    // Item 7 leaves with the old squad. Item 102 comes first and last, so it keeps the first place
    // in the key order while its data comes from the last record: position 2, not 3. Keys follow
    // the message, not the positions.
    LoopbackPeer::Deliver(MercenaryRig::FightList({{102, 1203, 3}, {101, 1203, 1}, {102, 1203, 2}}));
    EXPECT_EQ(Keys(), (std::vector<std::uint64_t>{102, 101}));
    EXPECT_EQ(Info(102)->Pos(), 2);  // the repeated hero's later record wins
    EXPECT_EQ(Info(101)->SkillIdList(), (std::vector{3001, 3002}));
    for (const auto& info : mng->CurUsingEntourageInfoDic().Values()) {
        EXPECT_FALSE(info->IsAlive());
        EXPECT_EQ(info->HeroLiveState(), HeroReLiveState::Normal);
    }
    EXPECT_EQ(mng->unfinisedNum, 2) << "two heroes, though three records";
    for (const std::uint64_t item : {101, 102}) {
        EXPECT_EQ(Info(item)->Camp(), MercenaryRig::kPlayerCamp) << item;
        EXPECT_EQ(Info(item)->GetEntourageData()->ownerID, MercenaryRig::kPlayerId) << item;
    }
    EXPECT_TRUE(mng->isOper);
    EXPECT_EQ(rebuilds, 2);
    EXPECT_TRUE(GameCenter::abilityMng->entourageDefaultAbilityList.empty());

    // Both up, one down: one of two is not up, which is not all of them.
    for (const std::uint64_t item : {101, 102}) LoopbackPeer::Deliver(Awake(item));
    LoopbackPeer::Deliver(Death(101));
    EXPECT_EQ(mng->unfinisedNum, 1);

    // An empty battle record empties the squad.
    LoopbackPeer::Deliver(MercenaryRig::FightList({}));
    EXPECT_TRUE(Keys().empty());
    // The count starts again from the new list, so the 1 left by the death is gone. The rebuild is
    // asked for even with nobody to build.
    EXPECT_EQ(mng->unfinisedNum, 0);
    EXPECT_EQ(rebuilds, 3);
}

TEST_F(EntourageMngTest, AListOfTwoBattleRecordsIsIgnoredAndWithoutSubscriberOnlyTheMapChanges) {
    LoopbackPeer::Deliver(MercenaryRig::FightList({{101, 1203, 1}}));
    EXPECT_EQ(Keys(), std::vector<std::uint64_t>{101});
    // The entry is in the map, yet the count stays 0 and isOper false, because nobody listens for
    // the rebuild.
    EXPECT_EQ(mng->unfinisedNum, 0);
    EXPECT_FALSE(mng->isOper);

    Subscribe();
    auto twice = MercenaryRig::FightList({{102, 1203, 1}});
    // The copy makes two battle records in one message. The whole message is dropped: 102 does not
    // enter, 101 stays and no rebuild is raised.
    twice.list.push_back(twice.list.front());
    LoopbackPeer::Deliver(twice);
    EXPECT_EQ(Keys(), std::vector<std::uint64_t>{101});
    EXPECT_EQ(rebuilds, 0);
    EXPECT_FALSE(mng->isOper);
}

TEST_F(EntourageMngTest, AwakeningsAndDeathsCountTheMercenariesThatAreNotUp) {
    Subscribe();
    LoopbackPeer::Deliver(MercenaryRig::FightList({{101, 1203, 1}, {123, 1203, 2}, {5, 1203, 3}}));
    std::vector<bool> awake;
    Info(123)->OnAwakeUpdate.Add([&](bool value) { awake.push_back(value); });

    LoopbackPeer::Deliver(Awake(999));  // unknown
    EXPECT_EQ(mng->unfinisedNum, 3);
    // These three take the count from 3 to 0; the unknown 999 before them took nothing off.
    for (const std::uint64_t item : {101, 123, 5}) LoopbackPeer::Deliver(Awake(item));
    EXPECT_EQ(mng->unfinisedNum, 0);
    EXPECT_EQ(Info(123)->ServerInstanceID(), kBase + 123);
    EXPECT_TRUE(Info(123)->IsAlive());
    EXPECT_EQ(awake, std::vector{true});

    LoopbackPeer::Deliver(Death(123));
    EXPECT_FALSE(Info(123)->IsAlive());
    EXPECT_FALSE(Info(123)->HasAwake());
    EXPECT_EQ(Info(123)->HeroLiveState(), HeroReLiveState::Dead);
    EXPECT_EQ(awake, (std::vector{true, false}));
    EXPECT_EQ(mng->unfinisedNum, 1);
    LoopbackPeer::Deliver(Death(999));
    EXPECT_EQ(mng->unfinisedNum, 1);

    // A property change finds its mercenary by the scene-object id.
    pt_scene_hero_prop_change_f141 change;
    change.oid = kBase + 101;
    change.type = 1;
    change.val = 6;
    change.max_hp = 120;
    LoopbackPeer::Deliver(change);
    EXPECT_EQ(Info(101)->CurStar, 6);
    EXPECT_EQ(Info(101)->MaxHP(), 120);
    // Item 5 was not addressed, so its star stays 0.
    EXPECT_EQ(Info(5)->CurStar, 0);
}

TEST_F(EntourageMngTest, RevivalRebuildsOnlyWhenNoneIsLeftDeadAndAsksOncePerDeadMercenary) {
    LoopbackPeer peer;
    peer.ConnectClient();
    Subscribe();
    LoopbackPeer::Deliver(MercenaryRig::FightList({{101, 1203, 1}, {102, 1203, 2}, {103, 1203, 3}}));
    for (const std::uint64_t item : {101, 102, 103}) LoopbackPeer::Deliver(Awake(item));
    // With all three up there is nobody to revive, so nothing may be sent.
    mng->C2S_EntourageDeadReLive();
    EXPECT_TRUE(peer.ReadAllSent().empty());

    LoopbackPeer::Deliver(Death(103));
    LoopbackPeer::Deliver(Death(101));
    mng->C2S_EntourageDeadReLive();
    std::vector<std::uint64_t> asked;
    for (const auto& body : peer.ReadAllSent()) {
        pt_action_int_d003 request;
        ASSERT_TRUE(LoopbackPeer::Decode(body, request));
        EXPECT_EQ(request.action, 20091);
        asked.push_back(request.data);
    }
    // 103 died before 101, yet the requests follow the squad order, 101 then 103. The living 102
    // gets none.
    EXPECT_EQ(asked, (std::vector<std::uint64_t>{101, 103}));

    // The fight list has already raised the event once, so the count is cleared before the
    // revivals are measured.
    rebuilds = 0;
    LoopbackPeer::Deliver(Revival(999));
    // 103 is still dead after this, so 101 changes its state without a rebuild; that waits for the
    // last dead one.
    LoopbackPeer::Deliver(Revival(101));
    EXPECT_EQ(Info(101)->HeroLiveState(), HeroReLiveState::ReLive);
    EXPECT_EQ(rebuilds, 0);
    LoopbackPeer::Deliver(Revival(103));
    EXPECT_EQ(rebuilds, 1);
}

TEST_F(EntourageMngTest, TheRequestsCarryTheirFields) {
    LoopbackPeer peer;
    peer.ConnectClient();
    mng->C2S_EntourageFightList();
    EXPECT_EQ(peer.Receive<pt_action_d002>().action, 11047);
    // No fight list has been delivered here, so the request goes out for an item that is not in
    // the squad.
    mng->C2S_FightInfo(101, 1);
    const auto create = peer.Receive<pt_req_entourage_create_model_f03b>();
    EXPECT_EQ(create.id, 101u);
    EXPECT_EQ(create.create_type, 1u);
    EXPECT_EQ(create.seq, 0u);
}

}  // namespace
