/*
 * Exercises a spawner that lends effects out of pools keyed by effect name. A request for a name
 * without a pool waits for a load and is answered in a later frame, while a request for an
 * existing pool is answered inside the call. The callback receives the effect before it restarts,
 * and the effect goes back when its duration ends or when it is given back by hand. The tests step
 * engine frames and watch this through pool counts, object parents and drawn pixels. A last
 * fixture checks which object the spawner is installed on.
 */
#include <gmock/gmock.h>

#include "config/rows/skill_rows.h"
#include "effect_fixture.h"
#include "engine/core/time.h"
#include "engine/render/effects/particle_system.h"
#include "presentation/effects/fx_root.h"
#include "presentation/render/smart_actor_renderer_ctrl.h"
#include "sound_fixture.h"
#include "support/engine/pixels.h"

namespace {

using engine::Color;
using engine::Ref;
using engine::SceneObject;
using test::IsColor;

// Joins the content of a red "Hit" and a green "Glow" into one list. The colours matter to the
// tests that read pixels back, so changing them here breaks the red checks.
test::TestContent::Sources Sources() {
    auto sources = test::ParticleEffect("Hit", "#ff0000");
    for (auto& source : test::ParticleEffect("Glow", "#00ff00")) sources.push_back(std::move(source));
    return sources;
}

// Starts the effect fixture with both effects in its content, so a test can request either name
// without further setup.
class SpawnerTest : public test::EffectTest {
protected:
    SpawnerTest() : EffectTest(Sources()) {}

    // True only for an effect that is switched off and hangs two levels down: "Pool Cache", then
    // an object named after the effect, then the effect. The parent checks come before the
    // dereferences, so an effect without a parent gives false instead of a crash.
    bool InPool(const std::shared_ptr<PoolEffecter>& effect, const std::string& name) const {
        const Ref<engine::Transform> parent = effect->transform->Parent();
        return !effect->gameObject->ActiveSelf() && parent && parent->Owner().Name() == name && parent->Parent() &&
               parent->Parent()->Owner().Name() == "Pool Cache";
    }
};

TEST_F(SpawnerTest, AHitIsDrawnReturnsByItselfIsReusedAndItsIdlePoolGoesAfterAMinute) {
    test::OpenScreen();
    test::MakeCamera(4);
    const Ref<SceneObject> hitPoint = SceneObject::Create("hitPoint");
    // The hit point at x = 2 is drawn at pixel (48, 32). Pixel (16, 32), its mirror about column
    // 32, must stay black, which shows that the effect is at the hit point and not spread over the
    // frame.
    hitPoint->GetTransform().SetPosition({2, 0, 0});

    std::shared_ptr<PoolEffecter> hit;
    int finished = 0;
    bool restartedAfterCallback = false;
    // Shared by the three requests of this test. It publishes the lent effect through hit, so
    // setting hit to null before a request shows whether the callback has run since. The finish
    // callback is added again on every lending, and finished counts one per return.
    const auto place = [&](const std::shared_ptr<PoolEffecter>& effect) {
        hit = effect;
        // The callback runs before the effect restarts.
        restartedAfterCallback = !effect->used;
        effect->transform->SetParent(&hitPoint->GetTransform());
        effect->transform->SetLocalPosition({});
        effect->AddFinishCallback([&] { ++finished; });
    };
    spawner->SpawnEffecter("Hit", 0.5f, place, true);
    // No pool exists yet, so the callback can only come once the load has answered some frames
    // later.
    ASSERT_TRUE(test::StepUntil([&] { return hit != nullptr; }));
    EXPECT_TRUE(restartedAfterCallback);
    const Ref<FXRoot> root = hit->gameObject->GetComponent<FXRoot>();
    ASSERT_TRUE(root) << "the loader gave the template an effect root";
    EXPECT_FLOAT_EQ(root->length, 1);
    // Speed is length divided by requested duration: 1 / 0.5 = 2. The particle system below must
    // carry the same factor, or the root and its particles would run at different paces.
    EXPECT_FLOAT_EQ(root->Speed(), 2) << "its length of 1 s fills 0.5 s";
    EXPECT_FLOAT_EQ(root->particlesystems.at(0)->playbackSpeed, 2);
    EXPECT_EQ(FXRoot::CurFxCount(), 1);
    const auto renderer = hit->gameObject->GetComponentInChildren<engine::Renderer>();
    ASSERT_TRUE(renderer);
    ASSERT_TRUE(renderer->SharedMaterial());
    EXPECT_EQ(renderer->SharedMaterial()->Name(), "hit");
    EXPECT_EQ(root->particlesystems.at(0)->Particles().size(), 1u);

    test::Step();
    engine::Bitmap frame = test::DrawFrame("effect_hit");
    EXPECT_THAT(frame.At(48, 32), IsColor(Color::red));
    EXPECT_THAT(frame.At(16, 32), IsColor(Color::black));

    const float spawned = hit->startUseTime;
    ASSERT_TRUE(test::StepUntil([&] { return finished > 0; }));
    // The return may not come before the duration is over, and has to follow within one and a half
    // frames of it, since time only moves in whole frames.
    EXPECT_GE(engine::Time::Now() - spawned, 0.5f);
    EXPECT_LT(engine::Time::Now() - spawned, 0.5f + test::kFrameSeconds * 1.5f);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(InPool(hit, "Hit"));
    EXPECT_FALSE(hit->used);
    // Going back resets the duration to -1, the value that a request uses for an effect without an
    // end, so the old 0.5 s does not linger on the idle instance.
    EXPECT_EQ(hit->duration, -1);
    EXPECT_THAT(test::DrawFrame().At(48, 32), IsColor(Color::black));

    // The next hit takes the same instance, inside the request.
    const Ref<SceneObject> first = hit->gameObject;
    // Cleared so that the assertion right after the call proves the callback ran during the call.
    // No frame is stepped between the two.
    hit = nullptr;
    spawner->SpawnEffecter("Hit", 0.5f, place, true);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject, first);
    test::Step();
    EXPECT_THAT(test::DrawFrame("effect_hit_again").At(48, 32), IsColor(Color::red));
    ASSERT_TRUE(test::StepUntil([&] { return finished > 1; }));
    const float returned = engine::Time::Now();

