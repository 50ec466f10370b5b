/*
 * Checks the data records of traps and dungeon entries against the rows that the shared world
 * fixture loads. Each test builds a record directly from a protocol struct and reads it through
 * accessors that combine its own fields with the row. Records whose key has no row are tested too,
 * since they must answer with defaults.
 */
#include <gtest/gtest.h>

#include "config/rows/skill_rows.h"
#include "protocol/messages/pt_ret_fast_copy_e127.h"
#include "world/data/dungeon_info.h"
#include "world/data/title_info.h"
#include "world/data/trap_info.h"
#include "world_fixture.h"

namespace {

using qz::net::NetBase::scene_trap;

class Records : public test::WorldTest {};

TEST_F(Records, ATrapLivesForItsRowsTimeFromTheRecordsCreation) {
    TrapInfo trap(scene_trap{.did = 9, .type = 1, .dir = 90.9f, .x = 12.7f, .y = 1.5f, .z = -3.6f});
    EXPECT_EQ(trap.EffectName(), "fx_trap");
    EXPECT_EQ(trap.PlaySound(), "trap.mp3");
    EXPECT_EQ(trap.InstanceID(), 9u);
    EXPECT_FLOAT_EQ(trap.ServerPosY(), -3.6f) << "the ground coordinate is z";
    EXPECT_FLOAT_EQ(trap.Hight(), 1.5f);
    // Moving the start back stands in for waiting. The row gives 3000 ms, so an age of 2.9 s is
    // still alive and 3.0 s is over.
    trap.startTime -= 2.9f;
    EXPECT_FALSE(trap.IsDead());
    trap.startTime -= 0.1f;
    EXPECT_TRUE(trap.IsDead());

    TrapInfo unknown(scene_trap{.did = 10, .type = 77});
    EXPECT_TRUE(unknown.IsDead()) << "a trap without a row counts as expired";
    EXPECT_EQ(unknown.EffectName(), "");
    // The earlier failure must not be remembered: with type 2 the same record finds that row and
    // its effect "0".
    unknown.serverData.type = 2;
    EXPECT_EQ(unknown.EffectName(), "0") << "a missing row is looked up again";
}

TEST_F(Records, ADungeonEntryReadsItsRowAndCountsFastClears) {
    DungeonInfo known(qz::net::NetBase::copy_times{.group_id = 5, .times = 1});
    EXPECT_EQ(known.DGContentID(), 5);
    EXPECT_EQ(known.DGPersonInto(), 2001);
    EXPECT_EQ(known.DGContentIntro(), "a cave");
    pt_ret_fast_copy_e127 clear;
    clear.times = 1;
    known.Update(clear);
    clear.times = 2;
    known.Update(clear);
    // The entry's own count and both clears add up: 1 + 1 + 2 = 4.
    EXPECT_EQ(known.DGFreeNum(), 4u);

    DungeonInfo missing(qz::net::NetBase::copy_times{.group_id = 6});
    EXPECT_EQ(missing.DGContentID(), 0);
    EXPECT_EQ(missing.DGPersonInto(), 0);
    EXPECT_EQ(missing.DGContentIntro(), "");
    EXPECT_EQ(log.Count("dungeonRefTable 中找不到索引为6的配置!"), 3) << "each lookup logs the missing row";

    // The item id carries 3 in its upper half, which is cut off, so 17 remains.
    DungeonInfo drop(qz::net::NetBase::item_list{.item_id = (std::uint64_t{3} << 32) | 17, .item_num = 2});
    EXPECT_EQ(drop.DGSettlementItemID(), 17u);
    EXPECT_EQ(drop.DGSettlementItemNum(), 2u);
    DungeonInfo match(qz::net::NetBase::match_succ_list{.name = "Ann", .lev = 30, .prof = 2});
    EXPECT_EQ(match.MatchSuccPlayerName(), "Ann");
    EXPECT_EQ(match.MatchSuccPlayerLev(), 30u);
}

}  // namespace
