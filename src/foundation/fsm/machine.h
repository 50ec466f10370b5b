#pragma once

#include <memory>
#include <vector>

#include "foundation/fsm/state.h"

namespace fsm {

/// The root of a tree of states. Events wait for the next Update, where each reaches the active states' event handlers
/// and then takes at most one transition for each active branch: all exits, all transition handlers, all entries.
///
/// A transition leaves exactly its source and enters exactly its target; their ancestors are not touched.
class Machine : public State, public std::enable_shared_from_this<Machine> {
public:
    enum class MachineState { Running, Paused, Stopping, Stopped };

    Machine() : State("fsm_state_machine") {}

    /// Enters the initial states; does nothing while running or paused. While the machine is stopping, the start
    /// follows the stop, and the events sent from now on are kept for it.
    void Start();

    /// Drops the queued events and leaves all states without their exit handlers. Inside an update this happens when
    /// the update ends, and it cancels a start that was waiting for that.
    void Stop();
    void Restart();

    void Pause() { machineState = MachineState::Paused; }
    void Resume() { machineState = MachineState::Running; }
    MachineState GetMachineState() const { return machineState; }

    /// A stopped machine drops the event; a paused one keeps it.
    void Send(const Event& event);
    void Send(EventId id) { Send(Event(id)); }

    /// Handles the events sent since the last update, then runs the active states' actions. The handlers are events,
    /// so one that throws is logged and its transition completes. When a transition's test throws, the exception
    /// reaches the caller, and the events behind the failed one come first in the next update.
    void Update();

    /// The state that the entries made by a start seem to come from.
    State* StartState() { return &startState; }

    /// Draws the two switches below and the tree of states; for the overlay pass.
    void ShowDebugGUI(const std::string& title, const engine::OverlayStyle& style);

    bool showDebugInfo = true;
    bool logDebugInfo = false;
    engine::Event<> onStart;
    engine::Event<> onStop;

private:
    /// Whether the machine is to stop.
    bool HandleEvent(const Event& event);
    void EndUpdate();
    void CarryOutStop();

    MachineState machineState = MachineState::Stopped;
    State startState{"fsm_start"};
    std::vector<Event> currentEvents;
    std::vector<Event> nextEvents;
    std::vector<Transition*> validTransitions;
    bool isUpdating = false;
    bool startPending = false;
};

}  // namespace fsm
