// Reads the sample's fight tables as the client packages them: every skill is whole, and every effect that a row
// names is an effect that the loader can find.

#include <gmock/gmock.h>

#include <filesystem>
#include <numeric>
#include <set>

#include "config/tables.h"
#include "engine/packages/package.h"

namespace {

namespace fs = std::filesystem;

const fs::path kContent = fs::path(MIREL_SAMPLE_FOLDER) / "content";

template <class Table>
std::vector<typename Table::Row> Rows(const std::string& name) {
    const auto package = engine::Package::Open((kContent / "Config" / (name + ".pakx")).string());
    EXPECT_TRUE(package) << name;
    const auto table = package ? package->Load<Table>() : nullptr;
    EXPECT_TRUE(table) << name;
    return table ? table->infoList : std::vector<typename Table::Row>{};
}

/// An effect has its configuration and its template below "FXEffect/".
bool EffectExists(const std::string& name) {
    return fs::exists(kContent / "FXEffect/Config" / (name + ".assetbundle")) &&
           fs::exists(kContent / "FXEffect" / (name + ".object"));
}

TEST(SampleFightTables, EverySkillHasItsRowsAndItsHitsAddUpAtTheirTimes) {
    const auto main = Rows<SkillMainConfigRefTable>("skillMainConfig");
    const auto performance = Rows<SkillPerformanceRefTable>("skillPerformanceConfig");
    const auto levels = Rows<SkillLvDataRefTable>("skillLevelDataConfig");
    ASSERT_FALSE(main.empty());
    std::set<int> performed;
    std::set<int> levelled;
    for (const auto& row : performance) performed.insert(row.skillId);
    for (const auto& row : levels) levelled.insert(row.skillId);
    for (const auto& skill : main) {
        EXPECT_TRUE(performed.contains(skill.skillId)) << skill.skillId;
        EXPECT_TRUE(levelled.contains(skill.skillId)) << skill.skillId;
    }
    std::set<SkillType> kinds;
    for (const auto& row : performance) {
        SCOPED_TRACE(row.skillId);
        kinds.insert(row.skillType);
        EXPECT_EQ(row.damageRateList.size(), row.damageTimeList.size());
        if (!row.damageRateList.empty()) {
            EXPECT_EQ(std::accumulate(row.damageRateList.begin(), row.damageRateList.end(), 0), 100);
        }
        EXPECT_EQ(row.processActionList.size(), row.processTimeList.size());
        EXPECT_TRUE(std::is_sorted(row.damageTimeList.begin(), row.damageTimeList.end()));
    }
    EXPECT_TRUE(kinds.contains(SkillType::FOLLOWARROW));
    EXPECT_TRUE(kinds.contains(SkillType::RANDARROW));
}

TEST(SampleFightTables, EveryEffectThatARowNamesExists) {
    std::set<std::string> named;
    const auto add = [&](const std::string& name) {
        if (!name.empty()) named.insert(name);
    };
    for (const auto& row : Rows<SkillPerformanceRefTable>("skillPerformanceConfig")) {
        for (const auto& name : {row.frontEffect, row.afterEffect, row.wholetimeEffect}) add(name);
        for (const auto& name : row.processEffectList) add(name);
        for (const auto& name : row.hitEffectList) add(name);
        for (const auto& delayed : row.abilityDelayEffectRefDataList) add(delayed.effectName);
        // A lightning skill without process effects draws the bolt.
        if (row.clientShowType == ClientShowType::Lightingskill && row.processEffectList.empty()) {
            add("e_c_lightning_emitter");
        }
    }
    const auto buffs = Rows<SkillBuffRefTable>("buffConfig");
    for (const auto& row : buffs) add(row.effect_res);
    const auto arrows = Rows<ArrowRefTable>("ArrowConfig");
    for (const auto& row : arrows) {
        add(row.effect_res);
        add(row.finisheffect);
    }
    EXPECT_THAT(named, testing::Contains("e_c_lightning_emitter"));
    for (const std::string& name : named) EXPECT_TRUE(EffectExists(name)) << name;

    // The buffs and projectiles that the skills use are there.
    std::set<int> buffIds;
    for (const auto& row : buffs) buffIds.insert(row.id);
    for (const auto& row : Rows<SkillLvDataRefTable>("skillLevelDataConfig")) {
        for (const auto* list : {&row.targetBuff, &row.selfBuff}) {
            for (const SkillLvBuff& buff : *list) EXPECT_TRUE(buffIds.contains(buff.buffId)) << row.skillId;
        }
    }
    std::set<int> arrowIds;
    for (const auto& row : arrows) arrowIds.insert(row.arrowId);
    for (const auto& row : Rows<SkillPerformanceRefTable>("skillPerformanceConfig")) {
        if (row.skillType == SkillType::FOLLOWARROW || row.skillType == SkillType::RANDARROW) {
            EXPECT_TRUE(arrowIds.contains(row.arrowEffect)) << row.skillId;
        }
    }
}

}  // namespace
