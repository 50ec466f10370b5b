/*
 * Writes JSON rows into one package for each of six configuration tables, loads them through the
 * configuration manager and builds actors for the tests. The constructor steps frames until no
 * table is pending, so a test can read rows straight away.
 */
#include "ability_fixture.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "config/config_mng.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/device/application.h"
#include "support/engine/harness.h"
#include "world/data/actor_data.h"
#include "world/data/actor_info.h"
#include "world/smart_actor.h"

namespace test {

namespace {

using Rows = AbilityFixture::Rows;

struct Table {
    const char* asset;
    const char* table;
    // Selects the field of Rows that fills this table, which lets one loop write all six.
    std::string Rows::*rows;
};

const Table kTables[] = {
    {"skillMainConfig", "SkillMainConfigRefTable", &Rows::main},
    {"skillPerformanceConfig", "SkillPerformanceRefTable", &Rows::performance},
    {"skillLevelDataConfig", "SkillLvDataRefTable", &Rows::level},
    {"buffConfig", "SkillBuffRefTable", &Rows::buff},
    {"ArrowConfig", "ArrowRefTable", &Rows::arrow},
    {"TrapConfig", "TrapRefTable", &Rows::trap},
};

TestContent::Sources Sources(const Rows& rows) {
    TestContent::Sources sources;
    for (const Table& table : kTables) {
        sources.emplace_back(fmt::format("packages/Config/{0}.pakx/{0}.data.json", table.asset),
                             fmt::format(R"({{"class": "{}", "infoList": {}}})", table.table, rows.*table.rows));
    }
    return sources;
}

}  // namespace

AbilityFixture::AbilityFixture(const Rows& rows) : content(Sources(rows)) {
    // The data folder must point at the generated content before the tables are requested.
    engine::Application::SetDataFolder(content.DataFolder());
    cache = engine::SceneObject::Create("AssetLoad")->AddComponent<AssetMng>();
    cache->Init();
    ConfigMng& config = ConfigMng::Instance();
    config.InitSkillMainRefTable();
    config.InitSkillPerformanceRefTable();
    config.InitSkillLvDataRefTable();
    config.InitSkillBuffRefTable();
    config.InitArrowRefTable();
    config.InitTrapRefTable();
    // A constructor cannot use ASSERT, which returns from the function, so a timeout is recorded
    // as a failure and construction goes on.
    EXPECT_TRUE(StepUntil([&] { return config.pendings == 0; }));
}

AbilityFixture::~AbilityFixture() = default;

engine::Ref<SmartActor> AbilityFixture::MakeActor(std::uint64_t id, engine::Vector3 position) {
    const engine::Ref<engine::SceneObject> object = engine::SceneObject::Create(fmt::format("Actor {}", id));
    object->GetTransform().SetPosition(position);
    const engine::Ref<SmartActor> actor = object->AddComponent<SmartActor>();
    auto data = std::make_shared<ActorData>();
    data->serverInstanceID = id;
    actor->actorInfo(std::make_shared<ActorInfo>(data));
    return actor;
}

}  // namespace test
