/*
 * Feeds network messages into the managers and checks which EntourageInfo an object id resolves
 * to, and how a cast and the server's answer to it are tied to a squad member. The fixture fills
 * the squad with items 101 and 102; the tests then add own mercenary objects, scene records or
 * casts and ask AbilityMng. All of this meets in the GameCenter statics, so a test has to set up
 * the dictionaries before it looks anything up.
 */
#include <gmock/gmock.h>

#include "behaviour/ability/ability_instance.h"
#include "behaviour/ability/ability_mng.h"
#include "game/game_center.h"
#include "game/scene/scene_mng.h"
#include "net/net_msg_mng.h"
#include "protocol/messages/pt_entourage_create_model_f03a.h"
#include "protocol/messages/pt_on_scene_heros_f134.h"
#include "protocol/messages/pt_scene_add_c002.h"
#include "protocol/messages/pt_scene_skill_effect_c006.h"
#include "support/engine/harness.h"
#include "support/net/loopback_peer.h"
#include "support/play/mercenary_rig.h"
#include "world/mercenary/entourage_info.h"
#include "world/mercenary/entourage_mng.h"
#include "world/mercenary/main_entourage.h"

namespace {

using engine::Ref;
using test::LoopbackPeer;
using test::MercenaryRig;

// A squad member's object id is this base plus its item id, so item 101 is asked for as kBase +
// 101.
constexpr std::uint64_t kBase = EntourageMng::kSceneIdBase;

/// The ability manager's view of the player's squad.
class MercenaryLookup : public testing::Test {
protected:
    MercenaryLookup()
        : rig({.entourage = R"([{"id": 1203, "res_name": "hero_a"}])",
               .skillPerformance = R"([{"skillId": 3011, "castType": 1}])"}) {
        GameCenter::entourageMng->OnEntourageFightFinished.Add([] {});
        LoopbackPeer::Deliver(MercenaryRig::FightList({{101, 1203, 1}, {102, 1203, 2}}));
        // These messages follow the fight list that names the same two items; each pairs an item
        // with its object id, for example 102 with kBase + 102.
        for (const std::uint64_t item : {101, 102}) {
            pt_entourage_create_model_f03a awake;
            awake.oid = kBase + item;
            awake.item_id = item;
            awake.played_state = 1;
            LoopbackPeer::Deliver(awake);
        }
    }
    // The dictionary is static and outlives the fixture. An entry left under 101 could let a Quiet
    // lookup succeed in a test that expects nullptr.
    ~MercenaryLookup() override { GameCenter::curMainEntourageDic.Clear(); }

    // Hands out the squad's own shared record, so EXPECT_EQ against it compares identity and not
    // content.
    std::shared_ptr<EntourageInfo> Info(std::uint64_t item) const {
        return GameCenter::entourageMng->CurUsingEntourageInfoDic().Get(item);
    }

