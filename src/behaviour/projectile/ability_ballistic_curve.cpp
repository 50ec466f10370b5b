/*
 * Flies one projectile from launch to its return to the pool, steered by a record built either
 * from a server arrow or from an ability instance. Spawning resets the pooled object and asks for
 * the flight effect; the launch then stamps `starttime`, and until that is non-zero no update
 * moves anything. Each update turns the elapsed time into a total distance flown, which a locked
 * record spends homing on the target's hit point and any other spends on a straight line over the
 * ground. A homing arrival is first reported and marked in `needDespawed`, and a following update
 * gives the object back.
 */
#include "behaviour/projectile/ability_ballistic_curve.h"

#include <algorithm>
#include <cmath>

#include "behaviour/ability/ability_instance.h"
#include "behaviour/move/actor_move_fsm.h"
#include "config/config_mng.h"
#include "config/rows/skill_rows.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/math/scalar.h"
#include "game/game_center.h"
#include "game/scene/scene_mng.h"
#include "presentation/effects/pool_effecter.h"
#include "presentation/effects/spawner.h"
#include "presentation/sound/sound_mng.h"
#include "world/actor.h"
#include "world/smart_actor.h"

using engine::Quaternion;
using engine::Ref;
using engine::Vector3;

namespace {

constexpr float kDegreesToRadians = 0.017453292f;
constexpr int kFirstLockInstanceID = 1000000000;
// Compared with a squared length, so a homing projectile arrives within 0.5 units.
constexpr float kArrivedSquared = 0.25f;
// Also squared: steps of up to about 0.032 units are not taken.
constexpr float kSmallestStepSquared = 0.001f;
constexpr float kFinishEffectSeconds = 2;
constexpr float kSoundRange = 20;

}  // namespace

// The record.

AbilityBallisticCurveInfo::AbilityBallisticCurveInfo(const qz::net::NetBase::scene_arrow& arrow)
    : data(arrow),
      configID(static_cast<int>(arrow.type)),
      instanceID(static_cast<int>(arrow.aid)),
      startPos{arrow.x, arrow.y, arrow.z},
      direction{std::sin(arrow.dir * kDegreesToRadians), 0, std::cos(arrow.dir * kDegreesToRadians)} {}

// `StartPos()` in the body reads `lockData` and `isLock`, so both must be set by the initialisers.
// A null instance still gives a locked record with an id, but without a target.
AbilityBallisticCurveInfo::AbilityBallisticCurveInfo(const std::shared_ptr<AbilityInstance>& instance)
    : lockData(instance), instanceID(CreateLockInstanceID()), isLock(true) {
    if (!instance) return;
    lockTry = instance->TryNumber();
    configID = instance->ArrowID();
    target = instance->TargetActor();
    if (target) direction = engine::Normalized(target->GetTransform().Position() - StartPos());
}

// A negative counter restarts at the base. The increment comes first, so the first id after a
// restart is 1000000001.
int AbilityBallisticCurveInfo::CreateLockInstanceID() {
    if (lockInstanceID < 0) lockInstanceID = kFirstLockInstanceID;
    return ++lockInstanceID;
}

// A locked record follows the user's attack point on each call and stores it, so once the user is
// gone the last known point is returned.
Vector3 AbilityBallisticCurveInfo::StartPos() {
    if (isLock && lockData) {
        if (const Ref<SmartActor>& user = lockData->UserActor()) startPos = user->AttackPoint().Position();
    }
    return startPos;
}

// The row is kept while `configID` stays the same; a changed id leads to a new lookup. The record
// owns the row, so the pointer holds only until a lookup replaces it.
const ArrowRef* AbilityBallisticCurveInfo::RefData() {
    if (refData && refData->arrowId == configID) return refData.get();
    // A missing row is looked up once, not in every frame of the flight.
    if (lookedUpID == configID && !refData) return nullptr;
    lookedUpID = configID;
    refData = ConfigMng::Instance().GetArrowRef(configID);
    return refData.get();
}

// Without a row, speed and acceleration are both 0: a homing flight then counts as arrived, while
// a straight one rests until `needDespawed` is set.
float AbilityBallisticCurveInfo::Speed() {
    const ArrowRef* row = RefData();
    return row ? static_cast<float>(row->speed) : 0;
}

