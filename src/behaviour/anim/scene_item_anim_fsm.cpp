/*
 * Gives a scene item a small state machine of its own, in which events choose the state and the
 * enter handlers choose the clip. Creation looks for a clip player and starts the machine; Dead
 * and Idle then only send events. The death clip and its time are read when "disappear" is
 * entered, so SetDeadAnim has to be called before that.
 */
#include "behaviour/anim/scene_item_anim_fsm.h"

#include <array>

#include "engine/animation/clip_player.h"
#include "engine/core/class_info.h"
#include "foundation/fsm/transition_table.h"
#include "foundation/utils/hierarchy.h"

MIREL_REGISTER(SceneItemAnimFSM);

namespace {

using E = SceneItemAnimFSM::EventType;

/// Appear and Disappear are taken only in "normal"; "idle" has no exit.
constexpr std::array<fsm::TransitionRow, 5> kSceneItemTransitions{{
    {"normal", E::Appear, "appear"},
    {"normal", E::Idle, "idle"},
    {"normal", E::Disappear, "disappear"},
    {"appear", E::Idle, "idle"},
    {"disappear", E::Idle, "idle"},
}};

/// A death clip without a time jumps to its end.
constexpr float kInstantSpeed = 1000;

}  // namespace

void SceneItemAnimFSM::OnCreate() {
    ActorAnimFSM::OnCreate();
    // Without a clip player the machine stays unstarted here. Dead can still start it later, and
    // each enter handler looks for a player again.
    anim = EngineExtends::GetComponentInChildrenFast<engine::ClipPlayer>(*this, false);
    if (anim) StartStateMachine();
}

// The base version is not called, so the machine holds only the states added here.
void SceneItemAnimFSM::InitStateMachine() {
    stateMachine->mode = fsm::State::Mode::Parallel;
    basicState = stateMachine->AddChild("basicState");
    normal = basicState->AddChild("normal");
    appear = basicState->AddChild("appear");
    disappear = basicState->AddChild("disappear");
    idle = basicState->AddChild("idle");
    normal->onEnter.Add(this, &SceneItemAnimFSM::EnterNormalState);
    appear->onEnter.Add(this, &SceneItemAnimFSM::EnterAppearState);
    disappear->onEnter.Add(this, &SceneItemAnimFSM::EnterDisappearState);
    idle->onEnter.Add(this, &SceneItemAnimFSM::EnterIdleState);
    idle->onAction.Add(this, &SceneItemAnimFSM::UpdateIdleState);
    idle->onExit.Add(this, &SceneItemAnimFSM::ExitIdleState);
    // The rows refer to states by name, so the children must have been added by now.
    fsm::AddTransitions(*basicState, kSceneItemTransitions);
}

void SceneItemAnimFSM::Dead() {
    if (!stateMachine) return;
    stateMachine->Start();
    stateMachine->Send(EventType::Disappear);
}

void SceneItemAnimFSM::Idle() {
    if (stateMachine) stateMachine->Send(EventType::Idle);
}

void SceneItemAnimFSM::SetDeadAnim(const std::string& _animName, float _time) {
    deadAnimName = _animName;
    deadAnimTime = _time;
}

void SceneItemAnimFSM::FindPlayer() {
    if (!anim) anim = EngineExtends::GetComponentInChildrenFast<engine::ClipPlayer>(*this, false);
}

void SceneItemAnimFSM::EnterNormalState(fsm::State*, fsm::State*, const fsm::Event&) {
    FindPlayer();
}

void SceneItemAnimFSM::EnterAppearState(fsm::State*, fsm::State*, const fsm::Event&) {
    FindPlayer();
    if (anim && anim->State("airwall_loop")) anim->CrossFade("airwall_loop", 0.5f);
}

void SceneItemAnimFSM::EnterDisappearState(fsm::State*, fsm::State*, const fsm::Event&) {
    FindPlayer();
    // With no player, name or clip the item still stays in "disappear", showing nothing new, until
    // Idle leads it out.
    if (!anim || deadAnimName.empty()) return;
    const engine::Ref<engine::ClipState> state = anim->State(deadAnimName);
    if (!state) return;
    // At speed 1000 a clip of 2 seconds is over in 0.002 seconds.
    state->SetSpeed(deadAnimTime > 0 ? FitToDuration(state->Length(), deadAnimTime, kInstantSpeed) : kInstantSpeed);
    anim->CrossFade(deadAnimName, 0.1f);
}

void SceneItemAnimFSM::EnterIdleState(fsm::State*, fsm::State*, const fsm::Event&) {
    FindPlayer();
    if (anim && anim->State(curIdleName)) anim->CrossFade(curIdleName, 0.1f);
}
