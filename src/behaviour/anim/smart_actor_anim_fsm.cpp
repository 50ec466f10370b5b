/*
 * Runs the fighting actor's animation as a state machine: public calls mostly send events, the
 * transition table decides whether the current state takes them, and the enter handlers play the
 * clips. An event waits for the machine's next update, so a call such as Durative returns before
 * the state has changed. The handlers share curEventType, isMoving, isCasting and a few time
 * stamps, which the timing queries read as well. The handlers of the three skill phases are in
 * smart_actor_ability.cpp.
 */
#include "behaviour/anim/smart_actor_anim_fsm.h"

#include <algorithm>
#include <array>

#include "engine/animation/clip_player.h"
#include "engine/core/class_info.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/random.h"
#include "foundation/fsm/transition_table.h"

MIREL_REGISTER(SmartActorAnimFSM);

namespace {

using E = ActorAnimFSM::EventType;

/// Every edge of the fighting actor's machine. An event that the current state does not list is dropped.
constexpr std::array<fsm::TransitionRow, 88> kTransitions{{
    {"idle", E::RndIdle, "randIdle"},
    {"idle", E::Move, "move"},
    {"idle", E::SwitchToCombat, "switchCombat"},
    {"idle", E::Injury, "injury"},
    {"idle", E::InjuryFlyPrepare, "injuryFlyPrepare"},
    {"idle", E::Dead, "dead"},
    {"idle", E::Durative, "durative"},
    {"idle", E::AbilityPrepare, "abilityPrepare"},

    {"randIdle", E::Idle, "idle"},
    {"randIdle", E::Move, "move"},
    {"randIdle", E::Injury, "injury"},
    {"randIdle", E::InjuryFlyPrepare, "injuryFlyPrepare"},
    {"randIdle", E::Dead, "dead"},
    {"randIdle", E::Durative, "durative"},
    {"randIdle", E::AbilityPrepare, "abilityPrepare"},

    {"move", E::StopMoving, "idle"},
    {"move", E::Injury, "injury"},
    {"move", E::InjuryFlyPrepare, "injuryFlyPrepare"},
    {"move", E::Dead, "dead"},
    {"move", E::Durative, "durative"},
    {"move", E::AbilityPrepare, "abilityPrepare"},

    {"switchCombat", E::Idle, "idle"},
    {"switchCombat", E::Injury, "injury"},
    {"switchCombat", E::InjuryFlyPrepare, "injuryFlyPrepare"},
    {"switchCombat", E::Dead, "dead"},
    {"switchCombat", E::AbilityPrepare, "abilityPrepare"},

    {"mountMove", E::Idle, "idle"},
    {"mountMove", E::Move, "move"},
    {"mountMove", E::AbilityPrepare, "abilityPrepare"},

    {"mountIdle", E::Idle, "idle"},
    {"mountIdle", E::Move, "move"},
    {"mountIdle", E::AbilityPrepare, "abilityPrepare"},

    {"injury", E::Move, "move"},
    {"injury", E::InjuryFinish, "injuryFinish"},
    {"injury", E::InjuryFlyPrepare, "injuryFlyPrepare"},
    {"injury", E::Dead, "dead"},

    {"injuryFinish", E::Idle, "idle"},
    {"injuryFinish", E::Move, "move"},
    {"injuryFinish", E::Injury, "injury"},
    {"injuryFinish", E::InjuryFlyPrepare, "injuryFlyPrepare"},
    {"injuryFinish", E::Dead, "dead"},

    {"injuryFlyPrepare", E::Idle, "idle"},
    {"injuryFlyPrepare", E::Move, "move"},
    {"injuryFlyPrepare", E::Injury, "injury"},
    {"injuryFlyPrepare", E::InjuryFlyProcess, "injuryFlyProcess"},
    {"injuryFlyPrepare", E::Dead, "dead"},

    {"injuryFlyProcess", E::Idle, "idle"},
    {"injuryFlyProcess", E::Move, "move"},
    {"injuryFlyProcess", E::Injury, "injury"},
    {"injuryFlyProcess", E::InjuryFlyProcess, "injuryFlyProcess"},
    {"injuryFlyProcess", E::InjuryFlyEnd, "injuryFlyEnding"},
    {"injuryFlyProcess", E::Dead, "dead"},

    {"injuryFlyEnding", E::Idle, "idle"},
    {"injuryFlyEnding", E::Move, "move"},
    {"injuryFlyEnding", E::Injury, "injury"},
    {"injuryFlyEnding", E::InjuryFlyPrepare, "injuryFlyPrepare"},
    {"injuryFlyEnding", E::InjuryFlyProcess, "injuryFlyProcess"},
    {"injuryFlyEnding", E::Dead, "dead"},

    {"dead", E::Idle, "idle"},

    {"durative", E::Dead, "dead"},
    // durative -> stopDurative on StopDurative is added apart, since a refreshed lasting animation cancels it.

    {"stopDurative", E::Idle, "idle"},
    {"stopDurative", E::Move, "move"},
    {"stopDurative", E::Injury, "injury"},
    {"stopDurative", E::InjuryFlyPrepare, "injuryFlyPrepare"},
    {"stopDurative", E::Dead, "dead"},
    {"stopDurative", E::AbilityPrepare, "abilityPrepare"},

    {"abilityPrepare", E::Idle, "idle"},
    {"abilityPrepare", E::Move, "move"},
    {"abilityPrepare", E::Injury, "injury"},
    {"abilityPrepare", E::InjuryFlyPrepare, "injuryFlyPrepare"},
    {"abilityPrepare", E::Dead, "dead"},
    {"abilityPrepare", E::Durative, "durative"},
    {"abilityPrepare", E::AbilityProcess, "abilityProcess"},
    {"abilityPrepare", E::AbilityEnding, "abilityEnding"},

    {"abilityProcess", E::Move, "move"},
    {"abilityProcess", E::Injury, "injury"},
    {"abilityProcess", E::InjuryFlyPrepare, "injuryFlyPrepare"},
    {"abilityProcess", E::Dead, "dead"},
    {"abilityProcess", E::Durative, "durative"},
    {"abilityProcess", E::AbilityPrepare, "abilityPrepare"},
    {"abilityProcess", E::AbilityEnding, "abilityEnding"},

    {"abilityEnding", E::Idle, "idle"},
    {"abilityEnding", E::Move, "move"},
    {"abilityEnding", E::Injury, "injury"},
    {"abilityEnding", E::InjuryFlyPrepare, "injuryFlyPrepare"},
    {"abilityEnding", E::Dead, "dead"},
    {"abilityEnding", E::Durative, "durative"},
    {"abilityEnding", E::AbilityPrepare, "abilityPrepare"},
}};

/// The end of a lasting animation, which a refresh of it refuses until the machine's next update.
class StopDurativeTransition : public fsm::EventTransition {
public:
    // The default of null is only a placeholder: InitStateMachine must set the pointer before the
    // first StopDurative event is tested, because TestEvent dereferences it.
    explicit StopDurativeTransition(const bool* refused = nullptr) : refused(refused) {}

