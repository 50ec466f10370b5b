/*
 * Drives the controller that starts, replaces and ends the visual effects of one actor. Loads are
 * asynchronous until a template is cached, so many tests are about order: a request is cancelled,
 * repeated or superseded before its clone arrives, and the clone must then be dropped or must
 * replace the old one. Clones are counted by name across the scenes to catch leftovers. Other
 * tests fill the global effect limit to see which effects still start. Hit effects and lightning
 * bolts go through the spawner's pools, and a final test repeats whole rounds and compares object
 * counts.
 */
#include <gmock/gmock.h>

#include <functional>
#include <set>

#include "behaviour/ability/ability_instance.h"
#include "config/config_mng.h"
#include "effect_fixture.h"
#include "engine/core/scenes.h"
#include "engine/core/time.h"
#include "presentation/effects/fx_ctrl.h"
#include "presentation/effects/fx_root.h"
#include "presentation/effects/lightning_emitter.h"
#include "presentation/effects/particle_go_back.h"
#include "world/actor.h"
#include "world/smart_actor.h"

namespace {

using engine::Quaternion;
using engine::Ref;
using engine::SceneObject;
using engine::Transform;
using engine::Vector3;

// Given to the model in the fixture and expected on the clones later, which shows that the
// controller passes the actor's layer on to what it attaches.
constexpr int kActorLayer = 9;
// The content of an effect that draws no particles. The tests that use it only care about whether
// its object exists and where it hangs.
constexpr const char* kEmpty = R"({"class": "MeshFilter"})";

test::TestContent::Sources Sources() {
    test::TestContent::Sources sources = test::ParticleEffect("Hit", "#ff0000");
    for (const char* name : {"Atk", "Late", "Whole", "Buff", "Line", "Spawn", "Gold", "Trap", "StarA", "StarB"}) {
        for (auto& source : test::EffectSources(name, kEmpty)) sources.push_back(std::move(source));
    }
    // The second entry of the effect's sources is replaced by a template that has an emitter on
    // its root and a child below. This relies on the order in which EffectSources returns its
    // entries.
    auto bolt = test::EffectSources(FXCtrl::kLightningEffect, kEmpty);
    bolt[1].second = R"({"components": [{"class": "LightningEmitter"}],
                        "children": [{"name": "Part", "components": [{"class": "MeshFilter"}]}]})";
    for (auto& source : bolt) sources.push_back(std::move(source));
    for (auto& source : test::EffectSources("NoBolt", kEmpty)) sources.push_back(std::move(source));
    // Skills 5 and 6 share a show type that 7 lacks. Skill 6 also names its own effect, NoBolt,
    // which has no emitter, so the three ids cover the default bolt, a bolt without its component
    // and no bolt at all.
    sources.emplace_back("packages/Config/skillPerformanceConfig.pakx/skillPerformanceConfig.data.json",
                         R"({"class": "SkillPerformanceRefTable", "infoList": [
                             {"skillId": 5, "clientShowType": 2}, {"skillId": 6, "clientShowType": 2,
                              "processEffectList": ["NoBolt"]}, {"skillId": 7}]})");
    sources.emplace_back("packages/Shadow/shadow.object/shadow.template.json",
                         R"({"children": [{"name": "Disc", "components": [{"class": "MeshFilter"}]}]})");
    return sources;
}

/// Every object of that name in the scenes, active or not, but for the effect loader's templates.
int CountObjects(const std::string& name) {
    const EffectLoadUtil* loader = EffectLoadUtil::Instance();
    // Without a loader this is an empty ref, which matches no node, so nothing is left out of the
    // count.
    const Ref<Transform> templates = loader ? loader->finalObjCacheTrans : nullptr;
    int count = 0;
    // The lambda calls itself, so it needs a named function type that it can capture by reference.
    const std::function<void(const Transform&)> walk = [&](const Transform& node) {
        // Returning here skips the whole subtree. A cached template bears the name of its clones
        // and would otherwise be counted as one more of them.
        if (templates == &node) return;
        if (node.Owner().Name() == name) ++count;
        for (const Transform* child : node.Children()) walk(*child);
    };
    for (const Ref<SceneObject>& root : engine::Scenes::Roots()) walk(root->GetTransform());
    return count;
}

