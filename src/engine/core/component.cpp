/*
 * Destroys a component once: the flag set before Retire turns nested calls away, and the component
 * leaves its object's list before Bury.
 */
#include "engine/core/component.h"

#include <algorithm>

#include "engine/core/class_info.h"

namespace engine {

MIREL_REGISTER(Component);

void Component::Dispose() {
    if (std::exchange(beingDestroyed, true)) return;
    Retire();
    if (IsDestroyed()) return;
    std::erase(ownerObject->components, this);
    Bury();
}

Object* Component::CountedOwner() {
    return ownerObject->CountedOwner();
}

}  // namespace engine