    // The flag is read when the event is tested, not when it was sent, so a refresh can still
    // cancel a stop that is already waiting. The base test comes first, so the flag matters only
    // for the matching event.
    bool TestEvent(const fsm::Event& event) override { return EventTransition::TestEvent(event) && !*refused; }

    // Points at the owner's stopDurativeRefused and does not own it.
    const bool* refused;
};

}  // namespace

// The base must run first: it supplies basicState, to which AddStates attaches its children, and
// the states "idle", "randIdle" and "move", which the table names but AddStates does not create.
// The transitions come last because they need both ends of every edge.
void SmartActorAnimFSM::InitStateMachine() {
    ActorAnimFSM::InitStateMachine();
    AddStates();
    fsm::AddTransitions(*basicState, kTransitions);
    auto* stop = durative->Add<StopDurativeTransition>(stopDurative);
    // Add is given only the target state, so the event that triggers the edge is set by hand.
    stop->eventID = static_cast<int>(EventType::StopDurative);
    stop->refused = &stopDurativeRefused;
}

// Creates the states from a table that ties together the member that keeps the state, its name and
// its handlers. A new state needs a row here and edges in kTransitions under exactly the same
// name.
void SmartActorAnimFSM::AddStates() {
    using Self = SmartActorAnimFSM;
    // A null handler means that the state has nothing to do at that moment; the loop below then
    // attaches nothing.
    struct Handlers {
        fsm::State* Self::*state;
        const char* name;
        void (Self::*enter)(fsm::State*, fsm::State*, const fsm::Event&);
        void (Self::*update)(fsm::State*);
        void (Self::*exit)(fsm::State*, fsm::State*, const fsm::Event&);
    };
    // "stopDurative" leaves through the durative exit; its own exit handler is attached nowhere.
    const Handlers table[] = {
        {&Self::switchCombat, "switchCombat", &Self::EnterSwitchCombatState, &Self::UpdateSwitchCombatState, nullptr},
        {&Self::mountMove, "mountMove", &Self::EnterMountMoveState, nullptr, &Self::ExitMountMoveState},
        {&Self::mountIdle, "mountIdle", &Self::EnterMountIdleState, nullptr, &Self::ExitMountIdleState},
        {&Self::injury, "injury", &Self::EnterInjuryState, &Self::UpdateInjuryState, &Self::ExitInjuryState},
        {&Self::injuryFinish, "injuryFinish", &Self::EnterInjuryFinishState, &Self::UpdateInjuryFinishState,
         &Self::ExitInjuryFinishState},
        {&Self::dead, "dead", &Self::EnterDeadState, &Self::UpdateDeadState, &Self::ExitDeadState},
        {&Self::durative, "durative", &Self::EnterDurativeState, &Self::UpdateDurativeState, &Self::ExitDurativeState},
        {&Self::stopDurative, "stopDurative", &Self::EnterStopDurativeState, nullptr, &Self::ExitDurativeState},
        {&Self::abilityPrepare, "abilityPrepare", &Self::EnterAbilityPrepareState, &Self::UpdateAbilityPrepareState,
         &Self::ExitAbilityPrepareState},
        {&Self::abilityProcess, "abilityProcess", &Self::EnterAbilityProcessState, &Self::UpdateAbilityProcessState,
         &Self::ExitAbilityProcessState},
        {&Self::abilityEnding, "abilityEnding", &Self::EnterAbilityEndingState, &Self::UpdateAbilityEndingState,
         &Self::ExitAbilityEndingState},
        {&Self::injuryFlyPrepare, "injuryFlyPrepare", &Self::EnterInjuryFlyPrepareState,
         &Self::UpdateInjuryFlyPrepareState, &Self::ExitInjuryFlyPrepareState},
        {&Self::injuryFlyProcess, "injuryFlyProcess", &Self::EnterInjuryFlyProcessState,
         &Self::UpdateInjuryFlyProcessState, &Self::ExitInjuryFlyProcessState},
        {&Self::injuryFlyEnding, "injuryFlyEnding", &Self::EnterInjuryFlyEndingState, &Self::UpdateInjuryFlyEndingState,
         &Self::ExitInjuryFlyEndingState},
    };
    for (const Handlers& row : table) {
        fsm::State* state = basicState->AddChild(row.name);
        // Keeping the pointer lets IsCurrent and the exit handlers compare states directly instead
        // of by name.
        this->*row.state = state;
        if (row.enter) state->onEnter.Add(this, row.enter);
        if (row.update) state->onAction.Add(this, row.update);
        if (row.exit) state->onExit.Add(this, row.exit);
    }
}

