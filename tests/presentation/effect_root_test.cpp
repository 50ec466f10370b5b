/*
 * Checks that FXRoot plays, stops, delays and rescales the parts of an effect as one unit, and
 * that FXCtrl reaches it through a scene object. Effect builds the hierarchy switched off; a test
 * activates the root, which gathers its parts, and then calls Play, Stop or SetSpeed and reads the
 * results from the parts. The count of enabled roots and the id counter are static and outlive a
 * single test, so they are compared with earlier values or set outright.
 */
#include <gmock/gmock.h>

#include <climits>

#include "engine/animation/animation_clip.h"
#include "engine/animation/clip_player.h"
#include "engine/animation/clip_state.h"
#include "engine/core/scene_object.h"
#include "engine/render/effects/particle_system.h"
#include "presentation/effects/fx_ctrl.h"
#include "presentation/effects/fx_root.h"
#include "presentation/effects/lightning_emitter.h"
#include "support/engine/harness.h"

namespace {

using engine::Ref;
using engine::SceneObject;

/// An inactive effect: a root with a particle system on each of two children and a clip player on a third.
struct Effect {
    // A `clipSeconds` of 0 leaves the player without a clip, so only the particle systems
    // determine the effect's length.
    explicit Effect(float clipSeconds = 0) : root(SceneObject::Create("Hit")) {
        root->SetActive(false);
        for (const char* name : {"Spark", "Smoke"}) {
            const Ref<SceneObject> child = SceneObject::Create(name);
            child->GetTransform().SetParent(&root->GetTransform());
            systems.push_back(child->AddComponent<engine::ParticleSystem>());
        }
        // Spark ends at 0.5 s, while Smoke starts at 0.5 s and runs 0.25 s, ending at 0.75 s. The
        // length and speed tests rely on these numbers.
        systems[0]->duration = 0.5f;
        systems[0]->bursts = {{0, 5}};
        systems[1]->duration = 0.25f;
        systems[1]->startDelay = 0.5f;
        const Ref<SceneObject> rig = SceneObject::Create("Rig");
        rig->GetTransform().SetParent(&root->GetTransform());
        rig->SetActive(false);
        player = rig->AddComponent<engine::ClipPlayer>();
        if (clipSeconds > 0) {
            const engine::Keys<engine::Vector3> keys{{0, clipSeconds}, {{0, 0, 0}, {1, 0, 0}}};
            player->AddClip(engine::MakeAsset<engine::AnimationClip>(std::vector<engine::BoneTrack>{{"", keys}}),
                            "swing");
        }
        // Added last, when all the children it has to find are in place.
        fx = root->AddComponent<FXRoot>();
    }

    // Looks at each child's own flag, whatever the state of the root. It is not the opposite of
    // ChildrenOff: with some children on and others off, both return false.
    bool ChildrenOn() const {
        for (engine::Transform* child : root->GetTransform().Children()) {
            if (!child->Owner().ActiveSelf()) return false;
        }
        return true;
    }
    bool ChildrenOff() const {
        for (engine::Transform* child : root->GetTransform().Children()) {
            if (child->Owner().ActiveSelf()) return false;
        }
        return true;
    }