    // Both waits are measured from the return. The first stops at 59.9 s, inside the idle minute.
    // The second reaches 65.1 s, because a pool that is due only goes at the next cleanup pass,
    // and passes are 5 s apart: 60 + 5 leaves 0.1 s of slack.
    test::Advance(59.9 - (engine::Time::Now() - returned));
    EXPECT_TRUE(spawner->defEffectPoolDictionary.Contains("Hit"));
    test::Advance(65.1 - (engine::Time::Now() - returned));
    EXPECT_FALSE(spawner->defEffectPoolDictionary.Contains("Hit"));
    EXPECT_FALSE(effects->FinalObject("Hit")) << "its template goes with it";
    EXPECT_FALSE(first) << "and its instances";
    // The name outlives its pool in this list, so the list alone does not tell whether a pool
    // exists.
    EXPECT_THAT(spawner->effectPoolCacheList, testing::ElementsAre("Hit"));

    hit = nullptr;
    spawner->SpawnEffecter("Hit", 0.5f, place, true);
    EXPECT_FALSE(hit) << "the pool is built anew";
    ASSERT_TRUE(test::StepUntil([&] { return hit != nullptr; }));
    EXPECT_TRUE(hit->used);
}

// Pools lend last in, first out, so the next request takes the instance that the last borrower left.
TEST_F(SpawnerTest, ALendingPlaysAtTheEffectsOwnSpeedWhateverItsLastBorrowerPlayedItAt) {
    // Both rounds expect speed 1, for different reasons: matching gives 1 / 1 = 1, and without
    // matching the effect's own pace is 1. The second round is the one that fails if the 2 left by
    // the quick borrower is not reset.
    for (const bool matchingSpeed : {true, false}) {
        SCOPED_TRACE(matchingSpeed ? "matched to its length" : "at its own pace");
        const std::shared_ptr<PoolEffecter> quick = SpawnNow("Hit", 0.5f);
        const Ref<FXRoot> root = quick->gameObject->GetComponent<FXRoot>();
        ASSERT_FLOAT_EQ(root->Speed(), 2);
        // The quick effect must be idle before the next request, otherwise the pool would have to
        // lend another instance and the comparison with quick would fail.
        ASSERT_TRUE(test::StepUntil([&] { return !quick->used; }));

        const std::shared_ptr<PoolEffecter> slow = SpawnNow("Hit", 1, matchingSpeed);
        ASSERT_EQ(slow, quick);
        EXPECT_FLOAT_EQ(root->Speed(), 1) << "its length of 1 s fills its 1 s";
        EXPECT_FLOAT_EQ(root->particlesystems.at(0)->playbackSpeed, 1);
        // Returned by hand so that the next round again starts with this instance idle.
        EXPECT_TRUE(spawner->DespawnEffecter(slow));
    }
}

