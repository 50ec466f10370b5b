/*
 * Lets players leave lasting animations directly, and adds a skill preview for the
 * character-creation model. DoPreviewAnim stores the ability's first clip and effect with the
 * callbacks, then sends SelectedEnd. Entering "select" starts clip and effect and notes the time;
 * its updates fire the due shakes and send Idle once the clip's length has passed, and leaving it
 * calls the finish callback.
 */
#include "behaviour/anim/player_anim_fsm.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "behaviour/ability/ability_instance.h"
#include "engine/animation/clip_player.h"
#include "engine/core/class_info.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "foundation/fsm/transition_table.h"
#include "presentation/effects/fx_ctrl.h"
#include "presentation/render/player_renderer_ctrl.h"

MIREL_REGISTER(PlayerAnimFSM);
MIREL_REGISTER(CreatePlayerAnimFSM);

namespace {

using E = ActorAnimFSM::EventType;

/// A player leaves a lasting animation at once, without passing through "stopDurative".
constexpr std::array<fsm::TransitionRow, 7> kPlayerDurativeExits{{
    {"durative", E::Idle, "idle"},
    {"durative", E::Dead, "dead"},
    {"durative", E::Move, "move"},
    {"durative", E::Injury, "injury"},
    {"durative", E::RndIdle, "randIdle"},
    {"durative", E::SwitchToCombat, "switchCombat"},
    {"durative", E::AbilityPrepare, "abilityPrepare"},
}};

constexpr std::array<fsm::TransitionRow, 2> kSelectTransitions{{
    {"idle", E::SelectedEnd, "select"},
    {"select", E::Idle, "idle"},
}};

/// How close to a shake's time an update must come to fire it, in milliseconds.
constexpr int kShakeWindow = 50;

}  // namespace

void PlayerAnimFSM::InitStateMachine() {
    SmartActorAnimFSM::InitStateMachine();
    // The base call must come first: it provides basicState and the states that these rows name.
    fsm::AddTransitions(*basicState, kPlayerDurativeExits);
}

void CreatePlayerAnimFSM::InitStateMachine() {
    PlayerAnimFSM::InitStateMachine();
    select = basicState->AddChild("select");
    select->onEnter.Add(this, &CreatePlayerAnimFSM::EnterSelectState);
    select->onAction.Add(this, &CreatePlayerAnimFSM::UpdateSelectState);
    select->onExit.Add(this, &CreatePlayerAnimFSM::ExitSelectState);
    fsm::AddTransitions(*basicState, kSelectTransitions);
}

void CreatePlayerAnimFSM::DoPreviewAnim(const std::shared_ptr<AbilityInstance>& curCastAbility,
                                        const engine::Ref<FXCtrl>& _fxCtrl, engine::Action _shake,
                                        engine::Action _finish,
                                        const engine::Ref<CreatePlayerRendererCtrl>& _renderCtrl) {
    // Cleared first so that a null ability, or one without clips or effects, does not replay the
    // previous preview's.
    animName.clear();
    effectName.clear();
    if (curCastAbility) {
        const std::vector<std::string> clips = curCastAbility->ProcessAnimationNameList();
        const std::vector<std::string> effects = curCastAbility->ProcessEffectList();
        if (!clips.empty()) animName = clips.front();
        if (!effects.empty()) effectName = effects.front();
    }
    // Replaced at once, while the event waits for the machine's next run; a preview still running
    // would therefore end with the new callbacks.
    OnShakeEvent = std::move(_shake);
    OnFinish = std::move(_finish);
    rendererCtrl = _renderCtrl;
    fxCtrl = _fxCtrl;
    if (rendererCtrl) rendererCtrl->SetInCombat(true);
    Send(EventType::SelectedEnd);
}

void CreatePlayerAnimFSM::EnterSelectState(fsm::State*, fsm::State*, const fsm::Event&) {
    // Without a clip this stays 1, so the effect and the state last one second.
    abilityDutation = 1;
    if (const engine::Ref<engine::ClipState> state = anim ? anim->State(animName) : nullptr) {
        state->SetWrapMode(engine::WrapMode::Once);
        // At speed 1 the clip's length equals its playing time, which the state's end and the
        // effect rely on.
        state->SetSpeed(1);
        abilityDutation = state->Length();
        anim->Play(animName);
    }
    if (fxCtrl)
        fxCtrl->DoAttackEffect(effectName, abilityDutation, 1, engine::Vector3::one, &Owner().GetTransform(), true);
    time = engine::Time::Now();
}

void CreatePlayerAnimFSM::UpdateSelectState(fsm::State*) {
    const float elapsed = engine::Time::Now() - time;
    if (elapsed >= abilityDutation) Send(EventType::Idle);
    const int ms = static_cast<int>(std::trunc(elapsed * 1000));
    // The order matters: CheckShake takes a due time off the list even when no callback is set.
    if (CheckShake(ms) && OnShakeEvent) {
        // The local copy keeps the callable alive if it calls DoPreviewAnim, which overwrites the
        // member. ExitSelectState does the same.
        const engine::Action shake = OnShakeEvent;
        shake();
    }
}

void CreatePlayerAnimFSM::ExitSelectState(fsm::State*, fsm::State*, const fsm::Event&) {
    if (!OnFinish) return;
    const engine::Action finish = OnFinish;
    finish();
}

// A shake listed at 300 ms fires at the first update between 251 and 349 ms. One entry is taken
// per call, so two that are due together fire on successive updates.
bool CreatePlayerAnimFSM::CheckShake(int ms) {
    const auto due = std::find_if(shakeTimeList.begin(), shakeTimeList.end(),
                                  [ms](int at) { return std::abs(at - ms) < kShakeWindow; });
    if (due == shakeTimeList.end()) return false;
    // Without the removal, the next update inside the same window would fire this shake again.
    shakeTimeList.erase(due);
    return true;
}
