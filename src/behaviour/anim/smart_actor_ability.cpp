// The three phases in which the fighting actor's animation machine shows a skill.

#include "behaviour/anim/smart_actor_anim_fsm.h"
#include "engine/animation/clip_player.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

void SmartActorAnimFSM::Cast(const std::shared_ptr<AbilityInstance>& _animInfo) {
    castTime = engine::Time::Now();
    // TODO: normalCastTime for a normal attack, rigidityTime and normalAttakProtectTime from AbilityInstance, once
    // it is declared.
    curCastAbility = _animInfo;
    Send(EventType::AbilityPrepare);
}

void SmartActorAnimFSM::StopCast() {
    if (curEventType == EventType::AbilityEnding) return;
    if (OwnerMoves()) {
        Send(EventType::Move);
    } else if (curEventType != EventType::InjuryFlyPrepare) {
        Send(EventType::Idle);
    }
    DisPlayClear();
}

void SmartActorAnimFSM::DisPlayClear() {
    // TODO: FXCtrl::ClearAttckWholeTimeEffect before and FXCtrl::CancelAttackEffect after, once FXCtrl declares them.
    isCasting = false;
}

bool SmartActorAnimFSM::OwnerMoves() const {
    // TODO: ActorMoveFSM::isMoving, once it is declared.
    return false;
}

float SmartActorAnimFSM::PlayFitted(const std::string& clipName, float seconds) {
    const engine::Ref<engine::ClipState> state = anim ? anim->State(clipName) : nullptr;
    if (!state) return 1;
    const float speed = FitToDuration(state->Length(), seconds, 1);
    state->SetWrapMode(engine::WrapMode::Once);
    state->SetSpeed(speed);
    anim->Play(clipName);
    return speed;
}

void SmartActorAnimFSM::StartPhaseEffect(const std::string&, float, float) {
    // TODO: FXCtrl::DoAttackEffect, once FXCtrl declares it.
}

void SmartActorAnimFSM::EnterAbilityPrepareState(fsm::State*, fsm::State*, const fsm::Event&) {
    isCasting = true;
    curEventType = EventType::AbilityPrepare;
    CancelBlendToStop();
    // TODO: the prepare phase, once AbilityInstance is declared.
    abilityDutation = 0;
}

void SmartActorAnimFSM::UpdateAbilityPrepareState(fsm::State*) {
    abilityDutation -= engine::Time::Delta();
}

void SmartActorAnimFSM::ExitAbilityPrepareState(fsm::State*, fsm::State*, const fsm::Event&) {
    abilityDutation = 0;
}

void SmartActorAnimFSM::EnterAbilityProcessState(fsm::State*, fsm::State*, const fsm::Event&) {
    curTarPos = {};
    curEventType = EventType::AbilityProcess;
    processIndex = 0;
}

void SmartActorAnimFSM::UpdateAbilityProcessState(fsm::State*) {}

void SmartActorAnimFSM::ExitAbilityProcessState(fsm::State*, fsm::State*, const fsm::Event&) {
    curTarPos = {};
    abilityDutation = 0;
    processIndex = 0;
}

void SmartActorAnimFSM::EnterAbilityEndingState(fsm::State*, fsm::State*, const fsm::Event&) {
    curEventType = EventType::AbilityEnding;
}

void SmartActorAnimFSM::UpdateAbilityEndingState(fsm::State*) {}

void SmartActorAnimFSM::ExitAbilityEndingState(fsm::State*, fsm::State*, const fsm::Event&) {
    abilityDutation = 0;
}

void SmartActorAnimFSM::StartProcessPhase(bool) {}

void SmartActorAnimFSM::LaunchProjectile(const std::shared_ptr<AbilityInstance>&) {}

void SmartActorAnimFSM::PlaceInvincibleChop(bool) {}

void SmartActorAnimFSM::ShowHeadText(bool) {}
