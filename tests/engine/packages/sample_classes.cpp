/*
 * Registers both sample classes, so that sources can name them as "class".
 */
#include "sample_classes.h"

#include "engine/core/class_info.h"

MIREL_REGISTER(Loot);
MIREL_REGISTER(Chest);
