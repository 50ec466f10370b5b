// The three phases in which the fighting actor's animation machine shows a skill: prepare (the wind-up), one process
// phase for each hit clip, and ending (the recovery). Each clip is fitted into the time that the skill's performance
// row gives its phase.

#include <string>
#include <utility>
#include <vector>

#include "behaviour/ability/ability_instance.h"
#include "behaviour/anim/smart_actor_anim_fsm.h"
#include "behaviour/head/head_text_ctrl.h"
#include "behaviour/move/actor_move_fsm.h"
#include "behaviour/query/stage_formation.h"
#include "engine/animation/clip_player.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "foundation/fsm/machine.h"
#include "game/game_center.h"
#include "game/scene/scene_mng.h"
#include "presentation/effects/fx_ctrl.h"
#include "presentation/effects/spawner.h"
#include "presentation/sound/sound_mng.h"
#include "world/smart_actor.h"

namespace {

/// An invincible chop shows the model this far below the slot around its target on the first hit.
constexpr float kChopLowering = 0.5f;

template <class T>
const T* At(const std::vector<T>& list, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size() ? &list[static_cast<std::size_t>(index)]
                                                                       : nullptr;
}

}  // namespace

void SmartActorAnimFSM::Cast(const std::shared_ptr<AbilityInstance>& _animInfo) {
    castTime = engine::Time::Now();
    if (_animInfo) {
        if (_animInfo->thisSkillMode() == SkillMode::NORMALSKILL) normalCastTime = castTime;
        rigidityTime = _animInfo->RigidityTime();
        normalAttakProtectTime = _animInfo->ProtectDuration();
    }
    curCastAbility = _animInfo;
    // A stopped machine drops the event at once; any other takes it up, or drops it, at its next update.
    if (_animInfo && stateMachine && stateMachine->GetMachineState() != fsm::Machine::MachineState::Stopped) {
        castsSent.push_back(_animInfo);
    }
    Send(EventType::AbilityPrepare);
}

void SmartActorAnimFSM::OnLateUpdate() {
    // A paused machine keeps its events for a later update.
    const bool running = stateMachine && stateMachine->GetMachineState() == fsm::Machine::MachineState::Running;
    if (running) castsInUpdate = std::exchange(castsSent, {});
    ActorAnimFSM::OnLateUpdate();
    if (running) LaunchDroppedCasts();
}

void SmartActorAnimFSM::LaunchDroppedCasts() {
    // The server answers a cast whatever its showing, and its hits wait for its projectile.
    const std::vector<std::shared_ptr<AbilityInstance>> dropped = std::exchange(castsInUpdate, {});
    for (const std::shared_ptr<AbilityInstance>& ability : dropped) {
        // The skill on show launches when its phase ends.
        if (ability == prepareAbility || ability == processAbility) continue;
        LaunchProjectile(ability);
    }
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
    if (fxCtrlRef) fxCtrlRef->ClearAttckWholeTimeEffect();
    isCasting = false;
    if (fxCtrlRef) fxCtrlRef->CancelAttackEffect();
}

bool SmartActorAnimFSM::OwnerMoves() const {
    return moveFSMRef && moveFSMRef->isMoving();
}

float SmartActorAnimFSM::PlayFitted(const std::string& clipName, float seconds) {
    const engine::Ref<engine::ClipState> state = anim && !clipName.empty() ? anim->State(clipName) : nullptr;
    if (!state) return 1;
    const float speed = FitToDuration(state->Length(), seconds, 1);
    state->SetWrapMode(engine::WrapMode::Once);
    state->SetSpeed(speed);
    anim->Play(clipName);
    return speed;
}

void SmartActorAnimFSM::StartPhaseEffect(const std::string& effectName, float seconds, float speed) {
    if (!fxCtrlRef || effectName.empty()) return;
    fxCtrlRef->DoAttackEffect(effectName, seconds, speed, engine::Vector3::one, &Owner().GetTransform(), true);
}

void SmartActorAnimFSM::PlayPhase(const std::string& clipName, float seconds, const std::string& effectName) {
    StartPhaseEffect(effectName, seconds, PlayFitted(clipName, seconds));
}

void SmartActorAnimFSM::LaunchProjectile(const std::shared_ptr<AbilityInstance>& ability) {
    if (!ability || ability->ArrowID() <= 0 || !GameCenter::sceneMng) return;
    if (ability->SpeicalArrowID()) {
        // Launches and clears the scene's pending projectiles of a multi-target skill.
        GameCenter::sceneMng->C2C_AddMoreBallisticCurve({});
    } else {
        GameCenter::sceneMng->C2C_AddBallisticCurve(ability);
    }
}

