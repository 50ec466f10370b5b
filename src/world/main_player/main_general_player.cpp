/*
 * Walks the player to the destination held by the unlimited mode and rests it there, through a
 * machine with the states result, fight and wait. Regist hooks the handlers to the mode, the scene
 * manager and the artifact manager. A new destination cancels the current walk and commands and
 * sends the fight event, after which the fight state's update asks for the walk. OnArrived ends
 * that walk and, in the single-boss and expedition scenes, records the position and sends the wait
 * event. The enter handlers write curFSMState, which Send reads to drop a repeated event.
 */
#include "world/main_player/main_general_player.h"

#include <fmt/format.h>

#include "behaviour/command/command_check_if_distance_valid.h"
#include "behaviour/command/command_mng.h"
#include "config/config_mng.h"
#include "engine/core/class_info.h"
#include "foundation/fsm/machine.h"
#include "game/game_center.h"
#include "game/modes/main_un_limit_mng.h"
#include "game/scene/scene_mng.h"
#include "game/stage/game_stage.h"
#include "presentation/camera/camera_mng.h"
#include "presentation/effects/fx_ctrl.h"
#include "presentation/render/material_components.h"
#include "world/artifact/artifact_mng.h"
#include "world/main_player/huo_dui_pos.h"
#include "world/mercenary/entourage_info.h"
#include "world/mercenary/main_entourage.h"
#include "world/player/main_player_info.h"

MIREL_REGISTER(MainGeneralPlayer);

namespace {

// May be null, so each caller checks the result before use.
MainUnLimitMng* Mode() {
    return GameCenter::mainUnLimitMng.get();
}

// NONE without a scene manager, so the branches for single scenes are then skipped.
SceneType CurrentSceneType() {
    return GameCenter::sceneMng ? GameCenter::sceneMng->GetSceneType() : SceneType::NONE;
}

/// A missing parameter row counts as 0.
float ParaValue(int id) {
    const auto row = ConfigMng::Instance().GetParaRef(id);
    return row ? row->val : 0;
}

}  // namespace

// Without a stage or a record the player is still made and returned, but it is neither placed nor
// added to the stage.
engine::Ref<MainGeneralPlayer> MainGeneralPlayer::CreateDummy(const std::shared_ptr<MainPlayerInfo>& info) {
    const std::string name = fmt::format("MainGeneralPlayer[{}]", info ? info->ServerInstanceID() : 0);
    engine::Ref<MainGeneralPlayer> player = CreateAnchor<MainGeneralPlayer>(name, info);
    const engine::Ref<GameStage> stage = GameCenter::curGameStage;
    if (!stage || !info) return player;
    const engine::Vector3 server = info->ServerPos();
    // A negative rotation means that the record gives no facing, so the route supplies it through
    // GetInitDir.
    if (info->RotationY() < 0) {
        stage->PlaceGameObjectFromServerSelf(*player, server, player->GetInitDir());
    } else {
        stage->PlaceGameObjectFromServer(*player, server.x, server.z, info->RotationY(), server.y);
    }
    stage->AddObject(*player);
    return player;
}

void MainGeneralPlayer::OnCreate() {
    MainPlayerAnchor::OnCreate();
    // UpdateHarvest counts one per tick of a one-second timer, so the row's value is turned from
    // minutes into seconds: a value of 5 gives 300 counts. The idle-talk value below is used as
    // seconds directly.
    intervalBoxTime = ParaValue(24) * 60;
    intervalGoldTime = ParaValue(26) * 60;
    mainEntourageIdleTalkTime = ParaValue(85);
}

void MainGeneralPlayer::InitFSM() {
    Owner().AddComponent<FXCtrl>();
    // An existing fade component is reused, and one is added only when the object has none.
    // UpdateCampsite uses it to fade the campsite in.
    if (!matrielFadeInOut) {
        matrielFadeInOut = GetComponent<ModelRendererMatrielFadeInOut>();
        if (!matrielFadeInOut) matrielFadeInOut = Owner().AddComponent<ModelRendererMatrielFadeInOut>();
    }
    Init();
}

// Rest is the initial state. No transition leads from it to waiting: the fight event is the only
// one that leaves it, so a wait can only follow a walk.
void MainGeneralPlayer::InitStateMachine() {
    fsm::Machine& machine = *stateMachine;
    fsm::State* result = machine.AddChild("aiResult");
    fsm::State* fight = machine.AddChild("aiFight");
    fsm::State* wait = machine.AddChild("wait");
    machine.SetInitState(result);
    Actor::normal = result;

    result->onEnter.Add(this, &MainGeneralPlayer::EnterAiResultState);
    result->onExit.Add(this, &MainGeneralPlayer::ExitAiResultState);
    fight->onEnter.Add(this, &MainGeneralPlayer::EnterAiFightState);
    fight->onAction.Add(this, &MainGeneralPlayer::UpdateAiFightState);
    wait->onEnter.Add(this, &MainGeneralPlayer::EnterWaitState);

    using enum UnLimitEventType;
    result->Add(fight, static_cast<int>(AI_FIGHT_CTRL));
    fight->Add(wait, static_cast<int>(AI_WAIT));
    fight->Add(result, static_cast<int>(AI_RESULT));
    wait->Add(result, static_cast<int>(AI_RESULT));
    wait->Add(fight, static_cast<int>(AI_FIGHT_CTRL));
}

