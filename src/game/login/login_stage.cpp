/*
 * Runs the login stage as a machine of two states. Entering "awake" makes this the current stage,
 * removes the main player and the mercenaries of the last play and requests the login scene. Each
 * update in that state then checks whether the scene is active and, once it is, sends the event
 * that leads to "wait". Entering "wait" unloads through the scene loader, after which this code
 * does nothing more by itself.
 */
#include "game/login/login_stage.h"

#include "assets/scene_load_util.h"
#include "engine/core/class_info.h"
#include "engine/core/scenes.h"
#include "game/game_center.h"
#include "world/mercenary/main_entourage.h"
#include "world/smart_actor.h"

MIREL_REGISTER(LoginStage);

void LoginStage::InitStateMachine() {
    fsm::State* awake = stateMachine->AddChild("awake");
    fsm::State* wait = stateMachine->AddChild("wait");
    awake->onEnter.Add(this, &LoginStage::EnterAwakeState);
    awake->onAction.Add(this, &LoginStage::UpdateAwakeState);
    wait->onEnter.Add(this, &LoginStage::EnterWaitForServerListState);
    // This is the only transition, so the event has an effect only while "awake" is the current
    // state.
    awake->Add(wait, EventType::WAIT_SERVER_LIST);
}

void LoginStage::EnterAwakeState(fsm::State*, fsm::State*, const fsm::Event&) {
    GameCenter::curGameStage = this;
    Regist();
    if (GameCenter::instance) GameCenter::instance->IsReConnecteding(false);
    InitSector(100, 100, 1, 1, 0, 0);
    if (const engine::Ref<SmartActor> player = GameCenter::curMainPlayer) {
        player->UnRegist();
        // Destroys the owning scene object and not just the actor component on it. The actor
        // deregisters before that, while it still exists.
        engine::Destroy(engine::Ref<engine::Object>(&player->Owner()));
    }
    for (const engine::Ref<MainEntourage>& entourage : GameCenter::curMainEntourageDic.Values()) {
        if (!entourage) continue;
        entourage->UnRegist();
        engine::Destroy(engine::Ref<engine::Object>(&entourage->Owner()));
    }
    // Emptied only after the loop, which needs the entries to find the objects to destroy.
    GameCenter::curMainEntourageDic.Clear();
    engine::Scenes::Load("LoginStage");
}

void LoginStage::UpdateAwakeState(fsm::State*) {
    // Asking for the active scene's name on each update works whether the load finishes at once or
    // many frames later.
    if (engine::Scenes::ActiveName() == "LoginStage") stateMachine->Send(EventType::WAIT_SERVER_LIST);
}

void LoginStage::EnterWaitForServerListState(fsm::State*, fsm::State*, const fsm::Event&) {
    if (SceneLoadUtil* loader = SceneLoadUtil::Instance()) loader->UnLoadScene();
}
