/*
 * Checks the tween component and the sequence component by showing small panels, advancing the
 * clock by fixed amounts and reading the element's scale, position and alpha. The tests cover the
 * ways a run can end: it finishes, is played again, is switched off with its element, or is
 * destroyed, alone or with its panel. They also cover what a panel does when it is removed and
 * shown again, where the same instance comes back and its animation restarts. Many checks depend
 * on the time that earlier ones have already used up.
 */
#include "ui/tween/ui_tweener.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/scene_object.h"
#include "support/engine/harness.h"
#include "ui/tween/ui_animation.h"
#include "ui/ui_manager.h"
#include "ui_fixture.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using testing::ElementsAre;

// The curve climbs evenly from 0 to 1, so the share of the duration that has passed is the share
// of the way covered.
constexpr const char* kLinear = "[[0, 0, 1, 1], [1, 1, 1, 1]]";

/// A full-screen panel with one element "Box" that carries `components`.
std::string PanelWith(const std::string& components) {
    // The text goes in behind a comma, so `components` must hold at least one component or the
    // JSON breaks.
    return fmt::format(R"({{"layer": 5, "components": [
        {{"class": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
        {{"class": "UIComponent"}}],
        "children": [{{"name": "Box", "layer": 5, "components": [
            {{"class": "RectTransform", "sizeDelta": [100, 100]}}, {{"class": "Image"}}, {0}]}}]}})",
                       components);
}

std::string Source(const std::string& name) {
    // The name serves twice: "Grow" gives packages/uires/panel/Grow.pakx/Grow.template.json.
    return fmt::format("packages/uires/panel/{0}.pakx/{0}.template.json", name);
}

class UITweenerTest : public testing::Test {
protected:
    UITweenerTest() {
        // "Grow" scales from 0 to 1 in 0.3 s. "Steps" scales, then moves, then fades in after a
        // delay: 0.2 + 0.2 + 0.2 + 0.2 = 0.8 s from start to end.
        world.content.Pack({
            {Source("Grow"), PanelWith(fmt::format(R"({{"class": "UITweener", "animType": 1, "start": [0, 0, 0],
                "target": [1, 1, 1], "duration": 0.3, "curve": {0}}})",
                                                   kLinear))},
            {Source("Steps"), PanelWith(fmt::format(R"({{"class": "UITweenerSequence", "playOnAwake": true,
                "tweenList": [
                  {{"animType": 1, "start": [0, 0, 0], "target": [1, 1, 1], "duration": 0.2, "curve": {0}}},
                  {{"animType": 2, "start": [0, 0, 0], "target": [100, 50, 0], "duration": 0.2, "curve": {0}}},
                  {{"animType": 4, "startAlpha": 0, "endAlpha": 1, "duration": 0.2, "playDelay": 0.2,
                    "curve": {0}}}]}})",
                                                    kLinear))},
        });
        ClearHeard();
    }

    void ClearHeard() { test::happened.clear(); }

    SceneObject& Box(const std::shared_ptr<IPrefab>& panel) {
        return test::ObjectOf(panel).GetTransform().Find("Box")->Owner();
    }

    test::UIWorld world;
};

TEST_F(UITweenerTest, APanelsTweenerGrowsItsElementCallsBackOnceAndPlaysAgainOnReuse) {
    const std::shared_ptr<IPrefab> panel = world.Show("Grow");
    SceneObject& box = Box(panel);
    const Ref<UITweener> tweener = box.GetComponent<UITweener>();
    int completed = 0;
    tweener->SetCompleteCallBack([&] { ++completed; });
    // A bound instead of an exact 0, which leaves room for a little time spent while the panel was
    // being shown.
    EXPECT_LT(box.GetTransform().LocalScale().x, 0.2f);

    // 0.14 of 0.3 s is about 0.47 of the way. Another 0.2 s makes 0.34, past the end.
    test::Advance(0.14);
    EXPECT_NEAR(box.GetTransform().LocalScale().x, 0.5f, 0.1f);
    test::Advance(0.2);
    EXPECT_EQ(box.GetTransform().LocalScale(), (Vector3{1, 1, 1}));
    EXPECT_EQ(completed, 1);
    test::Advance(0.5);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tweener->tweener, nullptr) << "a finished tween is forgotten";

    UIManager::RemoveUI("Normal", panel);
    // The same instance must come back, since `box` and `tweener` still point into it.
    ASSERT_EQ(world.Show("Grow"), panel);
    EXPECT_EQ(box.GetTransform().LocalScale(), (Vector3{0, 0, 0})) << "the reuse starts over";
    test::Advance(0.4);
    EXPECT_EQ(box.GetTransform().LocalScale(), (Vector3{1, 1, 1}));
    // The callback was set once, before the removal, and still counts the second run.
    EXPECT_EQ(completed, 2);
}

