#pragma once

#include <utility>
#include <vector>

#include "engine/core/event.h"
#include "foundation/pools/pool_object.h"

namespace engine {
class Renderer;
}

/// A pooled effect. With a duration above 0 it returns itself once that has run out, and calls back first.
///
/// Each lending starts afresh, whatever the last borrower did to the effect: at the template's speed (normally 1)
/// before any stretching, and with its renderers switched on or off as the template has them (hiding an actor
/// switches off those of the effects hanging on it).
class PoolEffecter : public PoolObject {
public:
    void OnCreate(const engine::Ref<engine::SceneObject>& instance) override;
    /// Not virtual: the spawner restarts the effect, stretched over `duration` with `matchingSpeed`.
    void OnSpawned(float duration, bool matchingSpeed);
    /// Drops the finish callbacks uncalled and stops the effect.
    void OnDespawned() override;
    void Update() override;

    void ReturnBySelf();
    void AddFinishCallback(engine::Action callback) { onFinished.Add(std::move(callback)); }
    void RemoveFinishCallback(const engine::Action& callback) { onFinished.Remove(callback); }

    /// Seconds; -1 once it has run out, and 0 or below keeps the effect out until someone gives it back.
    float duration = 0;
    engine::Event<> onFinished;

private:
    using PoolObject::OnSpawned;

    /// Each renderer on and below the instance with whether the template has it on.
    std::vector<std::pair<engine::Ref<engine::Renderer>, bool>> renderers;
    float templateSpeed = 1;
};
