/*
 * Flies projectiles and shows delayed effects through the spawner, with the engine clock stepped
 * frame by frame. The fixtures pack the effects and an arrow table, and the projectile fixture
 * waits until that table has loaded. A test then spawns an object, steps the clock, and compares
 * its place with the one worked out from speed, acceleration and elapsed time. The used flag tells
 * when an object has ended, and the lent counts of the pools tell whether it and its effects went
 * back. Homing flights take a target and an ability, which is marked when the flight arrives,
 * stalls or loses its target.
 */
#include <gmock/gmock.h>

#include "behaviour/ability/ability_instance.h"
#include "behaviour/projectile/ability_ballistic_curve.h"
#include "behaviour/projectile/ability_delay_effect_ctrl.h"
#include "config/config_mng.h"
#include "config/rows/skill_rows.h"
#include "engine/core/scenes.h"
#include "engine/core/time.h"
#include "presentation/effect_fixture.h"
#include "protocol/records/scene_arrow.h"
#include "world/actor.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

test::TestContent::Sources Sources() {
    test::TestContent::Sources sources = test::ParticleEffect("Arrow");
    for (auto& source : test::ParticleEffect("Boom")) sources.push_back(std::move(source));
    for (auto& source : test::ParticleEffect("Burst")) sources.push_back(std::move(source));
    // Each row sets up one kind of flight: 1 is plain with a shortest distance, 2 speeds up from
    // rest, 3 has a flight and a finish effect, 4 names an effect that is not packed, 5 slows to a
    // standstill and 6 points backwards.
    sources.emplace_back("packages/Config/ArrowConfig.pakx/ArrowConfig.data.json", R"({"class": "ArrowRefTable",
        "infoList": [
            {"arrowId": 1, "speed": 10, "max_dis": 30, "min_dis": 4, "arrowFlyHeight": 1.5},
            {"arrowId": 2, "speed": 0, "add_speed": 4, "max_dis": 9},
            {"arrowId": 3, "speed": 10, "max_dis": 12, "effect_res": "Arrow", "finisheffect": "Boom"},
            {"arrowId": 4, "speed": 10, "max_dis": 12, "effect_res": "Missing"},
            {"arrowId": 5, "speed": 10, "add_speed": -10, "max_dis": 30},
            {"arrowId": 6, "speed": -2, "max_dis": 30}]})");
    return sources;
}

qz::net::NetBase::scene_arrow Arrow(std::uint32_t type, float dir, Vector3 start = {}) {
    qz::net::NetBase::scene_arrow arrow;
    // The record id that Flies(7) and InstanceID() are checked against. The type chooses the row
    // of the arrow table.
    arrow.aid = 7;
    arrow.type = type;
    arrow.dir = dir;
    arrow.x = start.x;
    arrow.y = start.y;
    arrow.z = start.z;
    return arrow;
}

class ProjectileTest : public test::EffectTest {
protected:
    ProjectileTest() : EffectTest(Sources()) {
        ConfigMng::Instance().InitArrowRefTable();
        // Rows can be looked up only after the load is done; a projectile without a row would just
        // stand still. EXPECT is used because the ASSERT macros return from the function, which a
        // constructor does not allow.
        EXPECT_TRUE(test::StepUntil([] { return ConfigMng::Instance().pendings == 0; }));
    }

    std::shared_ptr<AbilityBallisticCurve> Launch(std::uint32_t type, float dir, Vector3 start = {}) {
        return spawner->SpawnAbilityBallisticCurve(
            std::make_shared<AbilityBallisticCurveInfo>(Arrow(type, dir, start)));
    }

    /// Steps until the projectile has ended, and gives the last place where it flew.
    static Vector3 FlyToEnd(const AbilityBallisticCurve& curve) {
        Vector3 last = curve.transform->Position();
        EXPECT_TRUE(test::StepUntil([&] {
            // The flag is tested before the position is read, so the frame that ends the flight
            // cannot overwrite the last place in the air.
            if (!curve.used) return true;
            last = curve.transform->Position();
            return false;
        }));
        return last;
    }
};

