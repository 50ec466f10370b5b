/*
 * Checks the tips variant of the mask: which touches it hands to its target, and where it puts the
 * ring and the arrow. As with the guide mask, a click counts when press and release both fall on
 * the target, and other releases report false. Its ring size, direction numbers and arrow
 * rotations follow rules of their own, so expected values cannot be carried over from the guide
 * mask's tests.
 */
#include "ui/guide/tips_guide_mask.h"

#include <gmock/gmock.h>

#include "engine/core/scene_object.h"
#include "guide_fixture.h"
#include "support/engine/harness.h"
#include "support/engine/pixels.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using testing::ElementsAre;

/// The tips mask alone on the screen, pointing at the 200 x 100 target; its ring may be 80 across at most.
class TipsGuideMaskTest : public testing::Test {
protected:
    // The guide mask covers the same screen, so it is switched off to leave the touches to this
    // one. The world hid the tips guide when it was built, and SetTarget brings it back with an
    // arrow in direction 1.
    TipsGuideMaskTest() {
        world.mask->Owner().SetActive(false);
        tips->clickCallBack = [this](bool clicked) { world.heard.push_back(clicked ? "tips true" : "tips false"); };
        tips->SetTarget(&world.target->Owner(), 1);
    }

    test::GuideWorld world;
    // Members are initialised in the order they are declared, so this has to come after `world`.
    const Ref<TipsGuideMask> tips = world.tips;
};

TEST_F(TipsGuideMaskTest, OnlyAClickThatBeginsAndEndsOnTheTargetReachesItAsOne) {
    struct Case {
        Vector2 press;
        Vector2 release;
        std::vector<std::string> heard;
    };
    const Vector2 inside = test::GuideWorld::kTargetCentre;
    const Vector2 beside{650, 500};
    const Case cases[] = {
        {inside, inside, {"Target down", "Target up", "Target click", "tips true"}},
        {inside, beside, {"Target down", "Target up", "tips false"}},
        {beside, inside, {"tips false"}},
        {test::GuideWorld::kOtherCentre, test::GuideWorld::kOtherCentre, {"tips false"}},
    };
    for (const Case& one : cases) {
        world.heard.clear();
        world.Press(one.press);
        world.MoveTo(one.release);
        world.Release(one.release);
        EXPECT_EQ(world.heard, one.heard) << one.press.x << " to " << one.release.x;
    }
    test::SavePicture(world.Frame(), "tips_guide");

    // Without a target the mask still swallows the tap and reports false.
    tips->SetTarget(nullptr, 1);
    world.heard.clear();
    world.Tap(inside);
    EXPECT_THAT(world.heard, ElementsAre("tips false"));
}

TEST_F(TipsGuideMaskTest, TheRingIsAtMostTwiceItsRadiusAndTheArrowStandsBesideIt) {
    // Here ringMinRadius is an upper bound: the target's mean of 150 is cut to 2 x 40 = 80. In the
    // guide mask the same field sets the smallest size.
    EXPECT_EQ(tips->ringObj->Size(), (Vector2{80, 80}));
    const Ref<engine::RectTransform> arrow = tips->arrowObj;
    struct Case {
        int direction;
        Vector2 place;
        float angleY;
        float angleZ;
    };
    // Directions 6 and 7 are the other way round from the guide mask: here 6 is down left and 7 up
    // right. Those pointing left (3, 5 and 6) turn the arrow by 180 about y and then tilt it about
    // z, where the guide mask turns about z alone.
    const Case cases[] = {{1, {0, 80}, 0, 90},  {2, {0, -80}, 0, 270},   {3, {-80, 0}, 180, 0},
                          {4, {80, 0}, 0, 0},   {5, {-80, 80}, 180, 45}, {6, {-80, -80}, 180, 315},
                          {7, {80, 80}, 0, 45}, {8, {80, -80}, 0, 315}};
    for (const Case& one : cases) {
        tips->SetArrowDirection(one.direction);
        EXPECT_EQ(arrow->AnchoredPosition(), one.place) << one.direction;
        const Vector3 angles = arrow->LocalEulerAngles();
        EXPECT_NEAR(angles.y, one.angleY, 1e-3) << one.direction;
        EXPECT_NEAR(angles.z, one.angleZ, 1e-3) << one.direction;
    }

    // Direction 3 leaves a half turn about y, which makes it plain that direction 0 resets the
    // position but not the rotation.
    tips->SetArrowDirection(3);
    const Vector3 turned = arrow->LocalEulerAngles();
    tips->SetArrowDirection(0);
    EXPECT_EQ(arrow->AnchoredPosition(), (Vector2{0, 0}));
    EXPECT_EQ(arrow->LocalEulerAngles(), turned) << "any other direction keeps the rotation";
    test::Advance(0.5);
    EXPECT_EQ(arrow->AnchoredPosition(), (Vector2{0, 0})) << "a tween of no travel";

    tips->SetArrowDirection(4);
    test::Advance(0.5);
    // Half of the 15 travel after half a second: 80 + 7.5.
    EXPECT_NEAR(arrow->AnchoredPosition().x, 87.5f, 0.5f);
    // The handle is taken before the target is cleared, so the check below asks about this very
    // tween, whatever `tweener` holds by then.
    const engine::TweenHandle swinging = tips->tweener;
    tips->SetTarget(nullptr, 1);
    EXPECT_FALSE(arrow->Owner().ActiveSelf());
    EXPECT_FALSE(tips->ringObj->Owner().ActiveSelf());
    EXPECT_TRUE(swinging->IsAlive()) << "the old tween runs on on the hidden arrow";
}

TEST_F(TipsGuideMaskTest, AMissingRingIsReportedAtEveryUpdate) {
    test::LogCapture log;
    // Once the object is destroyed ringObj no longer leads to a ring, and UpdateRingRect has to
    // log that and return for either argument. The count of 2 shows that the second call reports
    // again, and the text is matched literally, so it must change along with the message.
    engine::DestroyNow(Ref<SceneObject>(&tips->ringObj->Owner()));
    tips->UpdateRingRect(true);
    tips->UpdateRingRect(false);
    EXPECT_EQ(log.Count("目标对象为null"), 2);
}

}  // namespace
