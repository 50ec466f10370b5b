/*
 * Ties a pool's record to its scene instance, and shows or hides that instance as the borrower
 * spawns and despawns it.
 */
#include "foundation/pools/pool_object.h"

#include "engine/core/time.h"

void PoolObject::OnCreate(const engine::Ref<engine::SceneObject>& instance) {
    gameObject = instance;
    transform = &instance->GetTransform();
    instance->KeepAcrossScenes();
}

void PoolObject::OnSpawned() {
    startUseTime = engine::Time::Now();
    used = true;
    gameObject->SetActive(true);
}

void PoolObject::OnDespawned() {
    used = false;
    if (gameObject) gameObject->SetActive(false);
}
