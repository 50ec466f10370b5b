/*
 * Adds a camp rest to the fighter's animation machine: an entry clip, then a looping rest clip
 * broken by shows at random intervals. The wait for the next show is kept per mercenary, while the
 * number of running shows is static and shared by all of them. The clip names must be set before
 * the rest starts, since entering it looks up the entry clip.
 */
#include "behaviour/fight/entourage_anim_fsm.h"

#include <array>

#include "engine/animation/clip_player.h"
#include "engine/animation/clip_state.h"
#include "engine/core/class_info.h"
#include "engine/core/time.h"
#include "foundation/fsm/machine.h"
#include "foundation/fsm/transition_table.h"

MIREL_REGISTER(EntourageAnimFSM);

namespace {

using E = ActorAnimFSM::EventType;

// Camp rest is entered from "idle" alone, and moving or preparing an ability leaves it directly,
// without passing through "idle".
constexpr std::array<fsm::TransitionRow, 4> kCampRestTransitions{{
    {"idle", E::CampRest, "CampRest"},
    {"CampRest", E::Idle, "idle"},
    {"CampRest", E::Move, "move"},
    {"CampRest", E::AbilityPrepare, "abilityPrepare"},
}};

constexpr float kEnterFade = 0.1f;
constexpr float kRestFade = 0.3f;
/// The waits between shows are whole seconds in [2, 20).
constexpr int kShortestWait = 2;
constexpr int kWaitBound = 20;

}  // namespace

void EntourageAnimFSM::InitStateMachine() {
    // The base runs first, because the lines below extend basicState and the table names states
    // that are not created here.
    SmartActorAnimFSM::InitStateMachine();
    CampRest = basicState->AddChild("CampRest");
    CampRest->onEnter.Add(this, &EntourageAnimFSM::EnterCampRestState);
    CampRest->onAction.Add(this, &EntourageAnimFSM::UpdateCampRestState);
    CampRest->onExit.Add(this, &EntourageAnimFSM::ExitCampRestState);
    fsm::AddTransitions(*basicState, kCampRestTransitions);
}

void EntourageAnimFSM::SetRestAnimationName(const std::string& rest, const std::string& show, const std::string& enter,
                                            const engine::Ref<engine::AnimationClip>& clip, bool replace) {
    restName = rest;
    showName = show;
    enterName = enter;
    const struct {
        const std::string& name;
        engine::WrapMode mode;
    } clips[] = {{rest, engine::WrapMode::Loop}, {show, engine::WrapMode::Once}, {enter, engine::WrapMode::Once}};
    for (const auto& entry : clips) {
        if (const engine::Ref<engine::ClipState> state = GetAnimationState(entry.name, clip, replace)) {
            state->SetLayer(0);
            state->SetWrapMode(entry.mode);
        }
    }
}

void EntourageAnimFSM::StartCampRest() {
    Send(EventType::CampRest);
}

void EntourageAnimFSM::UnRegister() {
    // A model removed in mid-show would otherwise leave its count behind, and with a limit of 1
    // that would block the shows of the others.
    if (anim && !showName.empty() && anim->IsPlaying(showName)) SubCount();
}

void EntourageAnimFSM::SubCount() {
    if (curRestShowCount > 0) --curRestShowCount;
}

void EntourageAnimFSM::EnterCampRestState(fsm::State*, fsm::State*, const fsm::Event&) {
    CurEventType(EventType::CampRest);
    const engine::Ref<engine::ClipState> entry = anim ? anim->State(enterName) : nullptr;
    // Without an entry clip there is nothing to start the rest with, so the machine is sent back
    // to idle.
    if (!entry) {
        Send(EventType::Idle);
        return;
    }
    entry->SetSpeed(1);
    anim->CrossFade(enterName, kEnterFade);
}

void EntourageAnimFSM::UpdateCampRestState(fsm::State*) {
    if (!anim) return;
    if (curRestShowCount < MaxRestShowCount) {
        if (intervalTime == 0) {
            // Both bounds of the distribution are included, hence the minus 1: the longest wait is
            // 19. A chosen wait is never 0, which is the mark for none chosen.
            intervalTime = static_cast<float>(std::uniform_int_distribution<int>(kShortestWait, kWaitBound - 1)(rd));
            curRestTime = 0;
        } else {
            // The wait advances only while the shared count is below its limit, so another
            // mercenary's show pauses it.
            curRestTime += engine::Time::Delta();
            if (curRestTime >= intervalTime) {
                anim->CrossFade(showName, kRestFade);
                intervalTime = 0;
                curRestTime = 0;
                ++curRestShowCount;
            }
        }
    }
    // The entry and the show play once and then leave nothing playing; the rest clip takes over
    // and loops.
    if (!anim->IsPlaying()) {
        SubCount();
        anim->CrossFade(restName, kRestFade);
    }
}

void EntourageAnimFSM::ExitCampRestState(fsm::State*, fsm::State*, const fsm::Event&) {
    SubCount();
}
