/*
 * Lends effects by name, and two kinds of ability helper, out of pools. SpawnEffecter serves a
 * request at once when the name has a pool; otherwise the request waits in waitCallBack, and the
 * first one for a name starts the build whose answer serves them all. Effects come back through
 * DespawnEffecter, which finds the pool by the object's name. Init has to run first: without
 * poolObject a build fails, and without the helper pools their spawn methods return null.
 * Callbacks installed at static initialization let the effect loader prepare templates and trim
 * pools, while OnUpdate removes pools that are due.
 */
#include "presentation/effects/spawner.h"

#include <algorithm>
#include <cmath>

#include "assets/asset_mng.h"
#include "assets/effect_load_util.h"
#include "behaviour/projectile/ability_ballistic_curve.h"
#include "behaviour/projectile/ability_delay_effect_ctrl.h"
#include "config/rows/skill_rows.h"
#include "engine/core/class_info.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "presentation/effects/fx_root.h"

using engine::Quaternion;
using engine::Ref;
using engine::SceneObject;
using engine::Transform;
using engine::Vector3;

namespace {

// Seconds between two looks for an effect pool to destroy.
constexpr float kCleanupSeconds = 5;
constexpr int kAbilityPoolSize = 5;
constexpr int kEffectPoolSize = 1;
// Pi / 180, so a yaw of 90 degrees becomes about 1.5708.
constexpr float kDegreesToRadians = 0.017453292f;

/// A holder below `parent`, at its origin.
Ref<Transform> MakeHolder(const std::string& name, const Ref<SceneObject>& parent) {
    // The local position is set after the parent, so that zero means the parent's origin and not
    // the world's.
    Transform& holder = SceneObject::Create(name)->GetTransform();
    holder.SetParent(&parent->GetTransform());
    holder.SetLocalPosition(Vector3::zero);
    return &holder;
}

// The content layer cannot see the effects; these callbacks let it reach them.

void PrepareTemplate(const Ref<SceneObject>& effect) {
    // A template that already has an FXRoot is left alone, so InitLength runs only for a root
    // added here.
    if (!effect || effect->GetComponent<FXRoot>()) return;
    effect->AddComponent<FXRoot>()->InitLength();
}

// Drops the pools whose names are not in `preload`. Walking from the back keeps the indices still
// to come valid, since each deletion shifts only the entries behind it.
void TrimEffectPools(const std::vector<std::string>& preload) {
    const Ref<Spawner>& spawner = Spawner::Instance();
    if (!spawner) return;
    for (int i = static_cast<int>(spawner->effectPoolCacheList.size()); i-- > 0;) {
        // A deletion can shorten the list by more than the one entry if code it runs edits the
        // list too, so the index is checked again.
        if (i >= static_cast<int>(spawner->effectPoolCacheList.size())) continue;
        if (std::ranges::find(preload, spawner->effectPoolCacheList[i]) == preload.end()) {
            spawner->DeleteDefEffecterPool(i);
        }
    }
}

// Null while there is no effect loader.
Ref<Transform> TemplateCache() {
    EffectLoadUtil* effects = EffectLoadUtil::Instance();
    return effects ? effects->finalObjCacheTrans : nullptr;
}

// The comma expression does the three assignments as a side effect of initializing this constant;
// its value, true, is not used.
[[maybe_unused]] const bool hooked =
    (EffectLoadUtil::prepareTemplate = &PrepareTemplate, EffectLoadUtil::trimEffectPools = &TrimEffectPools,
     ComponentPool::finalObjCacheTrans = &TemplateCache, true);

}  // namespace

void Spawner::OnCreate() {
    instance = this;
}

// Clears the pointer only if it is this spawner's, so that destroying an older spawner leaves a
// newer one in place.
void Spawner::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// The pool object comes first because both holders are parented to it. `inited` is set before the
// callback, which can therefore rely on the helper pools.
void Spawner::Init(engine::Action callback) {
    poolObject = SceneObject::Create("Pool Cache");
    poolObject->GetTransform().SetPosition(Vector3::zero);
    poolObject->KeepAcrossScenes();

    const Ref<Transform> curves = MakeHolder("ballisticCurvePoolCache", poolObject);
    abilityBallisticCurvePool = std::make_shared<exComponentPool<AbilityBallisticCurve>>();
    abilityBallisticCurvePool->Init(SceneObject::Create(AbilityBallisticCurve::kPoolName), kAbilityPoolSize, curves);

    const Ref<Transform> delayed = MakeHolder("abilityDelayEffectCtrlPoolCache", poolObject);
    abilityDelayEffectCtrlPool = std::make_shared<exComponentPool<AbilityDelayEffectCtrl>>();
    abilityDelayEffectCtrlPool->Init(SceneObject::Create("abilityDelayEffectCtrl"), kAbilityPoolSize, delayed);

    inited = true;
    if (callback) callback();
}

// Walks its own list of the pools, and unlike DestroyPool does not tell the effect loader to
// destroy the templates.
void Spawner::CleanEffectPool() {
    const auto pools = defEffectPoolDictionary.Values();
    for (const auto& pool : pools) pool->Destroy(false);
    defEffectPoolDictionary.Clear();
    effectPoolCacheList.clear();
}

