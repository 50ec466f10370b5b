/*
 * Drives an actor's animation with a state machine for idling and moving and a clip player whose
 * clips are registered by name. The Setup methods go through GetAnimationState, which finds, adds
 * or replaces a clip, and then apply the settings of the clip's kind. Idle, Move and StopMoving
 * only send events to the machine, which is updated late in the frame. Pause and Resume freeze and
 * release machine and clips together, and the BlendToStop routines end clips after a fade. Either
 * part may be absent, so the playback calls check for it first.
 */
#include "behaviour/anim/actor_anim_fsm.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/clip_player.h"
#include "engine/core/class_info.h"
#include "engine/core/scene_object.h"
#include "foundation/dispatch/coroutine_const.h"
#include "foundation/utils/hierarchy.h"

MIREL_REGISTER(ActorAnimFSM);

namespace {

/// How a clip kind sits on the player: its layer (none keeps the state's own), its wrap mode, whether it is mixed in
/// rather than added.
struct ClipKind {
    int layer = -1;
    engine::WrapMode wrapMode = engine::WrapMode::Loop;
    bool blend = false;
};

// Idle and move share layer 0, so Stop(0) ends both. Abilities, lite injuries and deaths have
// layers of their own and can be stopped separately by number.
constexpr ClipKind kIdleKind{0, engine::WrapMode::Loop};
constexpr ClipKind kMoveKind{0, engine::WrapMode::Loop};
constexpr ClipKind kInjuryKind{-1, engine::WrapMode::Once, true};
constexpr ClipKind kAbilityKind{2, engine::WrapMode::ClampForever};
constexpr ClipKind kInjuryLiteKind{3, engine::WrapMode::ClampForever};
constexpr ClipKind kDeathKind{5, engine::WrapMode::ClampForever};

// Accepts null, so a Setup method can pass on whatever GetAnimationState returned.
void Apply(const engine::Ref<engine::ClipState>& state, const ClipKind& kind) {
    if (!state) return;
    if (kind.layer >= 0) state->SetLayer(kind.layer);
    state->SetWrapMode(kind.wrapMode);
    // Blending is only ever switched on here; a kind without it leaves the state's blend mode as
    // it was.
    if (kind.blend) state->SetBlendMode(engine::ClipBlendMode::Blend);
}

}  // namespace

ActorAnimFSM::PausedAnimState::PausedAnimState(engine::Ref<engine::ClipState> state) : animState(std::move(state)) {
    // The speed is read at construction, so the object has to be built before the state is frozen.
    if (animState) resumeSpeed = animState->Speed();
}

void ActorAnimFSM::PausedAnimState::Pause() {
    if (animState) animState->SetSpeed(0);
}

// A state that ran at 1.5 goes to 0 in Pause and back to 1.5 here; a speed set in between is
// replaced.
void ActorAnimFSM::PausedAnimState::Resume() {
    if (animState) animState->SetSpeed(resumeSpeed);
}

void ActorAnimFSM::Describe(engine::Fields<ActorAnimFSM>& fields) {
    fields.Add("upperBody", &ActorAnimFSM::upperBody);
}

void ActorAnimFSM::OnCreate() {
    FSMBase::OnCreate();
    // The player is searched for among the children and may not be found, hence the null checks on
    // `anim` elsewhere.
    anim = EngineExtends::GetComponentInChildrenFast<engine::ClipPlayer>(*this, false);
}

// The list holds only clip copies that the player made in AddClip. Clips handed in by callers are
// not in it and are left alone.
void ActorAnimFSM::OnDestroy() {
    for (const engine::Ref<engine::AnimationClip>& clip : unloadAnimationClips) engine::DestroyNow(clip);
    unloadAnimationClips.clear();
}

