#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/fsm/transition.h"

namespace engine {
struct OverlayStyle;
}

namespace fsm {

/// A node in a machine's tree of states.
///
///     State* idle = machine.AddChild("idle");
///     State* run = machine.AddChild("run");
///     idle->Add(run, EventType::RUN);
///     run->onEnter.Add(this, &Runner::EnterRunState);
class State {
public:
    enum class Mode {
        Exclusive,  ///< entering it enters its initial state
        Parallel,   ///< entering it enters all its children
    };

    /// The state left, the state entered, and the event.
    using TransitionEventHandler = engine::Event<State*, State*, const Event&>;
    using OnEventHandler = engine::Event<State*, const Event&>;
    using OnActionHandler = engine::Event<State*>;

    /// The parent does not own a state that is made this way; AddChild makes one that it does.
    explicit State(std::string name = {}, State* parent = nullptr);
    virtual ~State();

    State(const State&) = delete;
    State& operator=(const State&) = delete;

    /// A new child that lives as long as this state. The first child is the initial state until another is chosen.
    template <class T = State>
    T* AddChild(std::string childName) {
        auto child = std::make_unique<T>(std::move(childName), this);
        return static_cast<T*>(ownedStates.emplace_back(std::move(child)).get());
    }

    /// A new transition from this state. Of those that accept an event, the one added first is taken.
    template <class T>
    T* Add(State* target) {
        auto transition = std::make_unique<T>();
        transition->source = this;
        transition->target = target;
        return static_cast<T*>(transitionList.emplace_back(std::move(transition)).get());
    }

    template <class T = EventTransition>
    T* Add(State* target, EventId id) {
        T* transition = Add<T>(target);
        transition->eventID = id.value;
        return transition;
    }

    State* Parent() const { return parent; }
    /// Refused with a warning if it would form a loop.
    void SetParent(State* newParent);

    State* InitState() const { return initState; }
    /// A state that is no child gives an error, and no initial state.
    void SetInitState(State* child);

    /// The machine at the root of the tree, if there is one; once found it is kept.
    Machine* GetMachine();

    const std::vector<State*>& Children() const { return children; }
    /// The active children, in the order in which they were entered.
    const std::vector<State*>& CurrentStates() const { return currentStates; }
    /// This state and all its descendants.
    int TotalStates() const;

    void OnEnter(State* from, State* to, const Event& event) { onEnter(from, to, event); }
    void OnExit(State* from, State* to, const Event& event) { onExit(from, to, event); }

    /// Draws a row of the debug panel for this state and for each descendant.
    void ShowDebugInfo(int level, bool active, engine::OverlayStyle style) const;

    std::string name;
    Mode mode = Mode::Exclusive;

    TransitionEventHandler onEnter;
    TransitionEventHandler onExit;
    OnEventHandler onEvent;    ///< every event, before any transition, while the state is active
    OnActionHandler onAction;  ///< every update, after the events, while the state is active

private:
    friend class Machine;

    void EnterStates(const Event& event, State* toEnter, State* toExit);
    void EnterChildren(const Event& event, State* toExit);
    void ExitStates(const Event& event, State* toEnter, State* toExit);
    void ExitAllStates(const Event& event, State* toEnter);
    void Leave(const Event& event, State* toEnter);
    void TestTransitions(std::vector<Transition*>& validTransitions, const Event& event);
    void OnEvent(const Event& event);
    void OnAction();
    void ClearCurrentStatesRecursively();
    void LogChange(const char* prefix);

    State* parent = nullptr;
    Machine* machine = nullptr;
    State* initState = nullptr;
    std::vector<std::unique_ptr<Transition>> transitionList;
    std::vector<State*> currentStates;
    std::vector<State*> children;
    std::vector<std::unique_ptr<State>> ownedStates;
};

/// Sends FINISHED when it is entered, which stops a machine whose own active states are all final.
class FinalState : public State {
public:
    explicit FinalState(std::string name = {}, State* parent = nullptr);

private:
    void OnFinished(State* from, State* to, const Event& event);
};

}  // namespace fsm
