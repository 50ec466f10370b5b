/*
 * Works off a queue of events once per Update. Send only queues, and Update swaps the two queues
 * first, so what a handler sends waits for the next update. Handlers may also call Stop or
 * Restart: inside an update these only leave marks, and EndUpdate carries them out once the walks
 * over the active states are over.
 */
#include "foundation/fsm/machine.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"

namespace fsm {

void Machine::Start() {
    if (machineState == MachineState::Stopping && !startPending) {
        startPending = true;
        // Events sent before this call belong to the run that is ending, so they are not carried
        // over.
        nextEvents.clear();
    }
    if (machineState != MachineState::Stopped) return;

    // Keeps the machine alive if a handler drops the last reference. For a machine that no
    // shared_ptr owns, lock gives null and does not throw.
    const auto self = weak_from_this().lock();
    machineState = MachineState::Running;
    onStart();
    // A handler may have stopped or restarted the machine already.
    if (machineState != MachineState::Stopped && currentStates.empty()) {
        EnterChildren(Event(Event::NULL_EVENT), &startState);
    }
}

void Machine::Stop() {
    startPending = false;
    if (machineState == MachineState::Stopped || machineState == MachineState::Stopping) return;
    machineState = MachineState::Stopping;
    if (!isUpdating) CarryOutStop();
}

void Machine::Restart() {
    const auto self = weak_from_this().lock();
    Stop();
    Start();
}

void Machine::CarryOutStop() {
    const auto self = weak_from_this().lock();
    std::vector<Event> kept = std::exchange(nextEvents, {});
    if (!startPending) kept.clear();
    ClearCurrentStatesRecursively();
    // A throwing handler must not leave the machine in Stopping. One that calls Start here gets
    // its start below, through startPending.
    engine::Log::Guarded(onStop);
    machineState = MachineState::Stopped;

    if (!std::exchange(startPending, false)) return;
    Start();
    for (const Event& event : kept) Send(event);
}

void Machine::Send(const Event& event) {
    if (machineState != MachineState::Stopped) nextEvents.push_back(event);
}

void Machine::Update() {
    if (machineState != MachineState::Running || isUpdating) return;

    // A handler may replace the machine in its owner.
    const auto self = weak_from_this().lock();
    isUpdating = true;
    std::swap(currentEvents, nextEvents);
    std::size_t taken = 0;
    try {
        bool finished = false;
        while (!finished && taken < currentEvents.size()) finished = HandleEvent(currentEvents[taken++]);
        if (!finished) {
            OnAction();
        } else if (!startPending) {
            // Skipped when a handler has asked for a restart, because Stop would cancel the
            // waiting start.
            Stop();
        }
    } catch (...) {
        // If the second of three events throws, taken is already 2, so only the third goes back.
        if (!startPending) nextEvents.insert(nextEvents.begin(), currentEvents.begin() + taken, currentEvents.end());
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void Machine::EndUpdate() {
    currentEvents.clear();
    isUpdating = false;
    if (machineState != MachineState::Stopping && !startPending) return;

    // A handler may call Restart and then Pause, which overwrites Stopping; startPending still
    // shows that the restart is due. It is carried out first and the pause put back after it.
    const bool pausedAfterRestart = machineState == MachineState::Paused;
    machineState = MachineState::Stopping;
    CarryOutStop();
    if (pausedAfterRestart) Pause();
}

bool Machine::HandleEvent(const Event& event) {
    OnEvent(event);

    validTransitions.clear();
    TestTransitions(validTransitions, event);
    for (const Transition* transition : validTransitions) {
        State* source = transition->source;
        if (source->parent) source->parent->ExitStates(event, transition->target, source);
    }
    for (Transition* transition : validTransitions) transition->OnTransition(event);
    for (const Transition* transition : validTransitions) {
        // Without a target, a transition enters its own source again.
        State* target = transition->target ? transition->target : transition->source;
        if (target->parent) target->parent->EnterStates(event, target, transition->source);
    }

    const auto isFinal = [](const State* state) { return dynamic_cast<const FinalState*>(state) != nullptr; };
    // With parallel states, one finished branch is not enough: each active state directly under
    // the machine must be final.
    return event.id == Event::FINISHED && std::all_of(currentStates.begin(), currentStates.end(), isFinal);
}

}  // namespace fsm
