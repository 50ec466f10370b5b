/*
 * Enters the body in the collision world while it is enabled and takes it out again afterwards.
 */
#include "engine/physics/kinematic_body.h"

#include "engine/core/class_info.h"
#include "engine/physics/collision_world.h"

namespace engine {

MIREL_REGISTER(KinematicBody);

void KinematicBody::OnEnable() {
    CollisionWorld::Get().Add(*this);
}

void KinematicBody::OnDisable() {
    CollisionWorld::Get().Remove(*this);
}

}  // namespace engine
