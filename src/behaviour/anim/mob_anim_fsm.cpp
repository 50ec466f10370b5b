/*
 * Extends the fighting actor's machine with a second region for the states "movie" and "create".
 * Creating sends the event that leads from "idle" into "create"; the enter handler there fits the
 * spawn clip to createDuration, and the update handler adds up frame time until it asks for "idle"
 * again. Clip name and duration must be set before that event is handled.
 */
#include "behaviour/anim/mob_anim_fsm.h"

#include <array>

#include "engine/animation/clip_player.h"
#include "engine/core/class_info.h"
#include "engine/core/time.h"
#include "foundation/fsm/transition_table.h"

MIREL_REGISTER(MobAnimFSM);

namespace {

using E = ActorAnimFSM::EventType;

/// These cross between the two regions: "create" is left for "idle" and the others of the first region.
constexpr std::array<fsm::TransitionRow, 7> kMobTransitions{{
    {"idle", E::Create, "create"},
    {"idle", E::Movie, "movie"},
    {"create", E::Idle, "idle"},
    {"create", E::Dead, "dead"},
    {"create", E::Move, "move"},
    {"create", E::Injury, "injury"},
    {"create", E::RndIdle, "randIdle"},
}};

}  // namespace

void MobAnimFSM::InitStateMachine() {
    SmartActorAnimFSM::InitStateMachine();
    // The machine runs its top-level states side by side; the second one bears the same name.
    movieRegion = stateMachine->AddChild("basicState");
    movie = movieRegion->AddChild("movie");
    create = movieRegion->AddChild("create");
    movie->onEnter.Add(this, &MobAnimFSM::EnterMovieState);
    create->onEnter.Add(this, &MobAnimFSM::EnterCreateState);
    create->onAction.Add(this, &MobAnimFSM::UpdateCreateState);
    create->onExit.Add(this, &MobAnimFSM::ExitCreateState);
    // Added at the root because the rows name states of both regions, and last, once those states
    // exist.
    fsm::AddTransitions(*stateMachine, kMobTransitions);
}

void MobAnimFSM::SetCreateAnimationName(const std::string& _name, const engine::Ref<engine::AnimationClip>& _animClip,
                                        bool _replace) {
    if (const engine::Ref<engine::ClipState> state = GetAnimationState(_name, _animClip, _replace)) {
        state->SetLayer(0);
        state->SetWrapMode(engine::WrapMode::Once);
    }
    // Stored even when no state results; EnterCreateState then finds no clip under it and plays
    // nothing.
    createAnimName = _name;
}

void MobAnimFSM::Creating() {
    if (!isMoving && CurEventType() != EventType::Create) Send(EventType::Create);
}

void MobAnimFSM::EnterMovieState(fsm::State*, fsm::State*, const fsm::Event&) {
    if (anim) {
        if (anim->State(curIdleName)) anim->Play(curIdleName);
        anim->SetDefaultWrapMode(engine::WrapMode::Loop);
    }
    curEventType = EventType::Movie;
}

void MobAnimFSM::EnterCreateState(fsm::State*, fsm::State*, const fsm::Event&) {
    const engine::Ref<engine::ClipState> state = anim ? anim->State(createAnimName) : nullptr;
    if (!state) return;
    createTimer = 0;
    // A 2 s clip with a createDuration of 4 plays at speed 0.5; a duration of 0 gives speed 1.
    state->SetSpeed(FitToDuration(state->Length(), createDuration, 1));
    state->SetWrapMode(engine::WrapMode::Once);
    anim->CrossFade(createAnimName);
    curEventType = EventType::Create;
}

void MobAnimFSM::UpdateCreateState(fsm::State*) {
    createTimer += engine::Time::Delta();
    // With a duration of 0.25 s and frames of 0.1 s the third update sends Idle; the default
    // duration of 0 sends it on the first.
    if (createTimer >= createDuration) Send(EventType::Idle);
}
