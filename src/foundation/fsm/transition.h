#pragma once

#include "engine/core/event.h"
#include "foundation/fsm/event.h"

namespace fsm {

class Machine;
class State;

/// An edge that any event takes, unless `onTestEvent` refuses it.
class Transition {
public:
    using TestEventHandler = engine::Callback<bool(Transition*, const Event&)>;
    using TransitionHandler = engine::Event<Transition*, const Event&>;

    virtual ~Transition() = default;

    virtual bool TestEvent(const Event& event) { return !onTestEvent || onTestEvent(this, event); }
    virtual void OnTransition(const Event& event) { onTransition(this, event); }

    /// The machine of the source.
    Machine* GetMachine() const;

    State* source = nullptr;
    State* target = nullptr;  ///< without one, the source is left and entered again
    TestEventHandler onTestEvent;
    TransitionHandler onTransition;
};

/// An edge that only the event of one number takes.
class EventTransition : public Transition {
public:
    explicit EventTransition(EventId id = Event::UNKNOWN) : eventID(id.value) {}

    bool TestEvent(const Event& event) override { return event.id == eventID; }

    int eventID;
};

}  // namespace fsm