void ActorAnimFSM::InitStateMachine() {
    // Only the root is set to parallel. Idle, randIdle and move sit one level down in basicState,
    // whose mode keeps its default.
    stateMachine->mode = fsm::State::Mode::Parallel;
    basicState = stateMachine->AddChild("basicState");
    idle = basicState->AddChild("idle");
    randIdle = basicState->AddChild("randIdle");
    move = basicState->AddChild("move");

    idle->onEnter.Add(this, &ActorAnimFSM::EnterIdleState);
    idle->onAction.Add(this, &ActorAnimFSM::UpdateIdleState);
    idle->onExit.Add(this, &ActorAnimFSM::ExitIdleState);
    randIdle->onEnter.Add(this, &ActorAnimFSM::EnterRandIdleState);
    randIdle->onAction.Add(this, &ActorAnimFSM::UpdateRondomState);
    move->onEnter.Add(this, &ActorAnimFSM::EnterMoveState);
    move->onExit.Add(this, &ActorAnimFSM::ExitMoveState);
}

void ActorAnimFSM::OnLateUpdate() {
    if (stateMachine) stateMachine->Update();
}

// The normal names are stored even in combat, while the combat names stay current. With no clip
// and no replacement, the calls only configure states the player already has and add nothing.
void ActorAnimFSM::SetupIdleAndMoveAnimationName(const std::string& idleName, const std::string& moveName) {
    normalIdleName = idleName;
    SetupIdleAnimation(isInCombat ? combatIdleName : idleName, {}, false);
    normalMoveName = moveName;
    SetupMoveAnimation(isInCombat ? combatMoveName : moveName, {}, false);
}

engine::Ref<engine::ClipState> ActorAnimFSM::SetupIdleAnimation(const std::string& name,
                                                                const engine::Ref<engine::AnimationClip>& clip,
                                                                bool replace) {
    // The name becomes current even when no state results, unlike in the injury setups, which keep
    // their old name in that case.
    curIdleName = name;
    engine::Ref<engine::ClipState> state = GetAnimationState(name, clip, replace);
    Apply(state, kIdleKind);
    return state;
}

engine::Ref<engine::ClipState> ActorAnimFSM::SetupMoveAnimation(const std::string& name,
                                                                const engine::Ref<engine::AnimationClip>& clip,
                                                                bool replace) {
    curMoveName = name;
    engine::Ref<engine::ClipState> state = GetAnimationState(name, clip, replace);
    Apply(state, kMoveKind);
    return state;
}

engine::Ref<engine::ClipState> ActorAnimFSM::SetupCombatAnimationName(const std::string& name,
                                                                      const engine::Ref<engine::AnimationClip>& clip,
                                                                      bool replace) {
    combatIdleName = name;
    // Out of combat the new name is only stored and the normal idle stays current; in combat it
    // takes effect for the next use of curIdleName.
    curIdleName = isInCombat ? combatIdleName : normalIdleName;
    engine::Ref<engine::ClipState> state = GetAnimationState(name, clip, replace);
    Apply(state, kIdleKind);
    return state;
}

engine::Ref<engine::ClipState> ActorAnimFSM::SetupInjuryAnimation(const std::string& name,
                                                                  const engine::Ref<engine::AnimationClip>& clip,
                                                                  bool replace) {
    engine::Ref<engine::ClipState> state = GetAnimationState(name, clip, replace);
    // The name is stored only for a state that exists, so a failed setup leaves the previous
    // injury clip in use.
    if (state) {
        Apply(state, kInjuryKind);
        injuredDonwName = name;
    }
    return state;
}

engine::Ref<engine::ClipState> ActorAnimFSM::SetupInjuryUpAnimation(const std::string& name,
                                                                    const engine::Ref<engine::AnimationClip>& clip,
                                                                    bool replace) {
    engine::Ref<engine::ClipState> state = GetAnimationState(name, clip, replace);
    if (state) {
        Apply(state, kInjuryKind);
        injuredUpName = name;
    }
    return state;
}

// No name is kept, so the caller has to remember it to play or stop the clip. ClampForever holds
// the last pose, so the clip needs an explicit stop.
engine::Ref<engine::ClipState> ActorAnimFSM::SetupAbilityAnimation(const std::string& name,
                                                                   const engine::Ref<engine::AnimationClip>& clip,
                                                                   bool replace) {
    engine::Ref<engine::ClipState> state = GetAnimationState(name, clip, replace);
    Apply(state, kAbilityKind);
    return state;
}