// Asks the parent, which may have several current states at once, whether this one is among them.
// A null state, such as one that is not built yet, counts as not current.
bool SmartActorAnimFSM::IsCurrent(const fsm::State* state) const {
    if (!state || !state->Parent()) return false;
    const auto& current = state->Parent()->CurrentStates();
    return std::find(current.begin(), current.end(), state) != current.end();
}

// Flags and timing.

bool SmartActorAnimFSM::IsRigiditing() const {
    // Counts from castTime, which both Cast and BeRigidity set. With a cast at 10.0 and a rigidity
    // of 0.8 this holds up to and including 10.8.
    return rigidityTime >= engine::Time::Now() - castTime;
}

// Either of two windows protects: the running time of a lasting animation, or the protect time
// counted from the last normal skill. StopDurative sets durativeTime to 0 and ExitDurativeState to
// -1, and both values close the first window.
bool SmartActorAnimFSM::IsProtecting() const {
    const float now = engine::Time::Now();
    if (durativeTime > 0 && now - durativeStartTime < durativeTime) return true;
    return normalAttakProtectTime >= now - normalCastTime;
}

void SmartActorAnimFSM::BeRigidity(float _time) {
    const float now = engine::Time::Now();
    if (!(_time > rigidityTime - (now - castTime))) return;
    rigidityTime = _time;
    // Both values move together, since the rest is measured from castTime; a new length with the
    // old start would end too early.
    castTime = now;
}