TEST_F(ProjectileTest, AStraightProjectileFliesItsSpeedAlongItsHeadingAtItsHeightAndEndsAtItsLongestDistance) {
    const Vector3 start{2, 0, 3};
    const auto curve = Launch(1, 90, start);
    ASSERT_TRUE(curve);
    EXPECT_TRUE(curve->used);
    // At launch it still stands on the ground point; the flying height of 1.5 shows once it has
    // moved.
    EXPECT_EQ(curve->transform->Position(), start);
    const float launched = curve->starttime;
    EXPECT_GT(launched, 0) << "no flight effect: it starts at once";

    test::Advance(1);
    // Read from the clock instead of taken as 1, so that the expected x = 2 + 10 * t fits the time
    // that really passed.
    const float t = engine::Time::Now() - launched;
    const Vector3 at = curve->transform->Position();
    EXPECT_NEAR(at.x, start.x + 10 * t, 1e-3) << "heading 90 is +x";
    EXPECT_NEAR(at.z, start.z, 1e-4);
    EXPECT_NEAR(at.y, 1.5f, 1e-4) << "at its flying height above the ground point";
    EXPECT_EQ(curve->transform->Forward(), Vector3::right);

    EXPECT_TRUE(curve->Flies(7));
    EXPECT_FALSE(curve->Flies(8));
    const Vector3 ended = FlyToEnd(*curve);
    // The last place seen in flight may lie up to one frame's travel short of 30, but not beyond
    // it.
    EXPECT_GT(ended.x - start.x, 29.5f) << "it ends past max_dis";
    EXPECT_LE(ended.x - start.x, 30.001f);
    EXPECT_EQ(spawner->abilityBallisticCurvePool->LentCount(), 0);

    // The server's later removal of the ended record must not end the object's next flight.
    EXPECT_FALSE(curve->Flies(7));
    const auto next = Launch(1, 0);
    ASSERT_EQ(next, curve) << "the pool lends the same object again";
    EXPECT_TRUE(next->Flies(7)) << "a new record with the same id";
    // The object from before is still in flight, so the pool has to lend another one, whose record
    // carries 8.
    auto other = Arrow(1, 0);
    other.aid = 8;
    const auto third = spawner->SpawnAbilityBallisticCurve(std::make_shared<AbilityBallisticCurveInfo>(other));
    EXPECT_FALSE(third->Flies(7));
}

TEST_F(ProjectileTest, AcceleratingFlightCoversHalfTheAccelerationTimesTheTimeSquared) {
    const auto curve = Launch(2, 0);
    const float launched = curve->starttime;
    test::Advance(1);
    float t = engine::Time::Now() - launched;
    // From speed 0 with acceleration 4 the distance is 4 / 2 * t * t: about 2 after one second and
    // 8 after two, still under max_dis 9, so the flight is not over at the second check.
    EXPECT_NEAR(curve->transform->Position().z, 2 * t * t, 1e-3);
    test::Advance(1);
    t = engine::Time::Now() - launched;
    EXPECT_NEAR(curve->transform->Position().z, 2 * t * t, 1e-3);
}

TEST_F(ProjectileTest, AFlightThatSlowsToAStandstillShortOfItsLongestDistanceEndsAtItsFarthestPoint) {
    // 10 units a second, slowing by 10 a second: at rest after 1 s and 5 units, far short of max_dis 30.
    const auto curve = Launch(5, 0);
    const float launched = curve->starttime;
    test::Advance(0.5);
    const float t = engine::Time::Now() - launched;
    // After half a second this is 5 - 1.25 = 3.75.
    EXPECT_NEAR(curve->transform->Position().z, 10 * t - 5 * t * t, 1e-3);
    float farthest = 0;
    ASSERT_TRUE(test::StepUntil([&] {
        if (!curve->used) return true;
        EXPECT_GE(curve->transform->Position().z, farthest) << "it never flies back";
        farthest = curve->transform->Position().z;
        return false;
    }));
    EXPECT_LE(farthest, 5);
    EXPECT_GE(engine::Time::Now() - launched, 1) << "it ends in the first frame at rest";
    // The speed 10 - 10 * t reaches 0 at one second, so the end may come at most one frame later,
    // plus a little for float rounding.
    EXPECT_LE(engine::Time::Now() - launched, 1 + test::kFrameSeconds + 1e-3f);

    // Row 6 has speed -2 and no acceleration, so it has no forward motion from the first frame on.
    const auto backwards = Launch(6, 0);
    test::Step();
    EXPECT_FALSE(backwards->used) << "a speed that points backwards never carries it on";
    EXPECT_EQ(spawner->abilityBallisticCurvePool->LentCount(), 0);
}

