/*
 * Builds two machines: one that adds the gestures "cower" and "beckon" to the fighting actor's
 * states, and a small separate one for items. For the gestures, SetAnimationName first records
 * which clips exist, Cower and BeckOn send events, the enter handlers note the start time and clip
 * length, and one shared update handler sends Idle when that length has passed.
 */
#include "behaviour/anim/npc_anim_fsm.h"

#include <array>

#include "engine/animation/clip_player.h"
#include "engine/core/class_info.h"
#include "engine/core/time.h"
#include "foundation/fsm/transition_table.h"

MIREL_REGISTER(NPCAnimFSM);
MIREL_REGISTER(ItemAnimFSM);

namespace {

using E = ActorAnimFSM::EventType;

/// Non-player characters, unlike other fighting actors, also leave "move" on Idle.
constexpr std::array<fsm::TransitionRow, 13> kNpcTransitions{{
    {"idle", E::Cower, "cower"},
    {"idle", E::Beckon, "beckon"},
    {"cower", E::Idle, "idle"},
    {"cower", E::Beckon, "beckon"},
    {"cower", E::Move, "move"},
    {"beckon", E::Idle, "idle"},
    {"beckon", E::Cower, "cower"},
    {"beckon", E::Move, "move"},
    {"move", E::Beckon, "beckon"},
    {"move", E::Idle, "idle"},
    {"move", E::Cower, "cower"},
    {"randIdle", E::Cower, "cower"},
    {"randIdle", E::Beckon, "beckon"},
}};

constexpr std::array<fsm::TransitionRow, 2> kItemTransitions{{
    {"actioning", E::Idle, "idle"},
    {"actioned", E::Idle, "idle"},
}};

}  // namespace

void NPCAnimFSM::InitStateMachine() {
    SmartActorAnimFSM::InitStateMachine();
    cower = basicState->AddChild("cower");
    beckon = basicState->AddChild("beckon");
    cower->onEnter.Add(this, &NPCAnimFSM::EnterCowerState);
    cower->onAction.Add(this, &NPCAnimFSM::UpdateGestureState);
    beckon->onEnter.Add(this, &NPCAnimFSM::EnterBeckonState);
    beckon->onAction.Add(this, &NPCAnimFSM::UpdateGestureState);
    fsm::AddTransitions(*basicState, kNpcTransitions);
}

// The base also runs the machine after the updates, so a state's update handler can run twice in a
// frame. A handler here should compare clock times, as UpdateGestureState does, since summing
// frame deltas would count double.
void NPCAnimFSM::OnUpdate() {
    if (stateMachine) stateMachine->Update();
}

void NPCAnimFSM::SetAnimationName(const std::string& _idleName, const std::string& _runName,
                                  const std::string& _beckonName, const std::string& _cowerName,
                                  const std::string& _randomIdleName, const std::string& _walkName) {
    // The flags are taken once, at this call. A clip added to the player later stays unknown, and
    // its gesture is not played until the names are set again.
    const auto has = [this](const std::string& name) { return anim && anim->State(name); };
    hasCower = has(_cowerName);
    hasIdle = has(_idleName);
    hasBeckon = has(_beckonName);
    hasRun = has(_runName);
    hasRamdomIdle = has(_randomIdleName);
    hasWalk = has(_walkName);
    curIdleName = _idleName;
    // Run wins over walk; with neither clip the move name keeps its earlier value.
    if (hasRun || hasWalk) curMoveName = hasRun ? _runName : _walkName;
    curRandomIdleName = _randomIdleName;
    curBeckonName = _beckonName;
    curCowerName = _cowerName;
}

void NPCAnimFSM::Cower() {
    // The table has a row from "move" to "cower", so this check is what holds the event back while
    // isMoving is set.
    if (!isMoving) Send(EventType::Cower);
}

void NPCAnimFSM::BeckOn() {
    if (!isMoving) Send(EventType::Beckon);
}

void NPCAnimFSM::EnterCowerState(fsm::State*, fsm::State*, const fsm::Event&) {
    // Time and status are set before the clip is looked up, so a model without the clip still
    // reports Cower and is still timed, by whatever duration already holds.
    timer = engine::Time::Now();
    curStatus_ = EventType::Cower;
    const engine::Ref<engine::ClipState> state = hasCower && anim ? anim->State(curCowerName) : nullptr;
    if (!state) return;
    duration = state->Length();
    anim->CrossFade(curCowerName);
}

void NPCAnimFSM::EnterBeckonState(fsm::State*, fsm::State*, const fsm::Event&) {
    timer = engine::Time::Now();
    curStatus_ = EventType::Beckon;
    const engine::Ref<engine::ClipState> state = hasBeckon && anim ? anim->State(curBeckonName) : nullptr;
    if (!state) return;
    duration = state->Length();
    anim->CrossFade(curBeckonName);
}

void NPCAnimFSM::UpdateGestureState(fsm::State*) {
    // Entered at 10 s with a 2 s clip, the gesture still holds at 12 s and sends Idle at the first
    // update after that.
    if (engine::Time::Now() - timer > duration) Send(EventType::Idle);
}

// The base version is not called, so "move" and "randIdle" are not created here and code that uses
// those pointers must allow for null.
void ItemAnimFSM::InitStateMachine() {
    // Its own small machine in place of the fighting actor's.
    stateMachine->mode = fsm::State::Mode::Parallel;
    basicState = stateMachine->AddChild("basicState");
    idle = basicState->AddChild("idle");
    actioning = basicState->AddChild("actioning");
    actioned = basicState->AddChild("actioned");
    idle->onEnter.Add(this, &ItemAnimFSM::EnterIdleState);
    idle->onAction.Add(this, &ItemAnimFSM::UpdateIdleState);
    fsm::AddTransitions(*basicState, kItemTransitions);
}

void ItemAnimFSM::EnterIdleState(fsm::State*, fsm::State*, const fsm::Event&) {
    if (anim && anim->State(curIdleName)) anim->CrossFade(curIdleName, 0.3f);
}
