/*
 * Starts, places and removes an actor's visual effects. Cloned effects pass through CloneEffect,
 * which the controller's methods reach by way of RequestClone and the bone records call directly;
 * hit effects and bolts are borrowed from the spawner, and the shadow is loaded as an asset of its
 * own. A load may finish after the wish for it has passed, so most requests leave a mark, such as
 * a generation number or a name in a wait list, and cancelling changes that mark. The arriving
 * clone is checked against it and is either placed and stored or destroyed.
 */
#include "presentation/effects/fx_ctrl.h"

#include "assets/asset_mng.h"
#include "assets/ex_resources.h"
#include "behaviour/ability/ability_instance.h"
#include "config/enums.h"
#include "engine/core/class_info.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "foundation/utils/hierarchy.h"
#include "foundation/utils/utils.h"
#include "game/game_center.h"
#include "platform/system_setting_mng.h"
#include "presentation/effects/fx_root.h"
#include "presentation/effects/lightning_emitter.h"
#include "presentation/effects/particle_go_back.h"
#include "presentation/effects/pool_effecter.h"
#include "presentation/effects/spawner.h"
#include "presentation/mesh_helper.h"
#include "world/actor.h"
#include "world/interactive_object.h"
#include "world/smart_actor.h"

using engine::Quaternion;
using engine::Ref;
using engine::SceneObject;
using engine::Transform;
using engine::Vector3;

namespace {

// The effects come with no components of an authoring package, so replaying, readying and speeding one up are the
// effect root's work alone.

engine::Ref<FXRoot> RootOf(const engine::Ref<engine::SceneObject>& target) {
    const engine::Ref<FXRoot> root = target ? target->GetComponent<FXRoot>() : nullptr;
    // A null target is passed over in silence; an object without the component is logged by name.
    if (!root && target) Utils::DebugLog(target->Name() + "找不到FXRoot组件!");
    return root;
}

}  // namespace

void FXCtrl::RePlay(const engine::Ref<engine::SceneObject>& target, float delayTime) {
    const engine::Ref<FXRoot> root = RootOf(target);
    if (!root) return;
    if (delayTime > 0) {
        root->Play(delayTime, 1);
    } else {
        root->Play();
    }
}

void FXCtrl::RePlayMatchingSpeed(const engine::Ref<engine::SceneObject>& target, float duration, float delayTime) {
    // The duration is the divisor of the speed below, so 0 has to be turned away first.
    if (duration == 0) return;
    const engine::Ref<FXRoot> root = RootOf(target);
    if (!root) return;
    // Speed is natural length over wanted duration: a 2 s effect asked to last 0.5 s plays at
    // speed 4. Plain Play serves when the two are equal and there is no delay.
    if (delayTime > 0 || duration != root->length) {
        root->Play(delayTime, root->length / duration);
    } else {
        root->Play();
    }
}

void FXCtrl::Stop(const engine::Ref<engine::SceneObject>& target) {
    if (const engine::Ref<FXRoot> root = RootOf(target)) root->Stop();
}

void FXCtrl::AdjustSpeedRuntime(const engine::Ref<engine::SceneObject>& target, float rate) {
    // Does not go through RootOf, so an effect without the component is skipped without a log
    // entry; attack clones come through here on arrival.
    if (const engine::Ref<FXRoot> root = target ? target->GetComponent<FXRoot>() : nullptr) root->SetSpeed(rate);
}

