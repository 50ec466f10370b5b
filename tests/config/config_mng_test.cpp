/*
 * Loads the full set of configuration tables through ConfigMng and checks how each is stored and
 * looked up. kTables describes the packages, Sources turns them into files, and the fixture points
 * the engine at them and starts an AssetMng. LoadAll runs one load to its end, after which the
 * tests query the rows. They cover a missing package, damaged ones, the filing rule of single
 * tables and a second load served from the cache.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include "assets/asset_mng.h"
#include "config/config_mng.h"
#include "engine/core/scene_object.h"
#include "engine/device/application.h"
#include "engine/io/files.h"
#include "engine/packages/package.h"
#include "foundation/words/bad_word_checker.h"
#include "support/engine/test_content.h"

namespace {

using testing::ElementsAre;

// One package to write: `asset` names the package and the data file in it, `table` is the class
// name stored in the JSON, and `rows` is the JSON array of its rows. Asset and class names do not
// follow from each other, as ItemConfig holds the EquipmentRefTable.
struct Table {
    const char* asset;
    const char* table;
    const char* rows;
};

// The 27 tables of the full load, in its order, with a few rows each.
const Table kTables[] = {
    {"ArrowConfig", "ArrowRefTable", R"([{"arrowId": 1}])"},
    {"PlayerCharConfig", "PlayerConfigRefTable", R"([{"id": 101, "res_name": "hero", "name_height": 2.5}])"},
    {"playerExpConfig", "PlayerExpRefTable", R"([{"level": 1, "exp": 10}, {"level": 2, "exp": 30}])"},
    {"SceneConfig", "SceneRefTable", R"([{"id": 1001, "name": "town", "res_prefab": "Town", "loadingType": 1,
        "coordinate": [[1, 2], [3, 4]], "sort": 1}, {"id": 1002, "loadingType": 1}, {"id": 1003, "loadingType": 2}])"},
    {"Translate", "TranslateTextReplaceConfigRefTable", R"([{"key": "hi", "value": "你好"}])"},
    {"ItemConfig", "EquipmentRefTable", R"([{"id": 5, "dropModel": "old"}, {"id": 5, "dropModel": "new"}])"},
    {"skillMainConfig", "SkillMainConfigRefTable", R"([{"skillId": 7}])"},
    {"skillPerformanceConfig", "SkillPerformanceRefTable", R"([{"skillId": 7}])"},
    {"buffConfig", "SkillBuffRefTable", R"([{"id": 3}])"},
    {"skillLevelDataConfig", "SkillLvDataRefTable", R"([{"skillId": 7}])"},
    {"MonsterConfig", "MonsterRefTable", R"([{"id": 9, "name": "wolf", "lv": 4}])"},
    {"RelationConfig", "RelationRefTable", R"([{"camp1": 1, "compareList": [
        {"camp1": 1, "camp2": 2, "relation": 2, "sceneType": 1, "color": "#ff0000ff"},
        {"camp1": 1, "camp2": 2, "relation": 0, "sceneType": 1, "color": "#00ff00ff"}]},
        {"camp1": 3}])"},
    {"passiveSkillConfig", "PassiveSkillRefTable", R"([{"id": 2}])"},
    {"CampConfig", "CampRefTable", R"([{"campId": 1, "campName": "north"}])"},
    {"dungenConfig", "DungeonRefTable", R"([{"id": 40, "dungeonScene": 1002, "coordinateValue": 6}])"},
    {"TrapConfig", "TrapRefTable", R"([{"trapId": 7}])"},
    {"PopoConfig", "BubbleRefTable", R"([{"id": 1}])"},
    {"Entourage", "EntourageRefTable", R"([{"id": 12}])"},
    {"Occupation", "OccupationInitBlueBarRefTable", R"([{"id": 1}])"},
    {"Paopao", "EntourageIdleTalkRefTable", R"([{"id": 1, "text": "a"}, {"id": 2, "text": "b"},
        {"id": 1, "text": "c"}])"},
    {"paraConfig", "ParaConfigRefTable", R"([{"id": 1, "val": 0.5}])"},
    {"DropContentConfig", "DropContentRefTable", R"([{"id": 1, "dropContentId": 8}, {"id": 2, "dropContentId": 9},
        {"id": 3, "dropContentId": 8}])"},
    {"BadWords", "BadWordsRefTable", R"([{"content": ["badword"]}, {"content": ["ignored"]}])"},
    {"godWeaponConfig", "ArtifactRefTable", R"([{"id": 1}])"},
    {"Soundeffect", "SounDeffectRefTable", R"([{"id": 4, "name": "hit.mp3"}])"},
    {"3DModel", "Special3dModelRefTable", R"([{"id": 1}])"},
    {"SceneCamera", "CameraParamRefTable", R"([{"id": 1, "type": 2, "sceneId": 1001}, {"id": 2, "type": 0,
        "sceneId": 1001}, {"id": 3, "type": 2, "sceneId": 1002}, {"id": 4, "type": 7, "sceneId": 1003}])"},
};

// Builds the content files from kTables, leaving out the asset named by `without`. ArrowConfig
// becomes packages/Config/ArrowConfig.pakx/ArrowConfig.data.json. The names are compared by their
// text, since one side is a string_view.
test::TestContent::Sources Sources(std::string_view without = {}) {
    test::TestContent::Sources sources;
    for (const Table& table : kTables) {
        if (table.asset == without) continue;
        sources.emplace_back(fmt::format("packages/Config/{0}.pakx/{0}.data.json", table.asset),
                             fmt::format(R"({{"class": "{}", "infoList": {}}})", table.table, table.rows));
    }
    return sources;
}

class ConfigMngTest : public testing::Test {
protected:
    // The content is written by the initializer, before the body sets the data folder and starts
    // the loader. No table is loaded yet, so a test can still change the packages before it calls
    // LoadAll.
    explicit ConfigMngTest(std::string_view without = {}) : content(Sources(without)) {
        engine::Application::SetDataFolder(content.DataFolder());
        cache = engine::SceneObject::Create("AssetLoad")->AddComponent<AssetMng>();
        cache->Init();
    }

    /// Runs a full load to its end, and counts how often it finished.
    void LoadAll() {
        // The callback counts instead of setting a flag, and two more steps run after the first
        // call. A second call in that time would show up as finished == 2.
        ConfigMng::Instance().LoadAllConfig([this] { ++finished; });
        ASSERT_TRUE(test::StepUntil([&] { return finished > 0; }));
        test::Step(2);
    }

    test::TestContent content;
    engine::Ref<AssetMng> cache;
    int finished = 0;
};

// TEST_F creates its fixture without arguments, so the variant with a missing package needs a
// class of its own.
class WithoutTraps : public ConfigMngTest {
protected:
    WithoutTraps() : ConfigMngTest("TrapConfig") {}
};

TEST_F(WithoutTraps, AMissingTableIsLoggedAndTheOthersStillFillAndOutliveTheCache) {
    // Opened before the load, because the failure of the package is logged while loading.
    const test::LogCapture log;
    LoadAll();
    ConfigMng& config = ConfigMng::Instance();
    const std::string path = AssetMng::GetPathWithoutExtension("Config/TrapConfig") + ".pakx";
    EXPECT_TRUE(log.Has("加载asb失败 " + path));
    EXPECT_EQ(finished, 1);
    // A failed request must lower the count as well, or the load would never report its end.
    EXPECT_EQ(config.pendings, 0);

    // A look-up in the table that failed behaves like one for an unknown key: it returns null and
    // logs an error.
    EXPECT_FALSE(config.GetTrapRef(7));
    EXPECT_TRUE(log.Has("trapRefTable 中找不到索引为7的配置!"));
    EXPECT_EQ(config.GetMonsterRef(9)->name, "wolf");
    EXPECT_EQ(config.GetPlayerExpRefTableCount(), 2);
    EXPECT_EQ(config.GetSoundEffectRef(4), "hit.mp3");
    EXPECT_EQ(config.GetArrowRef(1)->arrowId, 1);
    EXPECT_FLOAT_EQ(config.GetParaRef(1)->val, 0.5f);
    // Each of the other 26 tables came from its own package name, letter case included.
    const std::pair<const char*, bool> filled[] = {
        {"ArrowConfig", config.GetArrowRef(1) != nullptr},
        {"PlayerCharConfig", config.GetPlayerConfig(101) != nullptr},
        {"playerExpConfig", config.GetPlayerExpRef(2) != nullptr},
        {"SceneConfig", config.GetSceneRef(1003) != nullptr},
        {"Translate", !config.GetTextLanguageStr("hi").empty()},
        {"ItemConfig", config.GetEquipmentRef(5) != nullptr},
        {"skillMainConfig", config.GetSkillMainConfigRef(7) != nullptr},
        {"skillPerformanceConfig", config.GetSkillPerformanceRef(7) != nullptr},
        {"buffConfig", config.GetSkillBuffRef(3) != nullptr},
        {"skillLevelDataConfig", config.GetSkillLvDataRef(7) != nullptr},
        {"MonsterConfig", config.GetMonsterRef(9) != nullptr},
        {"RelationConfig", config.GetRelationRef(1, 2, SceneType::MAIN) != nullptr},
        {"passiveSkillConfig", config.GetPassiveSkillRef(2) != nullptr},
        {"CampConfig", config.GetCampRef(1) != nullptr},
        {"dungenConfig", config.GetDungeonSceneTypeRef(1002) != nullptr},
        {"PopoConfig", config.GetBubbleRef(1) != nullptr},
        {"Entourage", config.GetEntourageRef(12) != nullptr},
        {"Occupation", config.GetOccupationInitBlueBarRef(1) != nullptr},
        {"Paopao", config.GetEntourageIdleTalkRef(2) != nullptr},
        {"paraConfig", config.GetParaRef(1) != nullptr},
        {"DropContentConfig", !config.GetDropItemListByDropId(9).empty()},
        {"BadWords", BadWordChecker::ContainBadWord("badword")},
        {"godWeaponConfig", config.GetArtifactRef(1) != nullptr},
        {"Soundeffect", !config.GetSoundEffectRef(4).empty()},
        {"3DModel", config.GetSpecialModelRef(1) != nullptr},
        {"SceneCamera", config.GetCurSceneTypeCameraData(0, 1001)->id == 2},
    };
    // The look-ups ran while the array was filled, so one missing table does not hide the others,
    // and the asset name tells which failed.
    for (const auto& [asset, found] : filled) EXPECT_TRUE(found) << asset;
    // The exact number also proves that none of the look-ups above logged an error.
    EXPECT_EQ(log.Errors().size(), 2u) << "the missing package and the trap look-up";

    // The row is held across the clean-up below. Both it and a fresh look-up must still work once
    // the cache is empty, so the tables may not depend on the packages they were read from.
    const auto town = config.GetSceneRef(1001);
    cache->ClearAllCache();
    test::Advance(60);
    engine::Package::UnloadUnusedAssets();
    test::Step(3);
    EXPECT_EQ(cache->CacheCount(), 0);
    EXPECT_EQ(town->res_prefab, "Town");
    // The coordinate pairs [[1, 2], [3, 4]] become vectors in the same order, so index 1 is (3,
    // 4).
    EXPECT_EQ(config.GetSceneRef(1001)->coordinate[1], (engine::Vector2{3, 4}));
    EXPECT_EQ(config.GetSceneRef(1001)->sort, SceneType::MAIN);
}

TEST_F(ConfigMngTest, ADamagedTableOrOneOfAnotherClassIsLeftEmpty) {
    // Overwrites the fixture's package with one that can be read but names another class. The row
    // in it has no effect on either the arrow table or the end of the load.
    content.Pack({{"packages/Config/ArrowConfig.pakx/ArrowConfig.data.json",
                   R"({"class": "TrapRefTable", "infoList": [{"trapId": 1}]})"}});
    // This package cannot be read at all. Like the wrong class, it leaves its table empty and the
    // rest of the load goes on.
    engine::Files::Write(content.Path("Config/CampConfig.pakx"), "not a package");
    const test::LogCapture log;
    LoadAll();
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(ConfigMng::Instance().GetCampRef(1));
    EXPECT_FALSE(ConfigMng::Instance().GetArrowRef(1));
    EXPECT_TRUE(log.Has("ArrowRefTable 中找不到索引为1的配置!"));
    EXPECT_EQ(ConfigMng::Instance().GetMonsterRef(9)->name, "wolf");
}

TEST_F(ConfigMngTest, EachTableIsFiledByItsOwnRule) {
    LoadAll();
    ConfigMng& config = ConfigMng::Instance();
    // Opened after the load, so the counts below concern the look-ups alone.
    const test::LogCapture log;

    EXPECT_EQ(config.GetEquipmentRef(5)->dropModel, "new") << "a later row of one key replaces the earlier";
    EXPECT_EQ(config.GetDungeonRef(40)->coordinateValue, 6);
    // One row is filed under two keys, its id 40 and its scene 1002, and both look-ups return the
    // same object.
    EXPECT_EQ(config.GetDungeonSceneTypeRef(1002), config.GetDungeonRef(40));
    EXPECT_FALSE(config.GetDungeonSceneTypeRef(1001));
    // An unknown scene is an ordinary answer here, so it gives one warning and no error. The size
    // check also shows that the look-ups before it logged nothing.
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].kind, engine::LogKind::Warning);
    EXPECT_THAT(log.entries[0].text, testing::StartsWith("dungeonSceneTypeTable 中找不到索引为1001的配置!不属于副本"));

    // Rows with the same id are collected in file order instead of replaced, so id 1 holds "a" and
    // "c" and the row of id 2 between them is left out.
    const auto talk = config.GetEntourageIdleTalkRef(1);
    ASSERT_EQ(talk->size(), 2u);
    EXPECT_EQ((*talk)[0]->text, "a");
    EXPECT_EQ((*talk)[1]->text, "c");

    std::vector<int> drops;
    // Rows are grouped by dropContentId and not by id: 8 is found in rows 1 and 3. An unknown key
    // gives an empty list.
    for (const auto& row : config.GetDropItemListByDropId(8)) drops.push_back(row->id);
    EXPECT_THAT(drops, ElementsAre(1, 3));
    EXPECT_TRUE(config.GetDropItemListByDropId(99).empty());

    // Both entries are for camps 1 and 2 in scene type 1. The second has relation 0 and the colour
    // #00ff00ff, which is read as red, green, blue and alpha.
    EXPECT_EQ(config.GetRelationType(1, 2, SceneType::MAIN), RelationType::NO_ATTAK) << "the later entry wins";
    EXPECT_EQ(config.GetRelationColor(1, 2, SceneType::MAIN), (engine::Color{0, 1, 0, 1}));
    // The default depends on what is missing. A camp with a row but no fitting entry attacks, as
    // for 1 in the arena and for 3, which has no list. Camp 5 has no row at all and stays at
    // peace, with fixed colours.
    EXPECT_EQ(config.GetRelationType(1, 2, SceneType::ARENA), RelationType::AUTOMATEDATTACKS);
    EXPECT_EQ(config.GetRelationType(3, 2, SceneType::MAIN), RelationType::AUTOMATEDATTACKS);
    EXPECT_EQ(config.GetRelationType(5, 2, SceneType::MAIN), RelationType::NO_ATTAK);
    EXPECT_EQ(config.GetRelationColor(5, 2, SceneType::MAIN), (engine::Color{1, 0.92f, 0.016f, 1}));
    EXPECT_EQ(config.GetRelationStrokeColor(5, 2, SceneType::MAIN), (engine::Color{0, 0, 0, 1}));

    // Cameras are matched by type and scene together: scene 1001 has camera 1 for type 2 and
    // camera 2 for type 0.
    EXPECT_EQ(config.GetCurSceneTypeCameraData(0, 1001)->id, 2);
    EXPECT_EQ(config.GetCurSceneTypeCameraData(2, 1002)->id, 3);
    // The one camera of scene 1003 has type 7, so none of these types matches. Each falls back to
    // camera 1, even though that row is for scene 1001.
    for (const int type : {0, 1, 3, 4, -1}) EXPECT_EQ(config.GetCurSceneTypeCameraData(type, 1003)->id, 1) << type;

    EXPECT_TRUE(BadWordChecker::ContainBadWord("a badword here"));
    // Words are taken from the first row of the table, and the second row has no effect.
    EXPECT_FALSE(BadWordChecker::ContainBadWord("ignored"));
    EXPECT_EQ(config.GetTextLanguageStr("hi"), "你好");
    EXPECT_EQ(config.GetTextLanguageStr("absent"), "");
    EXPECT_FALSE(config.GetTextReplaceConfigRef("absent"));
    // The comparison goes by loadingType, which is 1 for 1001 and 1002 and 2 for 1003. The sort,
    // given for 1001 alone, plays no part.
    EXPECT_TRUE(config.IsSameTypeScene(1001, 1002));
    EXPECT_FALSE(config.IsSameTypeScene(1001, 1003));
    // The fly point table is not among the tables of the full load, and asking for it gives an
    // empty list.
    EXPECT_TRUE(config.GetFlyPointRefByScene(1001).empty());
    // The absent keys asked for so far count as normal and leave no error, unlike the unknown
    // scene below.
    EXPECT_EQ(log.Errors().size(), 0u);

    EXPECT_FALSE(config.IsSameTypeScene(1001, 5));
    EXPECT_FALSE(config.GetEntourageRef(77));
    // One entry for two failed look-ups: the unknown scene logs an error, the unknown mercenary
    // returns null without one.
    EXPECT_THAT(log.Errors(), ElementsAre("sceneRefTable 中找不到索引为5的配置!"));
}

TEST_F(ConfigMngTest, AFullLoadOfCachedTablesFinishesOnceAfterAllHaveStarted) {
    LoadAll();
    ConfigMng& config = ConfigMng::Instance();
    const auto town = config.GetSceneRef(1001);
    const auto camera = config.GetCurSceneTypeCameraData(0, 1001);
    int again = 0;
    bool camerasFilled = false;
    // The callback looks at the camera table, the last one requested. If the load reported its end
    // before that table was filed again, it would still find the old row.
    config.LoadAllConfig([&] {
        ++again;
        const auto now = config.GetCurSceneTypeCameraData(0, 1001);
        camerasFilled = now && now != camera;
    });
    EXPECT_EQ(again, 1) << "every table is answered inside its request";
    EXPECT_TRUE(camerasFilled) << "the last table had been filed anew";
    EXPECT_EQ(town->name, "town") << "a row handed out stays valid";
    // The second load builds new rows instead of changing the old ones, so a holder of `town`
    // keeps the old data until it asks again.
    EXPECT_NE(config.GetSceneRef(1001), town);

    // The callback may be null. The one from the load before must not be kept and called again, so
    // `again` stays at 1.
    config.LoadAllConfig(nullptr);
    test::Step(2);
    EXPECT_EQ(again, 1);
    EXPECT_EQ(config.pendings, 0);
}

}  // namespace
