#pragma once

#include "engine/core/behaviour.h"

/// Marks the copies that the scripts make of template objects, so that a panel going back to the cache can drop them.
class ObjectHelper : public engine::Behaviour {
public:
    static void Describe(engine::Fields<ObjectHelper>& fields);

    bool isClone = false;
};