void MainGeneralPlayer::Init() {
    MainPlayerAnchor::Init();
}

void MainGeneralPlayer::Regist() {
    MainPlayerAnchor::Regist();
    // Registration starts without campsite objects. The asset handles are kept, so the next rest
    // can build new objects from assets that are already loaded.
    DestroyCampObject();
    if (GameCenter::artifactMng) GameCenter::artifactMng->OnIDUpdate.Add(this, &MainGeneralPlayer::OnPetUpdate);
    if (MainUnLimitMng* mode = Mode()) {
        mode->OnSceneStatusUpdate.Add(this, &MainGeneralPlayer::OnFightStateUpdate);
        mode->OnUnLimitDesPointUpdate.Add(this, &MainGeneralPlayer::OnUnLimitDesPointUpdate);
    }
    if (GameCenter::sceneMng) GameCenter::sceneMng->SceneStateChange.Add(this, &MainGeneralPlayer::OnSceneStateChange);
}

void MainGeneralPlayer::UnRegist() {
    MainPlayerAnchor::UnRegist();
    if (MainUnLimitMng* mode = Mode()) {
        // The route points go along with the handlers, so no destination of this player is left in
        // the mode.
        mode->ClearPoints();
        mode->OnSceneStatusUpdate.Remove(this, &MainGeneralPlayer::OnFightStateUpdate);
        mode->OnUnLimitDesPointUpdate.Remove(this, &MainGeneralPlayer::OnUnLimitDesPointUpdate);
    }
    if (GameCenter::artifactMng) GameCenter::artifactMng->OnIDUpdate.Remove(this, &MainGeneralPlayer::OnPetUpdate);
    if (GameCenter::sceneMng) {
        GameCenter::sceneMng->SceneStateChange.Remove(this, &MainGeneralPlayer::OnSceneStateChange);
    }
}

void MainGeneralPlayer::MoveTo(const std::vector<engine::Vector3>& path, float rotY, bool faceWhenStop) {
    Actor::MoveTo(path, rotY, faceWhenStop);
}

// The two timed updates run every frame in whatever state the machine is; each has its own
// conditions for doing nothing.
void MainGeneralPlayer::FrameStep() {
    MainPlayerAnchor::FrameStep();
    UpdateHarvest();
    UpdateMainEntourageIdleTalk();
}

// The machine.

void MainGeneralPlayer::Send(UnLimitEventType event) {
    // curFSMState changes only when a state is entered. An event that led to no transition is
    // therefore not taken as done and can be sent again.
    if (curFSMState == event || !stateMachine) return;
    stateMachine->Send(static_cast<int>(event));
}

void MainGeneralPlayer::GoUnLimitWait() {
    Send(UnLimitEventType::AI_WAIT);
}
void MainGeneralPlayer::GoUnLimitAutoFight() {
    Send(UnLimitEventType::AI_FIGHT_CTRL);
}
void MainGeneralPlayer::GoUnLimitResult() {
    Send(UnLimitEventType::AI_RESULT);
}

void MainGeneralPlayer::EnterAiResultState(fsm::State*, fsm::State*, const fsm::Event&) {
    curFSMState = UnLimitEventType::AI_RESULT;
}

void MainGeneralPlayer::ExitAiResultState(fsm::State*, fsm::State*, const fsm::Event&) {
    // OnArrived tests this point for zero in the single-boss scene, so leaving the rest clears it
    // before the next walk can arrive.
    if (MainUnLimitMng* mode = Mode()) mode->UnLimitPos = engine::Vector3::zero;
}

void MainGeneralPlayer::EnterAiFightState(fsm::State*, fsm::State*, const fsm::Event&) {
    curFSMState = UnLimitEventType::AI_FIGHT_CTRL;
}

void MainGeneralPlayer::EnterWaitState(fsm::State*, fsm::State*, const fsm::Event&) {
    curFSMState = UnLimitEventType::AI_WAIT;
}

// Reads the mode's destination afresh at each update. A destination that changes during a walk
// thus needs no new state, only the end of the old walk.
void MainGeneralPlayer::UpdateAiFightState(fsm::State*) {
    if (!CanWalk()) return;
    const MainUnLimitMng* mode = Mode();
    const engine::Vector3 dest = Grounded(mode ? mode->DesPoint() : engine::Vector3::zero);
    // The callback holds a reference instead of a bare this, because the player may be gone when
    // the walk ends.
    const engine::Ref<MainGeneralPlayer> self(this);
    // Unlike the battle player, a destination within 1 unit runs no arrival.
    if (!WalkTo(dest, engine::Action([self] {
                    if (self) self->OnArrived();
                }))) {
        return;
    }
    // The expedition also queues a distance check against the same grounded point, and only when
    // WalkTo has returned true.
    if (CurrentSceneType() == SceneType::HERO_EXPEDITION) {
        auto check = std::make_shared<Command_CheckIfDistanceValid>();
        check->targetPosition = dest;
        check->minDistance = 0.1f;
        commandMng->PushCommand(std::move(check));
    }
}