void Spawner::SpawnEffecter(const std::string& effectName, float duration, SpawnCallback callback, bool matchingSpeed) {
    // The effect loader never answers the empty name.
    if (effectName.empty()) return;
    WaitingSpawn request{std::move(callback), duration, matchingSpeed};
    if (const auto* pool = defEffectPoolDictionary.Find(effectName)) {
        // Holding a share keeps the pool alive during Lend, even if the request's callback removes
        // it from the dictionary.
        const std::shared_ptr<EffectPool> held = *pool;
        return Lend(*held, request);
    }
    // A build for this name is already running. Three early requests for one name thus cause one
    // build and three Lend calls, in request order.
    if (const auto waiting = waitCallBack.find(effectName); waiting != waitCallBack.end()) {
        waiting->second.push_back(std::move(request));
        return;
    }
    // Queued before the build starts, so the request is found even if the loader answers inside
    // the call.
    waitCallBack[effectName].push_back(std::move(request));
    // The answer may come after this spawner is gone; the reference lets the callback notice that.
    const Ref<Spawner> self = this;
    BuildDefEffecterPool(effectName, [self, effectName](const std::shared_ptr<EffectPool>& pool) {
        if (!self) return;
        const auto waiting = self->waitCallBack.find(effectName);
        // The requests are moved out and the entry erased before any is served. A callback that
        // asks for the same name then cannot change the list being walked, and a failed build
        // leaves no entry that would block the next attempt.
        std::vector<WaitingSpawn> requests;
        if (waiting != self->waitCallBack.end()) {
            requests = std::move(waiting->second);
            self->waitCallBack.erase(waiting);
        }
        // After a failed build the next request builds again; these are never served.
        if (!pool) return;
        // Stored before the lending, so that a request made from inside a callback finds this pool
        // instead of starting another build.
        self->defEffectPoolDictionary.Set(effectName, pool);
        for (const WaitingSpawn& request : requests) self->Lend(*pool, request);
    });
}

// The callback runs before OnSpawned, so the receiver can set the effect up before it starts. The
// local `instance` hides the static member of that name.
void Spawner::Lend(EffectPool& pool, const WaitingSpawn& request) {
    const std::shared_ptr<PoolEffecter> instance = pool.Request();
    if (!instance) return;
    if (request.callback) request.callback(instance);
    // The callback may have given the effect back, or ended the pool with it.
    if (!instance->gameObject || pool.IsIdle(*instance)) return;
    instance->OnSpawned(request.duration, request.matchingSpeed);
}

// Builds a pool but does not store it: the callback receives the only share, or null on failure,
// and must keep it. The name goes on effectPoolCacheList before the outcome is known and stays
// there after a failure.
void Spawner::BuildDefEffecterPool(const std::string& effectName, BuildCallback callback) {
    if (std::ranges::find(effectPoolCacheList, effectName) == effectPoolCacheList.end()) {
        effectPoolCacheList.push_back(effectName);
    }
    const Ref<Spawner> self = this;
    AssetMng::GetEffectAssetObject(
        effectName,
        [self, effectName, callback](const Ref<SceneObject>& templ) {
            std::shared_ptr<EffectPool> pool;
            if (templ && self && self->poolObject) {
                // DespawnEffecter and FindLentEffecter look pools up by object name, so the
                // template carries the effect name, which is also the dictionary key.
                templ->SetName(effectName);
                pool = std::make_shared<EffectPool>();
                templ->KeepAcrossScenes();
                pool->Init(templ, kEffectPoolSize, MakeHolder(effectName, self->poolObject));
            } else {
                engine::Log::Error(effectName + "特效加载失败！");
            }
            // Called on failure too, so that SpawnEffecter can drop the requests that wait for
            // this name.
            if (callback) callback(pool);
        },
        true);
}

bool Spawner::DespawnEffecter(const std::shared_ptr<PoolEffecter>& effect) {
    if (!effect || !effect->gameObject) return false;
    const auto* found = defEffectPoolDictionary.Find(effect->gameObject->Name());
    // No pool has this name any more, so the object is destroyed at once; false here means that
    // nothing was returned to a pool.
    if (!found) {
        engine::DestroyNow(effect->gameObject);
        return false;
    }
    const std::shared_ptr<EffectPool> pool = *found;
    // Stops a second return of the same effect from running OnDespawned and Return again.
    if (pool->IsIdle(*effect)) return false;
    effect->OnDespawned();
    pool->Return(effect);
    return true;
}

// Goes by the object's current name, then asks that pool which of its lent instances belongs to
// the object.
std::shared_ptr<PoolEffecter> Spawner::FindLentEffecter(const Ref<SceneObject>& object) const {
    if (!object) return nullptr;
    const auto* pool = defEffectPoolDictionary.Find(object->Name());
    return pool ? std::static_pointer_cast<PoolEffecter>((*pool)->LentFor(*object)) : nullptr;
}

