/*
 * Runs the main player's battle anchor as a state machine that walks to the main stage's
 * destination, waits out fights and reports to the server. The Go methods record the wanted event
 * in curFSMState and send it to the machine, whose edge table says where it leads. A typical round
 * walks to a point, stays in normal while targets remain, then reports and waits. Points, hit
 * state and result flags live in the shared MainStageMng, which may be absent and is tested before
 * use.
 */
#include "world/main_player/main_battle_player.h"

#include <fmt/format.h>

#include "behaviour/command/command_mng.h"
#include "behaviour/query/game_stage_utility.h"
#include "config/config_mng.h"
#include "engine/core/class_info.h"
#include "engine/core/time.h"
#include "foundation/fsm/machine.h"
#include "game/game_center.h"
#include "game/modes/main_stage_mng.h"
#include "game/scene/scene_mng.h"
#include "game/stage/game_stage.h"
#include "presentation/camera/camera_mng.h"
#include "world/mercenary/entourage_info.h"
#include "world/mercenary/entourage_mng.h"
#include "world/mercenary/main_entourage.h"
#include "world/player/main_player_info.h"

MIREL_REGISTER(MainBattlePlayer);

namespace {

MainStageMng* Mode() {
    return GameCenter::mainStageMng.get();
}

// Also true without a mode while the repeat-challenge flag is set; EnterAiResultState clears that
// flag.
bool BossWon() {
    const MainStageMng* mode = Mode();
    const bool again = GameCenter::instance && GameCenter::instance->IsAgainBossChallenge;
    return (mode && mode->BossAndWin()) || again;
}

int AttackableTargets() {
    return GameStageUtility::GetAllCanAttackNum(GameCenter::curGameStage.Get(), false);
}

}  // namespace

engine::Ref<MainBattlePlayer> MainBattlePlayer::CreateDummy(const std::shared_ptr<MainPlayerInfo>& info) {
    const std::string name = fmt::format("MainPlayerBattleCamer[{}]", info ? info->ServerInstanceID() : 0);
    engine::Ref<MainBattlePlayer> player = CreateAnchor<MainBattlePlayer>(name, info);
    // Without a stage or a record the anchor is returned unplaced and unregistered.
    if (const engine::Ref<GameStage> stage = GameCenter::curGameStage; stage && info) {
        const engine::Vector3 server = info->ServerPos();
        stage->PlaceGameObjectFromServer(*player, server.x, server.z, info->RotationY(), server.y);
        stage->AddObject(*player);
    }
    return player;
}

void MainBattlePlayer::OnCreate() {
    MainPlayerAnchor::OnCreate();
}

void MainBattlePlayer::InitStateMachine() {
    fsm::Machine& machine = *stateMachine;
    fsm::State* normal = machine.AddChild("normal");
    fsm::State* moving = machine.AddChild("aiMoving");
    fsm::State* wait = machine.AddChild("aiWait");
    fsm::State* flyPoint = machine.AddChild("aiFlyPoint");
    fsm::State* result = machine.AddChild("aiResult");
    machine.SetInitState(normal);
    // The local variable hides the base's field of the same name, hence the qualified name.
    Actor::normal = normal;

    normal->onEnter.Add(this, &MainBattlePlayer::EnterNormalState);
    normal->onAction.Add(this, &MainBattlePlayer::UpdateNormalState);
    moving->onEnter.Add(this, &MainBattlePlayer::EnterAiMovingState);
    moving->onAction.Add(this, &MainBattlePlayer::UpdateAiMovingState);
    wait->onEnter.Add(this, &MainBattlePlayer::EnterAiWaitState);
    wait->onAction.Add(this, &MainBattlePlayer::UpdateAiWaitState);
    flyPoint->onEnter.Add(this, &MainBattlePlayer::EnterAiFlyPointState);
    result->onEnter.Add(this, &MainBattlePlayer::EnterAiResultState);

    using enum EventType;
    struct Edge {
        fsm::State* from;
        EventType event;
        fsm::State* to;
    };
    // A new transition needs a row here as well as a Go call. The fly-point state has a single way
    // out, to wait, and the result state has no edge to wait.
    const Edge edges[] = {
        {normal, AI_MOVING, moving},     {normal, AI_FLYPOINT, flyPoint}, {normal, AI_WAIT, wait},
        {normal, AI_RESULT, result},     {moving, AI_NORMAL, normal},     {moving, AI_FLYPOINT, flyPoint},
        {moving, AI_WAIT, wait},         {moving, AI_RESULT, result},     {wait, AI_NORMAL, normal},
        {wait, AI_MOVING, moving},       {wait, AI_FLYPOINT, flyPoint},   {wait, AI_RESULT, result},
        {flyPoint, AI_WAIT, wait},       {result, AI_NORMAL, normal},     {result, AI_MOVING, moving},
        {result, AI_FLYPOINT, flyPoint},
    };
    for (const Edge& edge : edges) edge.from->Add(edge.to, static_cast<int>(edge.event));
}

