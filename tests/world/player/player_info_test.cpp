/*
 * Checks how the models of other players and of the main player are filled from server records and
 * how they pass on later changes. Small builders make one filled record each; a test constructs a
 * model from it, applies messages or property changes, and reads the result back through the
 * accessors. Recorder subscribes to a model's events and stores each as text, so that one
 * expectation covers their content and their order. The tests that need profession rows run in a
 * fixture that loads a two-row table first. The two models differ on purpose: only the main player
 * is expected to report differences and to follow the HP with the alive state.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "config/config_mng.h"
#include "config/rows/player_rows.h"
#include "protocol/messages/pt_req_load_scene_b104.h"
#include "protocol/messages/pt_usr_info_b102.h"
#include "protocol/records/camp_model_list.h"
#include "protocol/records/property.h"
#include "protocol/records/scene_ply.h"
#include "support/engine/harness.h"
#include "support/play/table_content.h"
#include "world/player/main_player_info.h"
#include "world/player/other_player_info.h"

namespace {

using qz::net::NetBase::property;
using qz::net::NetBase::scene_ply;
using testing::ElementsAre;
using testing::Pair;

// The sort picks the store that a change goes to: the tests below expect 1 to reach the
// properties, 2 the base values, and 0 and 3 nothing. The data is unsigned, so a negative value is
// passed as its 32-bit pattern.
property Property(std::uint32_t sort, std::uint32_t type, std::uint32_t data) {
    property value;
    value.sort = sort;
    value.type = type;
    value.data = data;
    return value;
}

// Both ids are wider than 32 bits, which shows where a model cuts them: the pid must come back
// whole, while the leader 0x2'0000'0009 comes back as 9. The facing has a fraction for the same
// reason.
scene_ply Ply() {
    scene_ply ply;
    ply.pid = 0x1'0000'0007;
    ply.name = "Ash";
    ply.guildName = "Oaks";
    ply.level = 12;
    ply.prof = 101;
    ply.dir = -90.7f;
    ply.x = 3;
    ply.y = 1;
    ply.z = 4;
    ply.camp = 2;
    ply.hp = 80;
    ply.max_hp = 100;
    ply.team_id = 5;
    ply.team_leader = 0x2'0000'0009;
    ply.shenqi_id = 7;
    ply.shenqi_lev = 3;
    ply.model_clothes = 44;
    ply.vip_lev = 6;
    ply.relife = 2;
    return ply;
}

/// The events of one data model, as text.
struct Recorder {
    // The handlers keep `this`, so the recorder must neither move nor die while the model can
    // still raise events.
    void Watch(ActorInfo& info) {
        info.OnBaseUpdate.Add([this](ActorBaseTag tag, std::int32_t value, bool fromAbility) {
            events.push_back(fmt::format("base {} {} {}", static_cast<int>(tag), value, fromAbility));
        });
        info.OnPropertyUpdate.Add([this](ActorPropertyTag tag, std::int32_t value, bool fromAbility) {
            events.push_back(fmt::format("property {} {} {}", static_cast<int>(tag), value, fromAbility));
        });
        info.OnAliveUpdate.Add([this](bool alive) { events.push_back(fmt::format("alive {}", alive)); });
        info.OnCampUpdate.Add([this](std::int32_t camp) { events.push_back(fmt::format("camp {}", camp)); });
    }
    void Watch(MainPlayerInfo& info) {
        // The cast picks the overload for the base class. Without it the call would choose this
        // same overload again and never end.
        Watch(static_cast<ActorInfo&>(info));
        info.OnBaseDiffUpdate.Add([this](ActorBaseTag tag, std::int32_t difference, bool fromAbility) {
            events.push_back(fmt::format("base diff {} {} {}", static_cast<int>(tag), difference, fromAbility));
        });
        info.OnPropertyDiffUpdate.Add([this](ActorPropertyTag tag, std::int32_t difference) {
            events.push_back(fmt::format("property diff {} {}", static_cast<int>(tag), difference));
        });
    }
    // Leaves the list empty, so each expectation sees only the events since the previous call.
    std::vector<std::string> Take() { return std::exchange(events, {}); }

    std::vector<std::string> events;
};

/// The player rows that the models read, loaded through the real cache.
class PlayerRows : public testing::Test {
protected:
    // The first list holds the content files, the second the loaders to run on them. The two rows
    // differ in every column, so a test can tell which of them was read.
    test::TableContent tables{{{"packages/Config/PlayerCharConfig.pakx/PlayerCharConfig.data.json",
                                R"({"class": "PlayerConfigRefTable", "infoList": [
                                    {"id": 101, "name_height": 2.5, "paceSpeed": 4, "bone": "Bip01"},
                                    {"id": 102, "name_height": 3, "paceSpeed": 6, "bone": "Bip02"}]})"}},
                              {&ConfigMng::InitPlayerConfigRefTable}};
};

TEST_F(PlayerRows, AnOtherPlayerTakesHisRecordAndHisProfessionsRow) {
    OtherPlayerInfo info(Ply(), {31, 32}, true);
    const auto data = info.GetOtherPlayerData();
    ASSERT_TRUE(data);
    EXPECT_EQ(info.ServerInstanceID(), 0x1'0000'0007u);
    EXPECT_EQ(info.Name(), "Ash");
    EXPECT_EQ(data->guildName, "Oaks");
    EXPECT_EQ(info.Level(), 12);
    EXPECT_EQ(info.RotationY(), -90) << "cut toward zero";
    EXPECT_EQ(info.Camp(), 2);
    EXPECT_EQ(info.TeamID(), 5);
    EXPECT_TRUE(info.IsInTeam());
    EXPECT_EQ(info.LeaderID(), 9) << "the leader's low 32 bits";
    EXPECT_EQ(info.ArtifactId(), 7);
    EXPECT_EQ(info.ArtifactLv(), 3);
    EXPECT_EQ(info.CosmeticID(), 44);
    EXPECT_EQ(info.Relife(), 2);
    EXPECT_EQ(info.MaxHP(), 100);
    EXPECT_EQ(info.CurHP(), 80);
    EXPECT_EQ(info.GetSingleBaseVal(ActorBaseTag::VipLevel), 6);
    EXPECT_EQ(data->equipTypeList, (std::vector<std::int32_t>{31, 32}));
    EXPECT_TRUE(info.IsAlive());
    EXPECT_TRUE(info.IsInFight());

    EXPECT_FLOAT_EQ(info.NameHeight(), 2.5f);
    EXPECT_FLOAT_EQ(info.AnimationMoveSpeedBase(), 4);
    EXPECT_EQ(info.Bone_Name(), "Bip01");
    // The pointer leads to the model's own record, so this write reaches the next lookup. The row
    // of 101 was already used above, and a model that held on to it would still answer "Bip01".
    data->prof = 102;
    EXPECT_EQ(info.Bone_Name(), "Bip02") << "a changed profession takes its own row";

    scene_ply dead = Ply();
    // Here the record's HP decides the alive state at construction, unlike a later change of the
    // HP.
    dead.hp = 0;
    EXPECT_FALSE(OtherPlayerInfo(dead, {}, true).IsAlive());
}

TEST_F(PlayerRows, WithoutARowThePlayerHasTheDefaultsAndTheRowIsSoughtEachTime) {
    scene_ply ply = Ply();
    ply.prof = 7;
    const test::LogCapture log;
    OtherPlayerInfo info(ply, {}, true);
    EXPECT_FLOAT_EQ(info.NameHeight(), 5);
    EXPECT_FLOAT_EQ(info.AnimationMoveSpeedBase(), 5);
    EXPECT_EQ(info.Bone_Name(), "");
    // One message for each of the three accessors above. The log was already listening when the
    // model was built, so the count also shows that construction adds no failed lookup of its own.
    EXPECT_EQ(log.Count("PlayerConfigRefTable 中找不到索引为7的配置!"), 3);
}

TEST_F(PlayerRows, ARepeatedSceneAddRefreshesOnlyTheEquipmentAndThePosition) {
    OtherPlayerInfo info(Ply(), {31}, true);
    scene_ply later = Ply();
    later.x = 20;
    later.y = 2;
    later.z = 30;
    later.name = "Other";
    // The name and the HP differ from the first record only to prove that they are ignored; an HP
    // of 0 would otherwise show up in the checks below.
    later.hp = 0;
    // An empty list is a real value here: it replaces the earlier {31} instead of meaning "no
    // change".
    info.Update(std::vector<std::int32_t>{}, later);
    EXPECT_EQ(info.ServerPos(), (engine::Vector3{20, 2, 30}));
    EXPECT_TRUE(info.serverData->equipTypeList.empty());
    EXPECT_EQ(info.Name(), "Ash");
    EXPECT_EQ(info.CurHP(), 80);
    EXPECT_TRUE(info.IsAlive());
}

TEST(OtherPlayerInfo, ACampDisplayModelTakesTheLowBitsOfItsEquipment) {
    qz::net::NetBase::camp_model_list model;
    model.pid = 3;
    model.name = "Statue";
    model.prof = 9;
    model.dir = 45.5f;
    model.camp = 1;
    model.model_clothes = 8;
    model.equips.resize(2);
    // Only the low 32 bits are kept, so 0x1'0000'0011 is stored as 0x11.
    model.equips[0].id = 0x1'0000'0011;
    model.equips[1].id = 12;
    const test::LogCapture log;
    OtherPlayerInfo info(model);
    EXPECT_EQ(info.RotationY(), 45);
    EXPECT_EQ(info.CosmeticID(), 8);
    EXPECT_EQ(info.serverData->equipTypeList, (std::vector<std::int32_t>{0x11, 12}));
    EXPECT_TRUE(log.Has("PlayerConfigRefTable 中找不到索引为9的配置!")) << "the row is fetched at once";
}

TEST(OtherPlayerInfo, ValueChangesRaiseNoDifferencesAndLeaveTheAliveState) {
    OtherPlayerInfo info(Ply(), {}, true);
    Recorder recorder;
    recorder.Watch(info);
    // The HP drops to 0, yet no "alive" event follows and IsAlive stays true: for another player a
    // value change does not decide life or death.
    info.ChangeValue(Property(2, 30002, 0));
    info.ChangeValue(Property(1, 10002, 300));
    // Sorts 0 and 3 are dropped without an event. Had sort 0 been applied, the maximum HP would
    // read 1 instead of 300 below.
    info.ChangeValue(Property(0, 10002, 1));
    info.ChangeValue(Property(3, 30002, 1));
    info.SetCamp(4);
    EXPECT_THAT(recorder.Take(), ElementsAre("base 30002 0 false", "property 10002 300 false", "camp 4"));
    EXPECT_TRUE(info.IsAlive());
    EXPECT_EQ(info.CurHP(), 0);
    EXPECT_EQ(info.MaxHP(), 300);

    int jumps = 0;
    info.OnJump.Add([&] { ++jumps; });
    info.Jump();
    EXPECT_EQ(jumps, 1);
}

// The second resource has the type number of the level, so the message carries two levels, 9 in
// its own field and 15 in the list. This lets a test see which one wins.
pt_usr_info_b102 UserInfo() {
    pt_usr_info_b102 msg;
    msg.id = 77;
    msg.name = "Mirel";
    msg.level = 9;
    msg.camp = 2;
    msg.guild_name = "Oaks";
    msg.vip_lev = 3;
    msg.create_time = 1234;
    msg.scene_lev = 40;
    msg.is_first = 1;
    msg.resource_list.resize(2);
    msg.resource_list[0].resource_type = 1;
    msg.resource_list[0].resource_num = 500;
    msg.resource_list[1].resource_type = 30001;
    msg.resource_list[1].resource_num = 15;
    return msg;
}

TEST(MainPlayerInfo, ThePlayerInfoMessageFillsTheRecordAndAResourceMayReplaceABaseValue) {
    MainPlayerInfo info(UserInfo());
    const auto data = info.GetServerData();
    ASSERT_TRUE(data);
    EXPECT_EQ(info.ServerInstanceID(), 77u);
    EXPECT_EQ(info.Name(), "Mirel");
    EXPECT_EQ(info.Camp(), 2);
    EXPECT_EQ(data->guildName, "Oaks");
    EXPECT_EQ(data->createTime, 1234);
    EXPECT_EQ(data->is_first, 1);
    EXPECT_EQ(info.Level(), 15) << "the resource of type 30001 replaces the level";
    EXPECT_EQ(info.GetSingleBaseVal(ActorBaseTag::VipLevel), 3);
    EXPECT_EQ(info.DungeonID(), 40u);
    EXPECT_EQ(data->baseValueDic.Get(static_cast<ActorBaseTag>(1)), 500u);
    // The message names no scene, so the id stays 0 until a scene is entered or set.
    EXPECT_EQ(info.SceneID(), 0);
}

TEST(MainPlayerInfo, EnteringASceneTakesItsIdPositionAndFacingCutTowardZero) {
    MainPlayerInfo info(UserInfo());
    pt_req_load_scene_b104 msg;
    msg.scene = 1002;
    msg.x = 1;
    msg.y = 2;
    msg.z = 3;
    // The negative angles tell cutting from rounding down: -0.5 must give 0 and -1.5 must give -1,
    // where rounding down would give -1 and -2.
    for (const auto& [dir, stored] : {std::pair{359.9f, 359}, {-0.5f, 0}, {-1.5f, -1}}) {
        msg.dir = dir;
        info.EnterScene(msg);
        EXPECT_EQ(info.RotationY(), stored) << dir;
    }
    EXPECT_EQ(info.SceneID(), 1002);
    EXPECT_EQ(info.ServerPos(), (engine::Vector3{1, 2, 3}));
    info.RefreshIsfirst(0);
    EXPECT_EQ(info.GetServerData()->is_first, 0);
    info.SceneID(7);
    EXPECT_EQ(info.SceneID(), 7);
}

TEST(MainPlayerInfo, ChangesReportTheirDifferencesWrappingIn32Bits) {
    MainPlayerInfo info(UserInfo());
    Recorder recorder;
    recorder.Watch(info);

    info.ChangeValue(Property(2, 30003, 40));
    info.ChangeValue(Property(2, 30003, 25));
    info.ChangeValue(Property(1, 10001, 70));
    info.ChangeValue(Property(1, 10001, 50));
    // Each difference comes before its new value. The base value counts from 0, so the first
    // change reports 40 and the second 25 - 40 = -15. The first property value reports a
    // difference of 0 instead of 70, and only the next one counts: 50 - 70 = -20.
    EXPECT_THAT(recorder.Take(),
                ElementsAre("base diff 30003 40 false", "base 30003 40 false", "base diff 30003 -15 false",
                            "base 30003 25 false", "property diff 10001 0", "property 10001 70 false",
                            "property diff 10001 -20", "property 10001 50 false"));

    // Across the top of the 32 bits the difference is still the short way round.
    info.ChangeValue(Property(2, 30003, 0xFFFF'FFF0));
    // Drops the events of the step that only sets the starting value.
    recorder.Take();
    // 0xFFFF'FFF0 is -16 as a signed number, so the step to 16 is 32. The unsigned subtraction
    // wraps to the same result.
    info.ChangeValue(Property(2, 30003, 0x10));
    EXPECT_THAT(recorder.Take(), ElementsAre("base diff 30003 32 false", "base 30003 16 false"));

    info.ChangeValue(Property(0, 30003, 1));
    info.ChangeValue(Property(3, 30003, 1));
    EXPECT_TRUE(recorder.Take().empty()) << "other sorts change nothing";
    EXPECT_EQ(info.CurMP(), 16);
}

TEST(MainPlayerInfo, TheCurrentHPDecidesTheAliveStateAndOnlyAChangeIsAnnounced) {
    MainPlayerInfo info(UserInfo());
    Recorder recorder;
    recorder.Watch(info);
    int cleanings = 0;
    info.OnCleanBuff.Add([&] { ++cleanings; });

    // The model already counts as alive before it has any HP value, so the first 100 announces no
    // change of state.
    info.ChangeValue(Property(2, 30002, 100));
    EXPECT_THAT(recorder.Take(), ElementsAre("base diff 30002 100 false", "base 30002 100 false"));
    info.ChangeValue(Property(2, 30002, 0));
    // The alive state is announced before the difference and the value, so a handler of those two
    // already finds the new state.
    EXPECT_THAT(recorder.Take(), ElementsAre("alive false", "base diff 30002 -100 false", "base 30002 0 false"));
    EXPECT_FALSE(info.IsAlive());
    EXPECT_EQ(cleanings, 1) << "dying cleans the buffs";
    // A repeated 0 still reports its value, with a difference of 0, but does not announce the
    // death a second time.
    info.ChangeValue(Property(2, 30002, 0));
    EXPECT_THAT(recorder.Take(), ElementsAre("base diff 30002 0 false", "base 30002 0 false"));
    info.ChangeValue(Property(2, 30002, 5));
    EXPECT_THAT(recorder.Take(), ElementsAre("alive true", "base diff 30002 5 false", "base 30002 5 false"));

    info.SetCamp(3);
    EXPECT_THAT(recorder.Take(), ElementsAre("camp 3"));
    EXPECT_EQ(info.Camp(), 3);
}

}  // namespace
