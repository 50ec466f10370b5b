/*
 * Times one delayed effect by the age of the lending: nothing happens until the delay has passed,
 * then the effect is requested once, and after delay plus duration the controller goes back. With
 * a delay of 2 and a duration of 3, that is from 2 and past 5.
 */
#include "behaviour/projectile/ability_delay_effect_ctrl.h"

#include "engine/core/time.h"
#include "presentation/effects/spawner.h"

void AbilityDelayEffectCtrl::OnSpawned(const std::string& newEffectName, float newDelayTime, float newDuration,
                                       engine::Vector3 position) {
    hasInitShow = false;
    effectName = newEffectName;
    delayTime = newDelayTime;
    duration = newDuration;
    worldPos = position;
    effect.Release();
    PoolObject::OnSpawned();
}

void AbilityDelayEffectCtrl::Update() {
    const float elapsed = engine::Time::Now() - startUseTime;
    if (elapsed < delayTime) return;
    // Tested before the flag, so one long frame across the whole window returns the controller
    // without requesting the effect.
    if (elapsed > delayTime + duration) return ReturnBySelf();
    if (hasInitShow) return;
    hasInitShow = true;
    effect.Request(*this, effectName, duration, true, nullptr);
}

void AbilityDelayEffectCtrl::ReturnBySelf() {
    effect.Release();
    if (const engine::Ref<Spawner>& spawner = Spawner::Instance()) {
        spawner->DespawnAbilityDelayEffectCtrl(std::static_pointer_cast<AbilityDelayEffectCtrl>(shared_from_this()));
    }
}

void AbilityDelayEffectCtrl::OnDespawned() {
    effect.Release();
    PoolObject::OnDespawned();
}