// The name leaves the list even when it has no pool, for instance because the build failed or
// OnUpdate has already destroyed it.
void Spawner::DeleteDefEffecterPool(const std::string& effectName) {
    std::erase(effectPoolCacheList, effectName);
    if (!defEffectPoolDictionary.Contains(effectName)) {
        engine::Log::Warning("该特效没有进行预加载,找不到试图删除的对象池:" + effectName);
        return;
    }
    DestroyPool(effectName);
}

void Spawner::DeleteDefEffecterPool(int index) {
    if (index < 0 || index >= static_cast<int>(effectPoolCacheList.size())) return;
    // A copy, because the erase removes the list's own string and the name is needed afterwards.
    const std::string name = effectPoolCacheList[index];
    effectPoolCacheList.erase(effectPoolCacheList.begin() + index);
    if (!defEffectPoolDictionary.Contains(name)) {
        engine::Log::Warning("该特效没有进行预加载,找不到试图删除的对象池:" + name);
        return;
    }
    DestroyPool(name);
}

// The name must have a pool, since the result of Find is used unchecked; the callers make sure of
// it. It must not refer to the dictionary's own key either, because it is read again after Remove.
// The local share keeps the pool alive until Destroy has run.
void Spawner::DestroyPool(const std::string& name) {
    const std::shared_ptr<EffectPool> pool = *defEffectPoolDictionary.Find(name);
    defEffectPoolDictionary.Remove(name);
    pool->Destroy(false);
    if (EffectLoadUtil* effects = EffectLoadUtil::Instance()) effects->DestroySingleEffect(name, false);
}

// Uses the local yaw but the world position. At a yaw of 90 degrees the cosine is 0 and the sine
// 1, so an offset of (1, 0, 2) becomes (2, 0, 1); the height is never turned.
Vector3 Spawner::DelayEffectPosition(Vector3 diffPos, const Transform& user) {
    const float theta = user.LocalEulerAngles().y * kDegreesToRadians;
    const float c = std::cos(theta);
    const float s = std::sin(theta);
    const Vector3 offset{diffPos.x * c + diffPos.z * s, diffPos.y, diffPos.z * c + diffPos.x * s};
    return user.Position() + offset;
}

std::shared_ptr<AbilityDelayEffectCtrl> Spawner::SpawnAbilityDelayEffectCtrl(const AbilityDelayEffectRefData* delayData,
                                                                             const Ref<Transform>& userTransform) {
    if (!delayData) {
        engine::Log::Error("技能延迟特效信息为空!");
        return nullptr;
    }
    if (!userTransform || !abilityDelayEffectCtrlPool) return nullptr;
    const Vector3 position = DelayEffectPosition(delayData->diffPos, *userTransform);
    const auto ctrl = abilityDelayEffectCtrlPool->Request(position, userTransform->Rotation(), nullptr);
    // The position is handed over again because the controller gets it along with the effect's
    // name, start time and duration.
    if (ctrl) ctrl->OnSpawned(delayData->effectName, delayData->startTIme, delayData->duration, position);
    return ctrl;
}

void Spawner::DespawnAbilityDelayEffectCtrl(const std::shared_ptr<AbilityDelayEffectCtrl>& ctrl) {
    // The idle check makes a repeated despawn harmless to the pool; OnDespawned runs while the
    // helper still counts as lent.
    if (!ctrl || !abilityDelayEffectCtrlPool || abilityDelayEffectCtrlPool->IsIdle(*ctrl)) return;
    ctrl->OnDespawned();
    abilityDelayEffectCtrlPool->Return(ctrl);
}

std::shared_ptr<AbilityBallisticCurve> Spawner::SpawnAbilityBallisticCurve(
    const std::shared_ptr<AbilityBallisticCurveInfo>& info) {
    if (!info || !abilityBallisticCurvePool) return nullptr;
    const auto curve =
        abilityBallisticCurvePool->Request(info->StartPos(), Quaternion::LookRotation(info->Direction()), nullptr);
    if (curve) curve->OnSpawned(info);
    return curve;
}

void Spawner::DespawnAbilityBallisticCurve(const std::shared_ptr<AbilityBallisticCurve>& curve) {
    if (!curve || !abilityBallisticCurvePool || abilityBallisticCurvePool->IsIdle(*curve)) return;
    curve->OnDespawned();
    abilityBallisticCurvePool->Return(curve);
}

void Spawner::ClearAllEffectTick() {
    if (abilityBallisticCurvePool) abilityBallisticCurvePool->Tick();
    if (abilityDelayEffectCtrlPool) abilityDelayEffectCtrlPool->Tick();
    for (const auto& pool : defEffectPoolDictionary.Values()) pool->Tick();
}

void Spawner::OnUpdate() {
    m_updateTime += engine::Time::Delta();
    if (m_updateTime < kCleanupSeconds) return;
    // Starts again from zero, so time beyond the 5 s is not carried over.
    m_updateTime = 0;
    for (const auto& [name, pool] : defEffectPoolDictionary) {
        if (!pool->CheckNeedDestroy()) continue;
        // The name stays on effectPoolCacheList.
        const std::string gone = name;
        DestroyPool(gone);
        return;
    }
}

MIREL_REGISTER(Spawner);
