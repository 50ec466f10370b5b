/*
 * Checks ActorAnimFSM on a real clip player: how idle and move names are chosen, which layer and
 * wrap mode a kind of clip gets, when a registered clip is replaced, and how blending, pausing,
 * stopping and starting work. Clips reach the player either directly through the rig or through
 * the machine's own setup methods. Those methods, the blend and the pause work without
 * StartStateMachine; events such as Move need the machine started and take effect in the next
 * step, so the last test steps between sending and looking.
 */
#include "behaviour/anim/actor_anim_fsm.h"

#include <gmock/gmock.h>

#include <functional>

#include "anim_rig.h"
#include "engine/core/time.h"
#include "support/engine/harness.h"

namespace {

using engine::Ref;
using engine::WrapMode;

class ActorAnimFSMTest : public testing::Test {
protected:
    // Registers a clip under a scratch name, takes the clip out of its state and removes the entry
    // again. The clip is fetched before the removal, while its state is still registered, and the
    // name is free for the next call. The player no longer knows the returned clip, so registering
    // it is left to the method under test.
    Ref<engine::AnimationClip> MakeClip(float length) {
        const Ref<engine::ClipState> made = rig.AddClip("scratch", length, 0);
        Ref<engine::AnimationClip> clip = made->Clip();
        rig.player->RemoveClip("scratch");
        return clip;
    }