namespace {

constexpr int kDefaultEffectLimit = 10;
constexpr float kLightningSeconds = 1;
constexpr float kLightningAnimSpeed = 3;
const Vector3 kLift{0, 0.1f, 0};
const Vector3 kGoldLift{0, 1.1f, 0};

/// Puts `effect` below `parent` (none makes it a root) at the given local place.
void PlaceUnder(const Ref<SceneObject>& effect, const Ref<Transform>& parent, Vector3 localPosition,
                Vector3 localScale = Vector3::one) {
    Transform& transform = effect->GetTransform();
    // All three local values are written after the parent is set, so neither the template's own
    // placement nor an earlier parent shows in the result.
    transform.SetParent(parent, engine::Keep::Local);
    transform.SetLocalPosition(localPosition);
    transform.SetLocalRotation(Quaternion::identity);
    transform.SetLocalScale(localScale);
}

/// The one routine of every cloned effect, the controller's and the bones': asks the effect loader for a clone and,
/// when it arrives, destroys it if its owner is gone or no longer wants it, else gives it its owner's layer and places
/// it. `place` also learns of a clone that did not load.
void CloneEffect(const std::string& effectName, engine::Callback<bool()> wanted, engine::Callback<int()> layer,
                 engine::Callback<void(const Ref<SceneObject>&)> place) {
    AssetMng::GetEffectInstance(
        effectName,
        [wanted = std::move(wanted), layer = std::move(layer),
         place = std::move(place)](const Ref<SceneObject>& clone) {
            // This question has to come first: it is where the owner's existence is tested, and
            // `layer` and `place` below dereference the owner on the strength of a yes. It is
            // asked for a failed load too, so `wanted` can tidy its records in that case as well.
            if (!wanted()) {
                if (clone) engine::DestroyNow(clone);
                return;
            }
            if (clone) EngineExtends::SetMaskLayer(clone, layer());
            place(clone);
        },
        true, true);
}

// Takes the reference itself, so the member or map entry that held the effect is null afterwards
// and can be filled again. An empty one is accepted.
void DestroyHeld(Ref<SceneObject>& held) {
    if (held) engine::Destroy(held);
    held = nullptr;
}

}  // namespace

// The controller.

void FXCtrl::Describe(engine::Fields<FXCtrl>& fields) {
    fields.Add("isUnLimit", &FXCtrl::isUnLimit)
        .Add("isShowBoneEffect", &FXCtrl::isShowBoneEffect)
        .Add("canShowShadow", &FXCtrl::canShowShadow);
}

bool FXCtrl::CanShow() const {
    if (isUnLimit) return true;
    const auto& settings = GameCenter::systemSettingMng;
    // The comparison is strict: with the fallback limit of 10, a new effect may start at 9 running
    // roots but not at 10. The fallback applies while no settings manager exists.
    return FXRoot::CurFxCount() < (settings ? settings->EffectLimit() : kDefaultEffectLimit);
}

bool FXCtrl::IsCastingAttackEffect() const {
    return curAttackEffect || !waitEffect.empty();
}

void FXCtrl::SetActorLayer(const Ref<SceneObject>& effect) const {
    EngineExtends::SetMaskLayer(effect, Owner().Layer());
}

void FXCtrl::RequestClone(const std::string& effectName, engine::Callback<bool(FXCtrl&)> wanted,
                          engine::Callback<void(FXCtrl&, const Ref<SceneObject>&)> place) {
    // The callbacks hold a reference that tests false once the controller is destroyed, which is
    // how a late clone finds out. A null `wanted` accepts a clone for as long as the controller
    // lives.
    const Ref<FXCtrl> self = this;
    CloneEffect(
        effectName, [self, wanted = std::move(wanted)] { return self && (!wanted || wanted(*self)); },
        [self] { return self->Owner().Layer(); },
        [self, place = std::move(place)](const Ref<SceneObject>& clone) {
            // The placing callbacks of the controller therefore receive a loaded clone and need no
            // null test of their own.
            if (clone) place(*self, clone);
        });
}