void MainBattlePlayer::Init() {
    MainPlayerAnchor::Init();
    // With no main mercenary present, the camera is switched to the player.
    if (GameCenter::curMainEntourageDic.Empty() && GameCenter::cameraMng) {
        GameCenter::cameraMng->OnlyPlayerCameraSwitch(StageSceneID(), 2, true, false);
    }
}

void MainBattlePlayer::Regist() {
    MainPlayerAnchor::Regist();
    if (GameCenter::sceneMng) GameCenter::sceneMng->SceneStateChange.Add(this, &MainBattlePlayer::OnSceneStateChange);
}

void MainBattlePlayer::UnRegist() {
    MainPlayerAnchor::UnRegist();
    // The mode is reached through GameCenter and not owned by this anchor, so points and hit state
    // left in it would still be there for the next user.
    if (MainStageMng* mode = Mode()) {
        mode->ClearPoints();
        mode->hitsState = false;
    }
    if (GameCenter::sceneMng) {
        GameCenter::sceneMng->SceneStateChange.Remove(this, &MainBattlePlayer::OnSceneStateChange);
    }
}

void MainBattlePlayer::MoveTo(const std::vector<engine::Vector3>& path, float rotY, bool faceWhenStop) {
    Actor::MoveTo(path, rotY, faceWhenStop);
}

void MainBattlePlayer::OnSceneStateChange(bool succeed) {
    if (succeed) return;
    if (MainStageMng* mode = Mode()) mode->ClearPoints();
}

// The record of the last event asked for.

void MainBattlePlayer::Go(EventType event) {
    // A repeat of the recorded event is dropped, so a state may ask for the same change on every
    // frame. The record is written before the send because entering a state can call Go again: the
    // fly-point state ends in GoWait, and a record written afterwards would overwrite its AI_WAIT.
    if (curFSMState == event) return;
    curFSMState = event;
    if (stateMachine) stateMachine->Send(static_cast<int>(event));
}

void MainBattlePlayer::GoNormal() {
    Go(EventType::AI_NORMAL);
}
void MainBattlePlayer::GoMoving() {
    Go(EventType::AI_MOVING);
}
void MainBattlePlayer::GoFlyPoint() {
    Go(EventType::AI_FLYPOINT);
}
void MainBattlePlayer::GoWait() {
    Go(EventType::AI_WAIT);
}

void MainBattlePlayer::GoResult() {
    if (curFSMState == EventType::AI_RESULT) return;
    curFSMState = EventType::AI_RESULT;
    // The result point must be in the record before the event goes out, because EnterAiResultState
    // places the player at the recorded server position.
    if (const MainStageMng* mode = Mode()) RefreshMainBatterPlayerPos(mode->ResultPos);
    if (stateMachine) stateMachine->Send(static_cast<int>(EventType::AI_RESULT));
}

void MainBattlePlayer::RefreshMainBatterPlayerPos(engine::Vector3 pos) {
    // The height comes from the transform and not from the argument: with the player at height 3,
    // a point (10, 0, 20) is stored as (10, 3, 20).
    if (MainPlayerInfo* info = actorInfo()) info->ServerPos({pos.x, GetTransform().Position().y, pos.z});
}

engine::Vector3 MainBattlePlayer::GetInitDir() const {
    const engine::Ref<GameStage> stage = GameCenter::curGameStage;
    const auto row = stage ? ConfigMng::Instance().GetSceneRef(stage->SceneID()) : nullptr;
    return FacingPoint(row ? row->end_point : engine::Vector2{});
}

// The states.

void MainBattlePlayer::EnterNormalState(fsm::State*, fsm::State*, const fsm::Event&) {
    StopForCheckMsg();
}

void MainBattlePlayer::UpdateNormalState(fsm::State*) {
    const float now = engine::Time::Now();
    // Both tests restart the time when they hold the report back, and the report waits until 2 s
    // have passed since then. If the last target was seen at 10.0, a frame at 11.9 returns and one
    // at 12.0 goes on.
    if (!GetAllState(true)) {
        time = now;
        return;
    }
    if (AttackableTargets() > 0) {
        time = now;
        return;
    }
    if (now - time < 2) return;
    if (BossWon() && GameCenter::entourageMng && GameCenter::entourageMng->unfinisedNum >= 1) {
        GameCenter::entourageMng->C2S_EntourageDeadReLive();
    }
    // The state can stay normal after this, since GoWait sends nothing when AI_WAIT is already
    // recorded. Restarting the time then puts another 2 s before the next report.
    time = now;
    if (MainStageMng* mode = Mode()) mode->C2S_ReportPoint();
    GoWait();
}

