/*
 * Turns rows of state, event and state into event transitions on their source states. The states
 * come as pointers, or as names that are looked up in a tree.
 */
#include "foundation/fsm/transition_table.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "foundation/fsm/state.h"

namespace fsm {

void AddTransitions(std::initializer_list<Edge> edges) {
    for (const Edge& edge : edges) edge.from->Add(edge.to, edge.event);
}

State* FindState(State& root, std::string_view name) {
    if (root.name == name) return &root;
    // A child's whole subtree is searched before its next sibling, so a grandchild under the first
    // child hides a second child of the same name.
    for (State* child : root.Children()) {
        if (State* found = FindState(*child, name)) return found;
    }
    return nullptr;
}

void AddTransitions(State& root, std::span<const TransitionRow> rows) {
    for (const TransitionRow& row : rows) {
        State* from = FindState(root, row.from);
        State* to = FindState(root, row.to);
        if (!from || !to) {
            engine::Log::Error(fmt::format("FSM error: no state for the transition {} -> {} on {}", row.from, row.to,
                                           row.event.value));
            continue;
        }
        from->Add(to, row.event);
    }
}

}  // namespace fsm
