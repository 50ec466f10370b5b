/*
 * Plays named animation clips on a panel built from JSON and checks the values they set and when
 * their callbacks come. The fixture packs the template, shows the panel and keeps its UIAnimation
 * and the animated box; Note supplies callbacks that append to a shared list, so the order and
 * number of calls can be compared. Time moves through test::Advance, and expectations sit on
 * either side of the clip durations. One test drives a UIAnimClip directly, without a panel.
 */
#include "ui/tween/ui_animation.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/scene_object.h"
#include "support/engine/harness.h"
#include "ui/ui_manager.h"
#include "ui_fixture.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using testing::ElementsAre;

/// "show" has two clips of two and three values, 0.2 s to 0.5 s long; "spin" loops for ever.
std::string Panel() {
    const std::string linear = "[[0, 0, 1, 1], [1, 1, 1, 1]]";
    // Builds the JSON of one animated value; the extra text is spliced in behind the curve and so
    // has to begin with a comma.
    const auto value = [&](int type, float duration, const std::string& more = {}) {
        return fmt::format(R"({{"animType": {0}, "duration": {1}, "curve": {2}{3}}})", type, duration, linear, more);
    };
    // Both "show" entries start from one Play of that name. Judged by the properties the tests
    // read back, type 1 drives the scale, 2 the anchored position, 3 the rotation, 4 the canvas
    // group's alpha and 5 the image's colour. Doubled braces are literal ones for fmt; text passed
    // as an argument is not scanned again, so its braces stay single.
    const std::string clips = fmt::format(
        R"([{{"aniName": "show", "obj": "Box", "animations": [{0}, {1}]}},
            {{"aniName": "show", "obj": "Box", "animations": [{2}, {3}, {4}]}},
            {{"aniName": "spin", "obj": "Box", "openLoop": true, "loopType": 1, "animations": [{5}]}},
            {{"aniName": "pulse", "obj": "Badge", "PlayOnEnable": true, "animations": [{6}]}}])",
        value(1, 0.2f, R"(, "start": [0, 0, 0], "target": [1, 1, 1])"),
        value(4, 0.3f, R"(, "startAlpha": 0, "endAlpha": 1)"),
        value(2, 0.2f, R"(, "start": [0, 0, 0], "target": [100, 40, 0])"),
        value(5, 0.3f, R"(, "start": [1, 0, 0], "startAlpha": 0, "target": [0, 1, 0], "endAlpha": 1)"),
        value(3, 0.5f, R"(, "start": [0, 0, 0], "target": [0, 0, 90])"), value(3, 0.5f, R"(, "target": [0, 0, 360])"),
        value(1, 0.2f, R"(, "start": [0, 0, 0], "target": [1, 1, 1])"));
    return fmt::format(R"({{"layer": 5, "components": [
        {{"class": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
        {{"class": "UIComponent"}}, {{"class": "UIAnimation", "listAnims": {0}}}],
        "children": [{{"name": "Box", "layer": 5, "components": [
            {{"class": "RectTransform", "sizeDelta": [100, 100]}}, {{"class": "Image"}}]}},
          {{"name": "Badge", "layer": 5, "components": [{{"class": "RectTransform"}}]}}]}})",
                       clips);
}

class UIAnimationTest : public testing::Test {
protected:
    // The template has to be packed before Show asks for the panel. Showing it also starts the
    // "pulse" clip on the badge, which the tests of the box leave alone.
    UIAnimationTest() {
        world.content.Pack({{"packages/uires/panel/Anim.pakx/Anim.template.json", Panel()}});
        panel = world.Show("Anim");
        animation = UIAnimation::Get(&test::ObjectOf(panel));
        box = &test::ObjectOf(panel).GetTransform().Find("Box")->Owner();
    }

    // Takes the text by value and keeps it in the callback, which may run long after Note has
    // returned. It also checks that the component passed in is the one that played.
    UIAnimation::Callback Note(std::string what) {
        return [this, what](Ref<UIAnimation> called) {
            EXPECT_EQ(called, animation);
            heard.push_back(what);
        };
    }

