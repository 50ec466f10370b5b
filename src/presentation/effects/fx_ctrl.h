#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "foundation/containers/ordered_map.h"

class AbilityInstance;
class Actor;
class PoolEffecter;

/// The effects of one actor model, on the model's root object. Effects that belong to the actor for a while are clones
/// of the effect loader's templates, owned here; short recurring ones (hits, lightning bolts) are lent from the
/// spawner's pools and return by themselves. Every effect placed here takes the actor's render layer. Most effects
/// start only while fewer effect roots are enabled in the scene than the effect limit allows; the test is made at the
/// request.
class FXCtrl : public engine::Behaviour {
public:
    /// An effect that stays on a named bone of the model while the model shows it. It owns at most one clone.
    class BoneEffect : public std::enable_shared_from_this<BoneEffect> {
    public:
        BoneEffect(std::string effectName, std::string boneName, engine::Ref<engine::SceneObject> target, bool isShow,
                   float scale);

        const std::string& EffectName() const { return effectName; }
        const std::string& BoneName() const { return boneName; }
        bool IsActive() const { return isActive; }

        /// Switches the record on and asks for a fresh clone, unless a load is under way.
        void Enable(const engine::Ref<engine::SceneObject>& actor, bool isShow);
        /// The effect name is not used.
        void SetEffect(const std::string& effectName, const engine::Ref<engine::SceneObject>& actor, bool isShow,
                       float scale);
        /// Shows the clone under the bone, or destroys it: switching on again loads a new clone.
        void SetActive(bool active);
        void Disable();
        /// Destroys the clone at once and forgets the bone.
        void Destory();
        /// The depth-first search below `obj` for the record's bone.
        engine::Ref<engine::Transform> GetBone(const engine::Ref<engine::SceneObject>& obj) const;
        static void SetLayer(const engine::Ref<engine::SceneObject>& obj, int layer);

        engine::Ref<engine::SceneObject> target;
        std::string effectName;
        std::string boneName;
        bool isActive = true;
        bool isDonwLoading = false;
        /// Whether the record may show at all.
        bool isShow = true;
        float scale = 1;
        engine::Ref<engine::Transform> boneObj;
        engine::Ref<engine::SceneObject> effectObj;
    };

    using BoneEffectList = std::vector<std::shared_ptr<BoneEffect>>;

    static void Describe(engine::Fields<FXCtrl>& fields);

    // The playback of any effect instance, given by its root object. An effect without an FXRoot is left alone.

    /// With a delay above 0 it plays at speed 1 after that delay.
    static void RePlay(const engine::Ref<engine::SceneObject>& target, float delayTime);
    /// Stretches the effect's natural length over `duration`, within the speed range 0..10. A duration of 0 does
    /// nothing at all.
    static void RePlayMatchingSpeed(const engine::Ref<engine::SceneObject>& target, float duration, float delayTime);
    /// Readies the effect for a later replay.
    static void Stop(const engine::Ref<engine::SceneObject>& target);
    static void AdjustSpeedRuntime(const engine::Ref<engine::SceneObject>& target, float rate);

    static constexpr const char* kLightningEffect = "e_c_lightning_emitter";
    static constexpr const char* kHitPointBone = "hitPoint";
    static constexpr const char* kShadowAsset = "shadow";

    void SetUnLimit(bool unLimit) { isUnLimit = unLimit; }
    /// Whether one more effect may start now.
    bool CanShow() const;
    /// While an attack effect is shown or still loading.
    bool IsCastingAttackEffect() const;

    /// Under `parent` (else the actor root) for `time` seconds, or until replaced with -1; 0 does nothing. One load per
    /// name at a time. `async` is not used.
    void DoAttackEffect(const std::string& effectName, float time, float speedRate, engine::Vector3 scale,
                        const engine::Ref<engine::Transform>& parent, bool async);
    void CancelAttackEffect();
    void DoAttckWholeTimeEffect(const std::string& effectName, const engine::Ref<engine::Transform>& animaRoot);
    void ClearAttckWholeTimeEffect();

    /// A pooled hit effect that follows the hit point for `time` seconds; one of each name at a time.
    void DoDefEffect(const std::string& effectName, float time, engine::Vector3 scale, engine::Quaternion rotation);
    /// The same, left where the hit point stood.
    void DoDefEffectFixedPosition(const std::string& effectName, float time, engine::Vector3 scale,
                                  engine::Quaternion rotation);
    /// Bolts from the caster's attack point to the first target and on from target to target, each for 1 s.
    void CastLightingShake(const std::shared_ptr<AbilityInstance>& instance);

