#pragma once

#include <string>

#include "behaviour/projectile/pooled_effect_slot.h"
#include "engine/math/vector.h"
#include "foundation/pools/pool_object.h"

/// A pooled helper that waits for the delay of a skill's delayed effect, shows it for its duration at the point where
/// it stands and then returns itself to the spawner's pool.
class AbilityDelayEffectCtrl : public PoolObject {
public:
    /// The spawner calls it right after lending the controller at the effect's point.
    void OnSpawned(const std::string& effectName, float delayTime, float duration, engine::Vector3 position);
    void Update() override;
    void OnDespawned() override;
    /// Gives back the effect and the controller.
    void ReturnBySelf();

    std::string effectName;
    float delayTime = 0;
    engine::Vector3 worldPos;
    float duration = 0;
    PooledEffectSlot effect;
    bool hasInitShow = false;

private:
    using PoolObject::OnSpawned;
};
