/*
 * Turns the state of a behaviour and its object into hook calls, and passes routines and timed
 * calls on to the scheduler. SetEnabled and Retire both go through SyncActivity, which compares
 * what the hooks were last told with the present state. Component::Dispose marks the behaviour as
 * dying before it calls Retire, so that last sync can stop routines and run the disable hook, but
 * can no longer create or enable.
 */
#include "engine/core/behaviour.h"

#include "engine/core/class_info.h"
#include "engine/core/log.h"
#include "engine/core/scheduler.h"

namespace engine {

MIREL_REGISTER(Behaviour);

void Behaviour::SetEnabled(bool enabled) {
    switchedOn = enabled;
    // Before the create hook the switch only decides whether the enable hook follows it.
    if (createHookRan) SyncActivity();
}

RoutineHandle Behaviour::StartRoutine(Routine routine, std::string_view name) {
    if (!Owner().ActiveInHierarchy() || IsDying()) {
        Log::Error("A routine cannot start on the inactive object '{}'", Name());
        return {};
    }
    return Scheduler::Get().Start(*this, std::move(routine), name);
}

void Behaviour::StopRoutine(std::string_view name) {
    // The loop runs over a copy, so it stays valid if stopping a routine alters runningRoutines.
    for (const auto& running : std::vector(runningRoutines)) {
        if (running->name == name) Scheduler::Stop(running);
    }
}

void Behaviour::StopAllRoutines() {
    for (const auto& running : std::exchange(runningRoutines, {})) Scheduler::Stop(running);
}

void Behaviour::CallLater(std::string_view name, float delay, Action callback) {
    if (!IsDying()) Scheduler::Get().AddCall(*this, name, delay, -1, std::move(callback));
}

void Behaviour::CallRepeating(std::string_view name, float delay, float interval, Action callback) {
    // An interval below 0 becomes 0, which keeps a repeating call apart from the -1 that CallLater
    // passes for a single one.
    if (!IsDying()) Scheduler::Get().AddCall(*this, name, delay, interval > 0 ? interval : 0, std::move(callback));
}

void Behaviour::CancelCall(std::string_view name) {
    Scheduler::Get().CancelCalls(*this, &name);
}

void Behaviour::CancelAllCalls() {
    Scheduler::Get().CancelCalls(*this, nullptr);
}

void Behaviour::OnUpdate() {
    Scheduler::Get().StopUpdating(*this);
}

void Behaviour::OnLateUpdate() {
    Scheduler::Get().StopLateUpdating(*this);
}

// Each hook may change anything, so the state is read anew after it, and a nested call finds nothing left to do.
void Behaviour::SyncActivity() {
    const auto inPlay = [this] { return Owner().ActiveInHierarchy() && !IsDying(); };

    if (!createHookRan && inPlay()) {
        // Both flags are set before the hook. createHookRan keeps a nested call from creating
        // twice, and insideCreateHook makes it return before the enable step, so SetEnabled(false)
        // within OnCreate means that no enable hook follows.
        createHookRan = insideCreateHook = true;
        Scheduler::RunHook(*this, &Behaviour::OnCreate);
        insideCreateHook = false;
    }
    if (!inPlay()) StopAllRoutines();
    if (insideCreateHook || hookedIn == (inPlay() && switchedOn)) return;

    // Flipped before the hook runs, so a nested call compares with the new state:
    // SetEnabled(false) within OnEnable runs OnDisable at once, inside it.
    hookedIn = !hookedIn;
    if (hookedIn) {
        Scheduler::Get().OnEnabled(*this);
        Scheduler::RunHook(*this, &Behaviour::OnEnable);
    } else {
        Scheduler::Get().OnDisabled(*this);
        Scheduler::RunHook(*this, &Behaviour::OnDisable);
    }
}

void Behaviour::Retire() {
    SyncActivity();
    CancelAllCalls();
    // With the flag cleared first, SetEnabled within OnDestroy sets the switch but no longer
    // syncs.
    if (std::exchange(createHookRan, false)) Scheduler::RunHook(*this, &Behaviour::OnDestroy);
    if (!Owner().IsDormant() && !std::exchange(releaseHookRan, true)) Scheduler::RunHook(*this, &Behaviour::OnRelease);
}

void Behaviour::CopyBuiltInFields(const Component& source) {
    switchedOn = static_cast<const Behaviour&>(source).switchedOn;
}

}  // namespace engine
