/*
 * Enters the UI component base class into the engine's class registry.
 */
#include "ui/ui_object.h"

#include "engine/core/class_info.h"

MIREL_REGISTER(UIObject);