void MainGeneralPlayer::OnArrived() {
    // The walk is ended before the checks, so it also ends in scenes that have no arrival of their
    // own; there the machine stays in the fight state.
    MoveEnd();
    MainUnLimitMng* mode = Mode();
    MainPlayerInfo* info = actorInfo();
    if (!mode || !info) return;
    const SceneType type = CurrentSceneType();
    // A point that is already set keeps the single-boss arrival from recording the destination and
    // from waiting.
    if (type == SceneType::SINGLE_BOSS && mode->UnLimitPos == engine::Vector3::zero) {
        // The record takes the destination before the facing is set, and the wait event follows
        // last.
        info->ServerPos(mode->DesPoint());
        InitDirOper();
        GoUnLimitWait();
        if (GameCenter::instance) GameCenter::instance->IsCanOpenJieSuan = false;
    } else if (type == SceneType::HERO_EXPEDITION) {
        info->ServerPos(mode->DesPoint());
        InitDirOper();
        GoUnLimitWait();
    }
}

// Handlers.

void MainGeneralPlayer::OnSceneStateChange(bool succeed) {
    // Only a failed scene change drops the route points; a successful one leaves them alone.
    if (succeed) return;
    if (MainUnLimitMng* mode = Mode()) mode->ClearPoints();
}

void MainGeneralPlayer::OnUnLimitDesPointUpdate() {
    StopMovingTo();
    ForceCancelAbility();
    commandMng->CancelCommands();
    // When the player is already in the fight state, Send drops this event. The calls above have
    // then cleared the old walk, and the next UpdateAiFightState heads for the new point.
    GoUnLimitAutoFight();
    if (GameCenter::cameraMng) GameCenter::cameraMng->OnlyEntourageCameraSwitch(StageSceneID(), 2, false, true);
}

void MainGeneralPlayer::OnFightStateUpdate() {
    const MainUnLimitMng* mode = Mode();
    if (!mode) return;
    // A false status only hides the campsite and sets the camera flag. The walk itself starts from
    // OnUnLimitDesPointUpdate.
    if (!mode->sceneStatus) {
        UpdateCampsite(false);
        if (GameCenter::cameraMng) GameCenter::cameraMng->onlyUnlimitCamp = true;
        return;
    }
    StopMovingTo();
    commandMng->CancelCommands();
    GoUnLimitResult();
    // Placement comes before the campsite, because the camp-fire spot and the fire take their
    // position from the player's transform.
    PlaceAtServerPos();
    UpdateCampsite(true);
    InitDirOper();
    if (GameCenter::cameraMng) GameCenter::cameraMng->OnlyPlayerCameraSwitch(StageSceneID(), 1, true, false);
    ReturnSquad(false);
}

void MainGeneralPlayer::OnUnLimitResult() {
    StopForCheckMsg();
    // UnLimitPos still holds its value here, since ExitAiResultState clears it only when the rest
    // is left for the next walk.
    if (MainPlayerInfo* info = actorInfo(); info && Mode()) info->ServerPos(Mode()->UnLimitPos);
    InitDirOper();
    if (GameCenter::cameraMng) GameCenter::cameraMng->OnlyPlayerCameraSwitch(StageSceneID(), 2, false, false);
    GoUnLimitResult();
}

void MainGeneralPlayer::OnHeroExpeditionResult() {
    StopForCheckMsg();
    // The rest is entered first, then the player is put at the server position and the squad is
    // returned to it.
    GoUnLimitResult();
    PlaceAtServerPos();
    ReturnSquad(true);
    if (GameCenter::cameraMng) GameCenter::cameraMng->OnlyPlayerCameraSwitch(StageSceneID(), 2, false, false);
}

// Facing.

engine::Vector3 MainGeneralPlayer::GetInitDir() const {
    const engine::Ref<GameStage> stage = GameCenter::curGameStage;
    const auto row = stage ? ConfigMng::Instance().GetSceneRef(stage->SceneID()) : nullptr;
    // Without a stage, a scene row or a route there is nothing to face, and the result is zero.
    if (!row || row->coordinate.empty()) return engine::Vector3::zero;
    // The first route point is the fallback for when no next point is left.
    return FacingPoint(row->coordinate.front());
}

engine::Vector3 MainGeneralPlayer::GetStandWorldPos(const engine::Transform& tf) const {
    const engine::Transform& self = GetTransform();
    // Only the place's own local offset counts, not its parents. With offset (1, 0, 2), scale 1.5,
    // no rotation and the player at (10, 0, 10), the result is (11.5, 0, 13).
    const engine::Vector3 local = engine::Scale(tf.LocalPosition(), self.LocalScale());
    return self.Position() + self.Rotation() * local;
}