float AbilityBallisticCurveInfo::AddSpeed() {
    const ArrowRef* row = RefData();
    return row ? static_cast<float>(row->add_speed) : 0;
}

float AbilityBallisticCurveInfo::MinDistance() {
    const ArrowRef* row = RefData();
    return row ? static_cast<float>(row->min_dis) : 0;
}

float AbilityBallisticCurveInfo::MaxDistance() {
    const ArrowRef* row = RefData();
    return row ? static_cast<float>(row->max_dis) : 0;
}

float AbilityBallisticCurveInfo::FlyHight() {
    const ArrowRef* row = RefData();
    return row ? row->arrowFlyHeight : 0;
}

std::string AbilityBallisticCurveInfo::EffectName() {
    const ArrowRef* row = RefData();
    return row ? row->effect_res : std::string();
}

std::string AbilityBallisticCurveInfo::FinishEffect() {
    const ArrowRef* row = RefData();
    return row ? row->finisheffect : std::string();
}

std::string AbilityBallisticCurveInfo::PlaySound() {
    const ArrowRef* row = RefData();
    return row ? row->soundArrowRes : std::string();
}

void AbilityBallisticCurveInfo::OnReached() {
    if (isLock && lockData) lockData->ArrowArrived(lockTry);
}

// The flying object.

void AbilityBallisticCurve::OnSpawned(const std::shared_ptr<AbilityBallisticCurveInfo>& record) {
    // The object is reused, so whatever the last flight left must be reset before the new record
    // is read. With a null record the next update hands the object back.
    info = record;
    needDespawed = false;
    starttime = 0;
    lockLastDis = 0;
    targetTransform = nullptr;
    effect.Release();
    if (!info) return;
    speed = info->Speed();
    addSpeed = info->AddSpeed();
    if (info->IsLock() && info->Target()) targetTransform = &info->Target()->HitPoint();

    // In use before the flight effect is asked for, since a pool in place answers inside the request.
    PoolObject::OnSpawned();
    transform->SetPosition(info->StartPos());
    if (const auto& sound = GameCenter::soundMng) {
        const Ref<SmartActor>& player = GameCenter::curMainPlayer;
        const Ref<engine::Transform> listener = player ? Ref<engine::Transform>(&player->GetTransform()) : nullptr;
        sound->PlaySound(info->PlaySound(), SoundMng::GetSceneSoundValue(transform, listener, kSoundRange));
    }

    const std::string effectName = info->EffectName();
    if (effectName.empty()) return Launch();
    effect.Request(*this, effectName, -1, false, [this] { Launch(); });
}

void AbilityBallisticCurve::Launch() {
    const Vector3 start = info->StartPos();
    // The object may have been placed before the user moved on, so it aims from where it is at a
    // point 10 units ahead of the current start. Object at the origin, start (1, 0, 0), direction
    // (0, 0, 1): heading (1, 0, 10). A zero heading has no direction and keeps the old rotation.
    const Vector3 heading = start + info->Direction() * 10 - transform->Position();
    if (engine::SqrLength(heading) > 0) transform->SetRotation(Quaternion::LookRotation(heading));
    curStartPos = start;
    starttime = engine::Time::Now();
    if (!gameObject->ActiveSelf()) gameObject->SetActive(true);
}

bool AbilityBallisticCurve::Flies(int instanceID) const {
    return used && info && info->InstanceID() == instanceID;
}

void AbilityBallisticCurve::Update() {
    if (!info) return ReturnBySelf();
    if (starttime == 0) {
        // The spawner never answers a flight effect that failed to load; the flight goes on without it.
        if (!effect.GaveUp()) return;
        Launch();
    }
    // Past the stall the flown distance would shrink again, so the flight rests at its farthest point.
    const float stall = StallTime();
    const bool stalled = engine::Time::Now() - starttime >= stall;
    const float t = stalled ? stall : engine::Time::Now() - starttime;
    // Total distance since launch, not this frame's share. Speed 20 and acceleration -10 stall at
    // 2 s after 40 - 20 = 20 units; at 3 s the formula would give only 15.
    const float distance = t * speed + t * t * addSpeed / 2;
    if (!info->IsLock()) return FlyStraight(distance, stalled);
    // One that can fly no nearer counts as arrived, as one that never moves does, so that the hits show.
    if (stalled && !needDespawed && info->Target() && targetTransform) return RetrunToPool();
    FlyHoming(distance);
}

