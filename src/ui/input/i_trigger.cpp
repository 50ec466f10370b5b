/*
 * Prepares an object for contact reports and forwards its collider's enter, stay and exit events
 * to one callback, with the other collider's object.
 */
#include "ui/input/i_trigger.h"

#include <stdexcept>

#include "engine/core/class_info.h"
#include "engine/core/scene_object.h"
#include "engine/physics/kinematic_body.h"

using engine::Ref;

MIREL_REGISTER(ITrigger);

Ref<ITrigger> ITrigger::Get(const Ref<engine::SceneObject>& object, TriggerCall triggerCall, bool addRigidbody) {
    if (!object) throw std::invalid_argument("ITrigger.Get: the scene object is null");
    const Ref<ITrigger> trigger = object->GetOrAddComponent<ITrigger>();
    trigger->triggerCall = std::move(triggerCall);
    object->GetOrAddComponent<engine::BoxCollider>()->SetTrigger(true);
    // False only skips the addition; a body from an earlier call stays.
    if (addRigidbody) object->GetOrAddComponent<engine::KinematicBody>();
    return trigger;
}

void ITrigger::OnTriggerEnter(engine::Collider& other) {
    triggerCall(true, &other.Owner());
}

// The flag does not tell a lasting contact from a new one.
void ITrigger::OnTriggerStay(engine::Collider& other) {
    triggerCall(true, &other.Owner());
}

void ITrigger::OnTriggerExit(engine::Collider& other) {
    triggerCall(false, &other.Owner());
}