    MercenaryRig rig;
};

TEST_F(MercenaryLookup, ASkillResultFindsTheSquadsRecordThroughTheOwnMercenaries) {
    using Lookup = AbilityMng::Lookup;
    // Without own mercenary objects only the scene's records count, and it has none.
    EXPECT_EQ(AbilityMng::FindActorInfo(7, kBase + 101, Lookup::Quiet), nullptr);
    // Buffs look straight in the squad.
    EXPECT_EQ(AbilityMng::FindActorInfo(7, kBase + 101, Lookup::Buff), Info(101));

    // Only 101 gets an own object. Item 102 is in the squad as well, yet a Quiet lookup misses it
    // until an own object leads there.
    GameCenter::curMainEntourageDic.Set(101, MainEntourage::CreateDummy(Info(101)));
    EXPECT_EQ(AbilityMng::FindActorInfo(7, kBase + 101, Lookup::Quiet), Info(101));
    EXPECT_EQ(AbilityMng::FindActorInfo(7, kBase + 102, Lookup::Quiet), nullptr);

    // An own mercenary whose key has left the squad is reported when its hits are looked for.
    GameCenter::curMainEntourageDic.Set(555, MainEntourage::CreateDummy(Info(102)));
    // The dummy under 555 wraps the record of 102, but 555 itself is no key of the squad. The
    // lookup therefore yields nullptr, and the log line names the key 555, not 102.
    const test::LogCapture log;
    EXPECT_EQ(AbilityMng::FindActorInfo(7, kBase + 102, Lookup::LogUnfought), nullptr);
    EXPECT_TRUE(log.Has("2    数据不存在！！！！  555"));
}

TEST_F(MercenaryLookup, AnotherPlayersMercenaryKeepsItsBuffsWhileThePlayerFieldsASquad) {
    pt_scene_add_c002 add;
    auto& record = add.entourage_list.emplace_back();
    record.eid = 9001;
    record.type = 1203;
    record.owner = 55;
    LoopbackPeer::Deliver(add);
    const std::shared_ptr<EntourageInfo> theirs = GameCenter::sceneMng->GetEntourageInfo(9001);
    ASSERT_TRUE(theirs);
    // A filled squad is the point of this case: a Buff lookup has to go on to the scene's records
    // when the squad does not know the id.
    ASSERT_FALSE(GameCenter::entourageMng->CurUsingEntourageInfoDic().Empty());
    EXPECT_EQ(AbilityMng::FindActorInfo(7, 9001, AbilityMng::Lookup::Buff), theirs);
    EXPECT_EQ(AbilityMng::FindActorInfo(7, kBase + 102, AbilityMng::Lookup::Buff), Info(102));
    // 9002 is in neither the squad nor the scene.
    EXPECT_EQ(AbilityMng::FindActorInfo(7, 9002, AbilityMng::Lookup::Buff), nullptr);
}

TEST_F(MercenaryLookup, AFightingMercenarysCastIsAnnouncedAndItsAnswerConfirmsItAsOwn) {
    LoopbackPeer peer;
    peer.ConnectClient();
    NetMsgMng::ResetUnLockSerializeID();
    const Ref<MainEntourage> mercenary = MainEntourage::CreateDummy(Info(101));
    GameCenter::curMainEntourageDic.Set(101, mercenary);
    // The handler below keeps a reference to this vector, so it has to stay alive for as long as
    // casts are announced.
    std::vector<std::shared_ptr<AbilityInstance>> announced;
    GameCenter::abilityMng->OnEntourageC2SAbility.Add(
        [&](const std::shared_ptr<AbilityInstance>& cast) { announced.push_back(cast); });

    const auto cast = std::make_shared<AbilityInstance>(3011, Ref<SmartActor>(mercenary.Get()), nullptr, 1);
    GameCenter::abilityMng->C2S_UseAbility(cast);
    EXPECT_EQ(announced, std::vector{cast});
    // A cast without a user belongs to no mercenary. It goes through the same call but is not
    // announced, so the count stays at 1.
    const auto stranger = std::make_shared<AbilityInstance>(3011, nullptr, nullptr, 1);
    GameCenter::abilityMng->C2S_UseAbility(stranger);
    EXPECT_EQ(announced.size(), 1u);

    // Two fields tie the answer to the cast: seq repeats the serial id of the cast that was sent,
    // and oid is the object id of item 101, whose own mercenary was registered above.
    auto answer = std::make_shared<pt_scene_skill_effect_c006>();
    answer->skill = 3011;
    answer->lev = 1;
    answer->oid = kBase + 101;
    answer->obj_sort = 7;
    answer->seq = cast->serializeID;
    LoopbackPeer::Deliver(*answer);
    EXPECT_TRUE(cast->HasServerConfirm());
    // Confirmation also takes the cast off the waiting list.
    EXPECT_FALSE(GameCenter::abilityMng->waitServerConfirmAbilityDic.contains(answer->seq));
}

TEST_F(MercenaryLookup, RegisteringAMercenaryListsOneInstancePerSkill) {
    // The rig configures a performance row for 3011 only; 3012 has none and still gets its
    // instance, in the order of this list.
    Info(101)->GetEntourageData()->skillIdList = {3011, 3012};
    const Ref<MainEntourage> mercenary = MainEntourage::CreateDummy(Info(101));
    GameCenter::abilityMng->SetMainEntourage(mercenary.Get(), Info(101));
    const auto& list = GameCenter::abilityMng->entourageDefaultAbilityList;
    // Stops the test here on a wrong size, because the checks below index the list.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1]->AbilityID(), 3012);
    EXPECT_EQ(list[0]->UserActor(), Ref<SmartActor>(mercenary.Get()));
    EXPECT_EQ(list[0]->Level(), 1);
}

}  // namespace