    Ref<SceneObject> root;
    std::vector<Ref<engine::ParticleSystem>> systems;
    Ref<engine::ClipPlayer> player;
    Ref<FXRoot> fx;
};

TEST(FXRoot, WakesWithItsPartsAndShowsNothingUntilItPlays) {
    Effect effect;
    effect.root->SetActive(true);
    EXPECT_EQ(effect.fx->childs.size(), 3u);
    EXPECT_EQ(effect.fx->particlesystems.size(), 2u);
    EXPECT_EQ(effect.fx->particheAnimators.size(), 1u);
    EXPECT_TRUE(effect.ChildrenOff()) << "the inactive rig was switched on at wake and off again";
    EXPECT_FALSE(effect.fx->IsPlaying());

    effect.fx->Play();
    EXPECT_TRUE(effect.ChildrenOn());
    EXPECT_TRUE(effect.fx->IsPlaying());
    // Gives the burst at time 0 a chance to emit, so that the restart below has particles to
    // clear.
    test::Step(3);
    ASSERT_FALSE(effect.systems[0]->Particles().empty());

    // Playing again stops first, so the particles start afresh.
    effect.fx->Play();
    // Checked before another step, since the restarted burst would fill the system again.
    EXPECT_TRUE(effect.systems[0]->Particles().empty());
    EXPECT_TRUE(effect.ChildrenOn());

    effect.fx->Stop();
    EXPECT_TRUE(effect.ChildrenOff());
    EXPECT_FALSE(effect.fx->IsPlaying());
}

// A delay is held within 0 to 10 and the applied speed within the same range; NaN counts as no
// delay. `initdelaytime` keeps the delay only when it was in range: 3 stays 3, but 15 leaves it at
// 0.
TEST(FXRoot, ClampsItsDelayAndSpeed) {
    struct Case {
        float delay, speed;
        float delaytime, initdelaytime, applied;
    };
    for (const Case& c : {Case{15, 1, 10, 0, 1}, Case{-1, 20, 0, 0, 10}, Case{3, -3, 3, 3, 0}, Case{NAN, 2, 0, 0, 2}}) {
        Effect effect;
        effect.root->SetActive(true);
        effect.fx->Play(c.delay, c.speed);
        EXPECT_EQ(effect.fx->delaytime, c.delaytime) << c.delay;
        EXPECT_EQ(effect.fx->initdelaytime, c.initdelaytime) << c.delay;
        EXPECT_EQ(effect.systems[0]->playbackSpeed, c.applied) << c.speed;
        // A delayed effect does not count as playing until its wait is over.
        EXPECT_EQ(effect.fx->IsPlaying(), c.delaytime == 0);
    }
}

// Each start delay is the recorded one divided by the speed: 0.5 / 2 = 0.25, then 0.5 / 0.5 = 1.
// Dividing the current value instead would compound from call to call and give 0.5 the second
// time.
TEST(FXRoot, ScalesStartDelaysWithTheInverseOfItsSpeed) {
    Effect effect(2);
    effect.root->SetActive(true);
    effect.fx->SetSpeed(2);
    EXPECT_FLOAT_EQ(effect.systems[1]->startDelay, 0.25f);
    EXPECT_FLOAT_EQ(effect.player->State("swing")->Speed(), 2);
    effect.fx->SetSpeed(0.5f);
    EXPECT_FLOAT_EQ(effect.systems[1]->startDelay, 1) << "from the delay first recorded";
    // A negative speed freezes the particles at 0, but the divisor stops at 0.00001 to keep the
    // division finite, which makes the delay about 50000 s.
    effect.fx->SetSpeed(-3);
    EXPECT_EQ(effect.systems[0]->playbackSpeed, 0);
    EXPECT_FLOAT_EQ(effect.systems[1]->startDelay, 0.5f / 0.00001f);
    EXPECT_FLOAT_EQ(effect.fx->speed, 0.00001f);

    test::LogCapture log;
    // Destroyed at once, while the root still refers to it. SetSpeed must log this a single time
    // and still update the remaining system.
    engine::DestroyNow(&effect.systems[0]->Owner());
    effect.fx->SetSpeed(1);
    EXPECT_EQ(log.Count("某些特效组件已销毁，这不符合可重用特效"), 1);
    EXPECT_FLOAT_EQ(effect.systems[1]->startDelay, 0.5f);
}

TEST(FXRoot, ItsLengthIsItsLongestPart) {
    Effect particles;
    // Called without activating the root, so the length can be worked out before the effect ever
    // wakes.
    particles.fx->InitLength();
    EXPECT_FLOAT_EQ(particles.fx->length, 0.75f) << "the delayed smoke ends last";
    Effect clip(1.5f);
    clip.fx->InitLength();
    EXPECT_FLOAT_EQ(clip.fx->length, 1.5f);
}

// The checks fall at 0.4 s and 0.6 s, either side of the 0.5 s delay.
TEST(FXRoot, ADelayedStartWaitsItsGameSeconds) {
    Effect effect;
    effect.root->SetActive(true);
    effect.fx->Play(0.5f, 1);
    test::Advance(0.4);
    EXPECT_TRUE(effect.ChildrenOff());
    test::Advance(0.2);
    EXPECT_TRUE(effect.ChildrenOn());
    EXPECT_TRUE(effect.fx->IsPlaying());
}

TEST(FXRoot, CountsTheEnabledRootsAndNumbersThemInTurn) {
    const int before = FXRoot::CurFxCount();
    Effect first, second;
    first.root->SetActive(true);
    second.root->SetActive(true);
    EXPECT_EQ(FXRoot::CurFxCount(), before + 2);
    second.root->SetActive(false);
    EXPECT_EQ(FXRoot::CurFxCount(), before + 1);
    EXPECT_EQ(second.fx->mySerlizedID, first.fx->mySerlizedID + 1);

    // At the largest int the counter starts again at 1, since adding to it would overflow.
    FXRoot::curSerlizedID = INT_MAX;
    EXPECT_EQ(FXRoot::CreateSerlizedID(), 1);
}

TEST(FXCtrl, ReplaysAnEffectStretchedOverAGivenDuration) {
    Effect effect;
    effect.root->SetActive(true);
    // Set by hand so the speed is easy to follow: length / duration = 1 / 2 = 0.5.
    effect.fx->length = 1;
    FXCtrl::RePlayMatchingSpeed(effect.root, 2, 0);
    EXPECT_FLOAT_EQ(effect.fx->Speed(), 0.5f);
    EXPECT_TRUE(effect.fx->IsPlaying());

    effect.fx->Stop();
    FXCtrl::RePlayMatchingSpeed(effect.root, 1, 0);
    EXPECT_FLOAT_EQ(effect.fx->Speed(), 0.5f) << "a duration equal to the length keeps the speed";
    EXPECT_TRUE(effect.fx->IsPlaying());

    FXCtrl::Stop(effect.root);
    FXCtrl::RePlayMatchingSpeed(effect.root, 0, 0);
    EXPECT_FALSE(effect.fx->IsPlaying()) << "a duration of 0 does nothing";

    // A plain replay returns the speed to 1, whatever an earlier matched replay left behind.
    FXCtrl::RePlay(effect.root, 0.5f);
    EXPECT_FLOAT_EQ(effect.fx->Speed(), 1);
    EXPECT_FLOAT_EQ(effect.fx->Delaytime(), 0.5f);
    FXCtrl::AdjustSpeedRuntime(effect.root, 3);
    EXPECT_FLOAT_EQ(effect.fx->Speed(), 3);

    // An object without a root is left alone.
    const Ref<SceneObject> plain = SceneObject::Create("Plain");
    // There is no result to compare; the calls only have to return without an FXRoot to act on.
    FXCtrl::RePlay(plain, 0);
    FXCtrl::Stop(plain);
    FXCtrl::AdjustSpeedRuntime(plain, 2);
}

// Play leaves the targets alone and Stop sets both to null, so a later replay cannot draw towards
// the previous ones.
TEST(FXRoot, StoppingClearsTheEndsOfItsLightning) {
    const Ref<SceneObject> root = SceneObject::Create("Bolt");
    const Ref<LightningEmitter> bolt = root->AddComponent<LightningEmitter>();
    const Ref<FXRoot> fx = root->AddComponent<FXRoot>();
    bolt->Target1 = &SceneObject::Create("A")->GetTransform();
    bolt->Target2 = &SceneObject::Create("B")->GetTransform();
    fx->Play();
    EXPECT_TRUE(bolt->Target1);
    fx->Stop();
    EXPECT_FALSE(bolt->Target1);
    EXPECT_FALSE(bolt->Target2);
}

}  // namespace
