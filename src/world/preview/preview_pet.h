#pragma once

#include "world/smart_actor.h"

/// A fighting actor for pet previews; the view shows artifacts through the pet itself, so nothing makes one.
class PreviewPet : public SmartActor {};