TEST_F(SpawnerTest, AHitEffectThatWentBackWhileItsActorWasHiddenDrawsWhenLentAgain) {
    test::OpenScreen();
    test::MakeCamera(4);
    const Ref<SceneObject> actor = SceneObject::Create("Actor");
    actor->GetTransform().SetPosition({2, 0, 0});
    const Ref<SceneObject> hitPoint = SceneObject::Create("hitPoint");
    // Keeping the local position leaves the hit point at the actor's origin, so its world position
    // becomes (2, 0, 0), the spot that pixel (48, 32) shows.
    hitPoint->GetTransform().SetParent(&actor->GetTransform(), engine::Keep::Local);
    const Ref<SmartActorRendererCtrl> look = actor->AddComponent<SmartActorRendererCtrl>();
    ASSERT_TRUE(look->Show(true, false));

    std::shared_ptr<PoolEffecter> hit;
    const auto place = [&](const std::shared_ptr<PoolEffecter>& effect) {
        hit = effect;
        effect->transform->SetParent(&hitPoint->GetTransform());
        effect->transform->SetLocalPosition({});
    };
    spawner->SpawnEffecter("Hit", 0.5f, place, true);
    ASSERT_TRUE(test::StepUntil([&] { return hit != nullptr; }));
    const auto renderer = hit->gameObject->GetComponentInChildren<engine::Renderer>(engine::Inactive::Include);
    ASSERT_TRUE(renderer);
    ASSERT_TRUE(look->Show(false, false));
    EXPECT_FALSE(renderer->Enabled()) << "hidden with its actor";
    // A second handle is needed because hit is cleared below, while the test must still recognise
    // the same instance when it is lent again.
    const std::shared_ptr<PoolEffecter> first = hit;
    // The order is the point of the test: the effect goes back while the actor is hidden, so the
    // later Show(true) finds it no longer below the actor and cannot switch its renderer on.
    ASSERT_TRUE(test::StepUntil([&] { return !first->used; }));
    ASSERT_TRUE(look->Show(true, false));
    EXPECT_NE(first->transform->Parent(), &hitPoint->GetTransform()) << "no longer the actor's to show";

    hit = nullptr;
    spawner->SpawnEffecter("Hit", 0.5f, place, true);
    ASSERT_EQ(hit, first);
    // The renderer was switched off together with the actor, and showing the actor did not reach
    // it. It must therefore be enabled again by the time the pool has lent it out.
    EXPECT_TRUE(renderer->Enabled());
    test::Step();
    EXPECT_THAT(test::DrawFrame("effect_hit_after_hide").At(48, 32), IsColor(Color::red));
}

