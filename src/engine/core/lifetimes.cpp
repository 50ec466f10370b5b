/*
 * Follows objects from construction to the freeing of their memory. The living form a linked list;
 * doomed ones wait for their time, and counted ones that may have lost their last Ref wait as
 * suspects. Ended objects lie in the graveyard, still readable, until FreeTheDead() deletes them.
 */
#include "engine/core/lifetimes.h"

#include "engine/core/clock.h"
#include "engine/core/component.h"

namespace engine {

Lifetimes& Lifetimes::Get() {
    // Never freed, like all of the core's state: Refs in statics are released after main() has returned.
    static auto* const instance = new Lifetimes;
    return *instance;
}

void Lifetimes::Enlist(Object& object) {
    object.previous = std::exchange(newest, &object);
    (object.previous ? object.previous->next : oldest) = &object;
}

void Lifetimes::Delist(Object& object) {
    (object.previous ? object.previous->next : oldest) = object.next;
    (object.next ? object.next->previous : newest) = object.previous;
}

// A copy, so that a caller can destroy objects while going through it.
std::vector<Object*> Lifetimes::Living() const {
    std::vector<Object*> living;
    for (Object* object = oldest; object; object = object->next) living.push_back(object);
    return living;
}

void Lifetimes::Suspect(Object& object) {
    Object* owner = object.CountedOwner();
    // The flag keeps an owner from being listed twice.
    if (owner && !std::exchange(owner->suspected, true)) suspects.push_back(owner);
}

void Lifetimes::Forget(Object& object) {
    // Runs from the destructor, so that no suspect is left pointing at freed memory.
    if (object.suspected) std::erase(suspects, &object);
}

void Lifetimes::DestroyDue() {
    // By index, since the hooks doom further objects.
    for (std::size_t i = 0; i < doomed.size(); ++i) {
        if (!clock::HasCome(doomed[i].gameTime)) continue;
        if (Object* object = doomed[i].object.Get()) object->Dispose();
        // Only emptied here, so that indexes hold while hooks add entries. The erase below also
        // drops entries whose object ended earlier by other means.
        doomed[i].object = nullptr;
    }
    std::erase_if(doomed, [](const Doomed& entry) { return !entry.object; });
}

void Lifetimes::FreeTheDead() {
    // Freeing an object releases its Refs, which can leave further objects unused.
    for (std::size_t freed = 0; !suspects.empty() || freed < graveyard.size();) {
        if (suspects.empty()) {
            delete graveyard[freed++];
            continue;
        }
        Object* suspect = suspects.back();
        suspects.pop_back();
        suspect->suspected = false;
        if (!suspect->IsDestroyed() && suspect->IsUnused()) suspect->Dispose();
    }
    graveyard.clear();
}

void Lifetimes::Shutdown() {
    doomed.clear();
    for (Object* object : Living()) {
        // Disposing of one object can end others in the copied list, hence the check.
        if (!object->IsDestroyed() && !dynamic_cast<Component*>(object)) object->Dispose();
    }
    FreeTheDead();
}

}  // namespace engine
