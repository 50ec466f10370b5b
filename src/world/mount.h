#pragma once

#include "world/actor.h"

/// A mount: an actor without behaviour of its own.
class Mount : public Actor {};
