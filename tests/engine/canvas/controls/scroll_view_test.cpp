/*
 * Drives a scroll view with a simulated finger or mouse and checks where its content ends up, how
 * fast it moves and what it reports. The fixture hangs a tall content in a short view and records
 * the values the view announces; the tests press, move and step, then read the content's position
 * back. Changes are announced during a step, so a test steps before it reads the reports.
 * Scrolling down raises the content's y from 0 to 1000 - 200 = 800, while the reported position
 * falls from 1 to 0.
 */
#include "engine/canvas/controls/scroll_view.h"

#include <gtest/gtest.h>

#include "engine/canvas/graphics/graphic.h"
#include "engine/device/input.h"
#include "support/engine/canvas_rig.h"
#include "support/engine/harness.h"

namespace engine {
namespace {

using Hand = test::CanvasRig::Hand;

/// A view 200 high, and a content 1000 high that hangs from its top.
class ScrollViewTest : public testing::TestWithParam<Hand> {
protected:
    ScrollViewTest() {
        view->Owner().AddComponent<Graphic>();
        content->SetAnchors({0, 1}, {0, 1});
        content->SetPivot({0, 1});
        content->SetAnchoredPosition({});
        view->content = content;
        view->horizontal = false;
        // Settles the view before the listener is added, so the reports start with the changes a
        // test makes.
        test::Step();
        view->onValueChanged.Add([this](Vector2 position) { reports.push_back(position); });
    }

    float Scrolled() const { return content->AnchoredPosition().y; }

    test::CanvasRig rig{{800, 600}, GetParam()};
    Ref<ScrollView> view = rig.Add<ScrollView>({100, 200, 200, 200});
    Ref<RectTransform> content = rig.AddRect({0, 0, 200, 1000}, view);
    std::vector<Vector2> reports;
};

INSTANTIATE_TEST_SUITE_P(, ScrollViewTest, testing::Values(Hand::Finger, Hand::Mouse));

TEST_P(ScrollViewTest, FollowsADragCoastsAndSpringsBackFromTheFarEdge) {
    rig.Press({200, 210});
    rig.MoveTo({200, 230});
    // The content follows from where the drag was recognised, not from the press: 590 - 230 = 360.
    // The 60 units sideways must not count, since horizontal scrolling is off.
    for (float y = 290; y <= 590; y += 60) rig.MoveTo({260, y});
    EXPECT_EQ(content->AnchoredPosition().x, 0);
    EXPECT_NEAR(Scrolled(), 360, 0.01);
    rig.Release();

    float furthest = 0;
    for (int frame = 0; frame < 200; ++frame) {
        test::Step();
        furthest = std::max(furthest, Scrolled());
    }
    // The coasting has to overshoot the edge at 800 before the spring pulls it back; without this
    // check a plain stop at the edge would pass too.
    EXPECT_GT(furthest, 810);
    EXPECT_NEAR(Scrolled(), 800, 0.01);
    EXPECT_EQ(view->Velocity(), Vector2::zero);
    EXPECT_NEAR(reports.back().y, 0, 1e-4);

    reports.clear();
    test::Step(5);
    EXPECT_TRUE(reports.empty());
}

TEST_P(ScrollViewTest, SpringsBackToAThousandthOfItsEdgeFarFromItsPivot) {
    // The view's top edge lies 2200 units from its pivot: there the boxes' rounding alone would allow 0.002, and a
    // unit of the last place is 0.00024.
    RectTransform::Of(view->Owner())->SetPivot({0.5f, -10});
    test::Step();
    // A pull of 0.0018 is below the 0.002 that rounding would excuse, so a view relying on that
    // tolerance alone would leave it standing.
    content->SetAnchoredPosition({0, -0.0018f});
    test::Advance(1);
    EXPECT_NEAR(Scrolled(), 0, 0.001 + 0.00025);
}

TEST_P(ScrollViewTest, APullPastTheEdgeDependsOnTheMovementType) {
    // Each case drags 100 units past the top, from 370 to 270. Unrestricted comes last because its
    // content stays at -100, while the other two return to 0 and leave a clean start for the next
    // case.
    const std::pair<MovementType, float> cases[] = {
        {MovementType::Elastic, -43.137f}, {MovementType::Clamped, 0}, {MovementType::Unrestricted, -100}};
    // Without inertia the release adds no coasting, so what happens in the two seconds after it is
    // the spring's work alone.
    view->inertia = false;
    for (const auto& [type, pulled] : cases) {
        view->movementType = type;
        rig.Press({200, 390});
        rig.MoveTo({200, 370});
        rig.MoveTo({200, 270});
        EXPECT_NEAR(Scrolled(), pulled, 0.01);
        rig.Release();
        test::Advance(2);
        EXPECT_NEAR(Scrolled(), type == MovementType::Unrestricted ? pulled : 0, 0.01);
    }
}

TEST_P(ScrollViewTest, APressStopsTheCoastingAndTheContentMayDieInMidDrag) {
    const test::LogCapture log;
    view->SetVelocity({0, 500});
    test::Step();
    // The view keeps 0.135 of its speed per second, and a step lasts 0.02 seconds: 500 becomes
    // about 480.4.
    EXPECT_NEAR(view->Velocity().y, 500 * std::pow(0.135, 0.02), 0.01);
    rig.Press({200, 300});
    EXPECT_EQ(view->Velocity(), Vector2::zero);

    rig.MoveTo({200, 330});
    // The drag is still running when first the content and then the view itself is destroyed. Each
    // is followed by a move that still belongs to that drag, and none may log an error.
    DestroyNow(&content->Owner());
    rig.MoveTo({200, 360});
    DestroyNow(&view->Owner());
    rig.MoveTo({200, 390});
    rig.Release();
    EXPECT_TRUE(log.Errors().empty());
}

TEST_P(ScrollViewTest, ReportsEveryChangeWhoeverMadeIt) {
    view->SetVerticalNormalizedPosition(0.75f);
    EXPECT_NEAR(Scrolled(), 200, 0.01);
    EXPECT_TRUE(reports.empty());
    test::Step();
    // The content stays 200 down while the range shrinks from 800 to 400, so the position becomes
    // 1 - 200 / 400 = 0.5.
    content->SetSizeDelta({200, 600});
    test::Step();

    // Moves the content from inside the notification. The smaller view reports 1 - 200 / 500 =
    // 0.6, this listener jumps to the top, and the next step reports 1. After that nothing
    // changes, so four steps give just two reports.
    view->onValueChanged.Add([this](Vector2) { content->SetAnchoredPosition({}); });
    view->Rectangle().SetSizeDelta({200, 100});
    test::Step(4);

    ASSERT_EQ(reports.size(), 4u);
    const float expected[] = {0.75f, 0.5f, 0.6f, 1};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(reports[i].y, expected[i], 1e-4) << i;
}

struct Button : Graphic, PointerDownHandler, PointerUpHandler, PointerClickHandler {
    void OnPointerDown(PointerEvent&) override { heard += "down "; }
    void OnPointerUp(PointerEvent&) override {
        heard += "up ";
        // Destroys the object this handler belongs to, so it must stay the last statement: no
        // member may be touched after it.
        if (diesWhenReleased) DestroyNow(&Owner());
    }
    void OnPointerClick(PointerEvent&) override { heard += "click "; }

