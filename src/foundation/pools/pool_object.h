#pragma once

#include <memory>

#include "engine/core/transform.h"

/// The record that an exComponentPool keeps for each of its instances.
class PoolObject : public std::enable_shared_from_this<PoolObject> {
public:
    virtual ~PoolObject() = default;

    /// Binds the record to its new instance, which from then on survives scene loads.
    virtual void OnCreate(const engine::Ref<engine::SceneObject>& instance);

    /// Once a frame while it is lent out; it may return itself, or others, to the pool.
    virtual void Update() {}

    /// The borrower calls these two, not the pool; only CollectAllBack despawns.
    virtual void OnSpawned();
    virtual void OnDespawned();

    engine::Ref<engine::SceneObject> gameObject;
    engine::Ref<engine::Transform> transform;
    bool used = false;
    float startUseTime = 0;

    /// Counts the times the pool has lent it out: a holder that noted it knows whether the element is still its own.
    unsigned Lending() const { return lending; }

private:
    friend class ComponentPool;

    /// Which of the pool's lists holds it.
    enum class Place { Nowhere, Idle, Lent };
    Place place = Place::Nowhere;
    unsigned lending = 0;
};