    /// One instance per name, shared by every buff that names it; "0" and the empty name show nothing.
    void DoBuffEffect(const std::string& assetName, const engine::Ref<engine::Transform>& parent);
    void HideBuffEffect(const std::string& assetName);
    void DeleteBuffEffect(const std::string& assetName);
    void CleanBuffEffects();

    /// A line between the hit points of two actors, not parented.
    void CastLineEffect(const engine::Ref<Actor>& tarA, const engine::Ref<Actor>& tarB, const std::string& effectName,
                        float speed);
    void DeleteLineEffect();
    void DeleteLineEffect(const std::string& effectName);

    /// Kept and replayed.
    void DoSpawnEffect(const std::string& effectName);
    void ClearSpawnEffect();
    /// Not gated by the limit; flies to the camera and destroys itself.
    void DoGoldEffect(const std::string& effectName);
    void ClearGoldEffect();
    void DoNormalEffect(const std::string& effectName);
    void ClearNormalEffect();
    /// Loads the shadow once; later calls show or hide it. The latest wish wins when the load arrives.
    void DoShadowEffect(bool active);

    // Bone effects.

    /// Adds the effect to the bone unless it is there, and re-enables every effect of the bone at the new scale.
    void SetBoneEffect(const std::string& boneName, const std::string& effectName, float scale);
    static bool isNewEffect(const std::string& effectName, const BoneEffectList& list);
    void ShowBoneEffect(bool show);
    /// Purges every bone that has an inactive effect, so that it starts again from a new list.
    void CheckBoneEffectList();
    void CleanBonesEffect();
    void ClenBoneEffect(const std::string& boneName);

    bool isUnLimit = false;
    bool isShowBoneEffect = true;
    OrderedMap<std::string, BoneEffectList> boneEffectList;
    engine::Ref<engine::SceneObject> goldEffectGO;
    engine::Ref<engine::SceneObject> spawnObj;
    bool canShowShadow = true;
    engine::Ref<engine::SceneObject> shadowObj;
    bool shadowIsLoading = false;
    bool shadowActive = false;
    engine::Ref<engine::SceneObject> curAttackEffect;
    /// Attack effects being loaded.
    std::set<std::string> waitEffect;
    engine::Ref<engine::Transform> hitPoint;
    /// Hit effects playing on this actor.
    std::set<std::string> playingDefEffects;
    engine::Ref<engine::SceneObject> attckWholeTimeEffect;
    engine::Ref<engine::SceneObject> normalEffect;
    OrderedMap<std::string, engine::Ref<engine::SceneObject>> buffDic;
    /// Buff effects being loaded.
    std::set<std::string> waitList;
    OrderedMap<std::string, engine::Ref<engine::SceneObject>> lineEffectDic;
    /// Destroyed when the controller is disabled; nothing sets it.
    engine::Ref<engine::SceneObject> lineEffect;

private:
    void OnDisable() override;
    void OnDestroy() override;

    /// The controller's side of the one routine of cloned effects, which the bone effects share: a clone that arrives
    /// when the controller is gone or `wanted` says no is destroyed; any other takes the actor's layer and goes to
    /// `place`.
    void RequestClone(const std::string& effectName, engine::Callback<bool(FXCtrl&)> wanted,
                      engine::Callback<void(FXCtrl&, const engine::Ref<engine::SceneObject>&)> place);
    /// The two hit effects differ only in `follow`.
    void DoHitEffect(const std::string& effectName, float time, engine::Vector3 scale, engine::Quaternion rotation,
                     bool follow);
    /// The bone "hitPoint" of the model, else the actor root; found once.
    const engine::Ref<engine::Transform>& HitPoint();
    void SetActorLayer(const engine::Ref<engine::SceneObject>& effect) const;
    std::shared_ptr<BoneEffect> NewBoneEffect(const std::string& boneName, const std::string& effectName, float scale);

    // Bumped when the stored effect is cancelled, cleared or replaced, so that a clone asked for before is not shown.
    int attackGeneration = 0;
    /// The request that each name of `waitEffect` waits for.
    OrderedMap<std::string, int> attackWaitGeneration;
    int wholeTimeGeneration = 0;
    /// The ticket of the line clone that each name waits for; deleting or replacing a line forgets it.
    OrderedMap<std::string, int> lineGeneration;
    int lineTicket = 0;
    int normalGeneration = 0;
};
