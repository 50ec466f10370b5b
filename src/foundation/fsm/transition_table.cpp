#include "foundation/fsm/transition_table.h"

#include "foundation/fsm/state.h"

namespace fsm {

void AddTransitions(std::initializer_list<Edge> edges) {
    for (const Edge& edge : edges) edge.from->Add(edge.to, edge.event);
}

}  // namespace fsm
