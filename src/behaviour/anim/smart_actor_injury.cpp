// The hit reactions and the death of the fighting actor's animation machine.

#include "behaviour/anim/smart_actor_anim_fsm.h"
#include "behaviour/query/game_stage_utility.h"
#include "engine/animation/clip_player.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/game_center.h"
#include "game/scene/scene_mng.h"
#include "game/stage/game_stage.h"

namespace {

constexpr float kHitFade = 0.1f;
/// How long after entering "dead" the owner hears of it, whatever the clip's length.
constexpr float kDeadEndSeconds = 1.0f;

// Restarts the clip from its first frame before fading to it, so that a second hit with the same
// clip does not go on from where the last one stopped. An empty state is skipped, which lets the
// fly handlers pass clips that the model may lack.
void Rewind(engine::ClipPlayer& player, const engine::Ref<engine::ClipState>& state) {
    if (!state) return;
    player.Rewind(state->Name());
    player.CrossFade(state->Name(), kHitFade);
}

}  // namespace

// The time goes into the field before the event is sent, because EnterInjuryState and
// EnterInjuryFinishState read it from there.
void SmartActorAnimFSM::BeKickDown(float, float _rigidityTime) {
    kickrigidityTime = _rigidityTime;
    Send(EventType::Injury);
}

// Writes the same field as BeKickDown, so the later of the two calls sets the time that both
// reactions read.
void SmartActorAnimFSM::BeKickFly(float, float _rigidityTime) {
    kickrigidityTime = _rigidityTime;
    Send(EventType::InjuryFlyPrepare);
}

// Sends no event: the machine stays in its state, with its timers and flags untouched. `_time` is
// how long the blend to `_weight` takes, not how long the clip plays.
void SmartActorAnimFSM::BeHit(float _time, float _weight, const std::string& _animName) {
    if (_animName.empty() || !anim) return;
    const engine::Ref<engine::ClipState> state = anim->State(_animName);
    if (!state) {
        engine::Log::Error("找不到动画:" + _animName);
        return;
    }
    state->SetWrapMode(engine::WrapMode::Once);
    state->SetBlendMode(engine::ClipBlendMode::Blend);
    state->SetLayer(3);
    anim->Rewind(_animName);
    anim->Blend(_animName, _weight, _time);
}

// Knock-down: the down clip, held on its last frame, then the get-up clip, both fitted into the rigidity time.

void SmartActorAnimFSM::EnterInjuryState(fsm::State*, fsm::State*, const fsm::Event&) {
    curEventType = EventType::Injury;
    CancelBlendToStop();
    // Stays 0 when one of the returns below is taken; the first update then already sends
    // InjuryFinish.
    injuryDuration = 0;
    // Starts one frame below zero, so that an update in the frame of entry brings the timer to 0
    // and not to a whole delta.
    injuryTimer = -engine::Time::Delta();
    if (!anim) return;
    if (!hasInitInjured) {
        downState = anim->State(injuredDonwName);
        upState = anim->State(injuredUpName);
        if (downState && upState) {
            downState->SetWrapMode(engine::WrapMode::ClampForever);
            upState->SetWrapMode(engine::WrapMode::Once);
            injuryDownTime = downState->Length();
            injuryUpTime = upState->Length();
            injuryTotalLength = injuryDownTime + injuryUpTime;
        }
        // Set even when a clip is missing, so the lookup is made once and later knock-downs rely
        // on the stored states and lengths.
        hasInitInjured = true;
    }
    // A model without both clips passes through both phases at once.
    if (!downState || !upState || !(injuryTotalLength > 0)) return;
    // The fallback is written back to the field, since EnterInjuryFinishState computes its share
    // from the same value.
    if (!(kickrigidityTime > 0)) kickrigidityTime = injuryTotalLength;
    const float t = kickrigidityTime;
    // With a down clip of 1 s and an up clip of 0.5 s, a rigidity of 0.75 s shortens both in
    // proportion: 1 * 0.75 / 1.5 = 0.5 s down, which leaves 0.25 s for getting up.
    if (t <= injuryTotalLength) {
        const float speed = FitToDuration(injuryTotalLength, t, 1);
        downState->SetSpeed(speed);
        upState->SetSpeed(speed);
        injuryDuration = injuryDownTime * t / injuryTotalLength;
    } else {
        // A longer rigidity slows nothing. With the same clips and 3 s, the down phase lasts 3 -
        // 0.5 = 2.5 s: the clip plays for 1 s and ClampForever holds its last pose for the other
        // 1.5 s.
        downState->SetSpeed(1);
        upState->SetSpeed(1);
        injuryDuration = t - injuryUpTime;
    }
    Rewind(*anim, downState);
}