void FXCtrl::DoAttackEffect(const std::string& effectName, float time, float speedRate, Vector3 scale,
                            const Ref<Transform>& parent, bool /*async*/) {
    // A negative time passes this test and means no timed end. A name that is still loading is
    // turned away before the generation changes, so the load under way keeps its claim to be
    // shown.
    if (!CanShow() || time == 0 || waitEffect.contains(effectName)) return;
    waitEffect.insert(effectName);
    // The old effect goes at the request, not at the arrival, so nothing is shown in between.
    if (curAttackEffect) engine::DestroyNow(curAttackEffect);
    curAttackEffect = nullptr;
    // Clones may arrive out of order: only the latest request's clone is shown, the older ones are destroyed.
    const int generation = ++attackGeneration;
    attackWaitGeneration.Set(effectName, generation);
    RequestClone(
        effectName,
        [effectName, generation](FXCtrl& ctrl) {
            // Suppose A is requested as 1 and B as 2. When A's clone arrives, 1 is no longer the
            // latest, so A leaves the wait set and its clone is destroyed, while B's clone is
            // still accepted.
            if (ctrl.attackGeneration == generation) return true;
            // A superseded clone still ends its own wait, unless a later request of the name waits now.
            const int* waiting = ctrl.attackWaitGeneration.Find(effectName);
            // If A was requested as 1, cancelled, which makes the counter 2, and requested again
            // as 3, the first clone finds 3 waiting and must leave the entry to the second.
            if (waiting && *waiting == generation) {
                ctrl.attackWaitGeneration.Remove(effectName);
                ctrl.waitEffect.erase(effectName);
            }
            return false;
        },
        [effectName, time, speedRate, scale, parent](FXCtrl& ctrl, const Ref<SceneObject>& clone) {
            ctrl.attackWaitGeneration.Remove(effectName);
            ctrl.waitEffect.erase(effectName);
            ctrl.curAttackEffect = clone;
            AdjustSpeedRuntime(clone, speedRate);
            PlaceUnder(clone, parent ? parent : Ref<Transform>(&ctrl.GetTransform()), Vector3::zero, scale);
            // With a negative time the clone stays until another attack effect replaces it or
            // CancelAttackEffect destroys it.
            if (time >= 0) engine::Destroy(clone, time);
        });
}

void FXCtrl::CancelAttackEffect() {
    // Raising the counter makes every attack clone still loading unwanted. Emptying the two wait
    // records as well lets the same names be requested again at once.
    ++attackGeneration;
    waitEffect.clear();
    attackWaitGeneration.Clear();
    DestroyHeld(curAttackEffect);
}

void FXCtrl::DoAttckWholeTimeEffect(const std::string& effectName, const Ref<Transform>& animaRoot) {
    if (!CanShow() || effectName.empty()) return;
    ClearAttckWholeTimeEffect();
    // Read after the clear, which has just raised the counter, so this number belongs to the new
    // request and the earlier ones no longer match.
    const int generation = wholeTimeGeneration;
    RequestClone(
        effectName, [generation](FXCtrl& ctrl) { return ctrl.wholeTimeGeneration == generation; },
        [animaRoot](FXCtrl& ctrl, const Ref<SceneObject>& clone) {
            DestroyHeld(ctrl.attckWholeTimeEffect);
            ctrl.attckWholeTimeEffect = clone;
            PlaceUnder(clone, animaRoot, kLift);
            // PlaceUnder gave it the rotation of its parent; this sets the world rotation, so the
            // effect stands upright however the parent is turned at that moment.
            clone->GetTransform().SetRotation(Quaternion::identity);
        });
}

void FXCtrl::ClearAttckWholeTimeEffect() {
    ++wholeTimeGeneration;
    DestroyHeld(attckWholeTimeEffect);
}

const Ref<Transform>& FXCtrl::HitPoint() {
    if (!hitPoint) hitPoint = MeshHelper::GetBone(&GetTransform(), kHitPointBone);
    // The fallback is stored like a found bone, so a model without the bone is not searched on
    // each hit. A stored transform that has been destroyed tests false and leads to a new search.
    if (!hitPoint) hitPoint = &GetTransform();
    return hitPoint;
}

void FXCtrl::DoDefEffect(const std::string& effectName, float time, Vector3 scale, Quaternion rotation) {
    DoHitEffect(effectName, time, scale, rotation, true);
}

void FXCtrl::DoDefEffectFixedPosition(const std::string& effectName, float time, Vector3 scale, Quaternion rotation) {
    DoHitEffect(effectName, time, scale, rotation, false);
}

