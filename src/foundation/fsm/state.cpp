/*
 * Keeps the tree of states and, in each node, the list of its active children. Machine drives it
 * from the root: it collects transitions with TestTransitions, then calls ExitStates and
 * EnterStates on the parent of the state that changes. Entering goes from parent to child, leaving
 * from child to parent. The links are plain pointers that own nothing, so a dying state unlinks
 * itself from both sides.
 */
#include "foundation/fsm/state.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "foundation/fsm/machine.h"
#include "foundation/utils/utils.h"

// The walks below go by index, since a handler may add states or stop the machine under them.

namespace fsm {

State::State(std::string name, State* parent) : name(std::move(name)) {
    SetParent(parent);
}

State::~State() {
    for (State* child : children) child->parent = nullptr;
    // SetParent does not touch the active list, so this must happen while parent is still known.
    if (parent) std::erase(parent->currentStates, this);
    SetParent(nullptr);
}

void State::SetParent(State* newParent) {
    if (newParent == parent) return;
    // A state above itself would make a ring, and walks up the tree, such as the one in
    // GetMachine, would not end.
    for (const State* above = newParent; above; above = above->parent) {
        if (above == this) return engine::Log::Warning("can't add self or child as parent");
    }

    if (parent) {
        if (parent->initState == this) parent->initState = nullptr;
        std::erase(parent->children, this);
    }
    if (newParent) {
        newParent->children.push_back(this);
        // The first child becomes the initial state until SetInitState names another.
        if (newParent->children.size() == 1) newParent->SetInitState(this);
    }
    parent = newParent;
}

void State::SetInitState(State* child) {
    if (child && std::find(children.begin(), children.end(), child) == children.end()) {
        engine::Log::Error("FSM error: You must use child state as initial state.");
        child = nullptr;
    }
    initState = child;
}

Machine* State::GetMachine() {
    // Only a hit is remembered; a state that is not yet attached to a machine searches again on
    // the next call.
    if (!machine) {
        State* top = this;
        while (top->parent) top = top->parent;
        machine = dynamic_cast<Machine*>(top);
    }
    return machine;
}

int State::TotalStates() const {
    // Counts the state itself, so a parent with two leaves gives 3.
    int total = 1;
    for (const State* child : children) total += child->TotalStates();
    return total;
}

void State::EnterStates(const Event& event, State* toEnter, State* toExit) {
    // Listed before its handler runs, so the handler already finds the state active. Its children
    // are entered only after that.
    currentStates.push_back(toEnter);
    toEnter->LogChange("FSM Debug: Enter State - ");
    toEnter->OnEnter(toExit, toEnter, event);
    if (!toEnter->children.empty()) toEnter->EnterChildren(event, toExit);
}

void State::EnterChildren(const Event& event, State* toExit) {
    if (mode == Mode::Parallel) {
        for (std::size_t i = 0; i < children.size(); ++i) EnterStates(event, children[i], toExit);
    } else if (initState) {
        EnterStates(event, initState, toExit);
    } else {
        engine::Log::Error("FSM error: can't find initial state in " + name);
    }
}

void State::ExitStates(const Event& event, State* toEnter, State* toExit) {
    // The state stays listed until its own exit handler has run.
    toExit->Leave(event, toEnter);
    // A transition may have entered a state that was active already, so it can be listed twice.
    const auto listed = std::find(currentStates.begin(), currentStates.end(), toExit);
    if (listed != currentStates.end()) currentStates.erase(listed);
}

void State::ExitAllStates(const Event& event, State* toEnter) {
    for (std::size_t i = 0; i < currentStates.size(); ++i) currentStates[i]->Leave(event, toEnter);
    currentStates.clear();
}

void State::Leave(const Event& event, State* toEnter) {
    // Descendants leave first, so when a state's exit handler runs, nothing below it is active.
    ExitAllStates(event, toEnter);
    LogChange("FSM Debug: Exit State - ");
    OnExit(this, toEnter, event);
}

void State::TestTransitions(std::vector<Transition*>& validTransitions, const Event& event) {
    for (std::size_t i = 0; i < currentStates.size(); ++i) {
        State& active = *currentStates[i];
        const auto& edges = active.transitionList;
        // The first transition in the list that accepts the event wins, so the order of adding is
        // a priority.
        std::size_t edge = 0;
        while (edge < edges.size() && !edges[edge]->TestEvent(event)) ++edge;
        if (edge < edges.size()) {
            validTransitions.push_back(edges[edge].get());
        } else {
            // Deeper states are asked only when this one has no match, so an outer transition
            // hides the inner ones. Parallel siblings are asked separately, and each branch may
            // add its own.
            active.TestTransitions(validTransitions, event);
        }
    }
}

void State::OnEvent(const Event& event) {
    onEvent(this, event);
    for (std::size_t i = 0; i < currentStates.size(); ++i) currentStates[i]->OnEvent(event);
}

void State::OnAction() {
    onAction(this);
    for (std::size_t i = 0; i < currentStates.size(); ++i) currentStates[i]->OnAction();
}

void State::ClearCurrentStatesRecursively() {
    currentStates.clear();
    // Goes through all children, not just the active ones, so no list in the subtree keeps an old
    // entry. No handlers are called.
    for (State* child : children) child->ClearCurrentStatesRecursively();
}

void State::LogChange(const char* prefix) {
    if (const Machine* owner = GetMachine(); owner && owner->logDebugInfo) {
        Utils::DebugLog(fmt::format("{}{} at {}", prefix, name, engine::Time::Real()));
    }
}

FinalState::FinalState(std::string name, State* parent) : State(std::move(name), parent) {
    onEnter.Add(this, &FinalState::OnFinished);
}

void FinalState::OnFinished(State* /*from*/, State* /*to*/, const Event& /*event*/) {
    // The event is queued, so the end takes effect in a later update. There a transition may react
    // to it, and the machine checks whether its own active states are all final.
    if (Machine* owner = GetMachine()) owner->Send(Event::FINISHED);
}

}  // namespace fsm
