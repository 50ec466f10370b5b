#pragma once

#include <memory>

#include "engine/core/behaviour.h"
#include "foundation/fsm/machine.h"

/// A component with a state machine. The derived class builds it, starts it, and updates it once a frame.
class FSMBase : public engine::Behaviour {
public:
    /// Restarts the machine.
    virtual void Reset();

    /// Null until the component's create hook has run.
    std::shared_ptr<fsm::Machine> stateMachine;

protected:
    /// Makes the machine and calls InitStateMachine; an override must call it.
    void OnCreate() override;

    /// The place to add states, handlers and transitions.
    virtual void InitStateMachine() {}
};
