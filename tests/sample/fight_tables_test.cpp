// Reads the sample's fight tables as the client packages them: every skill is whole, and every effect that a row
// names is an effect that the loader can find.

#include <gmock/gmock.h>

#include <filesystem>
#include <numeric>
#include <set>

#include "config/tables.h"
#include "engine/animation/clip_player.h"
#include "engine/core/scene_object.h"
#include "engine/packages/package.h"

namespace {

namespace fs = std::filesystem;

// Root of every path in these tests. Both the tables in "Config" and the figures and effects are
// found below it.
const fs::path kContent = fs::path(MIREL_SAMPLE_FOLDER) / "content";

// Opens the table's package, loads the table and returns a copy of its rows, which outlives both.
// A failure to open or load is recorded, and an empty list comes back, so a caller that depends on
// having rows has to assert that there are some.
template <class Table>
std::vector<typename Table::Row> Rows(const std::string& name) {
    const auto package = engine::Package::Open((kContent / "Config" / (name + ".pakx")).string());
    EXPECT_TRUE(package) << name;
    // EXPECT_TRUE does not leave the function, so a package that failed to open must not be
    // dereferenced here. It then counts as a second failure, for the missing table.
    const auto table = package ? package->Load<Table>() : nullptr;
    EXPECT_TRUE(table) << name;
    return table ? table->infoList : std::vector<typename Table::Row>{};
}

/// An effect has its configuration and its template below "FXEffect/".
bool EffectExists(const std::string& name) {
    // Both files are needed: "e_c_lightning_emitter" passes only with
    // "FXEffect/Config/e_c_lightning_emitter.assetbundle" and
    // "FXEffect/e_c_lightning_emitter.object". They are only looked up, not opened.
    return fs::exists(kContent / "FXEffect/Config" / (name + ".assetbundle")) &&
           fs::exists(kContent / "FXEffect" / (name + ".object"));
}

TEST(SampleFightTables, EverySkillHasItsRowsAndItsHitsAddUpAtTheirTimes) {
    const auto main = Rows<SkillMainConfigRefTable>("skillMainConfig");
    const auto performance = Rows<SkillPerformanceRefTable>("skillPerformanceConfig");
    const auto levels = Rows<SkillLvDataRefTable>("skillLevelDataConfig");
    ASSERT_FALSE(main.empty());
    // Sets, because a skill may have several rows in a table, and only the presence of its id
    // matters below.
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
        // The checks below don't print the skill themselves; the trace adds its id to each
        // failure.
        SCOPED_TRACE(row.skillId);
        kinds.insert(row.skillType);
        // The two lists are read in parallel: rates of 30, 30 and 40 need exactly three times.
        EXPECT_EQ(row.damageRateList.size(), row.damageTimeList.size());
        // A skill without hits has an empty list. Its sum would be 0 and fail the comparison with
        // 100.
        if (!row.damageRateList.empty()) {
            EXPECT_EQ(std::accumulate(row.damageRateList.begin(), row.damageRateList.end(), 0), 100);
        }
        EXPECT_EQ(row.processActionList.size(), row.processTimeList.size());
        // Equal neighbouring times pass, so two hits may land together; only a time earlier than
        // the one before it fails.
        EXPECT_TRUE(std::is_sorted(row.damageTimeList.begin(), row.damageTimeList.end()));
    }
    // At least one row of each projectile kind must exist, or the check of the arrow ids in the
    // next test would have nothing to look at.
    EXPECT_TRUE(kinds.contains(SkillType::FOLLOWARROW));
    EXPECT_TRUE(kinds.contains(SkillType::RANDARROW));
}