/// An actor model with a hand and a "hitPoint" bone, carrying the controller, on the actor layer.
class FXCtrlTest : public test::EffectTest {
protected:
    FXCtrlTest() : EffectTest(Sources()) {
        model = SceneObject::Create("Model");
        model->SetLayer(kActorLayer);
        // Off the origin, so that world and local positions differ in the checks. The hit point
        // ends up at (3, 1.5, 4).
        model->GetTransform().SetPosition({3, 0, 4});
        hand = Child("Hand", model, {0.5f, 1, 0});
        // The bone is a grandchild of the model, so finding it takes a search below the direct
        // children.
        bone = Child("hitPoint", Child("Bip", model, {}), {0, 1.5f, 0});
        ctrl = model->AddComponent<FXCtrl>();
    }

    // Parented first, with local values kept, and positioned afterwards, so the given position is
    // relative to the parent.
    static Ref<Transform> Child(const std::string& name, const Ref<SceneObject>& parent, Vector3 position) {
        const Ref<SceneObject> child = SceneObject::Create(name);
        child->GetTransform().SetParent(&parent->GetTransform(), engine::Keep::Local);
        child->GetTransform().SetLocalPosition(position);
        return &child->GetTransform();
    }
    static Ref<Transform> Child(const std::string& name, const Ref<Transform>& parent, Vector3 position) {
        return Child(name, Ref<SceneObject>(&parent->Owner()), position);
    }

    /// Waits until a load of `name` has answered: a later request of the same name is answered after it.
    void AwaitLoad(const std::string& name) {
        bool answered = false;
        // Goes past the controller straight to the asset manager, so it works even when the
        // controller would refuse the effect. It also leaves the template cached, after which a
        // request for the name is answered inside the call.
        AssetMng::GetEffectInstance(
            name,
            [&](const Ref<SceneObject>& probe) {
                answered = true;
                // The probe would show up in CountObjects under the name being tested, so it is
                // destroyed at once. It may be empty if the load failed, and that still counts as
                // an answer.
                if (probe) engine::DestroyNow(probe);
            },
            true, true);
        ASSERT_TRUE(test::StepUntil([&] { return answered; }));
    }

    /// Fills the effect limit with enabled roots of no effect.
    void FillLimit() {
        // Starts from the present count, so roots that a test has already created are included.
        // With 6 active it adds 4 to reach 10.
        for (int i = FXRoot::CurFxCount(); i < 10; ++i) SceneObject::Create("Busy")->AddComponent<FXRoot>();
        ASSERT_FALSE(ctrl->CanShow());
    }

    Ref<SceneObject> model;
    Ref<Transform> hand;
    Ref<Transform> bone;
    Ref<FXCtrl> ctrl;
};

TEST_F(FXCtrlTest, AnAttackEffectIsLoadedOnceSitsUnderItsParentAndGoesWhenCancelledOrTimedOut) {
    // Nothing may start here, not even a wait, or the casting flag would be set.
    ctrl->DoAttackEffect("Atk", 0, 1, Vector3::one, hand, true);
    EXPECT_FALSE(ctrl->IsCastingAttackEffect()) << "a time of 0 does nothing";

    ctrl->DoAttackEffect("Atk", -1, 2, {2, 2, 2}, hand, true);
    ctrl->DoAttackEffect("Atk", -1, 2, {2, 2, 2}, hand, true);
    EXPECT_TRUE(ctrl->IsCastingAttackEffect());
    ASSERT_TRUE(test::StepUntil([&] { return ctrl->curAttackEffect != nullptr; }));
    // The clone has arrived already. This also waits for any second load of the same name, so the
    // count of one below is final.
    AwaitLoad("Atk");
    EXPECT_EQ(CountObjects("Atk"), 1) << "two requests of one name before it arrived start one load";
    const Ref<SceneObject> attack = ctrl->curAttackEffect;
    EXPECT_EQ(attack->GetTransform().Parent(), hand);
    EXPECT_EQ(attack->GetTransform().LocalPosition(), Vector3::zero);
    EXPECT_EQ(attack->GetTransform().LocalScale(), (Vector3{2, 2, 2}));
    EXPECT_EQ(attack->Layer(), kActorLayer);
    EXPECT_FLOAT_EQ(attack->GetComponent<FXRoot>()->Speed(), 2);
    EXPECT_TRUE(ctrl->waitEffect.empty());

    test::Advance(1);
    EXPECT_TRUE(attack) << "-1 keeps it until it is replaced or cancelled";
    ctrl->CancelAttackEffect();
    // Destruction takes effect with the step, so the ref is tested after it and not directly after
    // the cancel.
    test::Step();
    EXPECT_FALSE(attack);
    EXPECT_FALSE(ctrl->IsCastingAttackEffect());

    // The template is cached now, so the clone arrives inside the call.
    ctrl->DoAttackEffect("Atk", 0.5f, 1, Vector3::one, nullptr, true);
    const Ref<SceneObject> timed = ctrl->curAttackEffect;
    ASSERT_TRUE(timed);
    EXPECT_EQ(timed->GetTransform().Parent(), Ref<Transform>(&model->GetTransform())) << "no parent: the actor root";
    // Looks at 0.45 s and 0.55 s, on either side of the 0.5 s that were asked for.
    test::Advance(0.45);
    EXPECT_TRUE(timed);
    test::Advance(0.1);
    EXPECT_FALSE(timed);
}

