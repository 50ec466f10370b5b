/*
 * Plays clips on a small skeleton of actor, hips and arm, and reads the pose back from the bones'
 * local x. Add gives the player a one-second clip whose x runs evenly between two values, so an
 * expected position follows from the clip time and the blend weights. After moves the engine on in
 * fixed ticks and returns where the hips are. Time carries on from one call to the next within a
 * test, so each expectation builds on the steps before it. A separate test samples Keys without a
 * player.
 */
#include "engine/animation/clip_player.h"

#include <gmock/gmock.h>

#include "support/engine/harness.h"

namespace engine {
namespace {

using testing::ElementsAre;

/// Exact in binary, so that clips end in the frame in which they should.
constexpr double kTick = 0.125;

// Stands on the same object as the player, writes down the events it gets and can destroy that
// object from inside the call.
class Receiver : public Behaviour, public ClipEventReceiver {
public:
    void OnClipEvent(const std::string& function, const std::string& text) override {
        calls.push_back(function + ':' + text);
        if (text == "vanish") DestroyNow(&Owner());
    }

    // Static, so the record outlives the component, which the vanish event destroys. It also
    // outlives a test, so readers take it with std::exchange and leave it empty for the next
    // check.
    static inline std::vector<std::string> calls;
};

class ClipPlayerTest : public testing::Test {
protected:
    ClipPlayerTest() {
        // The tracks find bones by path from the actor, so this nesting is what makes hips and
        // hips/arm resolve.
        hips->GetTransform().SetParent(&actor->GetTransform());
        arm->GetTransform().SetParent(&hips->GetTransform());
    }

    /// One second in which both bones go from one x to another.
    Ref<ClipState> Add(const char* name, float from, float to, WrapMode wrapMode = WrapMode::Loop, int layer = 0) {
        // Key times 0 and 1 with a value for each. The third track names a bone that doesn't
        // exist, so every clip made here also shows that such a track does no harm.
        const Keys<Vector3> keys{{0, 1}, {{from, 0, 0}, {to, 0, 0}}};
        const std::vector<BoneTrack> tracks{{"hips", keys}, {"hips/arm", keys}, {"no/such/bone", keys}};
        const Ref<ClipState> state = player->AddClip(MakeAsset<AnimationClip>(tracks), name);
        state->SetWrapMode(wrapMode);
        state->SetLayer(layer);
        return state;
    }

    /// Where the hips are after this time.
    float After(double seconds) {
        // The cast cuts off fractions of a tick, so times should be multiples of 0.125: 0.5 gives
        // 4 steps, but 0.3 would give 2 and reach just 0.25.
        test::Step(static_cast<int>(seconds / kTick), kTick);
        return hips->GetTransform().LocalPosition().x;
    }