TEST_F(SpawnerTest, RequestsThatWaitForAPoolAreServedInOrderEachWithItsOwnDurationAndSpeedFlag) {
    std::vector<std::shared_ptr<PoolEffecter>> lent;
    const auto take = [&](const std::shared_ptr<PoolEffecter>& effect) { lent.push_back(effect); };
    spawner->SpawnEffecter("Hit", 1, take, true);
    spawner->SpawnEffecter("Hit", 0.25f, take, false);
    // A request without a callback still takes an instance. That is why four are lent below while
    // only three reach the list, and why lent[2] belongs to the fourth request.
    spawner->SpawnEffecter("Hit", -1, nullptr, false);
    spawner->SpawnEffecter("Hit", 0.5f, take, true);
    EXPECT_EQ(effects->Pendings(), 1) << "one load";
    ASSERT_TRUE(test::StepUntil([&] { return lent.size() == 3; }));
    EXPECT_EQ(spawner->defEffectPoolDictionary.Find("Hit")->get()->LentCount(), 4);
    EXPECT_TRUE(spawner->waitCallBack.empty());

    EXPECT_EQ(lent[0]->duration, 1);
    EXPECT_EQ(lent[1]->duration, 0.25f);
    EXPECT_EQ(lent[2]->duration, 0.5f);
    // Expected speeds for a length of 1 s: 1 / 1 = 1 with matching, 1 for the 0.25 s request that
    // does not match, and 1 / 0.5 = 2 for the last.
    EXPECT_FLOAT_EQ(lent[0]->gameObject->GetComponent<FXRoot>()->Speed(), 1);
    EXPECT_FLOAT_EQ(lent[1]->gameObject->GetComponent<FXRoot>()->Speed(), 1) << "no speed matching";
    EXPECT_FLOAT_EQ(lent[2]->gameObject->GetComponent<FXRoot>()->Speed(), 2);

    // The checks fall at 0.3, 0.6 and 1.1 s, just past the durations of 0.25, 0.5 and 1 s. Each
    // one sees one more effect back while the longer ones are still out.
    test::Advance(0.3);
    EXPECT_FALSE(lent[1]->used);
    EXPECT_TRUE(lent[2]->used);
    test::Advance(0.3);
    EXPECT_FALSE(lent[2]->used);
    EXPECT_TRUE(lent[0]->used);
    test::Advance(0.5);
    EXPECT_FALSE(lent[0]->used);
    EXPECT_EQ(spawner->defEffectPoolDictionary.Find("Hit")->get()->LentCount(), 1) << "-1 stays out";
}

TEST_F(SpawnerTest, GivingBackEarlyDropsTheFinishCallbacksAndAnIdleEffectCannotBeGivenBackTwice) {
    const std::shared_ptr<PoolEffecter> hit = SpawnNow("Hit", 0.5f);
    int finished = 0;
    hit->AddFinishCallback([&] { ++finished; });
    EXPECT_TRUE(spawner->DespawnEffecter(hit));
    // The second return is refused by its result alone. The idle count of 1 further down shows
    // that the instance was not put into the pool twice.
    EXPECT_FALSE(spawner->DespawnEffecter(hit));
    // Runs well past the 0.5 s duration, so a callback that had survived the early return would
    // have fired by now.
    test::Advance(1);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(spawner->defEffectPoolDictionary.Find("Hit")->get()->IdleCount(), 1);

    // A callback that gives the effect straight back leaves it idle and unstarted.
    std::shared_ptr<PoolEffecter> refused;
    // The pool has an idle instance, so the callback runs inside this call and refused is set when
    // it ends. The spawner must cope with an effect that is already back when it comes to restart
    // it.
    spawner->SpawnEffecter(
        "Hit", 0.5f,
        [&](const std::shared_ptr<PoolEffecter>& effect) {
            refused = effect;
            EXPECT_TRUE(spawner->DespawnEffecter(effect));
        },
        true);
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->used);
    EXPECT_FALSE(refused->gameObject->ActiveSelf());

    // One whose pool is gone: destroyed at once.
    const auto stray = std::make_shared<PoolEffecter>();
    // Built by hand and never lent by a pool. Despawning it answers false, yet its object is still
    // destroyed, so false does not mean that nothing happened.
    stray->OnCreate(SceneObject::Create("Stray"));
    const Ref<SceneObject> strayObject = stray->gameObject;
    EXPECT_FALSE(spawner->DespawnEffecter(stray));
    EXPECT_FALSE(strayObject);
    spawner->Refresh();
    EXPECT_FALSE(spawner->DespawnEffecter(hit)) << "its object went with the pool";
}