    Vector2 Position() const { return engine::RectTransform::Of(*box)->AnchoredPosition(); }

    test::UIWorld world;
    std::shared_ptr<IPrefab> panel;
    Ref<UIAnimation> animation;
    Ref<SceneObject> box;
    std::vector<std::string> heard;
};

TEST_F(UIAnimationTest, APlayOfTwoClipsCallsBackOnceAfterTheLastTween) {
    ASSERT_TRUE(animation);
    animation->Play("show", Note("shown"));
    EXPECT_EQ(box->GetTransform().LocalScale(), (Vector3{0, 0, 0})) << "start values show at once";
    EXPECT_EQ(animation->playingAniName, "show");
    // At 0.42 s the tweens of 0.2 s and 0.3 s are over and the rotation is not; the further 0.1 s
    // carries it past 0.5 s. The play ends with its longest tween and not with its first finished
    // clip.
    test::Advance(0.42);
    EXPECT_TRUE(heard.empty()) << "the rotation runs 0.5 s";
    EXPECT_EQ(Position(), (Vector2{100, 40}));
    test::Advance(0.1);
    EXPECT_THAT(heard, ElementsAre("shown"));
    EXPECT_TRUE(animation->playingAniName.empty());
    EXPECT_EQ(animation->lastPlayAnimName, "show");
    test::Advance(1);
    EXPECT_THAT(heard, ElementsAre("shown"));

    animation->Play("nothing", Note("unknown"));
    EXPECT_THAT(heard, ElementsAre("shown", "unknown")) << "an unknown name calls back inside the call";
}

TEST_F(UIAnimationTest, StopInMidRunShowsTheEndValuesAndCallsBackOnce) {
    animation->Play("show", Note("stopped"));
    test::Advance(0.1);
    // Stopping at 0.1 s, before any of the five tweens is done, has to put each at its target and
    // call back before Stop returns.
    animation->Stop();
    EXPECT_THAT(heard, ElementsAre("stopped"));
    EXPECT_EQ(box->GetTransform().LocalScale(), (Vector3{1, 1, 1}));
    EXPECT_EQ(Position(), (Vector2{100, 40}));
    EXPECT_EQ(box->GetComponent<engine::CanvasGroup>()->Alpha(), 1);
    EXPECT_EQ(box->GetComponent<engine::Image>()->GetColor(), (engine::Color{0, 1, 0, 1}));
    EXPECT_NEAR(box->GetTransform().LocalEulerAngles().z, 90, 0.01);
    // With nothing playing, Stop is silent, and the stopped tweens do not report later either.
    animation->Stop();
    test::Advance(1);
    EXPECT_THAT(heard, ElementsAre("stopped"));

    animation->Play("spin", Note("spun"));
    test::Advance(2);
    EXPECT_TRUE(heard.size() == 1) << "an endless clip does not end its play";
    animation->Stop();
    EXPECT_THAT(heard, ElementsAre("stopped", "spun"));
}

TEST_F(UIAnimationTest, AnAnimationThatStopsCallBackPlaysRunsAndCanBeStoppedInTurn) {
    // The callback runs inside Stop and starts a new play there. Stop must therefore finish the
    // clips of "show" without touching what the callback began; otherwise "spin" would end at once
    // and "spun" would be heard too early.
    animation->Play("show", [&](Ref<UIAnimation> called) {
        heard.push_back("shown");
        called->Play("spin", Note("spun"));
    });
    test::Advance(0.1);
    animation->Stop();
    EXPECT_THAT(heard, ElementsAre("shown")) << "the chained play has not ended";
    EXPECT_EQ(box->GetTransform().LocalScale(), (Vector3{1, 1, 1})) << "every stopped clip shows its end";
    EXPECT_EQ(animation->playingAniName, "spin");
    EXPECT_EQ(animation->playingAniCount, 1);
    const float angle = box->GetTransform().LocalEulerAngles().z;
    // 0.2 s is less than half of the 0.5 s turn, so the angle cannot have come round to its old
    // value.
    test::Advance(0.2);
    EXPECT_NE(box->GetTransform().LocalEulerAngles().z, angle) << "the chained clip runs";

    animation->Stop();
    EXPECT_THAT(heard, ElementsAre("shown", "spun"));
    EXPECT_EQ(animation->playingAniCount, 0);
    EXPECT_TRUE(animation->playingAniName.empty());
}

