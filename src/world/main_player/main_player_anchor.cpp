/*
 * Runs a main player that is steered by commands: each frame ticks the command queue, then the
 * state machine, and sends move reports on a timer. Creation leaves a placeholder wired to its
 * record; Init starts the machine and lifts the placeholder flag, and until then CanWalk refuses.
 * Walks go through the command queue, while placing and turning rely on a facing point looked up
 * on the scene's configured route. The stage, the managers and the squad are read from
 * GameCenter's shared state.
 */
#include "world/main_player/main_player_anchor.h"

#include "behaviour/command/command_mng.h"
#include "behaviour/command/command_move_to.h"
#include "behaviour/move/main_player_move_fsm.h"
#include "config/config_mng.h"
#include "engine/core/layers.h"
#include "engine/core/time.h"
#include "foundation/fsm/machine.h"
#include "foundation/utils/hierarchy.h"
#include "game/game_center.h"
#include "game/scene/scene_mng.h"
#include "game/stage/game_stage.h"
#include "world/mercenary/entourage_info.h"
#include "world/mercenary/main_entourage.h"
#include "world/player/main_player_info.h"
#include "world/player/main_player_mng.h"

MainPlayerInfo* MainPlayerAnchor::actorInfo() const {
    return dynamic_cast<MainPlayerInfo*>(SmartActor::actorInfo());
}

// Without a record the id is left unset here, and actorInfo() then gives null, which the placing
// and facing methods check for.
void MainPlayerAnchor::SetUpAnchor(const std::shared_ptr<MainPlayerInfo>& info) {
    EngineExtends::SetMaskLayer(&Owner(), engine::Layers::NameToLayer("Player"));
    isDummy(true);
    moveFSM = Owner().AddComponent<MainPlayerMoveFSM>();
    if (info) id(info->ServerInstanceID());
    SmartActor::actorInfo(info);
    CurRealSpeed(15);
    mainPlayerMng = GameCenter::mainPlayerMng;
}

void MainPlayerAnchor::OnCreate() {
    typeID = ObjectType::Player;
    SmartActor::OnCreate();
    // FrameStep, StopForCheckMsg and CanWalk dereference the queue without a test, so none of them
    // may run before this.
    commandMng = std::make_shared<CommandMng>(*this);
}

void MainPlayerAnchor::Init() {
    SmartActor::Init();
    if (stateMachine) stateMachine->Start();
    if (moveFSM) moveFSM->IsDummy(false);
    isDummy(false);
}

void MainPlayerAnchor::FrameStep() {
    // Started on the first update at the latest; a no-op once Init has started it.
    if (stateMachine) stateMachine->Start();
    // Held: a command or a state may destroy the actor.
    const std::shared_ptr<CommandMng> commands = commandMng;
    commands->Tick();
    if (stateMachine) stateMachine->Update();
    const float now = engine::Time::Now();
    // The timer restarts from the current time, so a late frame causes no catch-up: with 0.2, a
    // last report at 1.0 and a frame at 1.25, one report goes out and the next is due at 1.45.
    if (tickBetween <= now - lastTickTime) {
        lastTickTime = now;
        if (mainPlayerMng) mainPlayerMng->C2S_TickMove();
    }
}

void MainPlayerAnchor::StopForCheckMsg() {
    StopMovingTo();
    commandMng->CancelCommands();
}

bool MainPlayerAnchor::GetAllState(bool allOper) {
    const auto& squad = GameCenter::curMainEntourageDic;
    if (squad.Empty()) return false;
    const auto ready = [](const engine::Ref<MainEntourage>& entourage) {
        const EntourageInfo* info = entourage ? entourage->actorInfo() : nullptr;
        return info && info->HasAwake() && info->IsAlive();
    };
    for (const auto& [itemId, entourage] : squad) {
        // The first mercenary that settles the question ends the loop. With allOper true, one that
        // is not ready gives false; with allOper false, one that is ready gives true. A null entry
        // counts as not ready.
        if (ready(entourage) != allOper) return !allOper;
    }
    return allOper;
}

engine::Vector3 MainPlayerAnchor::FacingPoint(engine::Vector2 afterLast) const {
    const engine::Ref<GameStage> stage = GameCenter::curGameStage;
    const MainPlayerInfo* info = actorInfo();
    if (!stage || !info) return engine::Vector3::zero;
    const auto row = ConfigMng::Instance().GetSceneRef(stage->SceneID());
    if (!row) return engine::Vector3::zero;
    const engine::Vector3 server = const_cast<MainPlayerInfo*>(info)->ServerPos();
    const engine::Vector2 at{server.x, server.z};
    const std::vector<engine::Vector2>& route = row->coordinate;
    for (std::size_t i = 0; i < route.size(); ++i) {
        if (engine::Distance(route[i], at) > 0.1f) continue;
        // The route's y is the world's z, and the height is the actor's own. On a route (0,0),
        // (5,0), (5,5), a record at (5,0) matches index 1 and gives (5, height, 5). If a point
        // occurs twice, the first match decides.
        const engine::Vector2 next = i + 1 < route.size() ? route[i + 1] : afterLast;
        return {next.x, GetTransform().Position().y, next.y};
    }
    return engine::Vector3::zero;
}

void MainPlayerAnchor::InitDirOper() {
    if (!moveFSM) return;
    moveFSM->StopDirAddMonsterPos(GetInitDir() - GetTransform().Position());
    moveFSM->ResetRotation();
}

void MainPlayerAnchor::PlaceAtServerPos() {
    const engine::Ref<GameStage> stage = GameCenter::curGameStage;
    MainPlayerInfo* info = actorInfo();
    if (stage && info) stage->PlaceGameObjectFromServerSelf(*this, info->ServerPos(), GetInitDir());
}

engine::Vector3 MainPlayerAnchor::Grounded(engine::Vector3 point) {
    return ActorMoveFSM::LineCast(point, true);
}

bool MainPlayerAnchor::CanWalk() const {
    // An empty squad refuses the walk too, since GetAllState gives false for it.
    return GetAllState(true) && !commandMng->HasCommand() && !isDummy() && GameCenter::curGameStage &&
           GameCenter::sceneMng;
}

bool MainPlayerAnchor::WalkTo(engine::Vector3 dest, engine::Action arrived) {
    engine::Vector3 offset = dest - GetTransform().Position();
    offset.y = 0;
    // Height is dropped first, so an offset of (0.6, 3, 0.6) has the square 0.72 and pushes
    // nothing. In that case `arrived` is never called, and the caller has to act on the false
    // result.
    if (engine::SqrLength(offset) < 1) return false;
    auto move = std::make_shared<Command_MoveTo>();
    move->destPos = dest;
    move->maxDistance = 0.1f;
    move->_callback = std::move(arrived);
    commandMng->PushCommand(std::move(move));
    return true;
}

int MainPlayerAnchor::StageSceneID() {
    const engine::Ref<GameStage> stage = GameCenter::curGameStage;
    return stage ? stage->SceneID() : 0;
}

void MainPlayerAnchor::ReturnSquad(bool onlyAlive) {
    // A snapshot: placing may reach code that changes the squad.
    for (const engine::Ref<MainEntourage>& entourage : GameCenter::curMainEntourageDic.Values()) {
        if (!entourage) continue;
        const EntourageInfo* info = entourage->actorInfo();
        // A mercenary without an info counts as not living here, yet it is still placed when
        // onlyAlive is false.
        if (onlyAlive && !(info && info->IsAlive())) continue;
        entourage->InitPos();
    }
}