TEST_F(SpawnerTest, AFailedBuildServesNoneAndTheNextRequestBuildsAgain) {
    const test::LogCapture log;
    int served = 0;
    const auto count = [&](const std::shared_ptr<PoolEffecter>&) { ++served; };
    // The second round shows that a failure is not remembered: the same name loads again and logs
    // again, which takes the count from 1 to 2.
    for (int request = 1; request <= 2; ++request) {
        spawner->SpawnEffecter("Nope", 1, count, true);
        // The served counter cannot signal the end, as a failed build never calls back. The
        // emptied wait list is the sign that the request was dealt with.
        ASSERT_TRUE(test::StepUntil([&] { return spawner->waitCallBack.empty(); }));
        EXPECT_EQ(log.Count("Nope特效加载失败！"), request);
    }
    EXPECT_EQ(served, 0);
    EXPECT_FALSE(spawner->defEffectPoolDictionary.Contains("Nope"));

    spawner->SpawnEffecter("", 1, count, true);
    EXPECT_TRUE(spawner->waitCallBack.empty()) << "the empty name is never answered, so it waits for nothing";
}

TEST_F(SpawnerTest, PoolsGoOneAtATimeAndAtTheLoadersRequest) {
    // Both go back in one frame: a load that takes longer than the other must not put a cleanup pass
    // inside the idle minute.
    const auto hit = SpawnNow("Hit", 0);
    const auto glow = SpawnNow("Glow", 0);
    for (const auto& effect : {hit, glow}) spawner->DespawnEffecter(effect);
    test::Advance(60);
    // The counter bounds the loop at 400 frames, so if no pool ever goes the test fails at the
    // next check instead of hanging.
    int passes = 0;
    while (spawner->defEffectPoolDictionary.Count() == 2 && passes++ < 400) test::Step();
    EXPECT_THAT(spawner->defEffectPoolDictionary.Keys(), testing::ElementsAre("Glow"));
    const float firstGone = engine::Time::Now();
    ASSERT_TRUE(test::StepUntil([&] { return spawner->defEffectPoolDictionary.Count() == 0; }));
    // Both pools were due at the same time, but one pass removes one pool, so the second goes a
    // full interval of 5 s later.
    EXPECT_NEAR(engine::Time::Now() - firstGone, 5, 0.05);

    for (const char* name : {"Hit", "Glow"}) SpawnNow(name, 0);
    const test::LogCapture log;
    // With two names in the list the valid indices are 0 and 1, so 2 is the first one out of
    // range. The overload that takes a name logs an unknown one instead of staying silent.
    spawner->DeleteDefEffecterPool(2);
    EXPECT_EQ(spawner->effectPoolCacheList.size(), 2u) << "an index past the end does nothing";
    spawner->DeleteDefEffecterPool("Smoke");
    EXPECT_TRUE(log.Has("该特效没有进行预加载,找不到试图删除的对象池:Smoke"));

    // The loader keeps the pools of the next stage's preload list.
    EffectLoadUtil::trimEffectPools({"Glow"});
    EXPECT_THAT(spawner->defEffectPoolDictionary.Keys(), testing::ElementsAre("Glow"));
    EXPECT_THAT(spawner->effectPoolCacheList, testing::ElementsAre("Glow"));
    EXPECT_FALSE(effects->FinalObject("Hit"));
    EXPECT_TRUE(effects->FinalObject("Glow"));

    // Unlike the removals above, a refresh keeps the template: it moves back below the loader's
    // cache object, from where it can serve again.
    spawner->Refresh();
    EXPECT_EQ(spawner->defEffectPoolDictionary.Count(), 0);
    EXPECT_TRUE(spawner->effectPoolCacheList.empty());
    EXPECT_TRUE(effects->FinalObject("Glow")) << "the template goes back to the loader";
    EXPECT_EQ(effects->FinalObject("Glow")->GetTransform().Parent(), effects->finalObjCacheTrans.Get());
}

