/*
 * Looks a transition's machine up through its source state, null without one.
 */
#include "foundation/fsm/transition.h"

#include "foundation/fsm/state.h"

namespace fsm {

Machine* Transition::GetMachine() const {
    return source ? source->GetMachine() : nullptr;
}

}  // namespace fsm