// A clip reports its end when playedCount reaches clipCount. A value that makes no tween has
// nothing that could finish later, so it must be counted during Play, or the callback would never
// come.
TEST(UIAnimClipTest, AnOpenLoopClipCountsAValueThatMakesNoTweenAsEnded) {
    test::UIWorld world;
    const Ref<SceneObject> target = SceneObject::Create("Target");
    struct Case {
        const char* what;
        std::vector<int> kinds;
        bool withObject;
    };
    // Kind 0 and the unknown kind 9 make no tween. Without an object to act on, even the scale of
    // kind 1 makes none.
    const Case cases[] = {
        {"a value of kind none", {0}, true},
        {"an unknown kind beside a scale", {1, 9}, true},
        {"no object", {1, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto clip = std::make_shared<UIAnimClip>();
        clip->openLoop = true;
        clip->obj = c.withObject ? target : nullptr;
        for (const int kind : c.kinds) {
            UIAnimClip::ClipValue value;
            value.animType = static_cast<UIAnimType>(kind);
            value.curve = engine::Curve::Linear(0, 0, 1, 1);
            clip->animations.push_back(value);
        }
        int ended = 0;
        clip->aniCallback = [&] { ++ended; };
        clip->Play();
        // Checked with no time advanced in between: the callback comes before Play returns, and
        // once rather than once for each value.
        EXPECT_EQ(ended, 1);
        EXPECT_EQ(clip->playedCount, clip->clipCount);
        clip->OnDestroy();
    }
    engine::DestroyNow(target);
}

TEST_F(UIAnimationTest, AReplayOrAnotherNameWaitsForItsOwnClips) {
    animation->Play("show", Note("first"));
    test::Advance(0.1);
    // Replaying the same name ends the run in progress, so its callback is heard inside this call.
    // The second run then needs its own 0.5 s: still silent after 0.3 s, done after 0.3 + 0.25 =
    // 0.55 s.
    animation->Play("show", Note("second"));
    EXPECT_THAT(heard, ElementsAre("first")) << "the interrupted run ended with its tweens";
    test::Advance(0.3);
    EXPECT_THAT(heard, ElementsAre("first")) << "the new run counts only its own tweens";
    test::Advance(0.25);
    EXPECT_THAT(heard, ElementsAre("first", "second"));

    heard.clear();
    animation->Play("show", Note("earlier"));
    test::Advance(0.1);
    // Another name takes over from the earlier play without calling its callback. 0.6 s after
    // "show" began its tweens are over, yet neither "earlier" nor "spin" is heard, so they were
    // not counted towards the endless clip.
    animation->Play("spin", Note("spin"));
    test::Advance(0.5);
    EXPECT_TRUE(heard.empty()) << "the earlier clips run on without reporting to the new play";
    animation->Stop();
    EXPECT_THAT(heard, ElementsAre("spin"));
}

TEST_F(UIAnimationTest, AClipThatPlaysOnEnableStartsEachTimeItsPanelComesBack) {
    const engine::Transform& badge = *test::ObjectOf(panel).GetTransform().Find("Badge");
    EXPECT_LT(badge.LocalScale().x, 0.5f) << "started with the panel";
    test::Advance(0.3);
    EXPECT_EQ(badge.LocalScale(), (Vector3{1, 1, 1}));
    // Removing the panel parks it, and the next Show returns the same object. That keeps the badge
    // reference valid and makes the clip start through enabling and not through loading; its start
    // value is there before any time passes.
    UIManager::RemoveUI("Normal", panel);
    ASSERT_EQ(world.Show("Anim"), panel);
    EXPECT_EQ(badge.LocalScale(), (Vector3{0, 0, 0}));
    test::Advance(0.3);
    EXPECT_EQ(badge.LocalScale(), (Vector3{1, 1, 1}));
}

}  // namespace