// Clips.

void SmartActorAnimFSM::SetRandIdleAnimationName(const std::string& _name,
                                                 const engine::Ref<engine::AnimationClip>& _animClip, bool _replace) {
    const engine::Ref<engine::ClipState> state = GetAnimationState(_name, _animClip, _replace);
    if (state) {
        state->SetLayer(0);
        state->SetWrapMode(engine::WrapMode::Loop);
    }
    // The name is kept even when the clip is not found. hasRamdomIdle then stays false, which
    // keeps UpdateIdleState from asking for a random idle.
    curRandIdleName = _name;
    hasRamdomIdle = static_cast<bool>(state);
}

void SmartActorAnimFSM::SetDurativeAnimationName(const std::string& _name,
                                                 const engine::Ref<engine::AnimationClip>& _animClip, bool _replace) {
    if (const engine::Ref<engine::ClipState> state = GetAnimationState(_name, _animClip, _replace)) {
        state->SetLayer(0);
        state->SetWrapMode(engine::WrapMode::Loop);
    }
    curDurativeName = _name;
}

// Sets up the clip and its time first and sends the event last, so that EnterDurativeState finds
// both ready. A clip that the player lacks sends no event.
void SmartActorAnimFSM::Durative(const std::string& _animName, float _time, engine::WrapMode _mode) {
    // Written as a negation so that a NaN time is refused along with zero and negative ones.
    if (!(_time > 0) || _animName.empty()) return;
    durativeTime = _time;
    SetDurativeAnimationName(_animName, {}, false);
    const engine::Ref<engine::ClipState> state = anim ? anim->State(_animName) : nullptr;
    if (!state) return;
    // Must follow SetDurativeAnimationName, which has just set the clip to loop.
    state->SetWrapMode(_mode);
    // A clip that plays once is fitted to the whole time; in the other modes its speed is left
    // alone.
    if (_mode == engine::WrapMode::Once) state->SetSpeed(FitToDuration(state->Length(), _time, 1));
    if (IsCurrent(durative)) {
        // The state drops the event, so a refreshed lasting animation shows its clip at once, and a stop that was
        // sent before it (a buff's renewal arrives as a removal and an addition) no longer ends it.
        durativeStartTime = engine::Time::Now();
        anim->CrossFade(_animName);
        // UpdateDurativeState lowers this again after the waiting events have been tested, so only
        // stops handled up to then are refused.
        stopDurativeRefused = true;
    }
    Send(EventType::Durative);
}