TEST_F(FXCtrlTest, ACloneThatArrivesAfterItsRequestWasCancelledIsDestroyed) {
    // Each kind of effect is requested and withdrawn before a frame has passed, so its load is
    // still open. The buff is merely hidden and not deleted, and even so its clone may not stay.
    ctrl->DoAttackEffect("Late", -1, 1, Vector3::one, hand, true);
    ctrl->CancelAttackEffect();
    ctrl->DoAttckWholeTimeEffect("Whole", hand);
    ctrl->ClearAttckWholeTimeEffect();
    ctrl->DoBuffEffect("Buff", hand);
    ctrl->HideBuffEffect("Buff");
    const Ref<Actor> a = SceneObject::Create("A")->AddComponent<Actor>();
    ctrl->CastLineEffect(a, a, "Line", 0);
    ctrl->DeleteLineEffect("Line");
    // The loads must have answered before anything is counted. A zero taken earlier would only
    // mean that the clones were still on their way.
    for (const char* name : {"Late", "Whole", "Buff", "Line"}) AwaitLoad(name);
    test::Step();

    for (const char* name : {"Late", "Whole", "Buff", "Line"}) EXPECT_EQ(CountObjects(name), 0) << name;
    EXPECT_FALSE(ctrl->curAttackEffect);
    EXPECT_FALSE(ctrl->attckWholeTimeEffect);
    EXPECT_TRUE(ctrl->buffDic.Empty());
    EXPECT_TRUE(ctrl->lineEffectDic.Empty());
}

TEST_F(FXCtrlTest, AnAttackCloneOfASupersededRequestIsDestroyedWhenItArrivesLate) {
    // Puts the template of Atk into the cache, while Late stays uncached. This is what lets the
    // newer request overtake the older one.
    AwaitLoad("Atk");
    ctrl->DoAttackEffect("Late", -1, 1, Vector3::one, hand, true);
    ctrl->DoAttackEffect("Atk", -1, 1, Vector3::one, hand, true);
    const Ref<SceneObject> newer = ctrl->curAttackEffect;
    ASSERT_TRUE(newer) << "a cached template answers at once, before the older load";
    AwaitLoad("Late");
    test::Step();

    EXPECT_EQ(CountObjects("Late"), 0) << "the older request's clone arrived last";
    EXPECT_EQ(ctrl->curAttackEffect, newer);
    EXPECT_TRUE(ctrl->waitEffect.empty()) << "the superseded load ended its wait";
    EXPECT_TRUE(ctrl->IsCastingAttackEffect());
    // The late clone must not have disturbed the bookkeeping: the cancel has to find and destroy
    // the newer clone.
    ctrl->CancelAttackEffect();
    test::Step();
    EXPECT_FALSE(newer);
    EXPECT_EQ(CountObjects("Atk"), 0);
    EXPECT_FALSE(ctrl->IsCastingAttackEffect());
}

