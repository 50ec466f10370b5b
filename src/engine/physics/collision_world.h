#pragma once

#include <array>
#include <vector>

#include "engine/physics/physics.h"

namespace engine {

class KinematicBody;

/// The enabled colliders and bodies, and the trigger contacts between them. The game uses physics.h instead.
class CollisionWorld {
public:
    static CollisionWorld& Get();

    void Add(Collider& collider, int layer) { collidersByLayer[layer].push_back(&collider); }
    void Remove(Collider& collider, int layer) { std::erase(collidersByLayer[layer], &collider); }
    void Add(KinematicBody& body);
    void Remove(KinematicBody& body) { std::erase(bodies, &body); }
    void EndContactsOf(Collider& collider);

    std::optional<CastHit> LineCast(Vector3 from, Vector3 to, LayerMask layers) const;

private:
    /// The older collider comes first.
    struct Contact {
        bool operator==(const Contact&) const = default;
        bool operator<(const Contact& other) const;

        Collider* first;
        Collider* second;
    };

    void StepTriggers();
    void FindContactsOf(Collider& moving);
    static void Report(Contact contact, void (TriggerListener::*notice)(Collider&));

    /// Casts name few layers, so each looks at a short list.
    std::array<std::vector<Collider*>, Layers::kCount> collidersByLayer;
    std::vector<KinematicBody*> bodies;
    /// Those whose beginning has been reported, in order.
    std::vector<Contact> contacts;
    /// Those found in this step.
    std::vector<Contact> touching;
};

}  // namespace engine