TEST_F(UITweenerTest, AReplayReportsTheInterruptedRunAndADelayShowsTheStartFirst) {
    const std::shared_ptr<IPrefab> panel = world.Show("Grow");
    SceneObject& box = Box(panel);
    const Ref<UITweener> tweener = box.GetComponent<UITweener>();
    int completed = 0;
    tweener->SetCompleteCallBack([&] { ++completed; });
    test::Advance(0.1);
    // Play first ends the run in progress, which is 0.1 s into its 0.3, and then goes back to the
    // start value.
    tweener->Play();
    EXPECT_EQ(completed, 1) << "the running tween jumped to its end and reported it";
    EXPECT_EQ(box.GetTransform().LocalScale(), (Vector3{0, 0, 0}));

    tweener->playDelay = 0.5f;
    tweener->Play();
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(box.GetTransform().LocalScale(), (Vector3{0, 0, 0})) << "the start shows during the delay";
    // 0.45 s is still inside the delay of 0.5. After 0.2 more the run itself is 0.15 s old, about
    // halfway.
    test::Advance(0.45);
    EXPECT_EQ(box.GetTransform().LocalScale(), (Vector3{0, 0, 0}));
    test::Advance(0.2);
    EXPECT_GT(box.GetTransform().LocalScale().x, 0.2f);

    // Lets the delayed run finish, so the next Play has nothing to interrupt.
    test::Advance(0.5);
    tweener->doStartOnDelay = false;
    // 2 lies outside the tween's range of 0 to 1, so any write by the tween would show.
    box.GetTransform().SetLocalScale({2, 2, 2});
    tweener->Play();
    EXPECT_EQ(box.GetTransform().LocalScale(), (Vector3{2, 2, 2})) << "without doStartOnDelay the value waits";

    // The Play before this one is still waiting out its delay. The second that follows is longer
    // than that delay, so an unchanged scale shows that the waiting run was dropped too.
    tweener->curve = {};
    tweener->Play();
    test::Advance(1);
    EXPECT_EQ(box.GetTransform().LocalScale(), (Vector3{2, 2, 2})) << "no curve, no tween, and the delay is over";
}

TEST_F(UITweenerTest, ACompletionThatPlaysAgainKeepsOneTweenThatDiesWithItsTweener) {
    const std::shared_ptr<IPrefab> panel = world.Show("Grow");
    SceneObject& box = Box(panel);
    const Ref<UITweener> tweener = box.GetComponent<UITweener>();
    int completed = 0;
    // Play is entered again from inside its own completion: the outer Play ends the old run, whose
    // callback starts a new one. Without care the outer call would then add a second tween.
    tweener->SetCompleteCallBack([&] {
        ++completed;
        tweener->Play();
    });
    for (int interruption = 0; interruption < 3; ++interruption) {
        test::Advance(0.1);
        tweener->Play();
        // The count covers the tweens of the whole engine, so a leftover from an earlier run would
        // raise it.
        EXPECT_EQ(engine::Tweens::Count(), 1) << "one tween per component";
    }
    EXPECT_EQ(completed, 3);
    EXPECT_EQ(box.GetTransform().LocalScale(), (Vector3{0, 0, 0})) << "the run that the completion started";

    // 3.05 s hold ten full runs of 0.3 s and a rest of 0.05, so the count goes from 3 to 13.
    test::Advance(3.05);
    EXPECT_EQ(completed, 13) << "a run every 0.3 s";
    EXPECT_EQ(engine::Tweens::Count(), 1);

    // Destroys the component alone. The element lives on, so its scale can still be watched for
    // late writes.
    engine::DestroyNow(tweener);
    EXPECT_EQ(engine::Tweens::Count(), 0);
    const Vector3 left = box.GetTransform().LocalScale();
    test::Advance(1);
    EXPECT_EQ(box.GetTransform().LocalScale(), left) << "nothing animates the element any more";
    EXPECT_EQ(completed, 13);
}

TEST_F(UITweenerTest, ATweenOfADestroyedPanelCallsNothingLate) {
    const std::shared_ptr<IPrefab> panel = world.Show("Grow");
    const Ref<UITweener> tweener = Box(panel).GetComponent<UITweener>();
    int completed = 0;
    tweener->SetCompleteCallBack([&] { ++completed; });
    test::Advance(0.1);
    // Destruction in mid-run ends the tween without reporting it, unlike a replay, which does call
    // back.
    engine::DestroyNow(Ref<SceneObject>(&test::ObjectOf(panel)));
    test::Advance(0.5);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(engine::Tweens::Count(), 0);
}