TEST_F(FXCtrlTest, ASecondWholeAttackOrLineCloneReplacesTheStoredOne) {
    ctrl->DoAttckWholeTimeEffect("Whole", hand);
    // Asked for twice before either load has answered, so two clones can arrive. The second has to
    // push out the first, or the first would stay in the scene with no field pointing to it.
    ctrl->DoAttckWholeTimeEffect("Whole", hand);
    const Ref<Actor> a = SceneObject::Create("A")->AddComponent<Actor>();
    const Ref<Actor> b = SceneObject::Create("B")->AddComponent<Actor>();
    // The two ends lie 5 apart, so the line has a real length.
    b->GetTransform().SetPosition({5, 0, 0});
    ctrl->CastLineEffect(a, b, "Line", 2);
    ctrl->CastLineEffect(a, b, "Line", 2);
    AwaitLoad("Whole");
    AwaitLoad("Line");
    test::Step();

    EXPECT_EQ(CountObjects("Whole"), 1);
    ASSERT_TRUE(ctrl->attckWholeTimeEffect);
    const Transform& whole = ctrl->attckWholeTimeEffect->GetTransform();
    EXPECT_EQ(whole.Parent(), hand);
    EXPECT_EQ(whole.LocalPosition(), (Vector3{0, 0.1f, 0}));
    EXPECT_EQ(CountObjects("Line"), 1);
    const Ref<SceneObject> line = ctrl->lineEffectDic.Get("Line");
    ASSERT_TRUE(line);
    EXPECT_FALSE(line->GetTransform().Parent()) << "a line is not parented";

    // Whole-attack clones go with the model; lines do not, so destroying the controller deletes them.
    engine::Destroy(ctrl);
    test::Step();
    EXPECT_FALSE(line);
}

TEST_F(FXCtrlTest, AtTheEffectLimitOnlyTheUngatedEffectsStart) {
    ctrl->DoShadowEffect(true);
    // Both wishes are given before the shadow has loaded, so the later one has to be remembered
    // and applied on arrival.
    ctrl->DoShadowEffect(false);
    ASSERT_TRUE(test::StepUntil([&] { return ctrl->shadowObj != nullptr; }));
    EXPECT_FALSE(ctrl->shadowObj->ActiveSelf()) << "the latest wish wins when the shadow arrives";
    EXPECT_EQ(ctrl->shadowObj->GetTransform().Parent(), Ref<Transform>(&model->GetTransform()));
    EXPECT_EQ(ctrl->shadowObj->GetTransform().LocalPosition(), (Vector3{0, 0.1f, 0}));
    EXPECT_EQ(ctrl->shadowObj->Layer(), kActorLayer);

    // Filled only now that the shadow exists. From here on a refused effect is refused because of
    // the limit.
    FillLimit();
    ctrl->DoAttackEffect("Atk", -1, 1, Vector3::one, hand, true);
    ctrl->DoBuffEffect("Buff", hand);
    ctrl->DoSpawnEffect("Spawn");
    ctrl->DoNormalEffect("Trap");
    ctrl->DoDefEffectFixedPosition("Hit", 1, Vector3::one, Quaternion::identity);
    ctrl->DoShadowEffect(true);
    ctrl->DoGoldEffect("Gold");
    ASSERT_TRUE(test::StepUntil([&] { return ctrl->goldEffectGO != nullptr; }));
    // If the controller had started one of these loads, its clone would have arrived by the end of
    // these waits. Hit comes from a pool and is not awaited here.
    for (const char* name : {"Atk", "Buff", "Spawn", "Trap"}) AwaitLoad(name);
    test::Step(3);

    EXPECT_FALSE(ctrl->IsCastingAttackEffect());
    for (const char* name : {"Atk", "Buff", "Spawn", "Trap", "Hit"}) EXPECT_EQ(CountObjects(name), 0) << name;
    EXPECT_TRUE(ctrl->shadowObj->ActiveSelf());
    const Ref<SceneObject> gold = ctrl->goldEffectGO;
    EXPECT_FALSE(gold->GetTransform().Parent());
    // The model stands at (3, 0, 4) and the gold starts 1.1 above it, in world space, as it has no
    // parent.
    EXPECT_EQ(gold->GetTransform().Position(), (Vector3{3, 1.1f, 4}));
    EXPECT_TRUE(gold->GetComponent<ParticleGoBack>());

    ctrl->isUnLimit = true;
    // The wait above has cached the template, so the clone is there when the call returns although
    // the limit is still full.
    ctrl->DoAttackEffect("Atk", -1, 1, Vector3::one, hand, true);
    EXPECT_TRUE(ctrl->curAttackEffect) << "an unlimited actor ignores the limit";
}

