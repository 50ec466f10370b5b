/*
 * Lends out an effect instance, restores its template state on each spawn and gives it back when
 * its time is up. Update runs the timer, fires the finish callbacks and then hands the object to
 * the spawner.
 */
#include "presentation/effects/pool_effecter.h"

#include "assets/load_util.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/renderer.h"
#include "presentation/effects/fx_ctrl.h"
#include "presentation/effects/fx_root.h"
#include "presentation/effects/spawner.h"

void PoolEffecter::OnCreate(const engine::Ref<engine::SceneObject>& instance) {
    PoolObject::OnCreate(instance);
    renderers.clear();
    for (const auto& renderer : instance->GetComponentsInChildren<engine::Renderer>(engine::Inactive::Include)) {
        renderers.emplace_back(renderer, renderer->Enabled());
    }
    // Read once here, because FXRoot::SetAllSpeed overwrites initspeed and a later read would give
    // the last speed set.
    const engine::Ref<FXRoot> root = instance->GetComponent<FXRoot>();
    templateSpeed = root ? root->initspeed : 1;
}

void PoolEffecter::OnSpawned(float newDuration, bool matchingSpeed) {
    // Activation comes before the replay, since FXRoot switches its children off when it is
    // enabled.
    if (!gameObject->ActiveSelf()) LoadUtil::SetActive(gameObject, true);
    for (const auto& [renderer, enabled] : renderers) {
        if (renderer) renderer->SetEnabled(enabled);
    }
    // A replay that keeps the speed already set would otherwise keep the last borrower's.
    FXCtrl::AdjustSpeedRuntime(gameObject, templateSpeed);
    if (matchingSpeed) {
        FXCtrl::RePlayMatchingSpeed(gameObject, newDuration, 0);
    } else {
        FXCtrl::RePlay(gameObject, 0);
    }
    PoolObject::OnSpawned();
    duration = newDuration;
}

void PoolEffecter::OnDespawned() {
    onFinished.Clear();
    FXCtrl::Stop(gameObject);
    PoolObject::OnDespawned();
}

void PoolEffecter::Update() {
    if (duration <= 0 || engine::Time::Now() - startUseTime < duration) return;
    // One-shot: the callbacks are moved out before they run, so one that spawns again starts afresh.
    const engine::Event<> finished = std::move(onFinished);
    onFinished.Clear();
    finished();
    // Disarms the timer, so the callbacks are not run again even if there is no spawner to take
    // the effect back.
    duration = -1;
    ReturnBySelf();
}

void PoolEffecter::ReturnBySelf() {
    // An effect that is not lent out must not be returned a second time.
    if (!used) return;
    if (const engine::Ref<Spawner>& spawner = Spawner::Instance()) {
        spawner->DespawnEffecter(std::static_pointer_cast<PoolEffecter>(shared_from_this()));
    }
}
