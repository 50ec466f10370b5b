#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "behaviour/projectile/ability_ballistic_curve.h"
#include "behaviour/projectile/ability_delay_effect_ctrl.h"
#include "engine/core/behaviour.h"
#include "foundation/containers/ordered_map.h"
#include "foundation/pools/ex_component_pool.h"
#include "presentation/effects/pool_effecter.h"

struct AbilityDelayEffectRefData;

/// Lends the effects that recur in fights out of pools: one pool per effect name, built at the first request for it,
/// and two fixed pools of ability helpers. The pools and their instances survive scene loads; an effect pool that has
/// been idle for a minute goes, at most one every 5 s.
class Spawner : public engine::Behaviour {
public:
    using EffectPool = exComponentPool<PoolEffecter>;
    using SpawnCallback = engine::Callback<void(const std::shared_ptr<PoolEffecter>&)>;
    using BuildCallback = engine::Callback<void(const std::shared_ptr<EffectPool>&)>;

    /// The last spawner to wake.
    static const engine::Ref<Spawner>& Instance() { return instance; }

    /// Builds "Pool Cache" and the fixed pools, then calls back.
    void Init(engine::Action callback);
    bool Inited() const { return inited; }
    void Refresh() { CleanEffectPool(); }
    /// Destroys every effect pool. Builds under way go on.
    void CleanEffectPool();

    /// Lends an effect. With a pool in place the callback runs inside this call, before the effect restarts; otherwise
    /// once the pool is built, in request order. A failed build never calls back; the empty name does nothing.
    void SpawnEffecter(const std::string& effectName, float duration, SpawnCallback callback, bool matchingSpeed);
    void BuildDefEffecterPool(const std::string& effectName, BuildCallback callback);
    /// False for an effect that is idle already, or whose object is gone. One whose pool is gone is destroyed.
    bool DespawnEffecter(const std::shared_ptr<PoolEffecter>& effect);
    /// The effect lent out with this object, if any.
    std::shared_ptr<PoolEffecter> FindLentEffecter(const engine::Ref<engine::SceneObject>& object) const;
    /// Also destroys the effect loader's template.
    void DeleteDefEffecterPool(const std::string& effectName);
    /// Does nothing past the end of effectPoolCacheList.
    void DeleteDefEffecterPool(int index);

    /// At the configured offset turned by the user's yaw, with the user's rotation. Null without a configuration
    /// (logged) or a user.
    std::shared_ptr<AbilityDelayEffectCtrl> SpawnAbilityDelayEffectCtrl(
        const AbilityDelayEffectRefData* delayData, const engine::Ref<engine::Transform>& userTransform);
    void DespawnAbilityDelayEffectCtrl(const std::shared_ptr<AbilityDelayEffectCtrl>& ctrl);
    /// At the record's start, facing along its heading; null without a record.
    std::shared_ptr<AbilityBallisticCurve> SpawnAbilityBallisticCurve(
        const std::shared_ptr<AbilityBallisticCurveInfo>& info);
    void DespawnAbilityBallisticCurve(const std::shared_ptr<AbilityBallisticCurve>& curve);

    /// Trims every pool to its size.
    void ClearAllEffectTick();

    /// Where the delayed effect of a user stands. Both sine terms are added, as the configured offsets expect.
    static engine::Vector3 DelayEffectPosition(engine::Vector3 diffPos, const engine::Transform& user);

    engine::Ref<engine::SceneObject> poolObject;
    bool inited = false;
    OrderedMap<std::string, std::shared_ptr<EffectPool>> defEffectPoolDictionary;
    /// In the order of their first request, each once.
    std::vector<std::string> effectPoolCacheList;
    /// Each waiting request keeps its own duration and speed flag.
    struct WaitingSpawn {
        SpawnCallback callback;
        float duration = 0;
        bool matchingSpeed = false;
    };
    /// The names whose pools are being built.
    std::unordered_map<std::string, std::vector<WaitingSpawn>> waitCallBack;
    std::shared_ptr<exComponentPool<AbilityBallisticCurve>> abilityBallisticCurvePool;
    std::shared_ptr<exComponentPool<AbilityDelayEffectCtrl>> abilityDelayEffectCtrlPool;
    float m_updateTime = 0;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;

    void Lend(EffectPool& pool, const WaitingSpawn& request);
    void DestroyPool(const std::string& name);

    static inline engine::Ref<Spawner> instance;
};