TEST_F(FXCtrlTest, ALightningSkillChainsBoltsFromTheCasterThroughItsTargetsForOneSecondPastTheLimit) {
    ConfigMng::Instance().InitSkillPerformanceRefTable();
    ASSERT_TRUE(test::StepUntil([] { return ConfigMng::Instance().pendings == 0; }));
    const Ref<SmartActor> caster = SceneObject::Create("Caster")->AddComponent<SmartActor>();
    std::vector<Ref<Transform>> targets;
    // Reads targets by reference, so shrinking the list further down changes the next cast without
    // a new lambda.
    const auto cast = [&](int skill) {
        const auto instance = std::make_shared<AbilityInstance>(skill, caster, nullptr, 1);
        for (const Ref<Transform>& target : targets) instance->PushTarTransform(target);
        ctrl->CastLightingShake(instance);
    };
    for (int i = 0; i < 3; ++i) {
        targets.emplace_back(&SceneObject::Create("T" + std::to_string(i))->GetTransform());
        targets.back()->SetPosition({static_cast<float>(i + 1), 0, 0});
    }
    FillLimit();
    ctrl->DoAttackEffect("Atk", -1, 1, Vector3::one, hand, true);
    // Confirms that the limit is in force for an ordinary effect, so the bolts below are seen to
    // start in spite of it.
    EXPECT_FALSE(ctrl->IsCastingAttackEffect());

    cast(7);
    EXPECT_FALSE(spawner->waitCallBack.contains(FXCtrl::kLightningEffect)) << "no lightning skill";
    cast(5);
    ASSERT_TRUE(test::StepUntil([&] { return spawner->defEffectPoolDictionary.Contains(FXCtrl::kLightningEffect); }));
    // Refers to the pool itself, so it is valid only while the dictionary holds that pool. The
    // test needs it for little more than a second, far less than the idle minute.
    const auto& pool = *spawner->defEffectPoolDictionary.Get(FXCtrl::kLightningEffect);
    EXPECT_EQ(pool.LentCount(), 3);
    std::set<std::pair<int, int>> chain;
    for (const Ref<SceneObject>& bolt : engine::Scenes::Roots()) {
        // Bolts have no parent, so the roots are enough. Inactive ones are skipped, as they are
        // not part of the chain.
        if (bolt->Name() != FXCtrl::kLightningEffect || !bolt->ActiveSelf()) continue;
        const auto emitter = bolt->GetComponent<LightningEmitter>();
        EXPECT_FLOAT_EQ(emitter->animSpeed, 3);
        chain.emplace(emitter->Target1.Id(), emitter->Target2.Id());
    }
    // Three targets give three links: attack point to T0, T0 to T1, T1 to T2. Comparing sets of id
    // pairs keeps the check free of the order in which bolts are found, while the direction of
    // each link still counts.
    const std::set<std::pair<int, int>> expected{{Ref<Transform>(&caster->AttackPoint()).Id(), targets[0].Id()},
                                                 {targets[0].Id(), targets[1].Id()},
                                                 {targets[1].Id(), targets[2].Id()}};
    EXPECT_EQ(chain, expected);
    test::Advance(1.05);
    EXPECT_EQ(pool.LentCount(), 0) << "each bolt lasts 1 s";

    test::LogCapture log;
    // One target means one link, so the missing emitter is logged exactly once.
    targets.resize(1);
    cast(6);
    ASSERT_TRUE(test::StepUntil([&] { return spawner->defEffectPoolDictionary.Contains("NoBolt"); }));
    EXPECT_EQ(log.Count("闪电链特效组件缺失,播放失败"), 1);
    test::Advance(1.05);
    EXPECT_EQ(spawner->defEffectPoolDictionary.Get("NoBolt")->LentCount(), 0) << "it still returns after 1 s";
}

