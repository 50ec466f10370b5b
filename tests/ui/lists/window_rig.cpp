/*
 * Registers the component that relays cell drags with the engine.
 */
#include "window_rig.h"

#include "engine/core/class_info.h"

namespace test {

MIREL_REGISTER(DragRelay);

}  // namespace test