    // The player is made from actor, so actor has to be declared before it.
    Ref<SceneObject> actor = SceneObject::Create("actor");
    Ref<SceneObject> hips = SceneObject::Create("hips");
    Ref<SceneObject> arm = SceneObject::Create("arm");
    Ref<ClipPlayer> player = actor->AddComponent<ClipPlayer>();
};

TEST_F(ClipPlayerTest, WrapModesDecideTheEnd) {
    const Ref<ClipState> state = Add("walk", 0, 8);
    const struct {
        WrapMode own, ofPlayer;
        float position;
        bool playing;
    } cases[] = {{WrapMode::Default, WrapMode::Default, 8, false},
                 {WrapMode::Default, WrapMode::Loop, 4, true},
                 {WrapMode::Once, WrapMode::Loop, 8, false},
                 {WrapMode::Loop, WrapMode::Default, 4, true},
                 {WrapMode::ClampForever, WrapMode::Default, 8, true}};
    for (const auto& expected : cases) {
        state->SetWrapMode(expected.own);
        // At triple speed half a second covers 1.5 seconds of clip. A loop is then halfway through
        // its second pass, at x 4, while the other modes hold the end, at x 8. ClampForever
        // differs from Once in that it still counts as playing.
        state->SetSpeed(3);
        player->SetDefaultWrapMode(expected.ofPlayer);
        player->Stop();
        player->Play("walk");
        EXPECT_FLOAT_EQ(After(0.5), expected.position);
        EXPECT_EQ(player->IsPlaying(), expected.playing);
        // At speed 0 another half second must change nothing, whether the clip has ended or not.
        state->SetSpeed(0);
        EXPECT_FLOAT_EQ(After(0.5), expected.position);
    }
}

TEST_F(ClipPlayerTest, CrossFadeBlendsStopsTheOldClipAndRestartsOnlyStoppedOnes) {
    Add("walk", 0, 8);
    Add("sit", 20, 20);
    player->Play("walk");
    After(0.25);
    // Fading to the clip that is already playing doesn't start it over: 0.25 + 0.25 seconds give x
    // 4, where a restart would give 2.
    player->CrossFade("walk");
    EXPECT_FLOAT_EQ(After(0.25), 4);

    player->CrossFade("sit", 0.5f);
    // Halfway through the fade both clips weigh the same. Walk has moved on to 0.75 seconds, x 6,
    // so the mean with 20 is 13.
    EXPECT_FLOAT_EQ(After(0.25), (6 + 20) / 2);
    // Asking again for the same fade must not begin it anew; it is complete 0.5 seconds after the
    // first call, and walk stops.
    player->CrossFade("sit", 0.5f);
    EXPECT_FLOAT_EQ(After(0.25), 20);
    EXPECT_FALSE(player->IsPlaying("walk"));

    // Walk was stopped by the last fade, so now it does start from 0 and is at x 2 when this fade
    // is complete.
    player->CrossFade("walk", 0.25f);
    EXPECT_FLOAT_EQ(After(0.25), 2);
}

TEST_F(ClipPlayerTest, HigherLayersTakeTheirWeightFirstBelowTheirMixingBone) {
    // The mixing bone limits flinch to the arm, so the hips never show its 100 although it has the
    // higher layer.
    Add("flinch", 100, 100, WrapMode::ClampForever, 3)->SetMixingBone(&arm->GetTransform());
    Add("cast", 20, 20, WrapMode::ClampForever, 2);
    Add("idle", 0, 0);
    Add("run", 4, 4);
    player->Play("cast");
    player->Play("idle");
    // Cast has full weight on layer 2 and leaves nothing for idle on layer 0.
    EXPECT_FLOAT_EQ(After(0.25), 20);

    player->Blend("cast", 0.5f, 0.25f);
    player->Blend("run", 1, 0.25f);
    player->Blend("flinch", 0.5f, 0.25f);
    // Cast takes half, and idle and run, both of weight 1, share the other half: 10 + 0 + 1 = 11.
    EXPECT_FLOAT_EQ(After(0.25), 20 * 0.5f + 0 * 0.25f + 4 * 0.25f);
    // On the arm flinch takes its half before the lower layers: 50 from its 100 and 5.5 from their
    // 11.
    EXPECT_FLOAT_EQ(arm->GetTransform().LocalPosition().x, (100 + 11) / 2.f);

    player->Blend("cast", 0, 0.25f);
    // Faded to zero, cast stops, and idle and run share the full weight: (0 + 4) / 2.
    EXPECT_FLOAT_EQ(After(0.25), 2);
    EXPECT_FALSE(player->IsPlaying("cast"));

    // An additive clip adds its change since its first frame, not its value: halfway it is at 54,
    // which is 4 more than 50.
    Add("breathe", 50, 58, WrapMode::Loop, 4)->SetBlendMode(ClipBlendMode::Additive);
    player->Play("breathe");
    EXPECT_FLOAT_EQ(After(0.5), 2 + 4);
}

TEST_F(ClipPlayerTest, AQueuedFadeEndsWithTheClipBeforeItUnlessCancelled) {
    Add("attack", 8, 8, WrapMode::Once);
    Add("idle", 0, 0);
    Add("upper", 0, 0, WrapMode::Once, 1)->SetMixingBone(&arm->GetTransform());
    player->Play("attack");
    player->CrossFadeQueued("idle", 0.25f);
    // Playing on another layer leaves the queued fade in place.
    player->Play("upper");
    EXPECT_FLOAT_EQ(After(0.75), 8);
    // The fade starts at 0.75 so that its 0.25 seconds end with the one-second attack: half
    // blended at 0.875, all idle at 1.
    EXPECT_FLOAT_EQ(After(0.125), 4);
    EXPECT_FLOAT_EQ(After(0.125), 0);

    player->CrossFadeQueued("attack");
    EXPECT_FLOAT_EQ(After(2), 0) << "a loop never ends";

    // Stopping the clip waited for, or playing it again, drops the queued one. Attack then ends
    // and nothing follows, whereas a looping idle would still be playing.
    for (const bool byStop : {false, true}) {
        player->Play("attack");
        player->CrossFadeQueued("idle");
        byStop ? player->Stop("attack") : void(player->Play("attack"));
        After(2);
        EXPECT_FALSE(player->IsPlaying());
    }
}

TEST_F(ClipPlayerTest, TheDefaultClipRestartsWithTheObjectButNotWithThePlayersSwitch) {
    player->SetDefaultClip(Add("glow", 0, 8)->Clip());
    const Ref<SceneObject> copy = Instantiate(*actor);
    const auto copyAfter = [&](double seconds) {
        After(seconds);
        // Looks the bone up in the copy, because the fixture's hips belong to the original.
        return copy->GetTransform().Find("hips")->LocalPosition().x;
    };
    EXPECT_FLOAT_EQ(copyAfter(0.5), 4);
    EXPECT_FALSE(player->IsPlaying());

    // Switching the object off and on starts the clip over, so x is 2 and not 6.
    copy->SetActive(false);
    copy->SetActive(true);
    EXPECT_FLOAT_EQ(copyAfter(0.25), 2);

    // Disabling the component just holds the clip at 0.25 seconds; enabled again, it goes on from
    // there to 0.5.
    copy->GetComponent<ClipPlayer>()->SetEnabled(false);
    EXPECT_FLOAT_EQ(copyAfter(0.25), 2);
    copy->GetComponent<ClipPlayer>()->SetEnabled(true);
    EXPECT_FLOAT_EQ(copyAfter(0.25), 4);
}

TEST_F(ClipPlayerTest, EventsFireOnceAPassInOrderAndMayDestroyThePlayer) {
    const Ref<ClipState> state = Add("swing", 0, 1, WrapMode::ClampForever);
    // Added last to first, yet they must fire by time. Those at 0.95 and 1 fall into the same
    // tick, so their order within a tick counts too.
    state->Clip()->AddEvent({1, "Call", "end"});
    state->Clip()->AddEvent({0.95f, "Call", "hit"});
    state->Clip()->AddEvent({0, "Call", "start"});
    player->Play("swing");
    After(2);

    actor->AddComponent<Receiver>();
    // The first pass ran with nobody to receive its events. ClampForever keeps the clip playing at
    // its end, so a rewind is enough for a second pass, and the second spent at the end must not
    // repeat the last event.
    player->Rewind("swing");
    After(2);
    EXPECT_THAT(std::exchange(Receiver::calls, {}), ElementsAre("Call:start", "Call:hit", "Call:end"));

    state->SetWrapMode(WrapMode::Loop);
    player->Rewind("swing");
    After(1.5);
    EXPECT_THAT(std::exchange(Receiver::calls, {}), ElementsAre("Call:start", "Call:hit", "Call:end", "Call:start"));

    // The loop stands at 0.5 seconds. The tick that reaches 1 meets vanish at 0.9 first, which
    // destroys the actor, so hit and end must not follow.
    state->Clip()->AddEvent({0.9f, "Call", "vanish"});
    // Steps directly, because After would read the hips, which are gone with the actor.
    test::Step(8, kTick);
    EXPECT_THAT(std::exchange(Receiver::calls, {}), ElementsAre("Call:vanish"));
    EXPECT_FALSE(state);
}

TEST_F(ClipPlayerTest, AbsentClipsAndBonesAreHarmless) {
    const Ref<ClipState> state = Add("walk", 0, 8);
    player->Play("walk");
    test::LogCapture log;
    EXPECT_FALSE(player->Play("fly"));
    player->CrossFade("fly");
    EXPECT_EQ(log.Count("fly"), 2);
    After(0.25);
    DestroyNow(arm);
    EXPECT_FLOAT_EQ(After(0.25), 4);

    // Removing the clip takes away both the playing state and the queued fade. The hips stay in
    // their last pose.
    player->CrossFadeQueued("walk");
    player->RemoveClip("walk");
    EXPECT_FALSE(state);
    EXPECT_FLOAT_EQ(After(0.25), 4);
    EXPECT_TRUE(log.Errors().empty());
}

TEST(Keys, InterpolateByTheirKind) {
    const Keys<Vector3> steps{{1, 3}, {{2, 0, 0}, {6, 0, 0}}, Interpolation::Step};
    EXPECT_EQ(steps.Sample(0).x, 2);
    // A step holds its value right up to the next key and changes exactly on it. A time before the
    // first key gives the first value.
    EXPECT_EQ(steps.Sample(2.9f).x, 2);
    EXPECT_EQ(steps.Sample(3).x, 6);

    // x = t * t
    const Keys<Vector3> cubic{{1, 3}, {{}, {1, 0, 0}, {2, 0, 0}, {6, 0, 0}, {9, 0, 0}, {}}, Interpolation::Cubic};
    // Cubic keys hold three entries each: incoming slope, value, outgoing slope. The slopes 2 and
    // 6 are those of t * t at 1 and 3, so the curve between them is exact and 1.5 gives 2.25.
    EXPECT_FLOAT_EQ(cubic.Sample(1.5f).x, 2.25f);

    const Keys<Quaternion> turn{{0, 1}, {Quaternion::Euler(0, 350, 0), Quaternion::Euler(0, 70, 0)}};
    // The short way from 350 to 70 degrees is 80 forward through 0, so a quarter of it ends at 10.
    EXPECT_NEAR(turn.Sample(0.25f).EulerAngles().y, 10, 0.01f);
}

}  // namespace
}  // namespace engine
