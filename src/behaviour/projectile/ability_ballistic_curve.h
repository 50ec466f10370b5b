#pragma once

#include <memory>
#include <optional>
#include <string>

#include "behaviour/projectile/pooled_effect_slot.h"
#include "engine/math/vector.h"
#include "foundation/pools/pool_object.h"
#include "protocol/records/scene_arrow.h"

class AbilityInstance;
class Actor;
struct ArrowRef;

/// One projectile of a skill. A straight one comes from the server's scene record; a homing one is made by the client
/// from an ability instance that fires at a target.
class AbilityBallisticCurveInfo {
public:
    /// A straight projectile: heading `dir` degrees about the vertical axis.
    explicit AbilityBallisticCurveInfo(const qz::net::NetBase::scene_arrow& arrow);
    /// A homing projectile from the caster's attack point toward the instance's target.
    explicit AbilityBallisticCurveInfo(const std::shared_ptr<AbilityInstance>& instance);

    /// One more than 1000000000 for the first of a run.
    static int CreateLockInstanceID();

    /// A homing projectile first refreshes it from its caster's attack point.
    engine::Vector3 StartPos();
    /// A unit vector.
    engine::Vector3 Direction() const { return direction; }
    bool IsLock() const { return isLock; }
    const engine::Ref<Actor>& Target() const { return target; }
    int InstanceID() const { return instanceID; }
    /// Looked up again whenever the cached row is not the configured one.
    const ArrowRef* RefData();

    // The row's values, each with its default when there is no row.
    float Speed();
    float AddSpeed();
    float MinDistance();
    float MaxDistance();
    float FlyHight();
    std::string EffectName();
    std::string FinishEffect();
    std::string PlaySound();

    /// Tells a homing projectile's ability that its projectile arrived.
    void OnReached();

    std::optional<qz::net::NetBase::scene_arrow> data;
    std::shared_ptr<AbilityInstance> lockData;
    /// The try of `lockData` that launched the projectile.
    int lockTry = 0;
    int configID = -1;
    int instanceID = -1;
    engine::Ref<Actor> target;
    bool isLock = false;
    std::shared_ptr<const ArrowRef> refData;
    engine::Vector3 startPos;
    engine::Vector3 direction;

    static inline int lockInstanceID = -1;

private:
    /// The id last looked up, so that a missing row is looked up once.
    int lookedUpID = -1;
};

/// The pooled object that flies a projectile record every frame, showing its flight effect as its child.
class AbilityBallisticCurve : public PoolObject {
public:
    /// The spawner calls it right after lending the object at the record's start.
    void OnSpawned(const std::shared_ptr<AbilityBallisticCurveInfo>& info);
    void Update() override;
    void OnDespawned() override;

    /// Ends the flight: shows the finish effect where the flight ended and gives the object back.
    void ReturnBySelf();
    /// The homing arrival: the scene manager removes the record; the next update ends the flight.
    void RetrunToPool();
    /// Whether the object is lent out and flies the record with this id now.
    bool Flies(int instanceID) const;

    static constexpr const char* kPoolName = "BallisticCurve";

    std::shared_ptr<AbilityBallisticCurveInfo> info;
    /// Game time of the launch; 0 while the flight effect is still loading.
    float starttime = 0;
    PooledEffectSlot effect;
    /// The record has been removed.
    bool needDespawed = false;
    float speed = 0;
    float addSpeed = 0;
    engine::Ref<engine::Transform> targetTransform;
    float lockLastDis = 0;
    engine::Vector3 curStartPos;

private:
    using PoolObject::OnSpawned;
    /// Turns the object toward its heading and starts the clock.
    void Launch();
    /// The flight time from which the speed can carry the projectile no further: it has fallen to zero and keeps
    /// falling. Infinite for a flight that never stalls, and for one that never moves.
    float StallTime() const;
    void FlyHoming(float distance);
    /// A stalled projectile ends where it came to rest.
    void FlyStraight(float distance, bool stalled);
    /// Faces along `step` and moves by it when it is long enough to matter.
    void Step(engine::Vector3 step);
};
