/*
 * Makes the machine before calling InitStateMachine, so overrides find stateMachine set; an
 * earlier Reset does nothing.
 */
#include "foundation/fsm/fsm_base.h"

#include "engine/core/class_info.h"

MIREL_REGISTER(FSMBase);

void FSMBase::Reset() {
    if (stateMachine) stateMachine->Restart();
}

void FSMBase::OnCreate() {
    stateMachine = std::make_shared<fsm::Machine>();
    InitStateMachine();
}