engine::Ref<engine::ClipState> ActorAnimFSM::SetupInjuryLiteAnimation(const std::string& name,
                                                                      const engine::Ref<engine::AnimationClip>& clip) {
    engine::Ref<engine::ClipState> state = GetAnimationState(name, clip, false);
    if (state) {
        Apply(state, kInjuryLiteKind);
        // The mixing bone confines the clip to the upperBody branch, so the rest of the body can
        // go on with another animation.
        state->SetMixingBone(upperBody);
    }
    return state;
}

engine::Ref<engine::ClipState> ActorAnimFSM::SetupDeathAnimation(const std::string& name,
                                                                 const engine::Ref<engine::AnimationClip>& clip,
                                                                 bool replace) {
    engine::Ref<engine::ClipState> state = GetAnimationState(name, clip, replace);
    Apply(state, kDeathKind);
    return state;
}

// Without `replace` an existing state wins and the new clip is ignored. With it, a missing or
// identical clip returns the existing state unchanged, and a different clip takes over the name.
// Null means there is no player, or neither a state nor a clip to make one from.
engine::Ref<engine::ClipState> ActorAnimFSM::GetAnimationState(const std::string& name,
                                                               const engine::Ref<engine::AnimationClip>& clip,
                                                               bool replace) {
    if (!anim) return nullptr;
    engine::Ref<engine::ClipState> existing = anim->State(name);
    if (replace) {
        if (!clip) return existing;
        if (existing && existing->Clip() == clip) return existing;
        if (existing) {
            // The clip is fetched before RemoveClip, while the state still holds it.
            const engine::Ref<engine::AnimationClip> removed = existing->Clip();
            anim->RemoveClip(name);
            const auto owned = std::find(unloadAnimationClips.begin(), unloadAnimationClips.end(), removed);
            if (removed && owned != unloadAnimationClips.end()) {
                // The entry leaves the list before the clip is destroyed; otherwise OnDestroy
                // would destroy the same clip again. A clip not in the list belongs to someone
                // else and is only detached.
                unloadAnimationClips.erase(owned);
                engine::DestroyNow(removed);
            }
        }
    } else {
        if (existing) return existing;
        if (!clip) return nullptr;
    }
    engine::Ref<engine::ClipState> state = anim->AddClip(clip, name);
    // A player that keeps a copy of its own leaves that copy to this component.
    if (state && state->Clip() && state->Clip() != clip) unloadAnimationClips.push_back(state->Clip());
    return state;
}

void ActorAnimFSM::StartStateMachine() {
    if (stateMachine) stateMachine->Start();
}

// An event sent before the machine exists is dropped, not queued.
void ActorAnimFSM::Send(EventType type) {
    if (stateMachine) stateMachine->Send(type);
}

void ActorAnimFSM::Idle() {
    Send(EventType::Idle);
}

void ActorAnimFSM::Move() {
    Send(EventType::Move);
}

void ActorAnimFSM::StopMoving() {
    Send(EventType::StopMoving);
}

// Affects only the state under curMoveName. After a move clip of another name becomes current, the
// speed has to be set again.
void ActorAnimFSM::SetMoveSpeed(float speed) {
    if (const engine::Ref<engine::ClipState> state = CurrentMoveAnimationState()) state->SetSpeed(speed);
}

engine::Ref<engine::ClipState> ActorAnimFSM::CurrentMoveAnimationState() const {
    return anim ? anim->State(curMoveName) : nullptr;
}

// Fades back to the current idle clip within 0.2 seconds without touching the state machine.
void ActorAnimFSM::ReEnable() {
    if (anim) anim->CrossFade(curIdleName, 0.2f);
}

void ActorAnimFSM::Stop() {
    StopAllRoutines();
    CancelAllCalls();
    // Stopping the routines keeps BlendToStop_CO from reaching its last line, so the name it would
    // have cleared is cleared here.
    curBlendingToStopName.clear();
    if (anim) anim->Stop();
    if (stateMachine) stateMachine->Stop();
}

void ActorAnimFSM::Stop(int layer) {
    if (!anim) return;
    // Works on a copy of the list, so stopping a clip cannot disturb the loop. The state machine
    // keeps running.
    const std::vector<engine::Ref<engine::ClipState>> states = anim->States();
    for (const engine::Ref<engine::ClipState>& state : states) {
        if (state && state->Layer() == layer) anim->Stop(state->Name());
    }
}

