#pragma once

#include <initializer_list>
#include <span>
#include <string_view>

#include "foundation/fsm/event.h"

namespace fsm {

class State;

/// One row of a machine's table of transitions, by its states: in `from`, the event `event` leads to `to`.
struct Edge {
    State* from;
    EventId event;
    State* to;
};

/// Adds an event transition for each row, in order; of two rows of one state and event, the first wins.
void AddTransitions(std::initializer_list<Edge> edges);

/// One row of a machine's table of transitions, by the names of its states.
struct TransitionRow {
    std::string_view from;
    EventId event;
    std::string_view to;
};

/// The first state of that name in `root`'s tree, `root` included, depth first; null when there is none.
State* FindState(State& root, std::string_view name);

/// Adds the rows in order, looking their states up by name in `root`'s tree. A row that names an unknown state is
/// logged as an error and skipped: a table is part of the code, so that is a fault of the code.
void AddTransitions(State& root, std::span<const TransitionRow> rows);

}  // namespace fsm