TEST_F(ProjectileTest, AStraightProjectileRemovedByTheServerFliesOnToItsShortestDistance) {
    const auto curve = Launch(1, 0);
    test::Step();
    // Set by hand in place of the server's removal. At 10 units a second the shortest distance of
    // 4 takes 0.4 s, so one more step is not enough to end the flight.
    curve->needDespawed = true;
    test::Step();
    EXPECT_TRUE(curve->used) << "min_dis 4 is not reached yet";
    EXPECT_NEAR(FlyToEnd(*curve).z, 4, 0.25f);

    // The table has no row 99, so there is neither a speed nor a shortest distance, and the
    // removal takes effect in the next step.
    const auto info = std::make_shared<AbilityBallisticCurveInfo>(Arrow(99, 0));
    const auto still = spawner->SpawnAbilityBallisticCurve(info);
    test::Advance(0.5);
    EXPECT_TRUE(still->used) << "without a row it never moves, and waits for its removal";
    EXPECT_EQ(still->transform->Position(), Vector3::zero);
    still->needDespawed = true;
    test::Step();
    EXPECT_FALSE(still->used);
}

TEST_F(ProjectileTest, AFlightEffectHoldsTheStartUntilItArrivesAndTheFinishEffectStaysWhereTheFlightEnded) {
    const auto curve = Launch(3, 0);
    EXPECT_EQ(curve->starttime, 0) << "waiting for its flight effect";
    ASSERT_TRUE(test::StepUntil([&] { return curve->starttime > 0; }));
    ASSERT_TRUE(curve->effect.Get());
    EXPECT_EQ(curve->effect.Get()->transform->Parent(), curve->transform);
    EXPECT_EQ(curve->transform->Position(), Vector3::zero) << "no motion before the effect";
    const float launched = curve->starttime;

    const Vector3 ended = FlyToEnd(*curve);
    // 12 units at 10 a second take 1.2 s. Had the time spent loading been counted, the flight
    // would have ended sooner after the effect's arrival.
    EXPECT_GE(engine::Time::Now() - launched, 1.2f) << "its time counts from the effect's arrival";
    EXPECT_GT(ended.z, 11.5f);
    EXPECT_EQ(spawner->defEffectPoolDictionary.Get("Arrow")->LentCount(), 0) << "the flight effect went back";

    // The finish effect loads while the object flies again from elsewhere. The game's clock stands still meanwhile, or
    // on a busy machine the second flight could end, and go back to its pool, before the load is done.
    const auto again = Launch(1, 180, {0, 0, -3});
    ASSERT_TRUE(test::StepUntil([&] { return spawner->defEffectPoolDictionary.Contains("Boom"); }, 0));
    test::Step();
    ASSERT_TRUE(again->used);
    const auto& booms = *spawner->defEffectPoolDictionary.Get("Boom");
    ASSERT_EQ(booms.LentCount(), 1);
    Ref<SceneObject> boom;
    // The finish effect is looked for among the scene's roots, since it must not hang on the
    // projectile, which is already flying elsewhere and would drag it along.
    for (const Ref<SceneObject>& root : engine::Scenes::Roots()) {
        if (root->Name() == "Boom") boom = root;
    }
    ASSERT_TRUE(boom);
    EXPECT_EQ(boom->GetTransform().Position(), ended);
    EXPECT_EQ(again->transform->Parent(), nullptr);
}

TEST_F(ProjectileTest, AFlightEffectThatFailsToLoadLetsTheProjectileFlyWithoutIt) {
    const auto curve = Launch(4, 0);
    ASSERT_TRUE(test::StepUntil([&] { return curve->starttime > 0; }));
    EXPECT_FALSE(curve->effect.Get());
    ASSERT_TRUE(test::StepUntil([&] { return !curve->used; }));
}

