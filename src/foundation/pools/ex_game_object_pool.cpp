/*
 * Fills a fixed pool with copies of a template and places a copy as it is lent out. `initData`
 * lists all copies, lent or free, which is how Clear can destroy those still in use.
 */
#include "foundation/pools/ex_game_object_pool.h"

#include "engine/core/fields.h"
#include "engine/core/transform.h"

void exGameObjectPool::Describe(engine::Fields<exGameObjectPool>& fields) {
    fields.Add("prefab", &exGameObjectPool::prefab).Add("size", &exGameObjectPool::size);
}

// Without a template, Fill stores `size` nulls, and Request then hands out null without logging an
// error.
void exGameObjectPool::Init() {
    Fill(size, [this] {
        return prefab ? engine::Instantiate(*prefab, engine::Vector3::zero, engine::Quaternion::identity) : nullptr;
    });
}

void exGameObjectPool::Init(Instance newPrefab, int newSize) {
    prefab = std::move(newPrefab);
    size = newSize;
    Init();
}

exGameObjectPool::Instance exGameObjectPool::Request(engine::Vector2 position) {
    Instance instance = Request();
    if (instance) {
        engine::Transform& transform = instance->GetTransform();
        transform.SetPosition(engine::ToVector3(position, transform.Position().z));
    }
    return instance;
}

exGameObjectPool::Instance exGameObjectPool::Request(engine::Vector3 position, engine::Quaternion rotation) {
    Instance instance = Request();
    if (instance) {
        instance->GetTransform().SetPosition(position);
        instance->GetTransform().SetRotation(rotation);
    }
    return instance;
}

void exGameObjectPool::Clear() {
    // The exchange empties `initData` first, so Reset copies an empty list and no destroyed copy
    // stays free. Until the next Init, Request logs an error and Return ignores what it gets.
    for (const Instance& instance : std::exchange(initData, {})) engine::Destroy(instance);
    Reset();
}