// Asks the spawner's pool for the effect and places it in the callback. The name enters
// playingDefEffects there and leaves it when the effect finishes, which is what holds back a
// second one of the same name. Unlike attack effects, a negative time is refused here.
void FXCtrl::DoHitEffect(const std::string& effectName, float time, Vector3 scale, Quaternion rotation, bool follow) {
    if (!CanShow() || time <= 0 || effectName.empty() || playingDefEffects.contains(effectName)) return;
    const Ref<Spawner>& spawner = Spawner::Instance();
    if (!spawner) return;
    const Ref<FXCtrl> self = this;
    spawner->SpawnEffecter(
        effectName, time,
        [self, effectName, scale, rotation, follow](const std::shared_ptr<PoolEffecter>& effect) {
            if (!self) return;
            self->SetActorLayer(effect->gameObject);
            const Ref<Transform> hit = self->HitPoint();
            Transform& transform = *effect->transform;
            // The instance comes from a pool, so it is first taken off whatever parent it has.
            transform.SetParent(nullptr);
            transform.SetRotation(rotation);
            if (follow) {
                transform.SetParent(hit);
                transform.SetLocalPosition(Vector3::zero);
            } else {
                // The world position is read once, so the effect stays behind when the actor moves
                // on.
                transform.SetPosition(hit->Position());
            }
            // Set after the parent, so the scale is relative to the hit point when following and
            // to the world when not.
            transform.SetLocalScale(scale);
            self->playingDefEffects.insert(effectName);
            effect->AddFinishCallback([self, effectName] {
                // The pooled effect can outlast the controller, hence the test before its set is
                // touched.
                if (self) self->playingDefEffects.erase(effectName);
            });
        },
        true);
}

// Builds a chain with one bolt per target. For targets A, B and C the bolts run from the user to
// A, from A to B and from B to C. The effect limit is not consulted, and other show types are
// ignored.
void FXCtrl::CastLightingShake(const std::shared_ptr<AbilityInstance>& instance) {
    if (!instance || instance->CurClientShowType() != ClientShowType::Lightingskill) return;
    const Ref<Spawner>& spawner = Spawner::Instance();
    if (!spawner) return;
    const std::vector<Ref<Transform>> targets = instance->TargetTransforms();
    const std::vector<std::string> process = instance->ProcessEffectList();
    // Only the first entry of the process list is used, for all bolts of the chain.
    const std::string effectName = process.empty() ? kLightningEffect : process.front();
    const Ref<SmartActor> user = instance->UserActor();
    for (std::size_t z = 0; z < targets.size(); ++z) {
        // Without a user the first bolt has no start, but the later ones are unaffected since they
        // start at the target before.
        const Ref<Transform> from = z == 0 ? (user ? Ref<Transform>(&user->AttackPoint()) : nullptr) : targets[z - 1];
        const Ref<Transform> to = targets[z];
        spawner->SpawnEffecter(
            effectName, kLightningSeconds,
            [from, to](const std::shared_ptr<PoolEffecter>& effect) {
                const Ref<LightningEmitter> emitter = effect->gameObject->GetComponent<LightningEmitter>();
                if (!emitter) {
                    engine::Log::Error("闪电链特效组件缺失,播放失败");
                    return;
                }
                // Both ends are assigned even when null, because a pooled bolt may still carry
                // those of its last use.
                emitter->Target1 = from;
                emitter->Target2 = to;
                emitter->animSpeed = kLightningAnimSpeed;
            },
            false);
    }
}