TEST_F(ProjectileTest, AnEffectThatArrivesAfterItsProjectileEndedGoesBackToItsPool) {
    const auto curve = Launch(3, 0);
    // Ended before the first step, while the flight effect is still being loaded.
    curve->ReturnBySelf();
    EXPECT_FALSE(curve->used);
    // The pool's entry appears once the load is done, so waiting for it and stepping once more
    // gives the late effect time to arrive.
    ASSERT_TRUE(test::StepUntil([&] { return spawner->defEffectPoolDictionary.Contains("Arrow"); }));
    test::Step();
    EXPECT_EQ(spawner->defEffectPoolDictionary.Get("Arrow")->LentCount(), 0);
    EXPECT_EQ(curve->transform->ChildCount(), 0);
    EXPECT_FALSE(curve->gameObject->ActiveSelf()) << "the late effect does not wake the object";
}

// Adds an actor five units ahead and an ability to be marked on arrival. The launch data is kept
// as a member, so a test can change its row or target before spawning and can spawn from it twice.
class HomingTest : public ProjectileTest {
protected:
    HomingTest() {
        target = SceneObject::Create("Target")->AddComponent<Actor>();
        target->GetTransform().SetPosition({0, 0, 5});
        ability = std::make_shared<AbilityInstance>(0, nullptr, nullptr, 0);
        // The typed empty pointer picks the constructor that takes an ability instead of a
        // scene_arrow. The ability, the row and the target are then filled in by hand.
        info = std::make_shared<AbilityBallisticCurveInfo>(std::shared_ptr<AbilityInstance>{});
        info->lockData = ability;
        info->configID = 1;
        info->target = target;
    }

    Ref<Actor> target;
    std::shared_ptr<AbilityInstance> ability;
    std::shared_ptr<AbilityBallisticCurveInfo> info;
};

TEST_F(HomingTest, AHomingProjectileChasesItsTargetAndMarksTheAbilityOnArrival) {
    const auto curve = spawner->SpawnAbilityBallisticCurve(info);
    ASSERT_TRUE(curve);
    EXPECT_TRUE(info->IsLock());
    EXPECT_EQ(curve->targetTransform, Ref<engine::Transform>(&target->GetTransform()));
    // At 10 units a second it has covered about 2 of the 5 units, so the target moves while the
    // flight is under way.
    test::Advance(0.2);
    target->GetTransform().SetPosition({3, 0, 5});
    ASSERT_TRUE(test::StepUntil([&] { return ability->ArrowFinished; }));
    EXPECT_LE(engine::Length(curve->transform->Position() - Vector3{3, 0, 5}), 0.5f) << "it followed the target";
    // The ability is marked one frame before the projectile goes back, so its place on arrival can
    // still be read here.
    EXPECT_TRUE(curve->used);
    test::Step();
    EXPECT_FALSE(curve->used) << "it ends in the frame after its arrival";
}

TEST_F(HomingTest, AStepThatWouldPassTheTargetLandsOnItAndShortStepsAddUp) {
    // In 0.2 s the projectile could cover 2 units, twice the distance to the target, so it would
    // overshoot if its step were not cut to land there.
    target->GetTransform().SetPosition({0, 0, 1});
    const auto curve = spawner->SpawnAbilityBallisticCurve(info);
    test::Advance(0.2);
    EXPECT_TRUE(ability->ArrowFinished);

    // At a tenth of the speed each frame's share is too short to take, but it is not lost.
    ability->ArrowFinished = false;
    target->GetTransform().SetPosition({0, 0, 5});
    const auto slow = spawner->SpawnAbilityBallisticCurve(info);
    // The scale belongs to the engine's clock and not to this projectile, so it is set back to 1
    // right after the flight; otherwise it would slow down whatever runs next.
    engine::Time::SetScale(0.1f);
    test::Advance(1);
    engine::Time::SetScale(1);
    EXPECT_GT(slow->transform->Position().z, 0.5f);
}