TEST_F(FXCtrlTest, AFixedHitEffectStaysWherePlacedAndOneNamePlaysOnceAtATime) {
    const Quaternion turned = Quaternion::Euler(0, 90, 0);
    ctrl->DoDefEffectFixedPosition("Hit", 0.5f, {2, 2, 2}, turned);
    ASSERT_TRUE(test::StepUntil([&] { return ctrl->playingDefEffects.contains("Hit"); }));
    const auto& pool = *spawner->defEffectPoolDictionary.Get("Hit");
    ASSERT_EQ(pool.LentCount(), 1);
    Ref<SceneObject> hit;
    // Found by name among the roots, which already shows that it has no parent while it plays.
    for (const Ref<SceneObject>& root : engine::Scenes::Roots()) {
        if (root->Name() == "Hit") hit = root;
    }
    ASSERT_TRUE(hit) << "the lent effect is a root";
    EXPECT_EQ(ctrl->hitPoint, bone) << "the model's bone";
    EXPECT_EQ(hit->GetTransform().Position(), (Vector3{3, 1.5f, 4}));
    EXPECT_FALSE(hit->GetTransform().Parent()) << "it does not follow";
    EXPECT_EQ(hit->GetTransform().LocalScale(), (Vector3{2, 2, 2}));
    EXPECT_EQ(hit->Layer(), kActorLayer);

    // The model moves away while the effect plays. An effect that followed, or a second request
    // that placed it anew, would change the position checked below.
    model->GetTransform().SetPosition({0, 0, 0});
    ctrl->DoDefEffectFixedPosition("Hit", 0.5f, Vector3::one, turned);
    test::Step();
    EXPECT_EQ(pool.LentCount(), 1) << "the same hit effect never plays twice at once";
    EXPECT_EQ(hit->GetTransform().Position(), (Vector3{3, 1.5f, 4}));

    ASSERT_TRUE(test::StepUntil([&] { return !ctrl->playingDefEffects.contains("Hit"); }));
    EXPECT_EQ(pool.LentCount(), 0);
    // The pool has an idle instance now, so the effect is lent inside the call and the parent can
    // be checked without a step. It is the same object as before, which the earlier ref still
    // names.
    ctrl->DoDefEffect("Hit", 0.5f, Vector3::one, Quaternion::identity);
    EXPECT_EQ(pool.LentCount(), 1) << "the name plays again, from the idle instance";
    EXPECT_EQ(hit->GetTransform().Parent(), bone) << "this one follows the hit point";
    EXPECT_EQ(hit->GetTransform().LocalPosition(), Vector3::zero);
}

TEST_F(FXCtrlTest, BuffEffectsAreSharedByNameHiddenShownAgainAndDeleted) {
    // Both "0" and the empty name stand for no buff effect, so no load may be waiting afterwards.
    ctrl->DoBuffEffect("0", hand);
    ctrl->DoBuffEffect("", hand);
    EXPECT_TRUE(ctrl->waitList.empty());

    ctrl->DoBuffEffect("Buff", hand);
    // The second request names no parent. The buff stays below the hand, so the parent of the
    // first request is the one that counts.
    ctrl->DoBuffEffect("Buff", nullptr);
    ASSERT_TRUE(test::StepUntil([&] { return ctrl->buffDic.Contains("Buff"); }));
    AwaitLoad("Buff");
    EXPECT_EQ(CountObjects("Buff"), 1);
    const Ref<SceneObject> buff = ctrl->buffDic.Get("Buff");
    EXPECT_EQ(buff->GetTransform().Parent(), hand);
    EXPECT_TRUE(buff->GetComponent<FXRoot>()->isWorldMatrix);
    EXPECT_TRUE(ctrl->waitList.empty());

    // Hiding keeps the object and its entry, so showing it again needs no clone. Deleting, further
    // down, removes both.
    ctrl->HideBuffEffect("Buff");
    EXPECT_FALSE(buff->ActiveSelf());
    ctrl->DoBuffEffect("Buff", hand);
    EXPECT_TRUE(buff->ActiveSelf()) << "the held instance is shown and replayed";
    EXPECT_EQ(CountObjects("Buff"), 1);

    ctrl->DeleteBuffEffect("Buff");
    test::Step();
    EXPECT_FALSE(buff);
    EXPECT_TRUE(ctrl->buffDic.Empty());
}

