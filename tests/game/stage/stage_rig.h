/*
 * Sets up what a play stage needs to run in a test and offers helpers to drive it. Constructing
 * PlayRig writes the content, loads the tables and fills the static GameCenter managers; Install
 * then attaches a stage to them, and RunAndConfirm steps it to its running state and delivers the
 * scene confirmation. Player and Mob build entries for the scene messages that a test delivers
 * afterwards. The managers are global, so a new rig replaces those of the one before.
 */
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>
#include "assets/asset_mng.h"
#include "config/config_mng.h"
#include "engine/core/scene_object.h"
#include "engine/device/application.h"
#include "engine/packages/resources.h"
#include "game/game_center.h"
#include "game/scene/scene_mng.h"
#include "game/stage/play_game_stage.h"
#include "net/msg_hander.h"
#include "protocol/messages/pt_scene_add_c002.h"
#include "protocol/messages/pt_scene_info_b106.h"
#include "protocol/messages/pt_usr_info_b102.h"

#include "support/engine/harness.h"
#include "support/engine/test_content.h"
#include "support/net/loopback_peer.h"
#include "world/player/main_player_info.h"
#include "world/player/main_player_mng.h"
#include "world/smart_actor.h"

namespace test {

/// A play stage on its own: the tables it reads, the two container scenes, the player's record in scene 1001 and a
/// reset scene manager, without the root component.
class PlayRig {
public:
    static constexpr std::uint64_t kPlayerID = 77;

    // The rows and packages here must fit the helpers below: Player uses prof 1, the id of the
    // "hero" row, and Mob defaults to type 9, the "wolf" row. Monster 10 has a row, but no "bear"
    // package is listed, so a test that needs its model has to add one.
    PlayRig()
        : content(TestContent::Sources{
              {"resources/CityStage.scene.json", R"({"objects": []})"},
              {"resources/DungeonStage.scene.json", R"({"objects": []})"},
              {"packages/Config/SceneConfig.pakx/SceneConfig.data.json",
               R"({"class": "SceneRefTable", "infoList": [{"id": 1001, "sort": 3, "res_prefab": "Cave"},
                   {"id": 1002, "sort": 10}, {"id": 1003, "sort": 1}]})"},
              {"packages/Config/MonsterConfig.pakx/MonsterConfig.data.json",
               R"({"class": "MonsterRefTable", "infoList": [{"id": 9, "resName": "wolf"}, {"id": 10, "resName": "bear"}]})"},
              {"packages/Config/PlayerCharConfig.pakx/PlayerCharConfig.data.json",
               R"({"class": "PlayerConfigRefTable", "infoList": [{"id": 1, "res_name": "hero"}]})"},
              {"packages/wolf.assetbundle/wolf.template.json", R"({"children": [{"name": "Body"}]})"},
              {"packages/hero.assetbundle/hero.template.json", R"({"children": [{"name": "Body"}]})"},
              {"packages/Config/TrapConfig.pakx/TrapConfig.data.json",
               R"({"class": "TrapRefTable", "infoList": [{"trapId": 7, "trapAllTime": 3000}]})"}}) {
        // The folders are mounted and the asset manager is initialised before any table is
        // requested. Its object is kept across scenes, because loading a container scene would
        // otherwise destroy it.
        MsgHander::Init();
        engine::Resources::Mount(content.AppFolder());
        engine::Application::SetDataFolder(content.DataFolder());
        const engine::Ref<engine::SceneObject> cache = engine::SceneObject::Create("AssetLoad");
        cache->KeepAcrossScenes();
        cache->AddComponent<AssetMng>()->Init();
        ConfigMng& config = ConfigMng::Instance();
        config.InitSceneRefTable();
        config.InitMonsterTable();
        config.InitTrapRefTable();
        config.InitPlayerConfigRefTable();
        // The tables finish over several frames, and pendings reaches 0 when none is outstanding.
        // ADD_FAILURE is used because gtest's ASSERT macros return from the function, which a
        // constructor does not allow; construction therefore goes on after a failure.
        if (!StepUntil([] { return ConfigMng::Instance().pendings == 0; })) ADD_FAILURE() << "the tables did not load";

        pt_usr_info_b102 self;
        self.id = kPlayerID;
        GameCenter::mainPlayerMng = MainPlayerMng::CreateNew(std::make_shared<MainPlayerInfo>(self));
        // Record() reads through mainPlayerMng, so the manager has to be set first. Scene 1001 is
        // the one that RunAndConfirm later confirms.
        Record().SceneID(1001);
        GameCenter::sceneMng = SceneMng::CreateNew();
    }

    static MainPlayerInfo& Record() { return *GameCenter::mainPlayerMng->MainPlayerInfo(); }
    static SceneMng& Scene() { return *GameCenter::sceneMng; }

    /// Installs the stage as the root component would.
    template <class Stage>
    engine::Ref<Stage> Install() {
        // The stage's holder outlives the container scene's load, as the root's holder does.
        const engine::Ref<engine::SceneObject> holder = engine::SceneObject::Create("Stage");
        holder->KeepAcrossScenes();
        const engine::Ref<Stage> stage = holder->AddComponent<Stage>();
        // The scene loader does this when it binds the navigation map.
        stage->InitSector(400, 400, 1, 1, 0, 0);
        GameCenter::curGameStage = stage;
        // The stage takes the manager that is current now. A test that replaces
        // GameCenter::sceneMng afterwards has to assign it to the stage as well.
        stage->sceneMng = GameCenter::sceneMng;
        return stage;
    }

    /// Empty before the machine has started.
    static std::string StateOf(const FSMBase& machine) {
        // Where several states are current, only the first is reported.
        const auto& states = machine.stateMachine->CurrentStates();
        return states.empty() ? std::string() : states.front()->name;
    }

    /// Runs the stage into "run" and confirms the scene, as the server would.
    static void RunAndConfirm(PlayGameStage& stage) {
        // The confirmation goes out only after the stage has reached "run". If it never does, the
        // failure is recorded and the message is still delivered, so later checks may fail too.
        if (!StepUntil([&] { return StateOf(stage) == "run"; })) ADD_FAILURE() << "the stage did not run";
        pt_scene_info_b106 info;
        info.scene = 1001;
        LoopbackPeer::Deliver(info);
    }

    /// A stand-in for the main player, which the display passes wait for.
    static engine::Ref<SmartActor> MainPlayer(PlayGameStage& stage) {
        const engine::Ref<SmartActor> player = engine::SceneObject::Create("MainPlayer")->AddComponent<SmartActor>();
        stage.curMainPlayer = player;
        return player;
    }

    // Full health at (10, 10), whereas Mob places its monster at (20, 20), so the two never start
    // on the same spot.
    static qz::net::NetBase::scene_ply Player(std::uint64_t id) {
        qz::net::NetBase::scene_ply ply;
        ply.pid = id;
        ply.prof = 1;
        ply.hp = 100;
        ply.max_hp = 100;
        ply.x = 10;
        ply.z = 10;
        return ply;
    }

    // Mob(5) gives a wolf with 50 hit points; Mob(5, 10, 80) gives monster type 10 with 80.
    static qz::net::NetBase::scene_monster Mob(std::uint32_t id, std::uint32_t type = 9, std::uint32_t hp = 50) {
        qz::net::NetBase::scene_monster monster;
        monster.mid = id;
        monster.type = type;
        monster.hp = hp;
        monster.x = 20;
        monster.z = 20;
        monster.scale = 1;
        return monster;
    }

    // Built before the constructor's body, which mounts its folders. It is public so that a test
    // can reach them.
    TestContent content;
};

}  // namespace test
