/*
 * Registers EventTrigger, whose handlers are all inline in the header.
 */
#include "engine/canvas/events/event_trigger.h"

#include "engine/core/class_info.h"

namespace engine {

MIREL_REGISTER(EventTrigger);

}  // namespace engine
