#pragma once

#include <initializer_list>

#include "foundation/fsm/event.h"

namespace fsm {

class State;

/// One row of a machine's table of transitions: in `from`, the event `event` leads to `to`.
struct Edge {
    State* from;
    EventId event;
    State* to;
};

/// Adds an event transition for each row, in order; of two rows of one state and event, the first wins.
void AddTransitions(std::initializer_list<Edge> edges);

}  // namespace fsm