// Lowering the refusal lets a stop sent after a refresh take effect even within the same update:
// refresh then stop ends the animation, stop then refresh keeps it. The zero time also ends the
// protection at once, without waiting for the state to change.
void SmartActorAnimFSM::StopDurative() {
    durativeTime = 0;
    stopDurativeRefused = false;
    Send(EventType::StopDurative);
}

// Only "idle" takes SwitchToCombat; it passes through "switchCombat" and back, which enters "idle"
// again with the new clip. In any other state the event is dropped, and the new names are used the
// next time "idle" or "move" is entered.
void SmartActorAnimFSM::SetInCombat(bool _inCombat) {
    if (isInCombat == _inCombat) return;
    isInCombat = _inCombat;
    curIdleName = isInCombat ? combatIdleName : normalIdleName;
    curMoveName = isInCombat ? combatMoveName : normalMoveName;
    Send(EventType::SwitchToCombat);
}

// This is a request, not a forced change: the event is dropped if the current state has no edge
// for it.
void SmartActorAnimFSM::GoState(EventType _type) {
    Send(_type);
}

void SmartActorAnimFSM::RandIdle() {
    if (!isMoving) Send(EventType::RndIdle);
}

// Plays the clip directly and sends no event, so the machine stays in its state and its next enter
// handler may replace the clip.
void SmartActorAnimFSM::IdleImmediate() {
    const engine::Ref<engine::ClipState> state = anim ? anim->State(curIdleName) : nullptr;
    if (!state) return;
    state->SetWrapMode(engine::WrapMode::Loop);
    anim->Play(curIdleName);
}

void SmartActorAnimFSM::MoveImmediate() {
    const engine::Ref<engine::ClipState> state = anim ? anim->State(curMoveName) : nullptr;
    if (!state) return;
    state->SetWrapMode(engine::WrapMode::Loop);
    anim->Play(curMoveName);
}

// Runs through the idle clip almost at once: 2 seconds of it take 0.002 seconds at this speed.
// EnterIdleState puts the speed back to 1.
void SmartActorAnimFSM::StaticIdleImmediate() {
    const engine::Ref<engine::ClipState> state = anim ? anim->State(curIdleName) : nullptr;
    if (!state) return;
    state->SetWrapMode(engine::WrapMode::Once);
    state->SetSpeed(1000);
    anim->Play(curIdleName);
}

// The length is 0 when the clip cannot be found, so a caller must not divide by it unchecked.
float SmartActorAnimFSM::GetAnimLength(const std::string& _animName) {
    const engine::Ref<engine::ClipState> state = GetAnimationState(_animName, {}, false);
    return state ? state->Length() : 0;
}

// Stops the clips only; the machine keeps running and may start another at its next change of
// state.
void SmartActorAnimFSM::StopAnim() {
    if (anim) anim->Stop();
}

void SmartActorAnimFSM::Stop() {
    isCasting = false;
    isMoving = false;
    ActorAnimFSM::Stop();
}

// Runs by hand the exit of the skill phase that is current. Passing "idle" as the target makes the
// prepare exit launch the projectile itself instead of handing the skill on to the process phase.
// The prepare and process exits move their skill out of its member, so a repeated call finds none
// to launch.
void SmartActorAnimFSM::LeaveAbilityStates() {
    const fsm::Event event(static_cast<int>(EventType::Idle));
    if (IsCurrent(abilityPrepare)) ExitAbilityPrepareState(abilityPrepare, idle, event);
    if (IsCurrent(abilityProcess)) ExitAbilityProcessState(abilityProcess, idle, event);
    if (IsCurrent(abilityEnding)) ExitAbilityEndingState(abilityEnding, idle, event);
}

