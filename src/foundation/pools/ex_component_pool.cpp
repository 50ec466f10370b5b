/*
 * Keeps instances of a template for reuse and updates those that are lent out. An element moves
 * between `insideData`, the idle ones, and `outsideData`, the lent ones, and its `place` must
 * always agree with the list that holds it. Init registers Update with the dispatcher, which fills
 * the pool step by step; Lend takes from the back of the idle list, and Return and CollectAllBack
 * bring elements home through Park. Destroy empties both lists and ends the updates.
 */
#include "foundation/pools/ex_component_pool.h"

#include "engine/core/time.h"
#include "foundation/dispatch/behaviour_dispatcher.h"

using engine::Quaternion;
using engine::Ref;
using engine::Vector3;

namespace {

constexpr int framesPerCreation = 5;
constexpr float idleSecondsBeforeDestroy = 60;

}  // namespace

// The deleter does nothing, so `lifetime` marks how long the pool lives without owning it.
ComponentPool::ComponentPool(Element (*makeElement)()) : makeElement(makeElement), lifetime(this, [](auto*) {}) {}

ComponentPool::~ComponentPool() {
    // An update that is under way then passes them over, and so never touches the pool again.
    for (const Element& element : outsideData) element->place = PoolObject::Place::Nowhere;
}

void ComponentPool::Init(Ref<engine::SceneObject> newPrefab, int newSize, Ref<engine::Transform> holder) {
    poolTrasfrom = std::move(holder);
    // The same template may be passed again; it is about to be reused, so only a different one
    // replaces it.
    if (prefab != newPrefab) engine::DestroyNow(prefab);
    while (!insideData.empty()) engine::DestroyNow(TakeLastInstance(insideData));
    while (!outsideData.empty()) engine::DestroyNow(TakeLastInstance(outsideData));

    prefab = std::move(newPrefab);
    size = newSize;
    if (prefab) {
        prefab->GetTransform().SetParent(poolTrasfrom);
        prefab->SetActive(false);
    }

    // Init may run again on a live pool, and this keeps Update from being registered twice.
    // Destroy clears the field, so a later Init registers anew.
    if (!dispatcher) {
        dispatcher = BehaviourDispatcher::Instance();
        dispatcher->AddUpdateCallback({lifetime, &ComponentPool::Update});
    }
}

bool ComponentPool::Add() {
    if (!prefab) return false;
    const Ref<engine::SceneObject> instance = engine::Instantiate(*prefab, Vector3::zero, Quaternion::identity);
    instance->SetName(prefab->Name());
    const Element element = makeElement();
    element->OnCreate(instance);
    element->place = PoolObject::Place::Idle;
    // It goes to the back, where a Lend that found the list empty picks it up at once.
    insideData.push_back(element);
    return true;
}

void ComponentPool::Update() {
    // Lent elements count towards the size, and the counter stands still while the pool is full. A
    // new pool of size 3 that nobody borrows from makes its instances in updates 5, 10 and 15.
    if (IdleCount() + LentCount() < size && ++frame >= framesPerCreation) {
        frame = 0;
        Add();
    }

    // An element's update may return any element, or end the pool. The snapshot's storage is reused every frame.
    static std::vector<Element> spareSnapshot;
    // Moving the spare out leaves it empty, so another pool's Update that runs inside this one
    // gets a list of its own and does not overwrite this one.
    std::vector<Element> snapshot = std::move(spareSnapshot);
    snapshot.assign(outsideData.rbegin(), outsideData.rend());
    for (const Element& element : snapshot) {
        // The snapshot may be out of date by now, but `place` is not. After the pool's end it is
        // Nowhere, so the members that Forget uses are not reached either.
        if (element->place != PoolObject::Place::Lent) continue;
        if (element->gameObject) {
            element->Update();
        } else {
            // The instance was destroyed from outside. Dropping its element lowers the count, so
            // the pool can make a replacement.
            Forget(element);
        }
    }
    // Clearing keeps the capacity but lets go of the elements, which the static list would
    // otherwise keep alive.
    snapshot.clear();
    spareSnapshot = std::move(snapshot);
}

// The loop hands Forget a copy of the pointer, because Forget erases from the very list that a
// plain reference would point into.
ComponentPool::Element ComponentPool::Lend() {
    // An idle instance may have been destroyed from outside, with the holder for one.
    while (!insideData.empty() && !insideData.back()->gameObject) Forget(Element(insideData.back()));
    // With nothing idle the pool grows on the spot, beyond `size` if need be; Tick trims the
    // surplus once it is idle.
    if (insideData.empty() && !Add()) return nullptr;

    const Element element = std::move(insideData.back());
    insideData.pop_back();
    element->place = PoolObject::Place::Lent;
    // A borrower that noted 1 finds 2 after the element has been returned and lent again, and so
    // knows it is no longer its own.
    ++element->lending;
    outsideData.push_back(element);
    // Activated last, so that whatever this sets off finds the element already listed as lent.
    element->gameObject->SetActive(true);
    return element;
}