TEST(SampleFightTables, EveryEffectThatARowNamesExists) {
    // A set, so that an effect named by many rows is looked up, and reported, once.
    std::set<std::string> named;
    const auto add = [&](const std::string& name) {
        // An empty column means that the row has no such effect; it must not be looked up as a
        // file.
        if (!name.empty()) named.insert(name);
    };
    for (const auto& row : Rows<SkillPerformanceRefTable>("skillPerformanceConfig")) {
        for (const auto& name : {row.frontEffect, row.afterEffect, row.wholetimeEffect}) add(name);
        for (const auto& name : row.processEffectList) add(name);
        for (const auto& name : row.hitEffectList) add(name);
        for (const auto& delayed : row.abilityDelayEffectRefDataList) add(delayed.effectName);
        // A lightning skill without process effects draws the bolt.
        if (row.clientShowType == ClientShowType::Lightingskill && row.processEffectList.empty()) {
            // This name stands in no column of such a row, so it has to be added by hand to be
            // looked up with the others.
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
    // Shows that the rows were really gathered. With an empty set, the loop after it would pass
    // without checking anything.
    EXPECT_THAT(named, testing::Contains("e_c_lightning_emitter"));
    for (const std::string& name : named) EXPECT_TRUE(EffectExists(name)) << name;

    // The buffs and projectiles that the skills use are there.
    std::set<int> buffIds;
    for (const auto& row : buffs) buffIds.insert(row.id);
    for (const auto& row : Rows<SkillLvDataRefTable>("skillLevelDataConfig")) {
        for (const auto* list : {&row.targetBuff, &row.selfBuff}) {
            // A failure prints the skill's id, not the buff's: the row to look into is the one of
            // the level table.
            for (const SkillLvBuff& buff : *list) EXPECT_TRUE(buffIds.contains(buff.buffId)) << row.skillId;
        }
    }
    std::set<int> arrowIds;
    for (const auto& row : arrows) arrowIds.insert(row.arrowId);
    for (const auto& row : Rows<SkillPerformanceRefTable>("skillPerformanceConfig")) {
        // Only for these two kinds is `arrowEffect` checked as an id of the arrow table; for other
        // kinds the field is left alone.
        if (row.skillType == SkillType::FOLLOWARROW || row.skillType == SkillType::RANDARROW) {
            EXPECT_TRUE(arrowIds.contains(row.arrowEffect)) << row.skillId;
        }
    }
}

TEST(SampleFightTables, EveryClipThatARowNamesIsOnEveryFigureAndMercenary) {
    // The hit reactions and the death, which the actors play by name.
    std::set<std::string> named = {"die", "kickdown", "getup"};
    const auto add = [&](const std::string& name) {
        if (!name.empty()) named.insert(name);
    };
    for (const auto& row : Rows<SkillPerformanceRefTable>("skillPerformanceConfig")) {
        add(row.frontAction);
        add(row.afterAction);
        for (const auto& name : row.processActionList) add(name);
    }
    for (const auto& row : Rows<SkillBuffRefTable>("buffConfig")) add(row.buffAction);
    // None of these six is among the three fixed names above, so they can only have come from the
    // rows.
    EXPECT_THAT(named, testing::IsSupersetOf({"attack_ready", "attack1", "skill_ready", "dash_end", "stun", "cheer"}));

    for (const char* figure : {"Player/hero", "Monster/beast", "Entourage/squire"}) {
        SCOPED_TRACE(figure);
        const auto package = engine::Package::Open((kContent / (std::string(figure) + ".assetbundle")).string());
        // A fatal check: a figure that cannot be opened ends the whole test, and the figures after
        // it are not examined.
        ASSERT_TRUE(package);
        const auto model = package->Load<engine::SceneObject>();
        ASSERT_TRUE(model);
        const auto copy = engine::Instantiate(*model);
        // The search includes inactive objects, so a figure whose player sits on a hidden child
        // still passes.
        const auto clips = copy->GetComponentInChildren<engine::ClipPlayer>(engine::Inactive::Include);
        ASSERT_TRUE(clips);
        for (const std::string& name : named) {
            const auto state = clips->State(name);
            // The clip must exist and also last longer than zero; the null test comes first
            // because `Length` is called through the state.
            EXPECT_TRUE(state && state->Length() > 0) << name;
        }
    }
}

// The scale may run from 5000 to 40000, which is half to four times the model's size.
TEST(SampleFightTables, TheMonsterRowsGiveTheirSizesInTheUnitsThatTheClientReads) {
    const auto monsters = Rows<MonsterRefTable>("MonsterConfig");
    ASSERT_FALSE(monsters.empty());
    for (const auto& row : monsters) {
        SCOPED_TRACE(row.id);
        // Ten-thousandths of the model's size, hundredths of a unit above it, and seconds.
        EXPECT_THAT(row.model_scale, testing::AllOf(testing::Ge(5000), testing::Le(40000)));
        // `model_y` is in whole units and the height in hundredths, so the factors 50 and 300 mean
        // half and three times the model. A `model_y` of 2 allows heights between 100 and 600,
        // both excluded. With 0 no height can pass, so the row needs a positive `model_y`.
        EXPECT_THAT(row.name_height, testing::AllOf(testing::Gt(row.model_y * 50), testing::Lt(row.model_y * 300)));
        EXPECT_THAT(row.bornTime, testing::AllOf(testing::Ge(0.0f), testing::Le(3.0f)));
    }
}

}  // namespace
