/*
 * Checks how MonsterInfo joins two sources: the scene_monster record sent by the server and the
 * monster row that the record's type selects. The MonsterRows tests load a table whose only row is
 * 9, while the plain MonsterInfo tests load none and use type 0, since they watch values that come
 * from the record. Construction, Update and UpdateOwner feed the info, and its events tell a
 * listener what changed.
 */
#include <gtest/gtest.h>

#include "config/config_mng.h"
#include "config/rows/monster_rows.h"
#include "protocol/records/scene_monster.h"
#include "support/engine/harness.h"
#include "support/play/table_content.h"
#include "world/monster/monster_info.h"

namespace {

using qz::net::NetBase::scene_monster;

// Key 10001 stands twice in the property list, with 50 and then 70, so that the order of reading
// shows. The current HP of 90 differs from the 120 under 10002, which keeps CurHP and MaxHP apart.
scene_monster Record(std::uint32_t type) {
    scene_monster record;
    record.mid = 21;
    record.type = type;
    record.level = 6;
    record.dir = 179.9f;
    record.x = 5;
    record.y = 1;
    record.z = 6;
    record.camp = 3;
    record.hp = 90;
    record.mp = 10;
    record.ownerID = 0;
    record.master = 4;
    record.name = "Grey";
    record.scale = 1.5f;
    record.property_list = {{10001, 50}, {10002, 120}, {10001, 70}};
    return record;
}

class MonsterRows : public testing::Test {
protected:
    // Some columns hold scaled integers: model_scale 15000 reads as 1.5, name_height 250 as 2.5
    // and corpse_remain_time 2000 as 2 seconds. The radius, the model height and the speeds are
    // taken as they stand.
    test::TableContent tables{{{"packages/Config/MonsterConfig.pakx/MonsterConfig.data.json",
                                R"({"class": "MonsterRefTable", "infoList": [{"id": 9, "name": "wolf", "lv": 4,
                        "resName": "Mob/wolf", "boneName": "Bip01", "rank_level": 2, "cmodel_r": 0.8,
                        "model_y": 2.5, "model_scale": 15000, "corpse_remain_time": 2000, "name_height": 250,
                        "preview_scale": 2, "paceSpeed": 3, "baseMoveSpd": 5, "bornAnim": "rise",
                        "bornTime": 1.5, "bornEffect": "smoke", "profession": 2,
                        "effects": [{"hitPoint": "Head", "boneEffect": "glow"}]}]})"}},
                              {&ConfigMng::InitMonsterTable}};
};

TEST_F(MonsterRows, TheRecordAndTheRowAnswerForTheMonster) {
    MonsterInfo info(Record(9));
    const auto data = info.GetMonsterData();
    ASSERT_TRUE(data);
    EXPECT_EQ(info.ServerInstanceID(), 21u);
    EXPECT_EQ(info.Prof(), 9);
    // The facing is cut to a whole degree, not rounded: 179.9 gives 179.
    EXPECT_EQ(info.RotationY(), 179);
    EXPECT_EQ(info.ServerPos(), (engine::Vector3{5, 1, 6}));
    EXPECT_EQ(info.CurHP(), 90);
    EXPECT_EQ(info.CurMP(), 10);
    EXPECT_EQ(info.GetSingleBaseVal(ActorBaseTag::Level), 6);
    EXPECT_EQ(info.GetSingleFightVal(ActorPropertyTag::ATK), 70) << "a later attribute of a key wins";
    EXPECT_EQ(info.MaxHP(), 120);
    EXPECT_EQ(data->masterID, 4u);
    EXPECT_EQ(data->serverMonsterName, "Grey");
    EXPECT_FLOAT_EQ(info.ModelScaleBuff(), 1.5f);

    EXPECT_FLOAT_EQ(info.ColliderRadius(), 0.8f);
    EXPECT_FLOAT_EQ(info.StaticSpeed(), 5);
    EXPECT_FLOAT_EQ(info.BornTime(), 1.5f);
    EXPECT_EQ(info.AssetName(), "Mob/wolf");
    EXPECT_FLOAT_EQ(info.Hight(), 2.5f);
    EXPECT_FLOAT_EQ(info.NameHight(), 2.5f);
    EXPECT_TRUE(info.IsBoss());
    EXPECT_EQ(info.Profession(), 2);
    ASSERT_TRUE(info.Effects());
    EXPECT_EQ(info.Effects()->at(0).boneEffect, "glow");
    EXPECT_FLOAT_EQ(info.DeadDisapearTime(), 2);
    EXPECT_EQ(info.BornEffect(), "smoke");
    EXPECT_EQ(info.BornAnim(), "rise");
    // The row's level. The record's level of 6 is the one that GetSingleBaseVal answers above, so
    // the two must not be swapped.
    EXPECT_EQ(info.Level(), 4);
    EXPECT_EQ(info.Bone_Name(), "Bip01");
    EXPECT_FLOAT_EQ(info.ModelScale(), 1.5f);
    EXPECT_FLOAT_EQ(info.PreviewScale(), 2);
    EXPECT_FLOAT_EQ(info.AnimationMoveSpeedBase(), 3);
    EXPECT_EQ(info.MonsterType(), MonsterType::Leader);
}