void FXCtrl::DoBuffEffect(const std::string& assetName, const Ref<Transform>& parent) {
    if (!CanShow() || assetName.empty() || assetName == "0") return;
    // An instance that is already held, hidden or not, is switched on and replayed where it is;
    // `parent` matters only for a new clone.
    if (const Ref<SceneObject>* held = buffDic.Find(assetName); held && *held) {
        (*held)->SetActive(true);
        RePlay(*held, 0);
        return;
    }
    if (waitList.contains(assetName)) return;
    waitList.insert(assetName);
    // The name in waitList is the permission to show: hiding, deleting or cleaning takes it away.
    // If a name is hidden and requested again during a load, two clones are on their way; the
    // first to arrive is stored and erases the name, so the second is destroyed.
    RequestClone(
        assetName, [assetName](FXCtrl& ctrl) { return ctrl.waitList.contains(assetName); },
        [assetName, parent](FXCtrl& ctrl, const Ref<SceneObject>& clone) {
            ctrl.buffDic.Set(assetName, clone);
            PlaceUnder(clone, parent ? parent : Ref<Transform>(&ctrl.GetTransform()), Vector3::zero);
            clone->SetActive(true);
            if (const Ref<FXRoot> root = clone->GetComponent<FXRoot>()) root->isWorldMatrix = true;
            ctrl.waitList.erase(assetName);
        });
}

void FXCtrl::HideBuffEffect(const std::string& assetName) {
    // Withdraws a load under way. A clone that has arrived is kept inactive in buffDic, so the
    // next DoBuffEffect brings it back without loading.
    waitList.erase(assetName);
    if (const Ref<SceneObject>* held = buffDic.Find(assetName); held && *held) (*held)->SetActive(false);
}

void FXCtrl::DeleteBuffEffect(const std::string& assetName) {
    waitList.erase(assetName);
    if (Ref<SceneObject>* held = buffDic.Find(assetName)) {
        // `held` points into the map's entry, so it has to be used before Remove.
        DestroyHeld(*held);
        buffDic.Remove(assetName);
    }
}

void FXCtrl::CleanBuffEffects() {
    for (auto& [name, held] : buffDic) DestroyHeld(held);
    buffDic.Clear();
    waitList.clear();
}

void FXCtrl::CastLineEffect(const Ref<Actor>& tarA, const Ref<Actor>& tarB, const std::string& effectName,
                            float speed) {
    // Comes before the actor test, so a call with a missing actor still takes down the old line of
    // that name.
    DeleteLineEffect(effectName);
    if (!tarA || !tarB) return;
    // Tickets come from one counter for all names and are not reused after a deletion. If a name
    // is cast with ticket 1 and again with ticket 2, the first clone finds 2 in the map and is
    // destroyed.
    const int ticket = ++lineTicket;
    lineGeneration.Set(effectName, ticket);
    RequestClone(
        effectName,
        [effectName, ticket](FXCtrl& ctrl) {
            const int* waiting = ctrl.lineGeneration.Find(effectName);
            return waiting && *waiting == ticket;
        },
        [effectName, tarA, tarB, speed](FXCtrl& ctrl, const Ref<SceneObject>& clone) {
            ctrl.lineGeneration.Remove(effectName);
            ctrl.lineEffectDic.Set(effectName, clone);
            const Ref<LightningEmitter> emitter = clone->GetComponent<LightningEmitter>();
            // The clone is already in lineEffectDic at this point, so one without an emitter can
            // still be deleted by name.
            if (!emitter) return;
            // Tested again because an actor may have gone while the clone was loading; that end is
            // then left as it is.
            if (tarA) emitter->Target1 = &tarA->HitPoint();
            if (tarB) emitter->Target2 = &tarB->HitPoint();
            emitter->animSpeed = speed;
        });
}

void FXCtrl::DeleteLineEffect() {
    for (auto& [name, held] : lineEffectDic) DestroyHeld(held);
    lineEffectDic.Clear();
    // Forgetting the tickets turns away the line clones that are still loading.
    lineGeneration.Clear();
}

void FXCtrl::DeleteLineEffect(const std::string& effectName) {
    lineGeneration.Remove(effectName);
    if (Ref<SceneObject>* held = lineEffectDic.Find(effectName)) {
        DestroyHeld(*held);
        lineEffectDic.Remove(effectName);
    }
}