TEST_F(HomingTest, AHomingProjectileThatStallsShortOfItsTargetCountsAsArrived) {
    // Row 5 starts at 10 and slows by 10 a second, so it comes to rest after 10 * 1 - 5 * 1 = 5
    // units, 45 short of the target. Without counting that as arrival the ability would wait
    // forever.
    info->configID = 5;
    target->GetTransform().SetPosition({0, 0, 50});
    const auto curve = spawner->SpawnAbilityBallisticCurve(info);
    ASSERT_TRUE(test::StepUntil([&] { return ability->ArrowFinished; }));
    EXPECT_NEAR(curve->transform->Position().z, 5, 0.05f) << "it got as far as its speed carried it";
    test::Step();
    EXPECT_FALSE(curve->used);
}

TEST_F(HomingTest, AProjectileWhoseTargetIsGoneEndsAndStillLetsTheHitsShow) {
    const auto curve = spawner->SpawnAbilityBallisticCurve(info);
    test::Step(3);
    // Destroyed at once, while the projectile is still on its way, so the next step already finds
    // no target.
    engine::DestroyNow(target);
    test::Step();
    EXPECT_FALSE(curve->used);
    EXPECT_TRUE(ability->ArrowFinished);
    EXPECT_EQ(spawner->abilityBallisticCurvePool->LentCount(), 0);
}

TEST(ProjectileInfo, HomingIdsCountOnFromAThousandMillion) {
    // The counter is static and may have been moved on by other tests, so it is set back to make
    // the expected ids independent of their order.
    AbilityBallisticCurveInfo::lockInstanceID = -1;
    EXPECT_EQ(AbilityBallisticCurveInfo::CreateLockInstanceID(), 1000000001);
    EXPECT_EQ(AbilityBallisticCurveInfo::CreateLockInstanceID(), 1000000002);
    // The type becomes configID, the aid becomes InstanceID(), and a heading of 180 turns forward
    // into back. An info made from a server record is not homing.
    const AbilityBallisticCurveInfo info(Arrow(5, 180, {1, 2, 3}));
    EXPECT_EQ(info.configID, 5);
    EXPECT_EQ(info.InstanceID(), 7);
    EXPECT_FALSE(info.IsLock());
    EXPECT_EQ(info.Direction(), Vector3::back);
}

class DelayedEffectTest : public test::EffectTest {
protected:
    DelayedEffectTest() : EffectTest(Sources()) {
        user = SceneObject::Create("User");
        user->GetTransform().SetPosition({1, 0, 1});
        // Turned to face +x, so an offset along the user's own z shows up along the world's x.
        user->GetTransform().SetEulerAngles({0, 90, 0});
    }

    Ref<SceneObject> user;
};

TEST_F(DelayedEffectTest, ADelayedEffectAppearsOnceAfterItsDelayAndGoesBackAfterItsDuration) {
    AbilityDelayEffectRefData row;
    // The offset is in the user's frame: {1, 0, 1} plus 2 along +x gives {3, 0, 1}.
    row.diffPos = {0, 0, 2};
    row.effectName = "Burst";
    row.startTIme = 0.5f;
    row.duration = 2;
    // The pool is built first: a load that took longer than the effect's time would leave nothing to show.
    spawner->DespawnEffecter(SpawnNow("Burst", 0));
    const auto ctrl = spawner->SpawnAbilityDelayEffectCtrl(&row, &user->GetTransform());
    ASSERT_TRUE(ctrl);
    // Delay and duration both count from this moment, so the whole life ends at 0.5 + 2 = 2.5 s
    // after it.
    const float lent = ctrl->startUseTime;
    EXPECT_EQ(ctrl->transform->Position(), (Vector3{3, 0, 1})) << "two ahead of a user facing +x";
    EXPECT_EQ(ctrl->worldPos, ctrl->transform->Position());

    test::Advance(0.4);
    EXPECT_FALSE(ctrl->hasInitShow);
    ASSERT_TRUE(test::StepUntil([&] { return ctrl->hasInitShow; }));
    EXPECT_GE(engine::Time::Now() - lent, 0.5f);
    ASSERT_TRUE(test::StepUntil([&] { return ctrl->effect.Get() != nullptr; }));
    EXPECT_EQ(ctrl->effect.Get()->transform->Parent(), ctrl->transform);
    const auto& pool = *spawner->defEffectPoolDictionary.Get("Burst");
    EXPECT_EQ(pool.LentCount(), 1);

    ASSERT_TRUE(test::StepUntil([&] { return !ctrl->used; }));
    EXPECT_GT(engine::Time::Now() - lent, 2.5f);
    // The end falls in the first frame past 2.5 s; the extra half frame leaves room for rounding.
    EXPECT_LT(engine::Time::Now() - lent, 2.5f + test::kFrameSeconds * 1.5f);
    EXPECT_EQ(pool.LentCount(), 0);
    EXPECT_EQ(spawner->abilityDelayEffectCtrlPool->LentCount(), 0);
}

