/*
 * Packs the configuration tables and any extra assets into test content, loads them through a real
 * asset cache, then starts the managers and, when a script is given, a script host. The
 * constructor does all of this in a fixed order, because each stage reads what the one before it
 * set up. The two static helpers only build data, a model asset and a fight-list message, and work
 * without a rig.
 */
#include "support/play/mercenary_rig.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "config/config_mng.h"
#include "engine/core/layers.h"
#include "engine/core/scene_object.h"
#include "engine/device/application.h"
#include "game/game_center.h"
#include "game/scripting/lua_engine.h"
#include "protocol/messages/pt_on_scene_heros_f134.h"
#include "support/engine/harness.h"
#include "support/play/managers.h"
#include "support/play/table_content.h"

namespace test {

namespace {

using Rows = MercenaryRig::Rows;

struct Table {
    const char* asset;
    const char* table;
    std::string Rows::*rows;
};

// Each entry pairs with an Init call in the constructor: a table added here alone is packed but
// not loaded by the rig.
const Table kTables[] = {
    {"Entourage", "EntourageRefTable", &Rows::entourage},
    {"ItemConfig", "EquipmentRefTable", &Rows::items},
    {"Occupation", "OccupationInitBlueBarRefTable", &Rows::occupation},
    {"Paopao", "EntourageIdleTalkRefTable", &Rows::paopao},
    {"skillMainConfig", "SkillMainConfigRefTable", &Rows::skillMain},
    {"skillPerformanceConfig", "SkillPerformanceRefTable", &Rows::skillPerformance},
    {"skillLevelDataConfig", "SkillLvDataRefTable", &Rows::skillLevel},
};

TestContent::Sources Sources(const Rows& rows) {
    TestContent::Sources sources;
    for (const Table& table : kTables) {
        sources.push_back(TableSource(table.asset, table.table, rows.*table.rows));
    }
    sources.insert(sources.end(), rows.extra.begin(), rows.extra.end());
    return sources;
}

}  // namespace

MercenaryRig::MercenaryRig(const Rows& rows) : content(Sources(rows)) {
    engine::Application::SetDataFolder(content.DataFolder());
    // A name's place in the list is its layer number, so adding or dropping an entry shifts those
    // after it.
    engine::Layers::SetNames({"Default", "", "", "", "Water", "", "", "", "Entourage", "CGPlayer", "Preview"});
    cache = engine::SceneObject::Create("AssetLoad")->AddComponent<AssetMng>();
    cache->Init();
    ConfigMng& config = ConfigMng::Instance();
    config.InitEntourageRefTable();
    config.InitEquipmentRefTable();
    config.InitOccupationInitBlueBarRefTableTable();
    config.InitEntourageIdleTalkRefTable();
    config.InitSkillMainRefTable();
    config.InitSkillPerformanceRefTable();
    config.InitSkillLvDataRefTable();
    // Loading ends some frames later, when the pending count is back at zero. A timeout marks the
    // test as failed, but the constructor still goes on.
    EXPECT_TRUE(StepUntil([&] { return config.pendings == 0; }));

    StartManagers(kPlayerId, kPlayerCamp);
    if (!rows.script.empty()) {
        host = StartScripts(content, rows.script);
        EXPECT_TRUE(host);
    }
}

MercenaryRig::~MercenaryRig() = default;

TestContent::Sources MercenaryRig::Model(const std::string& name) {
    return {{fmt::format("packages/{0}.assetbundle/{0}.template.json", name),
             R"({"components": [{"class": "ClipPlayer"}], "children": [{"name": "Bip"}]})"}};
}

pt_on_scene_heros_f134 MercenaryRig::FightList(
    std::initializer_list<std::tuple<std::uint64_t, std::uint32_t, std::uint8_t>> heroes) {
    pt_on_scene_heros_f134 message;
    // There is one battle record even when `heroes` is empty; its hero list is then empty too.
    auto& record = message.list.emplace_back();
    for (const auto& [item, type, pos] : heroes) {
        auto& hero = record.heros.emplace_back();
        hero.item_id = item;
        hero.type = type;
        hero.pos = pos;
    }
    return message;
}

}  // namespace test