// The time at which speed plus acceleration times time reaches zero, never below 0. Infinite when
// the projectile does not slow down, including one that does not move at all.
float AbilityBallisticCurve::StallTime() const {
    if (addSpeed < 0) return std::max(0.f, speed / -addSpeed);
    return addSpeed == 0 && speed < 0 ? 0 : engine::kInfinity;
}

// `needDespawed` is tested first, so an arrival is reported once and the update after it returns
// the object.
void AbilityBallisticCurve::FlyHoming(float distance) {
    if (needDespawed) return ReturnBySelf();
    if (!info->Target() || !targetTransform) {
        // The target is gone: the record goes as on arrival, so that the skill's other hits are shown.
        RetrunToPool();
        return ReturnBySelf();
    }
    // A projectile that cannot move counts as arrived.
    if (speed == 0 && addSpeed == 0) return RetrunToPool();
    const Vector3 toTarget = targetTransform->Position() - transform->Position();
    const float remaining = engine::SqrLength(toTarget);
    if (remaining <= kArrivedSquared) return RetrunToPool();
    // Only the distance not yet taken: 6 flown in total with 5.5 already taken gives a step of
    // 0.5. A step longer than the way left is cut to land on the target, and the next update finds
    // the arrival.
    Vector3 step = engine::Normalized(toTarget) * (distance - lockLastDis);
    if (engine::SqrLength(step) > remaining) step = toTarget;
    // The distance flown counts only once it is taken, so that short frames still add up to a step.
    if (engine::SqrLength(step) <= kSmallestStepSquared) return;
    lockLastDis = distance;
    Step(step);
}

void AbilityBallisticCurve::FlyStraight(float distance, bool stalled) {
    const bool motionless = speed == 0 && addSpeed == 0;
    // A requested despawn waits until the minimum distance is passed, unless the projectile cannot
    // move. With a minimum of 5 and a maximum of 30, a request at 3 takes effect past 5; without
    // one the flight ends past 30.
    if ((needDespawed && (motionless || distance > info->MinDistance())) || distance > info->MaxDistance()) {
        return ReturnBySelf();
    }
    // Computed afresh from the launch point, so a skipped small step is not lost, and the flight
    // height is kept above the ground below.
    const Vector3 ground = ActorMoveFSM::LineCast(curStartPos + info->Direction() * distance, true);
    const Vector3 wanted = ground + Vector3{0, info->FlyHight(), 0};
    const Vector3 delta = wanted - transform->Position();
    if (engine::SqrLength(delta) > kSmallestStepSquared) Step(delta);
    if (stalled) ReturnBySelf();
}

// The step must not be zero, since the rotation is taken from it; both callers check its length
// first.
void AbilityBallisticCurve::Step(Vector3 step) {
    transform->SetRotation(Quaternion::LookRotation(step));
    transform->SetPosition(transform->Position() + step);
}

// Reports the arrival and marks the object, which stays in use until `ReturnBySelf` runs. Without
// a scene manager the record is told directly.
void AbilityBallisticCurve::RetrunToPool() {
    if (const auto& scenes = GameCenter::sceneMng) {
        scenes->C2C_OnDeleteAbilityBallisticLockCurve(info->InstanceID());
    } else {
        info->OnReached();
    }
    needDespawed = true;
}

// Without a spawner nothing happens and the object stays in use, so a later update can try again.
void AbilityBallisticCurve::ReturnBySelf() {
    const Ref<Spawner>& spawner = Spawner::Instance();
    if (!spawner) return;
    const std::string finish = info ? info->FinishEffect() : std::string();
    if (!finish.empty()) {
        // Where the flight ended, whenever the effect arrives.
        const Vector3 position = transform->Position();
        const Quaternion rotation = transform->Rotation();
        spawner->SpawnEffecter(
            finish, kFinishEffectSeconds,
            [position, rotation](const std::shared_ptr<PoolEffecter>& shown) {
                shown->transform->SetParent(nullptr);
                shown->transform->SetPosition(position);
                shown->transform->SetRotation(rotation);
            },
            false);
    }
    spawner->DespawnAbilityBallisticCurve(std::static_pointer_cast<AbilityBallisticCurve>(shared_from_this()));
}

void AbilityBallisticCurve::OnDespawned() {
    effect.Release();
    PoolObject::OnDespawned();
}