TEST_F(SpawnerTest, TheFixedPoolsFillUpAndDelayedEffectsTurnWithTheirUser) {
    const Ref<SceneObject> cache = SceneObject::Find("Pool Cache");
    ASSERT_TRUE(cache);
    // The fixed pools gain one instance every fifth frame, so five instances take about 25 frames
    // and 30 are enough.
    test::Step(30);
    EXPECT_EQ(spawner->abilityDelayEffectCtrlPool->IdleCount(), 5);
    EXPECT_EQ(spawner->abilityBallisticCurvePool->IdleCount(), 5);

    const Ref<SceneObject> user = SceneObject::Create("User");
    user->GetTransform().SetPosition({1, 0, 1});
    user->GetTransform().SetLocalEulerAngles({0, 90, 0});
    struct Case {
        engine::Vector3 diffPos, expected;
    };
    // The user stands at (1, 0, 1), turned 90 degrees about y. An offset of 2 along z is then
    // added to x, 1 + 2 = 3, an offset of 2 along x is added to z, 1 + 2 = 3, and y is unaffected
    // by the turn.
    for (const Case& c : {Case{{0, 0, 2}, {3, 0, 1}}, Case{{2, 0, 0}, {1, 0, 3}}, Case{{0, 1, 0}, {1, 1, 1}}}) {
        AbilityDelayEffectRefData data;
        data.diffPos = c.diffPos;
        const auto ctrl = spawner->SpawnAbilityDelayEffectCtrl(&data, &user->GetTransform());
        ASSERT_TRUE(ctrl);
        EXPECT_EQ(ctrl->transform->Position(), c.expected) << c.diffPos.x << " " << c.diffPos.z;
        spawner->DespawnAbilityDelayEffectCtrl(ctrl);
    }

    const test::LogCapture log;
    EXPECT_FALSE(spawner->SpawnAbilityDelayEffectCtrl(nullptr, &user->GetTransform()));
    EXPECT_TRUE(log.Has("技能延迟特效信息为空!"));
    AbilityDelayEffectRefData data;
    EXPECT_FALSE(spawner->SpawnAbilityDelayEffectCtrl(&data, nullptr));

    // Seven at once is more than the five the pool fills up to, so it has to create two extra.
    // Collecting brings all seven back, and the clear then trims the idle ones down to five.
    for (int i = 0; i < 7; ++i) spawner->SpawnAbilityDelayEffectCtrl(&data, &user->GetTransform());
    spawner->abilityDelayEffectCtrlPool->CollectAllBack();
    EXPECT_EQ(spawner->abilityDelayEffectCtrlPool->IdleCount(), 7);
    spawner->ClearAllEffectTick();
    EXPECT_EQ(spawner->abilityDelayEffectCtrlPool->IdleCount(), 5);
}

}  // namespace

namespace {

class SpawnerAtLoginTest : public test::SoundTest {};

TEST_F(SpawnerAtLoginTest, TheRootComponentAddsTheSpawnerToItsObject) {
    // Checked before the root starts, so the instance found afterwards must come from StartRoot
    // and not from the fixture.
    EXPECT_FALSE(Spawner::Instance());
    StartRoot();
    ASSERT_TRUE(Spawner::Instance());
    // Compares the owners by address: the spawner has to sit on the very object that carries
    // GameCenter.
    EXPECT_EQ(&Spawner::Instance()->Owner(), &GameCenter::instance->Owner());
}

}  // namespace