void SmartActorAnimFSM::UpdateInjuryState(fsm::State*) {
    injuryTimer += engine::Time::Delta();
    if (injuryTimer >= injuryDuration) Send(EventType::InjuryFinish);
}

void SmartActorAnimFSM::ExitInjuryState(fsm::State*, fsm::State*, const fsm::Event&) {
    // A down clip above the base layer (an own mercenary lies down with its death clip) would outlast every later
    // cross-fade, which touches only its own layer.
    if (anim && downState && downState->Layer() > 0 && downState->Enabled()) {
        anim->Blend(downState->Name(), 0, kHitFade);
    }
}

void SmartActorAnimFSM::EnterInjuryFinishState(fsm::State*, fsm::State*, const fsm::Event&) {
    injuryTimer = -engine::Time::Delta();
    injuryDuration = 0;
    if (!anim || !downState || !upState || !(injuryTotalLength > 0)) return;
    // Must split the time as EnterInjuryState did, which also set the speed of the up clip; the
    // two phases together then last exactly `kickrigidityTime`.
    const float t = kickrigidityTime;
    injuryDuration = t <= injuryTotalLength ? t * injuryUpTime / injuryTotalLength : injuryUpTime;
    Rewind(*anim, upState);
}

void SmartActorAnimFSM::UpdateInjuryFinishState(fsm::State*) {
    injuryTimer += engine::Time::Delta();
    // StopCast and not a plain Idle event, so that an actor that is moving by now goes straight to
    // its move clip.
    if (injuryTimer >= injuryDuration) StopCast();
}

// Knock-fly: the fly-up clip, fitted into the rigidity time.

void SmartActorAnimFSM::EnterInjuryFlyPrepareState(fsm::State*, fsm::State*, const fsm::Event&) {
    curEventType = EventType::InjuryFlyPrepare;
    CancelBlendToStop();
    injuryTimer = -engine::Time::Delta();
    if (anim && !hasInitInjuredFly) {
        struct Clip {
            // References to the members, so the loop below fills the machine's own fields.
            const std::string& name;
            engine::Ref<engine::ClipState>& state;
            float& length;
            engine::WrapMode wrapMode;
        };
        const Clip clips[] = {
            {injuredFlyUpName, flyUpState, injuryFlyUpTime, engine::WrapMode::Once},
            {injuredFlyProcessName, flyProcessState, injuryFlyProcessTime, engine::WrapMode::ClampForever},
            {injuredFlyDonwName, flyDownState, injuryFlyDownTime, engine::WrapMode::Once},
        };
        for (const Clip& clip : clips) {
            clip.state = anim->State(clip.name);
            // Unlike the knock-down, a missing clip does not call off the reaction; it counts as 0
            // s in the total.
            if (!clip.state) continue;
            clip.state->SetWrapMode(clip.wrapMode);
            clip.length = clip.state->Length();
            injuryFlyTotalLength += clip.length;
        }
        // Guards the sum above: a second pass would add the lengths to the total again.
        hasInitInjuredFly = true;
    }
    if (!(kickrigidityTime > 0)) kickrigidityTime = injuryFlyTotalLength;
    const float t = kickrigidityTime;
    // The test for a positive total keeps the division below from dividing by zero when no clip
    // was found. With clips of 0.4, 0.6 and 1 s and a rigidity of 1 s, the share is 0.5 and the
    // phases last 0.2, 0.3 and 0.5 s. A rigidity above 2 s leaves the share at 1, with no pose
    // held for the surplus.
    const bool fitted = injuryFlyTotalLength > 0 && t <= injuryFlyTotalLength;
    const float speed = fitted ? FitToDuration(injuryFlyTotalLength, t, 1) : 1;
    const float share = fitted ? t / injuryFlyTotalLength : 1;
    for (const engine::Ref<engine::ClipState>& state : {flyUpState, flyProcessState, flyDownState}) {
        if (state) state->SetSpeed(speed);
    }
    injuryFlyUpDuration = injuryFlyUpTime * share;
    injuryFlyProcessDuration = injuryFlyProcessTime * share;
    injuryFlyDonwDuration = injuryFlyDownTime * share;

    if (anim && flyUpState) {
        Rewind(*anim, flyUpState);
    } else {
        // Without a fly-up clip the reaction ends here, but the skill's effects and the casting
        // flag still have to go before "idle".
        DisPlayClear();
        Send(EventType::Idle);
    }
}

