/*
 * Builds a client that is complete enough to run stage modes: packed tables, a loopback
 * connection, a root that does not start, the managers and a current stage. The root and managers
 * are published through GameCenter's static members, so a later rig replaces those of an earlier
 * one. Tests put the client into a scene with EnterScene, let a mode act, and read what it sent
 * with Actions.
 */
#include "support/play/modes_rig.h"

#include "assets/asset_mng.h"
#include "config/config_mng.h"
#include "engine/core/scene_object.h"
#include "engine/device/application.h"
#include "engine/device/settings.h"
#include "engine/packages/resources.h"
#include "game/game_center.h"
#include "game/scene/scene_mng.h"
#include "game/stage/game_stage.h"
#include "net/msg_hander.h"
#include "net/net_msg_mng.h"
#include "protocol/messages/pt_action_d002.h"
#include "protocol/messages/pt_action_int_d003.h"
#include "protocol/messages/pt_scene_info_b106.h"
#include "protocol/messages/pt_usr_info_b102.h"
#include "support/play/managers.h"
#include "world/player/main_player_info.h"
#include "world/player/main_player_mng.h"

namespace test {

namespace {

// The fixed tables come first and the caller's sources are appended unchanged. `extra` is taken by
// value, so its strings can be moved out.
TestContent::Sources Tables(TestContent::Sources extra) {
    TestContent::Sources sources{
        {"packages/Config/SceneConfig.pakx/SceneConfig.data.json",
         R"({"class": "SceneRefTable", "infoList": [
             {"id": 2001, "sort": 1, "coordinate": [[0, 0], [10, 0]], "end_point": [20, 5], "offensive_lineup": 1},
             {"id": 3001, "sort": 6, "coordinate": [[0, 0], [10, 0], [5, 5]], "offensive_lineup": 2},
             {"id": 4001, "sort": 4}]})"},
        {"packages/Config/dungenConfig.pakx/dungenConfig.data.json",
         R"({"class": "DungeonRefTable", "infoList": [{"id": 5, "dungeonScene": 2001, "coordinateValue": 5}]})"},
        {"packages/Config/paraConfig.pakx/paraConfig.data.json",
         R"({"class": "ParaConfigRefTable", "infoList": [{"id": 24, "val": 1}, {"id": 26, "val": 2},
             {"id": 85, "val": 3}]})"},
        {"packages/Config/godWeaponConfig.pakx/godWeaponConfig.data.json",
         R"({"class": "ArtifactRefTable", "infoList": [
             {"id": 3001, "res_name": "pet_a", "res_name2": "pet_b", "res_name3": "pet_c", "route": "loop",
              "modelScale": 2, "previewPostion": [1, 0, 0], "previewPostion2": [2, 0, 0], "previewPostion3": [3, 0, 0],
              "previewRotation4": [0, 4, 0], "previewRotation5": [0, 5, 0], "previewRotation6": [0, 6, 0]},
             {"id": 3002, "res_name": "pet_d"}]})"},
        {"packages/Config/PlayerCharConfig.pakx/PlayerCharConfig.data.json",
         R"({"class": "PlayerConfigRefTable", "infoList": [{"id": 1, "res_name": "hero"}]})"},
    };
    for (auto& source : extra) sources.push_back(std::move(source));
    return sources;
}

}  // namespace

ModesRig::ModesRig(TestContent::Sources extra) : content(Tables(std::move(extra))) {
    engine::Application::SetDataFolder(content.DataFolder());
    engine::Resources::Mount(content.AppFolder());
    cache = engine::SceneObject::Create("AssetLoad")->AddComponent<AssetMng>();
    cache->Init();
    ConfigMng& config = ConfigMng::Instance();
    config.InitSceneRefTable();
    config.InitDungeonRefTable();
    config.InitParaRefTable();
    config.InitArtifactRefTable();
    config.InitPlayerConfigRefTable();
    // A mode test means nothing without its rows, so a timeout throws here and the test body does
    // not run on a half-built rig.
    if (!StepUntil([] { return ConfigMng::Instance().pendings == 0; })) throw std::runtime_error("no tables");

    MsgHander::Init();
    engine::Settings::Set("pswCode", std::int64_t{0x1234});
    NetMsgMng::CreateNew("127.0.0.1", NetMsgMng::kDefaultPort);
    // The peer connects only now, after the line above has created the client's side of the
    // connection.
    peer.ConnectClient();

    // An inactive root keeps its machine from starting; the modes only read its flags and callbacks.
    const engine::Ref<engine::SceneObject> holder = engine::SceneObject::Create("Root");
    // This must come before AddComponent, so that the root component is never attached to an
    // active object.
    holder->SetActive(false);
    root = holder->AddComponent<GameCenter>();
    GameCenter::instance = root;

    pt_usr_info_b102 user;
    user.id = 77;
    user.scene_lev = 5;
    // The rig keeps the same record that it hands to the main player manager, so a test can reach
    // it through `info`.
    info = std::make_shared<MainPlayerInfo>(user);
    GameCenter::mainPlayerMng = MainPlayerMng::CreateNew(info);
    GameCenter::sceneMng = SceneMng::CreateNew();

    stage = engine::SceneObject::Create("Stage")->AddComponent<GameStage>();
    // With its corner at (-200, -200) the grid has the routes' starting point (0, 0) inside it,
    // not on its edge.
    stage->InitSector(400, 400, 1, 10, -200, -200);
    GameCenter::curGameStage = stage;
    // Reads and drops whatever was sent during the setup, so that a test's first call returns only
    // actions of its own.
    Actions();
}

ModesRig::~ModesRig() = default;

// Works on GameCenter's current stage, not on a rig's member, which is why it can be static. The
// answer is delivered first and the stage gets its scene number afterwards; without a current
// stage only the message has an effect.
void ModesRig::EnterScene(std::uint32_t scene) {
    pt_scene_info_b106 msg;
    msg.scene = scene;
    LoopbackPeer::Deliver(msg);
    if (GameCenter::curGameStage) GameCenter::curGameStage->SceneID(static_cast<int>(scene));
}

// Tries each sent body as a plain action first, then as one with data, and leaves out bodies that
// are neither. The order of sending is kept: action 7 without data followed by action 9 with data
// 3 gives (7, -1), (9, 3).
std::vector<std::pair<int, std::int64_t>> ModesRig::Actions() {
    std::vector<std::pair<int, std::int64_t>> actions;
    for (const auto& body : peer.ReadAllSent()) {
        pt_action_d002 plain;
        pt_action_int_d003 withData;
        if (LoopbackPeer::Decode(body, plain)) {
            actions.emplace_back(plain.action, -1);
        } else if (LoopbackPeer::Decode(body, withData)) {
            actions.emplace_back(withData.action, static_cast<std::int64_t>(withData.data));
        }
    }
    return actions;
}

}  // namespace test
