/*
 * Tests the data record of one actor without a scene: messages and setters go in, then the values
 * and the raised events are read back. Each test builds fresh records and subscribes before the
 * calls it wants to observe. A recurring rule is that an event follows a change and not a repeated
 * value.
 */
#include <gtest/gtest.h>
#include <limits>

#include "world/data/actor_info.h"

namespace {

using qz::net::NetBase::skill_effect;

TEST(ActorInfo, TheFightFlagAnnouncesOnlyChanges) {
    ActorInfo info;
    EXPECT_TRUE(info.IsInFight());
    std::vector<bool> raised;
    info.OnFightStateUpdate.Add([&](bool value) { raised.push_back(value); });
    // A new record already counts as in fight, so setting true changes nothing. Of the three
    // calls, the first false is the one that raises the event.
    info.IsInFight(true);
    info.IsInFight(false);
    info.IsInFight(false);
    EXPECT_EQ(raised, std::vector<bool>{false});
}

TEST(ActorInfo, ASkillEffectWritesHpOrMpByItsDefenceResult) {
    struct Case {
        std::uint32_t defSort;
        std::int32_t hp, mp;
    };
    // The starting 70 and 9 differ from the message's 40 and 5, so each write shows. Results 0, 1,
    // 3 and 9 write HP, 10 and 11 write MP, and 2 and 12 write neither.
    const std::vector<Case> cases{{0, 40, 9}, {1, 40, 9},  {2, 70, 9},  {3, 40, 9},
                                  {9, 40, 9}, {10, 70, 5}, {11, 70, 5}, {12, 70, 9}};
    for (const Case& c : cases) {
        ActorInfo info;
        info.serverData->baseValueDic.Set(ActorBaseTag::CurHP, 70);
        info.serverData->baseValueDic.Set(ActorBaseTag::CurMP, 9);
        info.Update(skill_effect{.def_sort = c.defSort, .cur_hp = 40, .cur_mp = 5});
        EXPECT_EQ(info.CurHP(), c.hp) << c.defSort;
        EXPECT_EQ(info.CurMP(), c.mp) << c.defSort;
    }
}

TEST(ActorInfo, ZeroHpKillsOnceAndCleansTheBuffs) {
    ActorInfo info;
    int cleaned = 0;
    std::vector<bool> alive;
    info.OnCleanBuff.Add([&] { ++cleaned; });
    info.OnAliveUpdate.Add([&](bool value) { alive.push_back(value); });
    info.Update(skill_effect{.def_sort = 5, .cur_hp = 0});
    // The same message again: the actor is already dead, so neither event is raised a second time.
    info.Update(skill_effect{.def_sort = 5, .cur_hp = 0});
    EXPECT_FALSE(info.IsAlive());
    EXPECT_EQ(cleaned, 1);
    EXPECT_EQ(alive, std::vector<bool>{false});

    // Attribute 10002 is the maximum HP, which would read 500 had the change been taken.
    info.Update(nullptr, 3, 0, {{.attr = 10002, .val = 500}});
    EXPECT_EQ(info.MaxHP(), 0) << "a dead actor takes no buff change";
}

TEST(ActorInfo, NumbersReadTheirLow32BitsAndHidingAlwaysMovesTheRecord) {
    ActorInfo info;
    // The low 32 bits are 0x80000000, which as a signed number is the smallest int32. The bit
    // above them is dropped.
    info.serverData->baseValueDic.Set(ActorBaseTag::CurHP, std::uint64_t{0x1'8000'0000});
    EXPECT_EQ(info.CurHP(), std::numeric_limits<std::int32_t>::min());
    // A value that was not set reads as 0.
    EXPECT_EQ(info.GetSingleBaseVal(ActorBaseTag::VipLevel), 0);

    int raised = 0;
    info.OnHideUpdate.Add([&] { ++raised; });
    // The flag is already false, so no event is raised, yet the position is stored, with 3 as x
    // and 4 as z.
    info.UpdateHide(false, 3, 4);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(info.ServerPos(), (engine::Vector3{3, 0, 4}));
    info.UpdateHide(true, 5, 6);
    EXPECT_EQ(raised, 1);

    info.RefreshPropDic({{.attr = 10002, .val = 1200}, {.attr = 10003, .val = 80}});
    EXPECT_EQ(info.MaxHP(), 1200);
    EXPECT_EQ(info.MaxMP(), 80);

    std::vector<std::int32_t> mp;
    info.OnBaseUpdate.Add([&](ActorBaseTag, std::int32_t value, bool fromAbility) {
        if (fromAbility) mp.push_back(value);
    });
    // The HP tag is ignored by this call: HP keeps its value and the listener hears of the MP
    // change alone.
    info.UseSkillUpateCurMp(ActorBaseTag::CurHP, 5);
    info.UseSkillUpateCurMp(ActorBaseTag::CurMP, 33);
    EXPECT_EQ(mp, std::vector<std::int32_t>{33});
    EXPECT_EQ(info.CurHP(), std::numeric_limits<std::int32_t>::min());
}

}  // namespace