TEST_F(FXCtrlTest, SpawnGoldAndOrdinaryEffectsAreKeptAndReplayed) {
    ctrl->DoSpawnEffect("Spawn");
    ctrl->DoNormalEffect("Trap");
    ASSERT_TRUE(test::StepUntil([&] { return ctrl->spawnObj && ctrl->normalEffect; }));
    const Ref<SceneObject> spawned = ctrl->spawnObj;
    EXPECT_EQ(spawned->GetTransform().LocalPosition(), (Vector3{0, 0.1f, 0}));
    // A world position: the model's (3, 0, 4) with 0.1 added to the height. The spawn effect has
    // the same lift as a local position.
    EXPECT_EQ(ctrl->normalEffect->GetTransform().Position(), (Vector3{3, 0.1f, 4}));

    ctrl->DoSpawnEffect("Spawn");
    EXPECT_EQ(ctrl->spawnObj, spawned) << "replayed, not loaded again";
    ctrl->ClearSpawnEffect();
    ctrl->ClearNormalEffect();
    test::Step();
    EXPECT_FALSE(spawned);
    EXPECT_EQ(CountObjects("Trap"), 0);
}

class FXCtrlBoneTest : public FXCtrlTest {
protected:
    int Clones(const std::string& name) const { return CountObjects(name); }
    // Dereferences the lookup unchecked, so it may only be asked for a bone that has been given an
    // effect and not been purged since.
    const FXCtrl::BoneEffectList& Records(const std::string& boneName) const {
        return *ctrl->boneEffectList.Find(boneName);
    }
};

TEST_F(FXCtrlBoneTest, EffectsOnABoneTakeTheLatestScaleAndAreNotAddedTwice) {
    ctrl->SetBoneEffect("hitPoint", "StarA", 1);
    ASSERT_TRUE(test::StepUntil([&] { return Records("hitPoint")[0]->effectObj != nullptr; }));
    const Ref<SceneObject> first = Records("hitPoint")[0]->effectObj;
    ctrl->SetBoneEffect("hitPoint", "StarB", 2);
    // Repeats the request while the first StarB may still be loading. The record must be
    // recognised by its name, or there would be three.
    ctrl->SetBoneEffect("hitPoint", "StarB", 2);
    // The size is tested first, so index 1 is read only once the second record exists.
    ASSERT_TRUE(test::StepUntil([&] { return Records("hitPoint").size() == 2 && Records("hitPoint")[1]->effectObj; }));
    test::Step();

    ASSERT_EQ(Records("hitPoint").size(), 2u);
    // The new scale reaches StarA by a fresh clone and not by resizing the old one, so a ref held
    // from before goes empty.
    EXPECT_FALSE(first) << "A is re-enabled: its clone is replaced";
    for (const auto& record : Records("hitPoint")) {
        ASSERT_TRUE(record->effectObj) << record->EffectName();
        EXPECT_EQ(record->scale, 2);
        EXPECT_EQ(record->effectObj->GetTransform().Parent(), bone);
        EXPECT_EQ(record->effectObj->GetTransform().LocalScale(), (Vector3{2, 2, 2}));
        EXPECT_EQ(record->effectObj->Layer(), kActorLayer);
    }
    EXPECT_EQ(Clones("StarA"), 1);
    EXPECT_EQ(Clones("StarB"), 1);

    ctrl->ShowBoneEffect(false);
    test::Step();
    EXPECT_EQ(Clones("StarA") + Clones("StarB"), 0);
    // The records survive being switched off, which is why both effects can come back without
    // being set again.
    ctrl->ShowBoneEffect(true);
    ASSERT_TRUE(test::StepUntil([&] { return Clones("StarA") == 1 && Clones("StarB") == 1; }));
}