void SmartActorAnimFSM::UpdateInjuryFlyPrepareState(fsm::State*) {
    injuryTimer += engine::Time::Delta();
    if (injuryTimer < injuryFlyUpDuration) return;
    // Idle follows the fly-up phase directly, 0.2 s after entry in the example above.
    DisPlayClear();
    Send(EventType::Idle);
}

// Speed and duration come from EnterInjuryFlyPrepareState, so that state must have been entered
// before this one.
void SmartActorAnimFSM::EnterInjuryFlyProcessState(fsm::State*, fsm::State*, const fsm::Event&) {
    curEventType = EventType::InjuryFlyProcess;
    injuryTimer = -engine::Time::Delta();
    if (anim) Rewind(*anim, flyProcessState);
}

void SmartActorAnimFSM::UpdateInjuryFlyProcessState(fsm::State*) {
    injuryTimer += engine::Time::Delta();
    if (injuryTimer >= injuryFlyProcessDuration) Send(EventType::InjuryFlyEnd);
}

void SmartActorAnimFSM::EnterInjuryFlyEndingState(fsm::State*, fsm::State*, const fsm::Event&) {
    curEventType = EventType::InjuryFlyEnd;
    injuryTimer = -engine::Time::Delta();
    if (anim) Rewind(*anim, flyDownState);
}

void SmartActorAnimFSM::UpdateInjuryFlyEndingState(fsm::State*) {
    injuryTimer += engine::Time::Delta();
    if (injuryTimer >= injuryFlyDonwDuration) StopCast();
}

// Death.

void SmartActorAnimFSM::EnterDeadState(fsm::State*, fsm::State*, const fsm::Event&) {
    curEventType = EventType::Dead;
    isCasting = false;
    // Reset before the check for `anim`, so that an actor without animations still reports its
    // death after a second.
    deadTimer = 0;
    hasDeadEnd = false;
    if (!anim) return;
    // Clears the other layers too, such as a hit blended in by BeHit, which a cross-fade on the
    // base layer would leave playing.
    anim->Stop();
    if (const engine::Ref<engine::ClipState> die = anim->State("die")) {
        // Speed and wrap mode are set anew because a knock-down may have changed them: for a
        // mercenary that lies down with this clip, they were fitted to the rigidity and clamped.
        die->SetSpeed(1);
        die->SetWrapMode(engine::WrapMode::Once);
        anim->CrossFade("die");
    } else {
        engine::Log::Error(ModelName() + "没有死亡动画 die");
    }
}

void SmartActorAnimFSM::UpdateDeadState(fsm::State*) {
    deadTimer += engine::Time::Delta();
    if (deadTimer < kDeadEndSeconds || hasDeadEnd) return;
    // Set before the checks below, so the report is tried once for each death; a monster turned
    // away here does not ask again.
    hasDeadEnd = true;
    if (!OnDeadEnd) return;
    // The owner may go away inside the call.
    const engine::Action deadEnd = OnDeadEnd;
    if (smartObjType != ObjectType::MOB) {
        deadEnd();
        return;
    }
    // Only the last hostile monster of a main-line or single-boss scene opens the settlement.
    if (!MonsterDeathOpensSettlement()) return;
    // Opened before the call, so that the callback already finds it open; from then on
    // MonsterDeathOpensSettlement answers false for other monsters.
    GameCenter::instance->IsCanOpenJieSuan = true;
    deadEnd();
}

bool SmartActorAnimFSM::MonsterDeathOpensSettlement() const {
    if (!GameCenter::instance || GameCenter::instance->IsCanOpenJieSuan) return false;
    if (!GameCenter::sceneMng) return false;
    const SceneType scene = GameCenter::sceneMng->GetSceneType();
    if (scene != SceneType::MAIN && scene != SceneType::SINGLE_BOSS) return false;
    return GameStageUtility::GetAllMonsterDeadStateNum(GameCenter::curGameStage.Get());
}
