// The developer's view of a machine, apart so that the library proper does not see the overlay.

#include <algorithm>

#include "engine/overlay/overlay.h"
#include "foundation/fsm/machine.h"

namespace fsm {

void State::ShowDebugInfo(int level, bool active, engine::OverlayStyle style) const {
    constexpr float margin = 5;
    style.textColor = active ? engine::Color::green : engine::Color::gray;
    engine::Overlay::Label(std::string(level, '\t') + name, style, margin);
    for (const State* child : children) {
        child->ShowDebugInfo(level + 1, std::count(currentStates.begin(), currentStates.end(), child) > 0, style);
    }
}

void Machine::ShowDebugGUI(const std::string& title, const engine::OverlayStyle& style) {
    engine::Overlay::Label("State Machine (" + title + ")");
    showDebugInfo = engine::Overlay::Toggle(showDebugInfo, "Show States");
    logDebugInfo = engine::Overlay::Toggle(logDebugInfo, "Log States");
    if (showDebugInfo) ShowDebugInfo(0, true, style);
}

}  // namespace fsm
