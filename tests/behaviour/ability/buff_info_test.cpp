/*
 * Checks that a BuffInfo takes its strength, stacks and time from the server's message and the
 * rest from the configuration row whose id is the message's buff_type. The fixture loads the
 * single row 3, so any other type shows the defaults for a missing row.
 */
#include <gmock/gmock.h>

#include "ability_fixture.h"
#include "behaviour/ability/buff_info.h"
#include "protocol/messages/pt_scene_chg_buff_c008.h"
#include "support/engine/harness.h"

namespace {

// The length is in milliseconds, and 0 stands for a buff without a time limit.
std::shared_ptr<pt_scene_chg_buff_c008> Buff(std::uint32_t type, std::uint32_t power, std::uint32_t stacks,
                                             std::uint32_t lengthMs) {
    auto message = std::make_shared<pt_scene_chg_buff_c008>();
    message->oid = 9;
    message->buff_type = type;
    message->buff_power = power;
    message->buff_mix_lev = stacks;
    message->buff_len = lengthMs;
    return message;
}

class BuffInfoTest : public testing::Test {
protected:
    BuffInfoTest()
        : fixture({.buff = R"([{"id": 3, "effect_res": "e_stun", "buffAction": "stun", "sort": 25,
            "controlSort": 7, "bshow": 1, "actionLevel": 2, "data1": 10022, "data2": 5000, "dieRetain": true}])"}) {}

    test::AbilityFixture fixture;
};

TEST_F(BuffInfoTest, StrengthAndTimeComeFromTheMessage) {
    const BuffInfo stacked(Buff(3, 300, 3, 2500));
    // The strength is the power times the stacks: 300 * 3.
    EXPECT_EQ(stacked.Value(), 900);
    EXPECT_EQ(stacked.Count(), 3);
    EXPECT_EQ(stacked.ActorID(), 9u);
    EXPECT_FALSE(stacked.IsUnTimeLimit());
    EXPECT_EQ(stacked.RestSeconds(), 2);
    test::Advance(1.2);
    // The length is cut to whole seconds before the elapsed time comes off: 2500 ms count as 2,
    // and 2 - 1.2 = 0.8 reads as 0. Taking 1.2 from 2.5 would leave 1.3 and read as 1.
    EXPECT_EQ(stacked.RestSeconds(), 0);

    // A negative power survives the unsigned field.
    EXPECT_EQ(BuffInfo(Buff(3, 4294964296u, 1, 0)).Value(), -3000);

    const BuffInfo endless(Buff(3, 1, 1, 0));
    EXPECT_TRUE(endless.IsUnTimeLimit());
    test::Advance(1.5);
    // Ask IsUnTimeLimit before using the rest: an endless buff gives a negative number here, not a
    // time left.
    EXPECT_EQ(endless.RestSeconds(), -1);
}

TEST_F(BuffInfoTest, TheRowAnswersAndAMissingRowGivesTheDefaults) {
    BuffInfo stun(Buff(3, 1, 1, 0));
    EXPECT_EQ(stun.EffectName(), "e_stun");
    EXPECT_EQ(stun.AnimName(), "stun");
    EXPECT_EQ(stun.Sort(), BuffType::CONTROL);
    EXPECT_EQ(stun.ContrlType(), BuffControlSortType::STUN);
    EXPECT_TRUE(stun.ClientShow());
    EXPECT_EQ(stun.AnimLevel(), 2);
    EXPECT_EQ(stun.Data1(), ActorPropertyTag::MOVESPD);
    EXPECT_EQ(stun.Data2(), 5000);
    EXPECT_TRUE(stun.DieRetain());

    const test::LogCapture log;
    // Without a row 8, names come back empty, numbers as -1 and the sort as NONE, so callers need
    // no check of their own.
    BuffInfo unknown(Buff(8, 1, 1, 0));
    EXPECT_EQ(unknown.EffectName(), "");
    EXPECT_EQ(unknown.ChangeModelKey(), -1);
    EXPECT_EQ(unknown.DelayTime(), -1);
    EXPECT_EQ(unknown.Data2(), -1);
    EXPECT_EQ(unknown.Sort(), BuffType::NONE);
    EXPECT_FALSE(unknown.Positive());
    EXPECT_FALSE(unknown.User());
}

}  // namespace
