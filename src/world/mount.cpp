/*
 * Registers Mount with the engine's class information and adds nothing else.
 */
#include "world/mount.h"

#include "engine/core/class_info.h"

MIREL_REGISTER(Mount);
