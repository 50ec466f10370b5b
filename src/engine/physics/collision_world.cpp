/*
 * Casts lines against the enabled colliders and, at each fixed step, works out which trigger
 * contacts began, go on or ended. A step gathers the pairs that overlap now in `touching`,
 * compares them with `contacts`, the sorted list kept between steps, and tells the listeners on
 * both objects. Listeners may call back in and end contacts midway, so an entry is added to or
 * removed from `contacts` before its report goes out.
 */
#include "engine/physics/collision_world.h"

#include <algorithm>

#include "engine/core/frame.h"
#include "engine/core/log.h"
#include "engine/physics/collision_shape.h"
#include "engine/physics/kinematic_body.h"

namespace engine {

std::optional<CastHit> Physics::LineCast(Vector3 from, Vector3 to, LayerMask layers) {
    return CollisionWorld::Get().LineCast(from, to, layers);
}

CollisionWorld& CollisionWorld::Get() {
    // Never deleted, so colliders and bodies that go during program exit still find it.
    static auto* const world = new CollisionWorld;
    return *world;
}

std::optional<CastHit> CollisionWorld::LineCast(Vector3 from, Vector3 to, LayerMask layers) const {
    const float length = Distance(from, to);
    if (!std::isfinite(length) || length == 0) return std::nullopt;

    const Ray ray{from, (to - from) / length};
    std::optional<CastHit> nearest;
    // Each turn takes the lowest set bit and clears it: 0b1010 gives layer 1, then layer 3, then
    // ends.
    for (auto rest = static_cast<std::uint32_t>(layers); rest != 0; rest &= rest - 1) {
        for (Collider* collider : collidersByLayer[std::countr_zero(rest)]) {
            const CollisionShape* shape = collider->PlacedShape();
            // A hit shortens the casts after it: once one is found at 3 on a line of 10, later
            // shapes count only within 3.
            const auto hit = shape ? shape->Cast(ray, nearest ? nearest->distance : length) : std::nullopt;
            if (hit) nearest = CastHit{hit->point, hit->normal, Distance(from, hit->point), collider};
        }
    }
    return nearest;
}

bool CollisionWorld::Contact::operator<(const Contact& other) const {
    return std::pair(first->InstanceId(), second->InstanceId()) <
           std::pair(other.first->InstanceId(), other.second->InstanceId());
}

void CollisionWorld::Add(KinematicBody& body) {
    static const Frame::System stepTriggers{Frame::Phase::Fixed, [] { Get().StepTriggers(); }};
    bodies.push_back(&body);
}

void CollisionWorld::EndContactsOf(Collider& collider) {
    const auto involves = [&](Contact contact) { return contact.first == &collider || contact.second == &collider; };
    // Listeners may end other contacts, so the search starts afresh each time.
    for (;;) {
        const auto found = std::find_if(contacts.begin(), contacts.end(), involves);
        if (found == contacts.end()) return;
        // Copied, since erasing invalidates `found`; erased before the report, so a listener that
        // comes back here cannot end it twice.
        const Contact ended = *found;
        contacts.erase(found);
        Report(ended, &TriggerListener::OnTriggerExit);
    }
}

void CollisionWorld::StepTriggers() {
    touching.clear();
    for (const KinematicBody* body : bodies) {
        const auto visit = [](Component* component, void*) {
            auto* collider = dynamic_cast<Collider*>(component);
            if (collider && collider->IsActiveAndEnabled()) Get().FindContactsOf(*collider);
            return false;
        };
        body->Owner().Search(SceneObject::Reach::Children, Inactive::Skip, visit, nullptr);
    }
    // A pair is found twice when both colliders belong to bodies. Sorting brings the copies
    // together for unique and is also what set_difference relies on.
    std::sort(touching.begin(), touching.end());
    touching.erase(std::unique(touching.begin(), touching.end()), touching.end());

    // Listeners may disable and destroy colliders; the memory of those lasts until the frame is over.
    std::vector<Contact> ended;
    // With contacts A and B and touching B and C, only A has ended; B then stays and C enters.
    std::set_difference(contacts.begin(), contacts.end(), touching.begin(), touching.end(), std::back_inserter(ended));
    for (const Contact contact : ended) {
        // Nothing is erased if a listener has ended this contact meanwhile, and its exit has then
        // been reported already.
        if (std::erase(contacts, contact) > 0) Report(contact, &TriggerListener::OnTriggerExit);
    }
    for (const Contact contact : touching) {
        // An earlier listener may have disabled one of them, and its contacts must not come back.
        if (!contact.first->IsActiveAndEnabled() || !contact.second->IsActiveAndEnabled()) continue;
        // Searched anew for each contact, as listeners may have shortened the list; inserting here
        // keeps it sorted.
        const auto place = std::lower_bound(contacts.begin(), contacts.end(), contact);
        const bool isNew = place == contacts.end() || *place != contact;
        if (isNew) contacts.insert(place, contact);
        Report(contact, isNew ? &TriggerListener::OnTriggerEnter : &TriggerListener::OnTriggerStay);
    }
}

void CollisionWorld::FindContactsOf(Collider& moving) {
    const CollisionShape* shape = moving.PlacedShape();
    if (!shape) return;
    for (const std::vector<Collider*>& colliders : collidersByLayer) {
        for (Collider* other : colliders) {
            if ((!moving.IsTrigger() && !other->IsTrigger()) || &other->Owner() == &moving.Owner()) continue;
            const CollisionShape* otherShape = other->PlacedShape();
            if (!otherShape || !shape->Overlaps(*otherShape)) continue;
            // Lower id first, so ids 7 and 4 give (4, 7) whichever of them moves.
            touching.push_back(moving.InstanceId() < other->InstanceId() ? Contact{&moving, other}
                                                                         : Contact{other, &moving});
        }
    }
}

void CollisionWorld::Report(Contact contact, void (TriggerListener::*notice)(Collider&)) {
    // An exit is told even to disabled colliders, since disabling one is what may have ended the
    // contact.
    const bool isExit = notice == &TriggerListener::OnTriggerExit;
    const auto tell = [&](Collider& own, Collider& other) {
        // By index, since a listener may add and remove components.
        const std::vector<Component*>& components = own.Owner().Components();
        for (size_t i = 0; i < components.size() && !own.IsDestroyed() && !other.IsDestroyed(); ++i) {
            // Once a listener has ended the contact, the others have heard of its end and must hear no more.
            if (!isExit && !(own.IsActiveAndEnabled() && other.IsActiveAndEnabled())) return;
            auto* listener = dynamic_cast<TriggerListener*>(components[i]);
            if (listener) Log::Guarded([&] { (listener->*notice)(other); });
        }
    };
    tell(*contact.first, *contact.second);
    tell(*contact.second, *contact.first);
}

}  // namespace engine