    std::string heard;
    bool diesWhenReleased = false;
};

TEST_P(ScrollViewTest, AButtonInTheContentClicksUnlessTheViewTakesTheDrag) {
    const Ref<Button> button = rig.Add<Button>({0, 900, 200, 100}, content);
    // Eight units are too few to start a drag, so the press still ends in a click.
    rig.Drag({200, 390}, {200, 398}, 2);
    EXPECT_EQ(button->heard, "down up click ");
    EXPECT_EQ(Scrolled(), 0);

    button->heard.clear();
    button->diesWhenReleased = true;
    rig.Press({200, 310});
    const Ref<Button> second = rig.Add<Button>({0, 800, 200, 100}, content);
    rig.MoveTo({200, 315});
    // Twenty units start the drag: the view takes the pointer, and the button hears its release
    // and dies in the middle of that handover. The drag must go on without it, so moving from 330
    // to 380 scrolls 50.
    rig.MoveTo({200, 330});
    EXPECT_FALSE(button);
    rig.MoveTo({200, 380});
    EXPECT_NEAR(Scrolled(), 50, 0.01);
    rig.MoveTo({200, 420});
    rig.Release();
    const float released = Scrolled();
    test::Step(5);
    EXPECT_GT(Scrolled(), released);
    EXPECT_EQ(second->heard, "");
}

TEST_P(ScrollViewTest, TheWheelMovesItsOneAxisWithinClampedEdges) {
    view->movementType = MovementType::Clamped;
    view->scrollSensitivity = 30;
    Input::InjectMouseMove({200, 300});
    // The turns add up: 2 * 30 = 60, then a sideways notch adds 30 because the view has one axis,
    // then 50 notches back are stopped at 0.
    const std::pair<Vector2, float> turns[] = {{{0, -2}, 60}, {{1, 0}, 90}, {{0, 50}, 0}};
    for (const auto& [wheel, scrolled] : turns) {
        Input::InjectWheel(wheel);
        test::Step();
        EXPECT_NEAR(Scrolled(), scrolled, 0.01);
    }
}

/// Adds cells of 100 units at the head of its content, as a recycling list does.
class EndlessList : public Scroller {
public:
    EndlessList() : Scroller({.stopsAtBeginDrag = true}) {}

    int cellsAdded = 0;

private:
    bool UpdateCells(Bounds viewBox, Bounds contentBox) override {
        if (viewBox.Max().y <= contentBox.Max().y) return false;
        ++cellsAdded;
        content->SetSizeDelta(content->SizeDelta() + Vector2{0, 100});
        // The content hangs from its top, so growing it extends the bottom. Shifting it up by the
        // same 100 units leaves the bottom where it was and puts the new cell at the head.
        motion.ShiftContent({0, 100});
        return true;
    }
    float NormalizedPositionOn(int) override { return 0; }
    void SetNormalizedPositionOn(int, float) override {}
};

TEST_P(ScrollViewTest, ARecyclingViewShiftsItsContentUnderADragThatBeganAtThePress) {
    const Ref<EndlessList> list = view->Owner().AddComponent<EndlessList>();
    // Removes the component but not its object, so the list is the one scroller left to move the
    // content.
    DestroyNow(view);
    list->content = content;
    list->movementType = MovementType::Unrestricted;
    list->SetVelocity({0, 900});

    PointerEvent event;
    event.pressHit.camera = rig.camera;
    event.position = {200, 390};
    list->OnBeginDrag(event);
    EXPECT_EQ(list->Velocity(), Vector2::zero);
    // 25 moves of 10 pull the content down 250. A cell is added whenever its top falls below the
    // view's, at moves 1, 11 and 21, which gives 3 * 100 - 250 = 50.
    for (int move = 0; move < 25; ++move) {
        event.position.y -= 10;
        list->OnDrag(event);
        test::Step();
    }
    EXPECT_EQ(list->cellsAdded, 3);
    EXPECT_NEAR(Scrolled(), 50, 0.01);
    // Ten units in 0.02 seconds make 500 a second. The jumps of 100 from added cells must not
    // count as speed.
    EXPECT_NEAR(list->Velocity().y, -500, 5);
}

}  // namespace
}  // namespace engine