void MainBattlePlayer::EnterAiMovingState(fsm::State*, fsm::State*, const fsm::Event&) {
    // Commands left from before are dropped so that they do not compete with the new walk. The
    // flag below arms one arrival for this stay in the state.
    commandMng->CancelCommands();
    isFirst = true;
}

void MainBattlePlayer::UpdateAiMovingState(fsm::State*) {
    if (!CanWalk()) return;
    const MainStageMng* mode = Mode();
    const engine::Vector3 dest = Grounded(mode ? mode->DesPoint() : engine::Vector3::zero);
    const engine::Ref<MainBattlePlayer> self(this);
    // The walk ends at the point of its start; a destination moved meanwhile is walked on to next frame.
    const bool walking =
        WalkTo(dest, engine::Action([self] {
                   if (!self) return;
                   const MainStageMng* now = Mode();
                   const engine::Vector3 current = Grounded(now ? now->DesPoint() : engine::Vector3::zero);
                   // Arrival means less than 1 unit away, compared as squares: an offset of (0.6,
                   // 0, 0.6) gives 0.72 and counts, while (0.8, 0, 0.8) gives 1.28 and does not.
                   if (engine::SqrLength(current - self->GetTransform().Position()) < 1 && self->isFirst) {
                       self->isFirst = false;
                       self->OnArrived();
                   }
               }));
    // No walk started is taken as being there already. This runs again on later frames, so the
    // flag is cleared first to keep OnArrived to one call.
    if (!walking && isFirst) {
        isFirst = false;
        OnArrived();
    }
}

void MainBattlePlayer::OnArrived() {
    StopForCheckMsg();
    MainStageMng* mode = Mode();
    // The record takes the destination, so a later placement at the server position starts from
    // here.
    if (MainPlayerInfo* info = actorInfo(); info && mode) info->ServerPos(mode->DesPoint());
    InitDirOper();
    if (GameCenter::instance) GameCenter::instance->IsCanOpenJieSuan = false;
    // A won boss comes first and waits without a report, even if targets remain. With targets
    // left, or GetAllState failing, the normal state takes over and reports later; otherwise the
    // report goes out now.
    if (BossWon()) {
        GoWait();
    } else if (AttackableTargets() > 0 || !GetAllState(false)) {
        GoNormal();
    } else {
        if (mode) mode->C2S_ReportPoint();
        GoWait();
    }
}

void MainBattlePlayer::EnterAiFlyPointState(fsm::State*, fsm::State*, const fsm::Event&) {
    // This state has no update handler: it places the player, gathers the squad, sets the camera
    // and leaves by GoWait within its enter step.
    PlaceAtServerPos();
    StopForCheckMsg();
    ReturnSquad(false);
    if (GameCenter::cameraMng) GameCenter::cameraMng->OnlyEntourageCameraSwitch(StageSceneID(), 2, true, true);
    if (BossWon()) {
        if (MainStageMng* mode = Mode()) mode->C2S_ReportMonster();
    }
    GoWait();
}

void MainBattlePlayer::EnterAiWaitState(fsm::State*, fsm::State*, const fsm::Event&) {
    // Starts the count that UpdateAiWaitState measures its 4 s against.
    timeResultCount = engine::Time::Now();
}

void MainBattlePlayer::UpdateAiWaitState(fsm::State*) {
    MainStageMng* mode = Mode();
    if (!mode) return;
    const float now = engine::Time::Now();
    // With targets present, a set hitsState holds the wait and restarts the count. Without targets
    // the result needs IsResult and more than 4 s: counted from 20.0, a frame at 24.0 is too early
    // and one at 24.1 passes.
    if (AttackableTargets() > 0) {
        if (!mode->hitsState) {
            // Straight to the machine: the record keeps AI_WAIT, so the next GoWait of the normal state sends nothing.
            if (stateMachine) stateMachine->Send(static_cast<int>(EventType::AI_NORMAL));
        } else {
            timeResultCount = now;
        }
    } else if (mode->IsResult && now - timeResultCount > 4) {
        mode->MainStageAllResult(false);
    }
}

void MainBattlePlayer::EnterAiResultState(fsm::State*, fsm::State*, const fsm::Event&) {
    if (GameCenter::instance) GameCenter::instance->IsAgainBossChallenge = false;
    MainStageMng* mode = Mode();
    if (mode) {
        mode->hitsState = false;
        mode->DesPoint(engine::Vector3::zero);
    }
    StopForCheckMsg();
    // GoResult has already written the result point into the record, so this moves the player
    // there.
    PlaceAtServerPos();
    ReturnSquad(true);
    // An escape uses up its flag and returns to normal at once. Otherwise the state has no update
    // handler and stays until another event is sent.
    if (mode && mode->IsEscape) {
        mode->IsEscape = false;
        GoNormal();
    }
}
