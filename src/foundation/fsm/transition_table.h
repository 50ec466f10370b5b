#pragma once

#include <span>
#include <string_view>

#include "foundation/fsm/event.h"

namespace fsm {

class State;

/// One edge of a machine's table of transitions: the state it leaves, the event, the state it enters.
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