void FXCtrl::DoSpawnEffect(const std::string& effectName) {
    if (!CanShow()) return;
    // A held effect is replayed whatever name is passed; the name counts only when there is
    // nothing to replay.
    if (spawnObj) return RePlay(spawnObj, 0);
    RequestClone(effectName, nullptr, [](FXCtrl& ctrl, const Ref<SceneObject>& clone) {
        // Two requests made before the first arrival both deliver a clone, and the later arrival
        // replaces the earlier one.
        DestroyHeld(ctrl.spawnObj);
        ctrl.spawnObj = clone;
        PlaceUnder(clone, &ctrl.GetTransform(), kLift);
        clone->SetActive(true);
        RePlay(clone, 0);
    });
}

void FXCtrl::ClearSpawnEffect() {
    DestroyHeld(spawnObj);
}

void FXCtrl::DoGoldEffect(const std::string& effectName) {
    if (goldEffectGO) return RePlay(goldEffectGO, 0);
    RequestClone(effectName, nullptr, [](FXCtrl& ctrl, const Ref<SceneObject>& clone) {
        DestroyHeld(ctrl.goldEffectGO);
        ctrl.goldEffectGO = clone;
        Transform& transform = clone->GetTransform();
        transform.SetParent(nullptr);
        // Has no parent, so it starts 1.1 above the actor's position at that moment and does not
        // follow the actor.
        transform.SetPosition(ctrl.GetTransform().Position() + kGoldLift);
        transform.SetLocalRotation(Quaternion::identity);
        clone->SetActive(true);
        clone->AddComponent<ParticleGoBack>();
        RePlay(clone, 0);
    });
}

void FXCtrl::ClearGoldEffect() {
    DestroyHeld(goldEffectGO);
}

void FXCtrl::DoNormalEffect(const std::string& effectName) {
    if (!CanShow() || effectName.empty()) return;
    ClearNormalEffect();
    // The same scheme as the whole-time effect: the clear has raised the counter, and this request
    // takes the new value.
    const int generation = normalGeneration;
    RequestClone(
        effectName, [generation](FXCtrl& ctrl) { return ctrl.normalGeneration == generation; },
        [](FXCtrl& ctrl, const Ref<SceneObject>& clone) {
            ctrl.normalEffect = clone;
            const Transform& actor = ctrl.GetTransform();
            Transform& transform = clone->GetTransform();
            transform.SetParent(&ctrl.GetTransform());
            // The lift is added in world space here, so the actor's own scale and tilt do not
            // change it, as they would with the local lift of PlaceUnder. The clone's own scale is
            // left alone.
            transform.SetPosition(actor.Position() + kLift);
            transform.SetRotation(actor.Rotation());
        });
}

void FXCtrl::ClearNormalEffect() {
    ++normalGeneration;
    DestroyHeld(normalEffect);
}

void FXCtrl::DoShadowEffect(bool active) {
    active = active && canShowShadow;
    // Stored before the loading test, so a change of mind during the load is kept: a call with
    // true and then one with false create the shadow inactive.
    shadowActive = active;
    if (shadowObj) {
        shadowObj->SetActive(active);
        return;
    }
    if (!active || shadowIsLoading) return;
    shadowIsLoading = true;
    const Ref<FXCtrl> self = this;
    exResources::GetShadow(kShadowAsset, [self](const std::shared_ptr<AssetMng::AssetResRef>& loaded) {
        if (!self) return;
        // Cleared before the asset is examined, so after a failed load a later call can try again.
        self->shadowIsLoading = false;
        const Ref<SceneObject> asset = loaded ? loaded->GetAsset<SceneObject>() : nullptr;
        if (!asset) return;
        const Ref<SceneObject> shadow = engine::Instantiate(*asset);
        self->shadowObj = shadow;
        PlaceUnder(shadow, &self->GetTransform(), kLift);
        // The shadow does not pass through CloneEffect, so it has to be given the actor's layer
        // here.
        self->SetActorLayer(shadow);
        shadow->SetActive(self->shadowActive);
        InteractiveObject::RefreshShader(*shadow);
    });
}

void FXCtrl::OnDisable() {
    DestroyHeld(lineEffect);
}

void FXCtrl::OnDestroy() {
    // The lines are not below the actor, and nothing could delete them afterwards.
    DeleteLineEffect();
}

// Bone effects.