TEST_F(FXCtrlBoneTest, AMissingBoneIsLoggedAndRefusedBonesArePurged) {
    test::LogCapture log;
    // The record is made although the model has no such bone. The problem is noticed when the
    // effect is to be attached, where it is logged once and no clone is left.
    ctrl->SetBoneEffect("Nope", "StarA", 1);
    AwaitLoad("StarA");
    test::Step();
    EXPECT_EQ(log.Count("骨骼为空"), 1);
    EXPECT_EQ(Clones("StarA"), 0);
    EXPECT_TRUE(model->ActiveSelf());

    FillLimit();
    ctrl->SetBoneEffect("Hand", "StarB", 1);
    ASSERT_EQ(Records("Hand").size(), 1u);
    EXPECT_FALSE(Records("Hand")[0]->isDonwLoading) << "past the limit nothing is loaded";
    ctrl->CheckBoneEffectList();
    EXPECT_TRUE(ctrl->boneEffectList.Contains("Hand")) << "a record that was never enabled is still active";

    // Switching off makes the records inactive, and only then does the check remove them. The
    // record of the missing bone goes as well, as the list ends up empty.
    ctrl->ShowBoneEffect(false);
    ctrl->CheckBoneEffectList();
    EXPECT_TRUE(ctrl->boneEffectList.Empty());
}

}  // namespace

namespace {

/// Every object in the scenes.
int CountAll() {
    int count = 0;
    const std::function<void(const Transform&)> walk = [&](const Transform& node) {
        ++count;
        for (const Transform* child : node.Children()) walk(*child);
    };
    for (const Ref<SceneObject>& root : engine::Scenes::Roots()) walk(root->GetTransform());
    return count;
}

TEST_F(FXCtrlTest, RepeatedEffectsLeaveNoObjectsBehind) {
    const Ref<Actor> a = SceneObject::Create("A")->AddComponent<Actor>();
    bool shown = false;
    const auto round = [&] {
        ctrl->DoAttackEffect("Atk", -1, 1, Vector3::one, hand, true);
        // Replaces the attack asked for one line earlier, so every round also goes through the
        // case of a superseded request.
        ctrl->DoAttackEffect("Late", -1, 1, Vector3::one, hand, true);
        ctrl->DoAttckWholeTimeEffect("Whole", hand);
        ctrl->DoBuffEffect("Buff", hand);
        ctrl->CastLineEffect(a, a, "Line", 1);
        ctrl->DoNormalEffect("Trap");
        ctrl->SetBoneEffect("hitPoint", "StarA", 1);
        // Not cleared by hand like the others. It has to find its own way back to the pool after
        // 0.04 s.
        ctrl->DoDefEffectFixedPosition("Hit", 0.04f, Vector3::one, Quaternion::identity);
        test::Step(3);
        // Has to be read before the calls below, as they empty these fields. It guards against
        // rounds in which nothing was shown and so nothing could be left behind.
        shown = ctrl->curAttackEffect && ctrl->attckWholeTimeEffect && ctrl->buffDic.Contains("Buff") &&
                ctrl->lineEffectDic.Contains("Line") && ctrl->normalEffect;
        ctrl->CancelAttackEffect();
        ctrl->ClearAttckWholeTimeEffect();
        ctrl->DeleteBuffEffect("Buff");
        ctrl->DeleteLineEffect();
        ctrl->ClearNormalEffect();
        // Off, purge, on: the records must be inactive to be purged, and showing must be switched
        // on again, or the next round would start with bone effects disabled.
        ctrl->ShowBoneEffect(false);
        ctrl->CheckBoneEffectList();
        ctrl->ShowBoneEffect(true);
        test::Step();
    };
    // The first round starts the loads, and the waits after it let them finish. The second runs
    // with cached templates, so what is created only once exists before the baseline is taken.
    round();
    for (const char* name : {"Late", "Whole", "Buff", "Line", "Trap", "StarA"}) AwaitLoad(name);
    round();
    // The spawner's fixed pools grow by one instance every fifth frame until they are full.
    test::Step(60);
    const int settled = CountAll();
    // One object lost per round would raise the count by 1000, so even a rare leak stands out
    // against the baseline.
    for (int i = 0; i < 1000; ++i) round();
    EXPECT_TRUE(shown) << "every round shows its effects";
    EXPECT_EQ(CountAll(), settled);
    // A lent instance that never came back would be missed if the pool reused others, so the lent
    // count is checked by itself.
    EXPECT_EQ(spawner->defEffectPoolDictionary.Get("Hit")->LentCount(), 0);
}

}  // namespace
