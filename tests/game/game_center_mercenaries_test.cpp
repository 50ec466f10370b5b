/*
 * Tests the squad queries and the object clean-up that GameCenter offers over two tables keyed by
 * item id: the records held by the entourage manager and the scene objects in curMainEntourageDic.
 * A delivered fight list fills the records, and the tests then create objects by hand, so the two
 * tables can be made to disagree. The queries read one or both tables, and the clean-up compares
 * them and returns the ids that need a new object.
 */
#include <gmock/gmock.h>

#include "engine/core/scene_object.h"
#include "game/game_center.h"
#include "protocol/messages/pt_entourage_create_model_f03a.h"
#include "protocol/messages/pt_on_scene_heros_f134.h"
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

class SquadQuestions : public testing::Test {
protected:
    SquadQuestions() : rig({.entourage = R"([{"id": 1203, "res_name": "hero_a"}])"}) {
        mng = GameCenter::entourageMng;
        mng->OnEntourageFightFinished.Add([] {});
    }
    // The dictionary is static and outlives the fixture, so it is emptied here to keep one test's
    // mercenaries out of the next.
    ~SquadQuestions() override { GameCenter::curMainEntourageDic.Clear(); }

    std::shared_ptr<EntourageInfo> Info(std::uint64_t item) const { return mng->CurUsingEntourageInfoDic().Get(item); }

    // Writes the current value and the maximum into two different dictionaries of the record's
    // server data; the ratio under test is the first divided by the second.
    static void Numbers(EntourageInfo& info, std::int32_t hp, std::int32_t maxHp) {
        info.serverData->baseValueDic.Set(ActorBaseTag::CurHP, hp);
        info.serverData->propertyValueDic.Set(ActorPropertyTag::HPLIMIT, maxHp);
    }

    // Needs a fight list that contains the item, because the dummy is built from the item's
    // record.
    Ref<MainEntourage> Object(std::uint64_t item) {
        const Ref<MainEntourage> mercenary = MainEntourage::CreateDummy(Info(item));
        GameCenter::curMainEntourageDic.Set(item, mercenary);
        return mercenary;
    }

    MercenaryRig rig;
    std::shared_ptr<EntourageMng> mng;
};

TEST_F(SquadQuestions, RatiosAreMinusOneForAnUnknownMercenaryOrAZeroMaximum) {
    EXPECT_EQ(GameCenter::GetEntouragePrecentHP(101), -1);
    EXPECT_FALSE(GameCenter::GetAllEntouragePercentHP());
    LoopbackPeer::Deliver(MercenaryRig::FightList({{101, 1203, 1}, {102, 1203, 2}}));
    Numbers(*Info(101), 30, 120);
    Numbers(*Info(102), 10, 0);
    EXPECT_FLOAT_EQ(GameCenter::GetEntouragePrecentHP(101), 0.25f);
    EXPECT_EQ(GameCenter::GetEntouragePrecentHP(102), -1);
    EXPECT_EQ(GameCenter::GetEntouragePrecentHP(7), -1);
    EXPECT_EQ(GameCenter::GetEntouragePrecentMP(101), -1);
    // The map leaves out 102, whose maximum is 0, instead of listing it with -1; 101 gives 30 /
    // 120 = 0.25.
    EXPECT_EQ(GameCenter::GetAllEntouragePercentHP(), (std::map<std::uint64_t, float>{{101, 0.25f}}));
    EXPECT_EQ(GameCenter::GetAiEntouragePrecentHP(101), -1);
}

TEST_F(SquadQuestions, TheSquadIsUpWhenOneObjectIsAwakeAndAlive) {
    // An empty squad counts as up. Once the list names members, the answer is false until an
    // object exists and a message has set its played state; 102 alone is enough, while 101 still
    // sleeps.
    EXPECT_TRUE(GameCenter::GetAllState());
    LoopbackPeer::Deliver(MercenaryRig::FightList({{101, 1203, 1}, {102, 1203, 2}}));
    EXPECT_FALSE(GameCenter::GetAllState());
    Object(101);
    Object(102);
    EXPECT_FALSE(GameCenter::GetAllState());
    pt_entourage_create_model_f03a awake;
    awake.item_id = 102;
    awake.played_state = 1;
    LoopbackPeer::Deliver(awake);
    EXPECT_TRUE(GameCenter::GetAllState());
}

TEST_F(SquadQuestions, OnlyObjectsThatNoLongerMatchTheirRecordAreRebuiltUnlessANewListArrived) {
    LoopbackPeer::Deliver(MercenaryRig::FightList({{101, 1203, 1}, {102, 1203, 2}, {103, 1203, 3}}));
    EXPECT_TRUE(mng->isOper);
    auto& objects = GameCenter::curMainEntourageDic;
    const Ref<MainEntourage> old = Object(101);
    // The new list has set isOper, so every listed id is returned and 101's object is destroyed
    // without comparing it to its record. The call also resets isOper, which is why the second
    // call below compares object by object.
    EXPECT_EQ(GameCenter::ClearNotFightEntourageObj(mng->CurUsingEntourageInfoDic(), objects),
              (std::vector<std::uint64_t>{101, 102, 103}));
    EXPECT_FALSE(mng->isOper);
    EXPECT_FALSE(old);  // destroyed at once
    EXPECT_TRUE(objects.Empty());

    // 101 lives in its slot and stays; 102 is dead and 103 has moved, so both are rebuilt; 104 has left the squad.
    for (const std::uint64_t item : {101, 102}) Object(item);
    auto moved = std::make_shared<EntourageMngData>();
    moved->pos = 5;
    // This object carries a record of its own with position 5, while the squad's record for 103
    // came with 3.
    objects.Set(103, MainEntourage::CreateDummy(std::make_shared<EntourageInfo>(moved)));
    const Ref<MainEntourage> kept = objects.Get(101);
    // Built from 101's record but filed under 104: the key decides who belongs to the squad, not
    // the record inside the object.
    const Ref<MainEntourage> leaving = MainEntourage::CreateDummy(Info(101));
    objects.Set(104, leaving);
    Info(101)->IsAlive(true);
    Info(103)->IsAlive(true);
    EXPECT_EQ(GameCenter::ClearNotFightEntourageObj(mng->CurUsingEntourageInfoDic(), objects),
              (std::vector<std::uint64_t>{102, 103}));
    EXPECT_TRUE(kept);
    EXPECT_FALSE(leaving);
    EXPECT_EQ(objects.Keys(), std::vector<std::uint64_t>{101});
}

}  // namespace
