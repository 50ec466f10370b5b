#pragma once

#include "engine/core/event.h"
#include "foundation/pools/pool_object.h"

/// A pooled effect. With a duration above 0 it returns itself once that has run out, and calls back first.
class PoolEffecter : public PoolObject {
public:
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
};