void SmartActorAnimFSM::ReStart() {
    if (!stateMachine) return;
    // The restart leaves every state without its exit: a skill that it cuts short still launches its projectile, puts
    // the model back on its root and shows the head text.
    LeaveAbilityStates();
    // Has to come after LeaveAbilityStates, which looks at the current states to find the phase to
    // close.
    stateMachine->Restart();
    // The exits of the skill phases do not lower this flag, so it is done here.
    isCasting = false;
    Send(EventType::Idle);
}

// Skips the event once curEventType says Dead. A second call before that does no harm, since
// "dead" takes nothing but Idle.
void SmartActorAnimFSM::Dead(bool) {
    if (curEventType != EventType::Dead) Send(EventType::Dead);
}

// Asks the movement machine through OwnerMoves rather than isMoving, which tells only whether this
// machine shows movement. An actor that kept moving during a skill thus goes straight to "move".
void SmartActorAnimFSM::SendMoveOrIdle() {
    Send(OwnerMoves() ? EventType::Move : EventType::Idle);
}

// An empty name means that no blend is under way. The routine is stopped before its clip, and the
// name is cleared last because stopping the clip still needs it. EnterAbilityPrepareState calls
// this before it plays the skill's clip.
void SmartActorAnimFSM::CancelBlendToStop() {
    if (curBlendingToStopName.empty()) return;
    StopRoutine(kBlendToStopRoutine);
    if (anim) anim->Stop(curBlendingToStopName);
    curBlendingToStopName.clear();
}

// The basic states.

void SmartActorAnimFSM::EnterIdleState(fsm::State*, fsm::State*, const fsm::Event&) {
    curEventType = EventType::Idle;
    if (const engine::Ref<engine::ClipState> state = anim ? anim->State(curIdleName) : nullptr) {
        // StaticIdleImmediate may have left this clip at speed 1000.
        state->SetSpeed(1);
        anim->CrossFade(curIdleName, 0.5f);
    } else {
        engine::Log::Error("对象:" + ModelName() + " , 没有动画 : " + curIdleName + " , 站立失败!");
    }
    // In "idle" the timer is a moment in the future: entered at 100 with a draw of 7, the random
    // idle is due after 107. "randIdle" uses the same field for its start time. It is set even
    // when the idle clip is missing.
    timer = engine::Time::Now() + engine::Random::Range(5.0f, randomLimit);
}

void SmartActorAnimFSM::UpdateIdleState(fsm::State*) {
    // All of these are checked at each update, so a random idle that falls due while the player is
    // disabled waits until it is enabled again.
    if (!hasRamdomIdle || !anim || !anim->Enabled() || isMoving) return;
    if (engine::Time::Now() - timer > 0) Send(EventType::RndIdle);
}

// Turns straight back with Move or Idle when the actor is moving or has no random clip; both
// events are taken by "randIdle".
void SmartActorAnimFSM::EnterRandIdleState(fsm::State*, fsm::State*, const fsm::Event&) {
    curEventType = EventType::RndIdle;
    if (isMoving) {
        Send(EventType::Move);
        return;
    }
    timer = engine::Time::Now();
    const engine::Ref<engine::ClipState> state = hasRamdomIdle && anim ? anim->State(curRandIdleName) : nullptr;
    if (!state) {
        Send(EventType::Idle);
        return;
    }
    state->SetSpeed(1);
    // The length equals the playing time only because the speed has just been set to 1.
    duration = state->Length();
    anim->CrossFade(curRandIdleName, 0.1f);
    // The idle clip is queued so that it follows without a gap; the state itself changes when
    // UpdateRondomState finds the time over.
    anim->CrossFadeQueued(curIdleName, 0.5f);
}

// Here timer is the moment of entry: a clip of 3 seconds entered at 20 sends Idle at the first
// update after 23. Movement cuts it short.
void SmartActorAnimFSM::UpdateRondomState(fsm::State*) {
    if (isMoving) {
        Send(EventType::Move);
    } else if (engine::Time::Now() - timer > duration) {
        Send(EventType::Idle);
    }
}