TEST_F(MonsterRows, WithoutARowTheOptionalAnswersFallBackAndTheSceneManagerSkipsTheRecord) {
    const test::LogCapture log;
    // Create returns nothing for a type without a row, whereas the constructor used below accepts
    // the same record. Code that builds the info directly therefore has to live with the fallback
    // answers.
    EXPECT_FALSE(MonsterInfo::Create(Record(404)));
    EXPECT_TRUE(log.Has("monsterTable 中找不到索引为404的配置!"));
    ASSERT_TRUE(MonsterInfo::Create(Record(9)));

    MonsterInfo info(Record(404));
    // The fallbacks are not all zero: the radius stays 0.5, both scales 1 and the animation's base
    // speed 5, while times, the name height and the position are zero and the asset name is empty.
    EXPECT_FLOAT_EQ(info.ColliderRadius(), 0.5f);
    EXPECT_FLOAT_EQ(info.BornTime(), 0);
    EXPECT_EQ(info.AssetName(), "");
    EXPECT_FLOAT_EQ(info.NameHight(), 0);
    EXPECT_FALSE(info.IsBoss());
    EXPECT_FALSE(info.Effects());
    EXPECT_FLOAT_EQ(info.DeadDisapearTime(), 0);
    EXPECT_FLOAT_EQ(info.ModelScale(), 1);
    EXPECT_FLOAT_EQ(info.PreviewScale(), 1);
    EXPECT_EQ(info.PreviewPosition(), engine::Vector3{});
    EXPECT_FLOAT_EQ(info.AnimationMoveSpeedBase(), 5);
    EXPECT_FALSE(info.SpecialAbility());

    // The type may change with a later record; the row follows.
    MonsterInfo changing(Record(404));
    changing.Update(Record(9));
    EXPECT_TRUE(changing.IsBoss());
}

TEST(MonsterInfo, ALaterRecordReportsTheCurrentHPOnceAndKeepsWhatItDoesNotName) {
    MonsterInfo info(Record(0));
    info.serverData->baseValueDic.Set(ActorBaseTag::VipLevel, 2);
    std::vector<std::pair<ActorBaseTag, std::int32_t>> reports;
    // The listener joins after construction, so the first record's values are not among the
    // reports.
    info.OnBaseUpdate.Add([&](ActorBaseTag tag, std::int32_t value, bool) { reports.emplace_back(tag, value); });

    scene_monster later = Record(0);
    later.hp = 40;
    // Only 10001 is named here, first with 50 and then with 80. The 10002 of the first record is
    // left out on purpose, to see that Update merges properties instead of replacing the set. HP
    // falls from 90 to 40 and is the one base value that differs, hence a single report.
    later.property_list = {{10001, 50}, {10001, 80}};
    info.Update(later);
    EXPECT_EQ(reports, (std::vector<std::pair<ActorBaseTag, std::int32_t>>{{ActorBaseTag::CurHP, 40}}));
    EXPECT_EQ(info.GetSingleFightVal(ActorPropertyTag::ATK), 80);
    EXPECT_EQ(info.MaxHP(), 120) << "a property that the record does not name stays";
    EXPECT_EQ(info.GetSingleBaseVal(ActorBaseTag::VipLevel), 2);
}

TEST(MonsterInfo, OnlyANewOwnerIsAnnounced) {
    MonsterInfo info(Record(0));
    int changes = 0;
    info.OnOwnerUpdate.Add([&] { ++changes; });
    // The record already carries owner 0, so this is no change. The first 55 is one, and the
    // second finds it already set.
    info.UpdateOwner(0);
    EXPECT_EQ(changes, 0);
    info.UpdateOwner(55);
    info.UpdateOwner(55);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(info.OwnerID(), 55u);
}

}  // namespace
