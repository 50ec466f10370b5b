#pragma once

#include <optional>

#include "engine/core/layers.h"
#include "engine/physics/collider.h"

namespace engine {

struct CastHit {
    Vector3 point;
    /// Faces the start of the line.
    Vector3 normal;
    float distance = 0;
    Ref<Collider> collider;
};

/// For components that want the trigger contacts of the colliders on their object. Contacts are found at each fixed
/// step. One also ends, at once, when either collider is disabled or destroyed; `other` is still whole then.
class TriggerListener {
public:
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    /// At every later step of the contact.
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

protected:
    virtual ~TriggerListener() = default;
};

namespace Physics {

/// The hit nearest to `from` among the enabled colliders on these layers, triggers included. A box or sphere that the
/// line starts in is not hit.
std::optional<CastHit> LineCast(Vector3 from, Vector3 to, LayerMask layers);

}  // namespace Physics
}  // namespace engine