FXCtrl::BoneEffect::BoneEffect(std::string effectName, std::string boneName, Ref<SceneObject> target, bool isShow,
                               float scale)
    : target(std::move(target)),
      effectName(std::move(effectName)),
      boneName(std::move(boneName)),
      isShow(isShow),
      scale(scale) {}

Ref<Transform> FXCtrl::BoneEffect::GetBone(const Ref<SceneObject>& obj) const {
    return obj ? MeshHelper::GetBone(&obj->GetTransform(), boneName) : nullptr;
}

void FXCtrl::BoneEffect::SetLayer(const Ref<SceneObject>& obj, int layer) {
    EngineExtends::SetMaskLayer(obj, layer);
}

// Drops the current clone, then requests another through CloneEffect, whose callback finishes the
// work by calling SetActive. A null actor changes nothing but isShow.
void FXCtrl::BoneEffect::Enable(const Ref<SceneObject>& actor, bool show) {
    isShow = show;
    if (!actor) return;
    isActive = true;
    // Looked up once and kept until Destory forgets it.
    if (!boneObj) boneObj = GetBone(actor);
    // Every enable starts the effect afresh with a new clone.
    if (effectObj) engine::DestroyNow(effectObj);
    effectObj = nullptr;
    // One load serves all enables made while it runs, since scale and visibility are read from the
    // record on arrival.
    if (isDonwLoading) return;
    isDonwLoading = true;
    // A record that was purged meanwhile wants nothing and logs nothing.
    const std::weak_ptr<BoneEffect> weak = weak_from_this();
    // The callbacks hold the record weakly, so a load does not keep a purged record alive. They
    // may use the locked pointer without a test, because `wanted` has just found the record alive.
    CloneEffect(
        effectName, [weak] { return !weak.expired(); },
        [weak] {
            const std::shared_ptr<BoneEffect> record = weak.lock();
            return record && record->target ? record->target->Layer() : 0;
        },
        [weak](const Ref<SceneObject>& clone) {
            const std::shared_ptr<BoneEffect> record = weak.lock();
            record->isDonwLoading = false;
            record->effectObj = clone;
            if (!record->boneObj) {
                // The model lacks the bone.
                if (record->isActive && record->isShow) engine::Log::Error("骨骼为空");
                return record->Destory();
            }
            // Passes on the state at arrival: a record disabled during the load has its clone
            // destroyed here, and an active one without a clone logs the error.
            record->SetActive(record->isActive);
        });
}

void FXCtrl::BoneEffect::SetEffect(const std::string& /*effectName*/, const Ref<SceneObject>& actor, bool show,
                                   float newScale) {
    isShow = show;
    // Has to precede the arrival of the clone, which is when the scale is applied.
    scale = newScale;
    Enable(actor, show);
}

void FXCtrl::BoneEffect::SetActive(bool active) {
    // isShow can veto the request: SetActive(true) on a record that may not show takes the path
    // that destroys the clone.
    isActive = active && isShow;
    if (!boneObj) {
        if (isActive) engine::Log::Error("骨骼为空");
        return;
    }
    if (!effectObj) {
        if (isActive) engine::Log::Error("特效为空");
        return;
    }
    if (isActive) {
        if (target) SetLayer(effectObj, target->Layer());
        PlaceUnder(effectObj, boneObj, Vector3::zero, Vector3{scale, scale, scale});
        effectObj->SetActive(true);
        return;
    }
    // Hidden and taken off the bone first, so both hold from now on, whenever the destruction
    // itself takes place.
    effectObj->SetActive(false);
    effectObj->GetTransform().SetParent(nullptr);
    engine::Destroy(effectObj);
    effectObj = nullptr;
}

void FXCtrl::BoneEffect::Disable() {
    if (!isActive) return;
    isActive = false;
    // With a load under way there is no clone to destroy yet; the cleared flag makes the arrival
    // do it.
    SetActive(false);
}