// An effect that runs out by itself goes back to its pool a frame before its controller does; meanwhile the pool may
// lend it to a younger controller, which the older one must leave alone.
TEST_F(DelayedEffectTest, AControllerNeverTakesBackAnEffectThatItsPoolHasLentToAnother) {
    spawner->DespawnEffecter(SpawnNow("Burst", 0));
    // Frame times of 1/16, 1/32, 1/64 and 1/128 are exact in binary, so the time limits fall
    // exactly on a frame. Those of 30, 60 and 120 are rounded and may fall just before or after
    // it.
    for (const int fps : {16, 30, 32, 60, 64, 120, 128}) {
        SCOPED_TRACE(fps);
        const double frame = 1.0 / fps;
        AbilityDelayEffectRefData row;
        row.effectName = "Burst";
        // Two frames of delay and three of showing make a life of five frames. With a new
        // controller in each of the first twelve frames, several lives overlap, and effects are
        // handed back while others are being requested.
        row.startTIme = static_cast<float>(2 * frame);
        row.duration = static_cast<float>(3 * frame);
        std::vector<std::shared_ptr<AbilityDelayEffectCtrl>> ctrls;
        // The last controller is made in frame 11 and needs about five more, so all of them have
        // ended well before frame 24.
        for (int f = 0; f < 24; ++f) {
            if (f < 12) ctrls.push_back(spawner->SpawnAbilityDelayEffectCtrl(&row, &user->GetTransform()));
            test::Step(1, frame);
            for (const auto& ctrl : ctrls) {
                const auto shown = ctrl->used ? ctrl->effect.Get() : nullptr;
                const float elapsed = engine::Time::Now() - ctrl->startUseTime;
                // A controller whose time is up is skipped, because its effect may already be back
                // in the pool or lent again. The quarter frame absorbs rounding: at 16 fps the
                // life is 0.3125 s, so an elapsed 0.25 is checked and 0.3125 is not.
                if (!shown || elapsed + 0.25 * frame >= row.startTIme + row.duration) continue;
                EXPECT_TRUE(shown->used) << "frame " << f << ": the effect shown lies in its pool";
                // If another controller had borrowed the effect, it would hang on that one
                // instead.
                EXPECT_EQ(shown->transform->Parent(), ctrl->transform) << "frame " << f;
            }
        }
        for (const auto& ctrl : ctrls) EXPECT_FALSE(ctrl->used);
        EXPECT_EQ(spawner->defEffectPoolDictionary.Get("Burst")->LentCount(), 0);
    }
}

TEST_F(DelayedEffectTest, AFirstFramePastTheWholeTimeRequestsNothing) {
    AbilityDelayEffectRefData row;
    row.effectName = "Burst";
    // The whole life is 0.01 + 0.005 = 0.015 s, meant to be over within a single step.
    row.startTIme = 0.01f;
    row.duration = 0.005f;
    const auto ctrl = spawner->SpawnAbilityDelayEffectCtrl(&row, &user->GetTransform());
    test::Step();
    EXPECT_FALSE(ctrl->used);
    EXPECT_FALSE(ctrl->hasInitShow);
    // No pool was built beforehand in this test, so a request would show either as a waiting
    // callback or as a new pool.
    EXPECT_FALSE(spawner->waitCallBack.contains("Burst"));
    EXPECT_FALSE(spawner->defEffectPoolDictionary.Contains("Burst"));
}

}  // namespace
