#include "world_fixture.h"

#include "assets/asset_mng.h"
#include "config/config_mng.h"
#include "engine/device/application.h"
#include "game/game_center.h"
#include "game/stage/game_stage.h"

namespace test {

TestContent::Sources WorldTest::Sources() {
    return {
        {"packages/Config/TrapConfig.pakx/TrapConfig.data.json",
         R"({"class": "TrapRefTable", "infoList": [
             {"trapId": 1, "name": "spikes", "trapAllTime": 3000, "effectRes": "fx_trap", "soundTrapRes": "trap.mp3"},
             {"trapId": 2, "name": "quiet", "trapAllTime": 3000, "effectRes": "0"}]})"},
        {"packages/Config/dungenConfig.pakx/dungenConfig.data.json",
         R"({"class": "DungeonRefTable", "infoList": [
             {"id": 5, "dungenName": "cave", "dungeonDes": "a cave", "dungeonScene": 2001}]})"},
    };
}

WorldTest::WorldTest() : content(Sources()) {
    engine::Application::SetDataFolder(content.DataFolder());
    cache = engine::SceneObject::Create("AssetLoad")->AddComponent<AssetMng>();
    cache->Init();
    ConfigMng::Instance().InitTrapRefTable();
    ConfigMng::Instance().InitDungeonRefTable();
    if (!StepUntil([] { return ConfigMng::Instance().pendings == 0; })) throw std::runtime_error("no tables");
    stage = engine::SceneObject::Create("Stage")->AddComponent<GameStage>();
    stage->InitSector(400, 400, 1, 10, 0, 0);
    GameCenter::curGameStage = stage;
}

WorldTest::~WorldTest() {
    GameCenter::curGameStage = nullptr;
}

}  // namespace test