TEST_F(UITweenerTest, AnEndlessTweenSwingsUntilSwitchedOffAndStartsOverWhenSwitchedOn) {
    const std::shared_ptr<IPrefab> panel = world.Show("Grow");
    SceneObject& box = Box(panel);
    const Ref<UITweener> tweener = box.GetComponent<UITweener>();
    // The loop fields are set before Play so that the new run starts with them.
    tweener->loopCount = -1;
    tweener->loopType = engine::LoopType::BackAndForth;
    tweener->Play();
    // 0.3 s up and 0.15 s back down leave the scale at about 0.5.
    test::Advance(0.45);
    EXPECT_NEAR(box.GetTransform().LocalScale().x, 0.5f, 0.1f) << "on its way back";
    // Switching the element off drops the tween and leaves the scale where it was, with no jump to
    // the end.
    box.SetActive(false);
    EXPECT_EQ(tweener->tweener, nullptr);
    const Vector3 stopped = box.GetTransform().LocalScale();
    test::Advance(0.2);
    EXPECT_EQ(box.GetTransform().LocalScale(), stopped);
    // Switching it on again restarts from the start value without a call to Play.
    box.SetActive(true);
    EXPECT_EQ(box.GetTransform().LocalScale(), (Vector3{0, 0, 0}));
    EXPECT_NE(tweener->tweener, nullptr);
}

TEST_F(UITweenerTest, ASequenceParkedInItsFirstStepPlaysAllStepsInOrderAndCallsBackOnce) {
    const std::shared_ptr<IPrefab> panel = world.Show("Steps");
    SceneObject& box = Box(panel);
    auto* rect = engine::RectTransform::Of(box);
    const Ref<UITweenerSequence> sequence = box.GetComponent<UITweenerSequence>();
    int completed = 0;
    sequence->completeAction = [&] { ++completed; };
    // Halfway through the first step of 0.2 s, so the panel is removed while that step runs.
    test::Advance(0.1);
    UIManager::RemoveUI("Normal", panel);
    ASSERT_EQ(world.Show("Steps"), panel);
    EXPECT_EQ(sequence->curPlayIndex, 0);
    EXPECT_EQ(box.GetTransform().LocalScale(), (Vector3{0, 0, 0})) << "the first step starts over";

    // 0.21 s end the first step and put the second barely 0.01 s in, at about 5 of 100. The bound
    // of 30 leaves room for frame steps.
    test::Advance(0.21);
    EXPECT_EQ(box.GetTransform().LocalScale(), (Vector3{1, 1, 1}));
    EXPECT_EQ(sequence->curPlayIndex, 1);
    EXPECT_LT(rect->AnchoredPosition().x, 30);
    // At 0.41 s the second step is over and the third has begun its delay, with its start alpha of
    // 0 already showing.
    test::Advance(0.2);
    EXPECT_EQ(rect->AnchoredPosition(), (Vector2{100, 50}));
    EXPECT_EQ(sequence->curPlayIndex, 2);
    EXPECT_EQ(box.GetComponent<engine::CanvasGroup>()->Alpha(), 0) << "waiting out the step's delay";
    // 0.56 s in total, still short of the 0.6 at which the fade begins.
    test::Advance(0.15);
    EXPECT_EQ(box.GetComponent<engine::CanvasGroup>()->Alpha(), 0);
    EXPECT_EQ(completed, 0);
    // 0.86 s is past the full 0.8, so the sequence is done.
    test::Advance(0.3);
    EXPECT_EQ(box.GetComponent<engine::CanvasGroup>()->Alpha(), 1);
    EXPECT_EQ(completed, 1);
    // One past the last of the three steps, which marks a finished sequence.
    EXPECT_EQ(sequence->curPlayIndex, 3);
    test::Advance(1);
    EXPECT_EQ(completed, 1);

    // Parked in its second step, it shows that step's end and starts over.
    UIManager::RemoveUI("Normal", panel);
    ASSERT_EQ(world.Show("Steps"), panel);
    // Halfway through the second step, so this removal interrupts the move and not the scaling.
    test::Advance(0.3);
    ASSERT_EQ(sequence->curPlayIndex, 1);
    UIManager::RemoveUI("Normal", panel);
    ASSERT_EQ(world.Show("Steps"), panel);
    EXPECT_EQ(rect->AnchoredPosition(), (Vector2{100, 50}));
    EXPECT_EQ(box.GetTransform().LocalScale(), (Vector3{0, 0, 0}));
    EXPECT_EQ(sequence->curPlayIndex, 0);
    test::Advance(1);
    // A single new completion: the interrupted sequence did not report, the restarted one did.
    EXPECT_EQ(completed, 2);
}

}  // namespace