void FXCtrl::BoneEffect::Destory() {
    if (effectObj) {
        effectObj->GetTransform().SetParent(nullptr);
        engine::DestroyNow(effectObj);
        effectObj = nullptr;
    }
    // The next Enable therefore searches for the bone again.
    boneObj = nullptr;
}

bool FXCtrl::isNewEffect(const std::string& effectName, const BoneEffectList& list) {
    return std::ranges::none_of(list, [&](const auto& record) { return record->EffectName() == effectName; });
}

std::shared_ptr<FXCtrl::BoneEffect> FXCtrl::NewBoneEffect(const std::string& boneName, const std::string& effectName,
                                                          float scale) {
    return std::make_shared<BoneEffect>(effectName, boneName, &Owner(), isShowBoneEffect && CanShow(), scale);
}

void FXCtrl::SetBoneEffect(const std::string& boneName, const std::string& effectName, float scale) {
    const Ref<SceneObject> actor = &Owner();
    if (BoneEffectList* list = boneEffectList.Find(boneName)) {
        if (isNewEffect(effectName, *list)) list->push_back(NewBoneEffect(boneName, effectName, scale));
        // A record enabled earlier in the loop may already count against the limit.
        const BoneEffectList records = *list;
        // Runs over a copy, which keeps the records alive and the loop valid should the stored
        // list change meanwhile. Existing effects are restarted along with the new one.
        for (const auto& record : records) {
            const bool show = isShowBoneEffect && CanShow();
            record->isShow = show;
            record->scale = scale;
            record->Enable(actor, show);
        }
        return;
    }
    boneEffectList.Set(boneName, BoneEffectList{NewBoneEffect(boneName, effectName, scale)});
    // Over the limit the record is stored but not enabled. A later SetBoneEffect for the bone, or
    // ShowBoneEffect(true) with room under the limit, starts it.
    if (!CanShow()) return;
    const BoneEffectList records = *boneEffectList.Find(boneName);
    for (const auto& record : records) record->Enable(actor, isShowBoneEffect);
}

void FXCtrl::ShowBoneEffect(bool show) {
    isShowBoneEffect = show && CanShow();
    const Ref<SceneObject> actor = &Owner();
    const auto lists = boneEffectList.Values();
    for (const BoneEffectList& records : lists) {
        for (const auto& record : records) {
            // The limit is read again for each record, since those enabled before may have used it
            // up. A record that finds no room is switched off like one being hidden, even though
            // `show` is true.
            if (show && CanShow()) {
                record->Enable(actor, isShowBoneEffect);
            } else if (record->IsActive()) {
                record->isActive = false;
                record->SetActive(false);
            }
        }
    }
}

void FXCtrl::CheckBoneEffectList() {
    std::vector<std::string> purged;
    for (const auto& [bone, records] : boneEffectList) {
        // One inactive record condemns the bone's whole list: of two effects on a bone, the active
        // one is destroyed together with the inactive one.
        if (std::ranges::any_of(records, [](const auto& record) { return !record->IsActive(); })) {
            purged.push_back(bone);
        }
    }
    // A second pass, because removing entries during the walk above would disturb the iteration.
    for (const std::string& bone : purged) {
        for (const auto& record : *boneEffectList.Find(bone)) record->Destory();
        // Once the last reference to a record is gone, a clone still loading for it is unwanted
        // and will be destroyed on arrival.
        boneEffectList.Remove(bone);
    }
}

void FXCtrl::CleanBonesEffect() {
    const auto lists = boneEffectList.Values();
    for (const BoneEffectList& records : lists) {
        // The records stay in the map without clones. SetBoneEffect can enable them again, and
        // CheckBoneEffectList would purge them as inactive.
        for (const auto& record : records) record->Disable();
    }
}

void FXCtrl::ClenBoneEffect(const std::string& boneName) {
    const BoneEffectList* records = boneEffectList.Find(boneName);
    if (!records) return;
    const BoneEffectList copy = *records;
    // Does for one bone what CleanBonesEffect does for the whole model; a bone without a list is
    // ignored.
    for (const auto& record : copy) record->Disable();
}

MIREL_REGISTER(FXCtrl);
