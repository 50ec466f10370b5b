/*
 * Runs the hooks, routines and timed calls of behaviours, one pass per call from the frame loop.
 * Callbacks may change the very lists being walked, so removal during a pass just clears a
 * pointer, and the cleared entries are erased when the pass ends. Passes over updates, routines
 * and timed calls fix their length beforehand, so what joins meanwhile waits for the next pass.
 * Exceptions are caught around the single callback and logged, so the rest still run.
 */
#include "engine/core/scheduler.h"

#include <algorithm>

#include "engine/core/class_info.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/operation.h"
#include "engine/core/time.h"

namespace engine {
namespace {

void LogExceptionOf(const Behaviour& behaviour) {
    Log::CurrentException(fmt::format("in {} of '{}'", ClassNameOf(behaviour), behaviour.Name()));
}

// The conditions add up: the frame, the time, the operation and the other routine must all be
// through. An expired pointer to the other routine counts as ended, just like one without an
// owner.
bool IsOver(const detail::Wait& wait) {
    if (Time::FrameCount() < wait.firstFrame || !clock::HasCome(wait.gameTime)) return false;
    if (wait.operation && !wait.operation->IsDone()) return false;
    const auto other = wait.routine.lock();
    return !other || !other->owner;
}

}  // namespace

Scheduler& Scheduler::Get() {
    static auto* const instance = new Scheduler;
    return *instance;
}

void Scheduler::RunHook(Behaviour& behaviour, void (Behaviour::*hook)()) {
    try {
        (behaviour.*hook)();
    } catch (...) {
        LogExceptionOf(behaviour);
    }
}

void Scheduler::HookList::Add(Behaviour& behaviour) {
    if (!(behaviour.*slot).wanted) return;
    (behaviour.*slot).index = static_cast<int>(members.size());
    members.push_back(&behaviour);
}

void Scheduler::HookList::Remove(Behaviour& behaviour) {
    // Leaving -1 behind makes a second removal, or one of a behaviour that was not listed, do
    // nothing.
    const int index = std::exchange((behaviour.*slot).index, -1);
    if (index < 0) return;
    members[index] = nullptr;
    hasGaps = true;
}

void Scheduler::HookList::Dismiss(Behaviour& behaviour) {
    (behaviour.*slot).wanted = false;
    Remove(behaviour);
}

void Scheduler::HookList::Run() {
    // Those that join meanwhile have not started yet, and wait for the next frame.
    for (std::size_t i = 0, count = members.size(); i < count; ++i) {
        if (members[i]) RunHook(*members[i], hook);
    }
    // Indices must hold still during the walk, so the list is closed up only after it.
    if (std::exchange(hasGaps, false)) CloseGaps();
}

void Scheduler::HookList::CloseGaps() {
    std::erase(members, nullptr);
    // The stored indices must follow the shift: of [A, null, C], C moves from 2 to 1.
    for (int index = 0; Behaviour * member : members) (member->*slot).index = index++;
}

void Scheduler::OnEnabled(Behaviour& behaviour) {
    // Disabling and enabling again before the start queues it twice; the flag in RunStarts makes
    // the second entry do nothing.
    if (!behaviour.startHookRan) unstarted.emplace_back(&behaviour);
    updates.Add(behaviour);
    lateUpdates.Add(behaviour);
}

void Scheduler::OnDisabled(Behaviour& behaviour) {
    updates.Remove(behaviour);
    lateUpdates.Remove(behaviour);
}

void Scheduler::RunStarts() {
    // The size is read anew each time, so a behaviour enabled by another's OnStart still starts in
    // this pass.
    for (std::size_t i = 0; i < unstarted.size(); ++i) {
        Behaviour* behaviour = unstarted[i].Get();
        // The flag is set before the hook runs, so a start that throws is not repeated. One that
        // is disabled by now keeps its flag unset and is queued again when enabled.
        if (behaviour && behaviour->hookedIn && !std::exchange(behaviour->startHookRan, true)) {
            RunHook(*behaviour, &Behaviour::OnStart);
        }
    }
    unstarted.clear();
}

RoutineHandle Scheduler::Start(Behaviour& owner, Routine routine, std::string_view name) {
    const auto running = std::make_shared<detail::RunningRoutine>();
    running->routine = std::move(routine);
    running->owner = &owner;
    running->name = name;
    owner.runningRoutines.push_back(running);
    routines.push_back(running);
    // Runs up to the first wait at once, so the handle may belong to a routine that is already
    // over. Both lists hold it by then, so that Stop works from inside this first step.
    Resume(running);
    return RoutineHandle(running);
}

void Scheduler::Stop(const std::shared_ptr<detail::RunningRoutine>& running) {
    if (Behaviour* owner = std::exchange(running->owner, nullptr)) std::erase(owner->runningRoutines, running);
    // A routine cannot be destroyed while its own code runs. Resume calls Stop again after the
    // step, and that call drops it.
    if (!running->executing) running->routine = {};
}

void Scheduler::Resume(const std::shared_ptr<detail::RunningRoutine>& running) {
    // Taken before the step, which may stop the routine and so clear its owner.
    const Behaviour& owner = *running->owner;
    // Stays false when the step throws, which ends the routine.
    bool goesOn = false;
    running->executing = true;
    try {
        goesOn = running->routine.Step();
    } catch (...) {
        LogExceptionOf(owner);
    }
    running->executing = false;
    if (!goesOn || !running->owner) Stop(running);
}

void Scheduler::ResumeRoutines(detail::Wait::Kind kind) {
    for (std::size_t i = 0, count = routines.size(); i < count; ++i) {
        if (!routines[i]->owner) continue;
        const detail::Wait& wait = routines[i]->routine.CurrentWait();
        if (wait.kind != kind || !IsOver(wait)) continue;
        // A copy of the pointer, because the step may start routines and thereby reallocate the
        // list.
        const auto running = routines[i];
        Resume(running);
    }
    std::erase_if(routines, [](const auto& running) { return !running->owner; });
}

void Scheduler::AddCall(Behaviour& owner, std::string_view name, float delay, float interval, Action callback) {
    owner.hasTimedCalls = true;
    // A negative or NaN delay counts as 0.
    const double due = Time::PreciseNow() + (delay > 0 ? delay : 0);
    calls.push_back({&owner, std::string(name), due, interval, std::move(callback)});
}

bool Scheduler::HasCall(const Behaviour& owner, std::string_view name) const {
    return owner.hasTimedCalls && std::any_of(calls.begin(), calls.end(), [&](const TimedCall& call) {
               return call.owner == &owner && call.name == name;
           });
}

void Scheduler::CancelCalls(const Behaviour& owner, const std::string_view* name) {
    if (!owner.hasTimedCalls) return;
    for (TimedCall& call : calls) {
        // Marks instead of erasing, since a callback may cancel calls while RunTimedCalls walks
        // the list.
        if (call.owner == &owner && (!name || call.name == *name)) call.owner = nullptr;
    }
}

void Scheduler::RunTimedCalls() {
    for (std::size_t i = 0, count = calls.size(); i < count; ++i) {
        TimedCall& call = calls[i];
        if (!call.owner || !clock::HasCome(call.due)) continue;
        const Behaviour& owner = *call.owner;
        // Copied, as the callback may add calls and move the list's storage, which would leave
        // `call` dangling.
        const Action callback = call.callback;
        // The entry is settled before the callback, so a single call no longer shows in HasCall
        // while it runs. With due 1.0 and interval 0.5, running at 1.1 sets 1.5, but running at
        // 2.7 sets 2.7, not 1.5.
        if (call.interval < 0) {
            call.owner = nullptr;
        } else {
            // Keeps the beat, but makes up for no more than one call that a long frame has swallowed.
            call.due = std::max(call.due + call.interval, Time::PreciseNow());
        }
        try {
            callback();
        } catch (...) {
            LogExceptionOf(owner);
        }
    }
    std::erase_if(calls, [](const TimedCall& call) { return !call.owner; });
}

}  // namespace engine
