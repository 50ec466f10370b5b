/*
 * Registers the preview pet's class, which adds nothing to SmartActor.
 */
#include "world/preview/preview_pet.h"

#include "engine/core/class_info.h"

MIREL_REGISTER(PreviewPet);
