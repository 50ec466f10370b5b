#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/callback.h"
#include "engine/physics/physics.h"

/// Reports the trigger contacts of a scene object: true when one begins and at every physics step while it lasts,
/// false when it ends.
class ITrigger : public engine::Behaviour, public engine::TriggerListener {
public:
    using TriggerCall = engine::Callback<void(bool inContact, engine::Ref<engine::SceneObject> other)>;

    /// Replaces the callback, makes the object's box collider (added when missing) a trigger, and with `addRigidbody`
    /// gives it a kinematic body.
    static engine::Ref<ITrigger> Get(const engine::Ref<engine::SceneObject>& object, TriggerCall triggerCall,
                                     bool addRigidbody);

    TriggerCall triggerCall;

private:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};