void SmartActorAnimFSM::EnterMoveState(fsm::State*, fsm::State*, const fsm::Event&) {
    curEventType = EventType::Move;
    // Raised even if the clip is missing, since the flag follows the state and not the picture;
    // ExitMoveState lowers it.
    isMoving = true;
    if (const engine::Ref<engine::ClipState> state = anim ? anim->State(curMoveName) : nullptr) {
        state->SetWrapMode(engine::WrapMode::Loop);
        anim->CrossFade(curMoveName, 0.3f);
    } else {
        engine::Log::Error(ModelName() + " 没有 " + curMoveName + "动画!");
    }
}

void SmartActorAnimFSM::ExitMoveState(fsm::State*, fsm::State*, const fsm::Event&) {
    isMoving = false;
}

// A mere passage: it sends Idle at once, so that EnterIdleState runs again and picks up the idle
// name that SetInCombat chose.
void SmartActorAnimFSM::EnterSwitchCombatState(fsm::State*, fsm::State*, const fsm::Event&) {
    curEventType = EventType::SwitchToCombat;
    Send(EventType::Idle);
}

// Falls back to ordinary movement when the model has no mount clip. The clip is rewound first so
// that it starts from its beginning.
void SmartActorAnimFSM::EnterMountMoveState(fsm::State*, fsm::State*, const fsm::Event&) {
    isMoving = true;
    if (anim && anim->State("mountmove")) {
        anim->Rewind("mountmove");
        anim->Play("mountmove");
    } else {
        Send(EventType::Move);
    }
}

void SmartActorAnimFSM::ExitMountMoveState(fsm::State*, fsm::State*, const fsm::Event&) {
    isMoving = false;
}

// The counterpart for standing still: without the clip it falls back to "idle".
void SmartActorAnimFSM::EnterMountIdleState(fsm::State*, fsm::State*, const fsm::Event&) {
    if (anim && anim->State("mountidle")) {
        anim->Rewind("mountidle");
        anim->Play("mountidle");
    } else {
        Send(EventType::Idle);
    }
}

// Only Dead and StopDurative lead out of this state, so injuries, movement and new casts are
// dropped while it lasts.
void SmartActorAnimFSM::EnterDurativeState(fsm::State*, fsm::State*, const fsm::Event&) {
    curEventType = EventType::Durative;
    isCasting = true;
    // The time runs from entry, not from the call of Durative, so waiting for the update costs
    // none of it. It is set before the check of the player, so the state also ends on time without
    // one.
    durativeStartTime = engine::Time::Now();
    if (!anim) return;
    anim->Stop();
    anim->CrossFade(curDurativeName);
}

void SmartActorAnimFSM::UpdateDurativeState(fsm::State*) {
    // The events of this update have been handled, so a refusal of an earlier stop is over.
    stopDurativeRefused = false;
    // Started at 12 with a time of 3, the stop is sent from 15 on, the same moment at which
    // IsProtecting stops counting this window. After StopDurative the time is 0 and no further
    // stop is sent from here.
    if (durativeTime > 0 && engine::Time::Now() - durativeStartTime >= durativeTime) Send(EventType::StopDurative);
}

// Serves both "durative" and "stopDurative". A negative time marks that no lasting animation is
// running, whichever way the state was left.
void SmartActorAnimFSM::ExitDurativeState(fsm::State*, fsm::State*, const fsm::Event&) {
    durativeTime = -1;
}

// Another passage: it ends the casting flag that EnterDurativeState raised and goes on to "move"
// or "idle", both of which "stopDurative" allows.
void SmartActorAnimFSM::EnterStopDurativeState(fsm::State*, fsm::State*, const fsm::Event&) {
    isCasting = false;
    SendMoveOrIdle();
}