void ActorAnimFSM::Pause() {
    // A second Pause would record the frozen speed 0 as the one to resume with, and the clips
    // would then stay still.
    if (paused) return;
    paused = true;
    // Only a running machine is paused, and Resume wakes only a paused one, so a stopped machine
    // is not started by the pair.
    if (stateMachine && stateMachine->GetMachineState() == fsm::Machine::MachineState::Running) stateMachine->Pause();
    if (!anim) return;
    for (const engine::Ref<engine::ClipState>& state : anim->States()) {
        // Clips that are not playing are left out, so Resume does not touch their speed.
        if (!state || !state->Enabled()) continue;
        PausedAnimState& frozen = pausedAnimStates.emplace_back(state);
        frozen.Pause();
    }
}

void ActorAnimFSM::Resume() {
    if (!paused) return;
    paused = false;
    if (stateMachine && stateMachine->GetMachineState() == fsm::Machine::MachineState::Paused) stateMachine->Resume();
    for (PausedAnimState& frozen : pausedAnimStates) frozen.Resume();
    // Emptied so that the next Pause records current speeds instead of adding to old entries.
    pausedAnimStates.clear();
}

void ActorAnimFSM::BlendToStop(const std::string& name, float fadeLength) {
    BlendToStop(name, name, fadeLength);
}

// `cloneName` is the state that gets blended and `name` the one that gets stopped; the shorter
// overload uses one state for both.
void ActorAnimFSM::BlendToStop(const std::string& name, const std::string& cloneName, float fadeLength) {
    StartRoutine(BlendToStop_CO({name, cloneName, fadeLength}), kBlendToStopRoutine);
}

// The parameters are taken by value because the routine outlives the call that started it, and
// references to the caller's strings would dangle after the wait.
engine::Routine ActorAnimFSM::BlendToStop_CO(BlendToStopParams params) {
    curBlendingToStopName = params.name;
    // The blend aims at weight 0.5, not 0, so it is the Stop after the wait that ends a clip.
    if (anim && anim->State(params.cloneName)) anim->Blend(params.cloneName, 0.5f, params.fadeLength);
    co_await CoroutineConst::GetWaitForSeconds(params.fadeLength);
    if (anim) anim->Stop(params.name);
    curBlendingToStopName.clear();
}

engine::Routine ActorAnimFSM::BlendToStopLayer_CO(int layer, float fadeLength) {
    std::vector<std::string> names;
    if (anim) {
        // Names are kept instead of states, since a clip may be removed or replaced during the
        // fade. Disabled states are not faded, but they are stopped with the rest.
        names.reserve(anim->States().size());
        for (const engine::Ref<engine::ClipState>& state : anim->States()) {
            if (!state || state->Layer() != layer) continue;
            if (state->Enabled()) anim->Blend(state->Name(), 0, fadeLength);
            names.push_back(state->Name());
        }
    }
    co_await CoroutineConst::GetWaitForSeconds(fadeLength);
    // The player may have gone during the wait, and so may single clips, so both are looked up
    // again.
    if (!anim) co_return;
    for (const std::string& name : names) {
        if (anim->State(name)) anim->Stop(name);
    }
}

std::string ActorAnimFSM::ModelName() const {
    // Takes the name of the topmost object in the hierarchy, so an actor placed under another
    // object reports that object's root.
    return Owner().GetTransform().Root().Owner().Name();
}

// Gives the speed at which a clip of `length` lasts `seconds`: 1.5 over 0.5 is 3. Zero, negative
// or NaN seconds return `whenUnfit`.
float ActorAnimFSM::FitToDuration(float length, float seconds, float whenUnfit) {
    if (!(seconds > 0)) return whenUnfit;
    const float speed = length / seconds;
    // Catches a quotient that overflows because `seconds` is tiny, and a length that is itself
    // infinite or NaN. A length of 0 passes and gives speed 0.
    return std::isfinite(speed) ? speed : whenUnfit;
}
