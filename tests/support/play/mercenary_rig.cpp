#include "support/play/mercenary_rig.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "behaviour/ability/ability_mng.h"
#include "config/config_mng.h"
#include "engine/core/layers.h"
#include "engine/core/scene_object.h"
#include "engine/device/application.h"
#include "engine/device/settings.h"
#include "game/game_center.h"
#include "game/scene/scene_mng.h"
#include "game/scripting/lua_engine.h"
#include "net/net_msg_mng.h"
#include "protocol/messages/pt_on_scene_heros_f134.h"
#include "protocol/messages/pt_usr_info_b102.h"
#include "support/engine/harness.h"
#include "world/player/main_player_info.h"
#include "world/player/main_player_mng.h"

namespace test {

namespace {

using Rows = MercenaryRig::Rows;

struct Table {
    const char* asset;
    const char* table;
    std::string Rows::*rows;
};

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
        sources.emplace_back(fmt::format("packages/Config/{0}.pakx/{0}.data.json", table.asset),
                             fmt::format(R"({{"class": "{}", "infoList": {}}})", table.table, rows.*table.rows));
    }
    sources.insert(sources.end(), rows.extra.begin(), rows.extra.end());
    return sources;
}

}  // namespace

MercenaryRig::MercenaryRig(const Rows& rows) : content(Sources(rows)) {
    engine::Application::SetDataFolder(content.DataFolder());
    engine::Layers::SetNames({"Default", "", "", "", "Water", "", "", "", "Entourage", "CGPlayer", "Preview"});
    engine::Settings::Set("pswCode", std::int64_t{12345});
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
    EXPECT_TRUE(StepUntil([&] { return config.pendings == 0; }));

    NetMsgMng::CreateNew("127.0.0.1", NetMsgMng::kDefaultPort);
    GameCenter::sceneMng = SceneMng::CreateNew();
    GameCenter::sceneMng->EnterSucceed(true);
    GameCenter::abilityMng = AbilityMng::CreateNew();
    pt_usr_info_b102 record;
    record.id = kPlayerId;
    record.camp = kPlayerCamp;
    GameCenter::mainPlayerMng = MainPlayerMng::CreateNew(std::make_shared<MainPlayerInfo>(record));

    if (!rows.script.empty()) {
        const std::filesystem::path main = content.Path("Lua/Main.lua");
        std::filesystem::create_directories(main.parent_path());
        std::ofstream(main) << "function Main() end\nHeroMgr = {}\n" << rows.script;
        const engine::Ref<engine::SceneObject> holder = engine::SceneObject::Create("LuaHostBase");
        host = holder->AddComponent<LuaEngine>();
        EXPECT_TRUE(StepUntil([] { return static_cast<bool>(LuaEngine::Instance()); }));
    }
}

MercenaryRig::~MercenaryRig() {
    GameCenter::entourageMng.reset();
    GameCenter::mainPlayerMng.reset();
    GameCenter::abilityMng.reset();
    GameCenter::sceneMng.reset();
}

TestContent::Sources MercenaryRig::Model(const std::string& name) {
    return {{fmt::format("packages/{0}.assetbundle/{0}.template.json", name),
             R"({"components": [{"class": "ClipPlayer"}], "children": [{"name": "Bip"}]})"}};
}

pt_on_scene_heros_f134 MercenaryRig::FightList(
    std::initializer_list<std::tuple<std::uint64_t, std::uint32_t, std::uint8_t>> heroes) {
    pt_on_scene_heros_f134 message;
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