    test::AnimRig rig;
};

TEST_F(ActorAnimFSMTest, IdleAndMoveNamesFollowTheCombatFlag) {
    const Ref<ActorAnimFSM> fsm = rig.AddMachine<ActorAnimFSM>();
    // The current, normal and combat names start out equal, so a difference later on comes from a
    // setup call or an assignment.
    for (const std::string* name : {&fsm->curIdleName, &fsm->normalIdleName, &fsm->combatIdleName}) {
        EXPECT_EQ(*name, "idle1");
    }
    for (const std::string* name : {&fsm->curMoveName, &fsm->normalMoveName, &fsm->combatMoveName}) {
        EXPECT_EQ(*name, "move1");
    }

    fsm->SetupIdleAndMoveAnimationName("stand", "walk");
    EXPECT_EQ(fsm->curIdleName, "stand");
    EXPECT_EQ(fsm->curMoveName, "walk");

    // In combat the call still stores its arguments, but as the normal names: "rest" lands in
    // normalIdleName while the current name is taken from combatIdleName, "guard".
    fsm->isInCombat = true;
    fsm->combatIdleName = "guard";
    fsm->combatMoveName = "charge";
    fsm->SetupIdleAndMoveAnimationName("rest", "stroll");
    EXPECT_EQ(fsm->curIdleName, "guard");
    EXPECT_EQ(fsm->curMoveName, "charge");
    EXPECT_EQ(fsm->normalIdleName, "rest");
    EXPECT_EQ(fsm->normalMoveName, "stroll");
}

TEST_F(ActorAnimFSMTest, EachClipKindGetsItsLayerAndWrapMode) {
    const Ref<ActorAnimFSM> fsm = rig.AddMachine<ActorAnimFSM>();
    using Setup = std::function<Ref<engine::ClipState>(const Ref<engine::AnimationClip>&)>;
    // The setups run in the order of the rows, once each, and the name checks after the loop
    // depend on that. Ordinary movement and knock-down clips share layer 0; ability, light hit and
    // death take 2, 3 and 5.
    const struct {
        const char* kind;
        Setup setup;
        int layer;
        WrapMode wrapMode;
    } cases[] = {
        {"idle", [&](const auto& clip) { return fsm->SetupIdleAnimation("a", clip, false); }, 0, WrapMode::Loop},
        {"move", [&](const auto& clip) { return fsm->SetupMoveAnimation("b", clip, false); }, 0, WrapMode::Loop},
        {"combat", [&](const auto& clip) { return fsm->SetupCombatAnimationName("c", clip, false); }, 0,
         WrapMode::Loop},
        {"injury", [&](const auto& clip) { return fsm->SetupInjuryAnimation("d", clip, false); }, 0, WrapMode::Once},
        {"get-up", [&](const auto& clip) { return fsm->SetupInjuryUpAnimation("e", clip, false); }, 0, WrapMode::Once},
        {"ability", [&](const auto& clip) { return fsm->SetupAbilityAnimation("f", clip, false); }, 2,
         WrapMode::ClampForever},
        {"light hit", [&](const auto& clip) { return fsm->SetupInjuryLiteAnimation("g", clip); }, 3,
         WrapMode::ClampForever},
        {"death", [&](const auto& clip) { return fsm->SetupDeathAnimation("h", clip, false); }, 5,
         WrapMode::ClampForever},
    };
    for (const auto& c : cases) {
        const Ref<engine::ClipState> state = c.setup(MakeClip(1));
        ASSERT_TRUE(state) << c.kind;
        EXPECT_EQ(state->Layer(), c.layer) << c.kind;
        EXPECT_EQ(state->GetWrapMode(), c.wrapMode) << c.kind;
    }
    EXPECT_EQ(fsm->curMoveName, "b");
    EXPECT_EQ(fsm->combatIdleName, "c");
    // The idle row takes "a" as the current name, just as "absent" is taken further down. By the
    // end of the table the normal name "idle1" is back in use.
    EXPECT_EQ(fsm->curIdleName, "idle1") << "outside combat the normal idle stays in use";
    EXPECT_EQ(fsm->injuredDonwName, "d");
    EXPECT_EQ(fsm->injuredUpName, "e");

    // Without a state the knock-down names stay, while the idle name is taken all the same.
    EXPECT_FALSE(fsm->SetupInjuryAnimation("absent", {}, false));
    EXPECT_EQ(fsm->injuredDonwName, "d");
    EXPECT_FALSE(fsm->SetupIdleAnimation("absent", {}, false));
    EXPECT_EQ(fsm->curIdleName, "absent");
}

TEST_F(ActorAnimFSMTest, RegistrationReplacesOnlyWhenAskedAndOnlyAnotherClip) {
    const Ref<ActorAnimFSM> fsm = rig.AddMachine<ActorAnimFSM>();
    const Ref<engine::AnimationClip> first = MakeClip(1);
    const Ref<engine::AnimationClip> second = MakeClip(2);

    // With neither a registered state nor a clip there is nothing to return, whatever the replace
    // flag says.
    EXPECT_FALSE(fsm->GetAnimationState("x", {}, false));
    EXPECT_FALSE(fsm->GetAnimationState("x", {}, true));
    const Ref<engine::ClipState> state = fsm->GetAnimationState("x", first, false);
    ASSERT_TRUE(state);
    EXPECT_EQ(fsm->GetAnimationState("x", second, false), state) << "without replace the existing state wins";
    EXPECT_EQ(fsm->GetAnimationState("x", first, true), state) << "the same clip changes nothing";
    // Asking for a replacement without giving a clip keeps the state that exists, so a missing
    // asset does not wipe a working one.
    EXPECT_EQ(fsm->GetAnimationState("x", {}, true), state);

    // Only now do both conditions hold: replacing is asked for and the clip differs from the
    // registered one.
    const Ref<engine::ClipState> replaced = fsm->GetAnimationState("x", second, true);
    ASSERT_TRUE(replaced);
    EXPECT_EQ(replaced->Clip(), second);
    EXPECT_TRUE(first) << "a clip that the component did not make is not destroyed";
    EXPECT_TRUE(fsm->unloadAnimationClips.empty());
}

TEST_F(ActorAnimFSMTest, BlendToStopFadesTheCloneAndStopsTheClipAfterTheFade) {
    rig.AddClip("jump", 5, 1);
    // On a layer of its own "move1" leaves "jump" playing, so both are active when the blend
    // begins.
    rig.AddClip("move1", 5, 2)->SetLayer(1);
    const Ref<ActorAnimFSM> fsm = rig.AddMachine<ActorAnimFSM>();
    rig.player->Play("jump");
    rig.player->Play("move1");

    fsm->BlendToStop("jump", "move1", 1);
    EXPECT_EQ(fsm->curBlendingToStopName, "jump");
    // 25 frames of 0.02 s are 0.5 s, half of the one-second fade. The weight of "move1" is then
    // 0.75, midway between 1 and the 0.5 it ends on.
    test::Step(25, 0.02);
    EXPECT_EQ(fsm->curBlendingToStopName, "jump");
    EXPECT_TRUE(rig.Playing("jump"));
    EXPECT_NEAR(rig.player->State("move1")->Weight(), 0.75f, 0.03f);

    // 26 more frames make 51, or 1.02 s: one frame past the fade, so rounding at exactly 1 s
    // cannot decide the result.
    test::Step(26, 0.02);
    EXPECT_EQ(fsm->curBlendingToStopName, "");
    EXPECT_FALSE(rig.Playing("jump"));
    EXPECT_NEAR(rig.player->State("move1")->Weight(), 0.5f, 1e-4f);
}

TEST_F(ActorAnimFSMTest, PauseFreezesWhatPlaysAndResumeGivesEachItsSpeed) {
    // A speed other than 1 shows that Resume gives back the saved value and not a default.
    rig.AddClip("a", 5, 1)->SetSpeed(1.5f);
    rig.AddClip("b", 5, 2)->SetLayer(1);
    rig.AddClip("c", 5, 3)->SetLayer(2);
    const Ref<ActorAnimFSM> fsm = rig.AddMachine<ActorAnimFSM>();
    rig.player->Play("a");
    rig.player->Play("b");

    fsm->Pause();
    // The second call must not save again. It would record the frozen speed 0, and Resume would
    // then leave both clips standing still.
    fsm->Pause();
    EXPECT_EQ(fsm->pausedAnimStates.size(), 2u);
    EXPECT_EQ(rig.player->State("a")->Speed(), 0);
    EXPECT_EQ(rig.player->State("b")->Speed(), 0);
    // "c" starts during the pause and is not among the two saved states, so Resume must leave its
    // speed of 2 alone.
    rig.player->Play("c");
    rig.player->State("c")->SetSpeed(2);

    fsm->Resume();
    // The saved list is empty by now, so a repeated Resume changes nothing.
    fsm->Resume();
    EXPECT_FALSE(fsm->paused);
    EXPECT_TRUE(fsm->pausedAnimStates.empty());
    EXPECT_EQ(rig.player->State("a")->Speed(), 1.5f);
    EXPECT_EQ(rig.player->State("b")->Speed(), 1);
    EXPECT_EQ(rig.player->State("c")->Speed(), 2);
}

TEST_F(ActorAnimFSMTest, StoppingOneLayerLeavesTheOthersPlaying) {
    const Ref<ActorAnimFSM> fsm = rig.AddMachine<ActorAnimFSM>();
    const int layers[] = {0, 2, 3, 5};
    for (const int layer : layers) {
        const std::string name = "layer" + std::to_string(layer);
        // The layer is set before Play, so that starting one clip does not push out those started
        // earlier.
        fsm->GetAnimationState(name, MakeClip(5), false)->SetLayer(layer);
        rig.player->Play(name);
    }
    fsm->Stop(2);
    EXPECT_FALSE(rig.Playing("layer2"));
    for (const char* name : {"layer0", "layer3", "layer5"}) EXPECT_TRUE(rig.Playing(name)) << name;
}

TEST_F(ActorAnimFSMTest, TheMachineRunsOnlyOnceStarted) {
    const Ref<ActorAnimFSM> fsm = rig.AddMachine<ActorAnimFSM>();
    ASSERT_TRUE(fsm->stateMachine);
    EXPECT_EQ(fsm->stateMachine->mode, fsm::State::Mode::Parallel);
    // The test supplies the transition itself; without it a Move event could not show whether it
    // was taken or lost.
    fsm->idle->Add(fsm->move, ActorAnimFSM::EventType::Move);
    fsm->Move();
    fsm->StartStateMachine();
    test::Step();
    EXPECT_THAT(fsm->basicState->CurrentStates(), testing::ElementsAre(fsm->idle)) << "sent before the start";
    fsm->Move();
    EXPECT_THAT(fsm->basicState->CurrentStates(), testing::ElementsAre(fsm->idle)) << "waits for the next run";
    test::Step();
    EXPECT_THAT(fsm->basicState->CurrentStates(), testing::ElementsAre(fsm->move));

    // Stop leaves no current state at all. The next start enters idle directly, without a step,
    // and not move, where the machine had been.
    fsm->Stop();
    EXPECT_TRUE(fsm->basicState->CurrentStates().empty());
    fsm->StartStateMachine();
    EXPECT_THAT(fsm->basicState->CurrentStates(), testing::ElementsAre(fsm->idle));
}

}  // namespace