void SmartActorAnimFSM::ShowHeadText(bool show) {
    if (headTextCtrlRef && headTextCtrlRef->textParent) headTextCtrlRef->textParent->SetActive(show);
}

// Prepare.

void SmartActorAnimFSM::EnterAbilityPrepareState(fsm::State*, fsm::State*, const fsm::Event&) {
    isCasting = true;
    curEventType = EventType::AbilityPrepare;
    CancelBlendToStop();
    prepareAbility = curCastAbility;
    std::erase(castsInUpdate, curCastAbility);
    std::erase(castsSent, curCastAbility);
    if (!curCastAbility) {
        StopCast();
        return;
    }
    if (fxCtrlRef) fxCtrlRef->DoAttckWholeTimeEffect(curCastAbility->WholetimeEffect(), &Owner().GetTransform());
    const std::string clip = curCastAbility->PrepareAnimationName();
    const float seconds = curCastAbility->PrepareDuration();
    if (curCastAbility->NeedPrepare() && !clip.empty() && seconds > 0) {
        abilityDutation = seconds;
        PlayPhase(clip, seconds, curCastAbility->PrepareEffectName());
    } else {
        abilityDutation = 0;
    }
}

void SmartActorAnimFSM::UpdateAbilityPrepareState(fsm::State*) {
    abilityDutation -= engine::Time::Delta();
    if (abilityDutation > 0) return;
    if (!prepareAbility) {
        StopCast();
        return;
    }
    // The skill on show goes on, though a dropped cast has replaced curCastAbility.
    prepareAbility->SetAbilityPrepareFinished(true);
    if (!prepareAbility->ProcessAnimationNameList().empty()) {
        Send(EventType::AbilityProcess);
    } else if (prepareAbility->EndingAnimationName().empty() || prepareAbility->EndingDuration() == 0) {
        StopCast();
    } else {
        Send(EventType::AbilityEnding);
    }
}

void SmartActorAnimFSM::ExitAbilityPrepareState(fsm::State*, fsm::State* to, const fsm::Event&) {
    std::shared_ptr<AbilityInstance> ability = std::move(prepareAbility);
    if (to == abilityProcess) {
        // The process phase shows the same skill and launches it when it ends.
        processAbility = std::move(ability);
    } else {
        if (to == abilityEnding) endingAbility = ability;
        LaunchProjectile(ability);
    }
    abilityDutation = 0;
}

// Process.

void SmartActorAnimFSM::EnterAbilityProcessState(fsm::State* from, fsm::State*, const fsm::Event&) {
    curTarPos = {};
    curEventType = EventType::AbilityProcess;
    processIndex = 0;
    if (from != abilityPrepare || !processAbility) processAbility = curCastAbility;
    if (!processAbility) {
        Send(EventType::Idle);
        return;
    }
    if (const engine::Ref<Spawner>& spawner = Spawner::Instance()) {
        const engine::Ref<engine::Transform> root = Owner().GetTransform().Parent();
        for (const AbilityDelayEffectRefData& delayed : processAbility->AbilityDelayEffectRefDataList()) {
            spawner->SpawnAbilityDelayEffectCtrl(&delayed, root);
        }
    }
    if (processAbility->ProcessAnimationNameList().empty()) {
        Send(EventType::AbilityEnding);
        return;
    }
    StartProcessPhase(true);
}

void SmartActorAnimFSM::StartProcessPhase(bool first) {
    const AbilityInstance& ability = *processAbility;
    if (ability.CurClientShowType() == ClientShowType::Invinciblechop) PlaceInvincibleChop(first);

    const int i = processIndex;
    const std::vector<SkillSoundPair> sounds = ability.ProcessSoundPairList();
    if (GameCenter::soundMng) {
        const engine::Ref<engine::Transform> listener =
            GameCenter::curMainPlayer ? &GameCenter::curMainPlayer->Owner().GetTransform() : nullptr;
        const SkillSoundPair* sound = At(sounds, i);
        GameCenter::soundMng->PlaySound(sound ? sound->res : std::string(),
                                        SoundMng::GetSceneSoundValue(&Owner().GetTransform(), listener), false, true);
    }

    const std::vector<std::string> clips = ability.ProcessAnimationNameList();
    const std::vector<float> durations = ability.ProcessDurationList();
    const std::vector<std::string> effects = ability.ProcessEffectList();
    const std::string clip = At(clips, i) ? *At(clips, i) : std::string();
    // A phase that the list of times lacks lasts 0.
    abilityDutation = At(durations, i) ? *At(durations, i) : 0;
    const std::string effect = At(effects, i) ? *At(effects, i) : std::string();
    const bool hasClip = !clip.empty() && anim && anim->State(clip);
    if (!first) {
        // Later phases start their effect whatever the clip and the show type.
        PlayPhase(clip, abilityDutation, effect);
    } else if (hasClip) {
        // A lightning skill draws its first hit as bolts instead.
        const bool lightning = ability.CurClientShowType() == ClientShowType::Lightingskill;
        PlayPhase(clip, abilityDutation, lightning ? std::string() : effect);
        processIndex += 1;
    } else {
        // The index stays, so that the first phase plays again once its time is over.
        engine::Log::Error("技能动作" + std::to_string(i) + "  " + clip + "为空!播放失败!");
    }
    startProgressTime = engine::Time::Now();
}