ComponentPool::Element ComponentPool::Lend(engine::Vector2 position) {
    Element element = Lend();
    if (element) element->transform->SetPosition(engine::ToVector3(position, element->transform->Position().z));
    return element;
}

ComponentPool::Element ComponentPool::Lend(Vector3 position) {
    Element element = Lend();
    if (element) {
        element->transform->SetParent(nullptr);
        element->transform->SetPosition(position);
    }
    return element;
}

ComponentPool::Element ComponentPool::Lend(Vector3 localPosition, Quaternion localRotation,
                                           const Ref<engine::Transform>& parent) {
    Element element = Lend();
    if (element) {
        // The parent comes first, so that the local values count against it and not against the
        // holder.
        element->transform->SetParent(parent);
        element->transform->SetLocalPosition(localPosition);
        element->transform->SetLocalRotation(localRotation);
    }
    return element;
}

ComponentPool::Element ComponentPool::LentFor(const engine::SceneObject& instance) const {
    for (const Element& element : outsideData) {
        if (element->gameObject == &instance) return element;
    }
    return nullptr;
}

// Does not call OnDespawned, which is left to the borrower. The parameter is a copy, so the record
// stays alive while it changes lists.
void ComponentPool::Return(Element element) {
    if (!element) return;
    lastReturnTime = engine::Time::Now();
    Park(element);
    if (element->gameObject) element->gameObject->SetActive(false);
}

void ComponentPool::CollectAllBack() {
    // Works on a copy, since Park changes `outsideData` and OnDespawned may return further
    // elements.
    const std::vector<Element> lent(outsideData.rbegin(), outsideData.rend());
    for (const Element& element : lent) {
        if (element->place != PoolObject::Place::Lent) continue;
        element->OnDespawned();
        Park(element);
    }
}

// `place` picks the list to search, so it must still be right here. An element that is on neither
// list is just marked Nowhere.
void ComponentPool::Forget(const Element& element) {
    std::erase(element->place == PoolObject::Place::Idle ? insideData : outsideData, element);
    element->place = PoolObject::Place::Nowhere;
}

void ComponentPool::Park(const Element& element) {
    // Init and Destroy part elements from their instances, so one that is returned after that ends
    // here and is not listed again.
    if (!element->gameObject) return Forget(element);
    if (element->place != PoolObject::Place::Idle) {
        Forget(element);
        element->place = PoolObject::Place::Idle;
        insideData.push_back(element);
    }
    element->transform->SetParent(poolTrasfrom);
    element->transform->SetPosition(Vector3::zero);
    element->transform->SetRotation(Quaternion::identity);
}

// With size 3 and 5 idle elements, 2 are destroyed; lent ones are left alone.
void ComponentPool::Tick() {
    while (IdleCount() > std::max(size, 0)) engine::Destroy(TakeLastInstance(insideData));
}

bool ComponentPool::CheckNeedDestroy() const {
    // After a last return at second 100 this holds from second 160 on, provided nothing is lent
    // out.
    return outsideData.empty() && engine::Time::Now() - lastReturnTime >= idleSecondsBeforeDestroy;
}

void ComponentPool::Destroy(bool destroyPrefab) {
    while (!insideData.empty()) engine::Destroy(TakeLastInstance(insideData));
    while (!outsideData.empty()) engine::Destroy(TakeLastInstance(outsideData));

    if (const Ref<engine::SceneObject> old = std::exchange(prefab, nullptr); destroyPrefab) {
        engine::Destroy(old);
    } else if (old) {
        old->GetTransform().SetParent(finalObjCacheTrans());
    }
    // The template has left the holder by now, or it would be destroyed along with it.
    if (poolTrasfrom) engine::Destroy(&poolTrasfrom->Owner());
    poolTrasfrom = nullptr;

    if (dispatcher) dispatcher->RemoveUpdateCallback({lifetime, &ComponentPool::Update});
    dispatcher = nullptr;
}

/// Takes the last element off the list and parts it from its instance.
Ref<engine::SceneObject> ComponentPool::TakeLastInstance(std::vector<Element>& list) {
    const Element element = std::move(list.back());
    list.pop_back();
    element->place = PoolObject::Place::Nowhere;
    // A borrower may still hold the record; the null tells it that the instance is gone.
    return std::exchange(element->gameObject, nullptr);
}