void SmartActorAnimFSM::PlaceInvincibleChop(bool first) {
    const engine::Ref<engine::Transform> target = processAbility->PopTarTransform();
    engine::Transform& model = Owner().GetTransform();
    if (target) {
        const engine::Ref<SmartActor>& user = processAbility->UserActor();
        const std::int32_t slot = user ? user->Prof() : 0;
        engine::Vector3 position = Utils::GetRandomPos(target->Position(), {}, static_cast<std::uint64_t>(slot));
        if (first) position.y -= kChopLowering;
        curTarPos = position;
        // Along the target's position vector from the world's origin, not toward the target.
        curQuaternion = engine::Quaternion::LookRotation(target->Position());
    } else {
        model.SetLocalPosition({});
        model.SetLocalRotation(engine::Quaternion::identity);
    }
    if (first) ShowHeadText(false);
}

void SmartActorAnimFSM::UpdateAbilityProcessState(fsm::State*) {
    if (!processAbility) return;
    const float now = engine::Time::Now();
    if (now - startProgressTime >= abilityDutation) {
        startProgressTime = now;
        if (processIndex < static_cast<int>(processAbility->ProcessAnimationNameList().size())) {
            StartProcessPhase(false);
        } else {
            Send(EventType::AbilityEnding);
        }
        processIndex += 1;
    }
    // The model is shown at the chop position while the actor's root stays where it is.
    if (curTarPos != engine::Vector3{}) {
        engine::Transform& model = Owner().GetTransform();
        model.SetPosition(curTarPos);
        model.SetRotation(curQuaternion);
    }
}

void SmartActorAnimFSM::ExitAbilityProcessState(fsm::State*, fsm::State* to, const fsm::Event&) {
    curTarPos = {};
    // The skill with which the phase began: a new cast has replaced curCastAbility already.
    const std::shared_ptr<AbilityInstance> ability = std::move(processAbility);
    if (to == abilityEnding) endingAbility = ability;
    LaunchProjectile(ability);
    engine::Transform& model = Owner().GetTransform();
    model.SetLocalPosition({});
    model.SetLocalEulerAngles({});
    ShowHeadText(true);
    abilityDutation = 0;
    processIndex = 0;
}

// Ending.

void SmartActorAnimFSM::EnterAbilityEndingState(fsm::State*, fsm::State*, const fsm::Event&) {
    if (fxCtrlRef) fxCtrlRef->ClearAttckWholeTimeEffect();
    curEventType = EventType::AbilityEnding;
    enterEndingTime = engine::Time::Now();
    abilityDutation = 0;
    // The skill whose phase led here: a cast that the prepare phase dropped may have replaced curCastAbility.
    const std::shared_ptr<AbilityInstance> ability = endingAbility ? endingAbility : curCastAbility;
    if (!ability) {
        Send(EventType::Idle);
        return;
    }
    const float seconds = ability->EndingDuration();
    if (seconds == 0) {
        // Does nothing in this state; the first update finds the phase over.
        StopCast();
        return;
    }
    abilityDutation = seconds;
    PlayPhase(ability->EndingAnimationName(), seconds, ability->EndingEffectName());
}

void SmartActorAnimFSM::UpdateAbilityEndingState(fsm::State*) {
    if (engine::Time::Now() - enterEndingTime < abilityDutation) return;
    StopCast();
    SendMoveOrIdle();
}

void SmartActorAnimFSM::ExitAbilityEndingState(fsm::State*, fsm::State*, const fsm::Event&) {
    endingAbility.reset();
    abilityDutation = 0;
}
