/*
 * Feeds simulated fingers, a mouse and a wheel into the event system and checks which objects hear
 * what, in which order. Handlers append "name.event" to one shared string, which a test takes and
 * empties after each step, so every expectation covers just the events since the last take. The
 * gesture tests run once per input device on a list with a button inside it. The hit tests skip
 * the events and ask for the raycast results directly.
 */
#include <gtest/gtest.h>

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/events/dispatch.h"
#include "engine/canvas/events/event_system.h"
#include "engine/canvas/events/event_trigger.h"
#include "engine/canvas/graphics/graphic.h"
#include "engine/canvas/graphics/mask.h"
#include "engine/device/input.h"
#include "support/engine/canvas_rig.h"
#include "support/engine/harness.h"

namespace engine {
namespace {

using Hand = test::CanvasRig::Hand;
using Kind = EventTrigger::Kind;

// Shared by all handlers and kept between tests, which is why the gesture fixture clears it at the
// start.
std::string heard;

void Note(const Component& component, std::string_view what) {
    heard += fmt::format("{}{}.{}", heard.empty() ? "" : " ", component.Name(), what);
}

std::string TakeHeard() {
    // Reading also empties the string, so the next expectation starts afresh.
    return std::exchange(heard, {});
}

struct Button : Graphic, PointerDownHandler, PointerUpHandler, PointerClickHandler {
    void OnPointerDown(PointerEvent&) override { Note(*this, "down"); }
    void OnPointerUp(PointerEvent&) override { Note(*this, "up"); }
    void OnPointerClick(PointerEvent&) override { Note(*this, "click"); }
};

struct Field : Graphic, SelectHandler, DeselectHandler, UpdateSelectedHandler {
    void OnSelect(UIEvent&) override { Note(*this, "select"); }
    void OnDeselect(UIEvent&) override { Note(*this, "deselect"); }
    // Counted instead of noted, since an entry for each update would clutter the expected strings.
    void OnUpdateSelected(UIEvent&) override { ++updates; }

    int updates = 0;
};

/// Answers only in the frames of press and release.
struct SparingCaster : GraphicRayCaster {
    void Raycast(const PointerEvent& event, std::vector<RaycastHit>& hits) override {
        // In the frames between, the pointer hits nothing, so a drag under way has to go on with
        // the target found at the press.
        if (Input::GetMouseButtonDown(0) || Input::GetMouseButtonUp(0)) GraphicRayCaster::Raycast(event, hits);
    }
};

Ref<EventTrigger> Listen(const Ref<Component>& component, Kind first = Kind::Down) {
    // The index of a name is the numeric value of its kind, so this list must keep the order of
    // the enumeration and cover all its kinds.
    constexpr std::string_view names[] = {"enter", "exit", "down", "up",   "click", "potential",
                                          "begin", "drag", "end",  "drop", "scroll"};
    const auto trigger = component->Owner().AddComponent<EventTrigger>();
    // With the default start at Down, enter and exit stay unheard, which keeps them out of the
    // gesture strings.
    for (auto i = static_cast<std::size_t>(first); i < EventTrigger::kKindCount; ++i) {
        const std::string_view name = names[i];
        trigger->On(static_cast<Kind>(i)).Add([trigger, name](PointerEvent&) {
            // An earlier handler may have destroyed the object by the time this one runs, so the
            // reference is tested before its name is read.
            if (trigger) Note(*trigger, name);
        });
    }
    return trigger;
}

class Gesture : public testing::TestWithParam<Hand> {
protected:
    Gesture() {
        heard.clear();
        // The rig's own caster has to go, or it would keep answering in the frames where the
        // sparing one is silent.
        DestroyNow(rig.caster);
        rig.canvas->Owner().AddComponent<SparingCaster>();
    }

    // The order of these members matters: the list is built on the rig, and the button is a child
    // of the list.
    test::CanvasRig rig{{800, 600}, GetParam()};
    Ref<EventTrigger> list = Listen(rig.Add<Graphic>({0, 0, 300, 300}, {}, "list"));
    Ref<Button> button = rig.Add<Button>({0, 0, 100, 100}, list, "button");
};

INSTANTIATE_TEST_SUITE_P(Hands, Gesture, testing::Values(Hand::Finger, Hand::Mouse));

TEST_P(Gesture, ATapGoesToTheNearestEnabledHandlerAndToAllThere) {
    // The label lies on top but handles nothing, so the press climbs to the button. The button has
    // no drag handler, so the potential drag climbs on to the list.
    rig.Add<Graphic>({0, 0, 100, 100}, button, "label");
    rig.Press({50, 50});
    EXPECT_TRUE(EventSystem::IsPointerOverUI());
    // A move of 10 pixels still counts as a tap, whereas the 11 pixels of the next test start a
    // drag.
    rig.MoveTo({60, 50});
    rig.Release();
    EXPECT_TRUE(EventSystem::IsPointerOverUI(GetParam() == Hand::Finger ? 0 : PointerEvent::kMouseId));
    EXPECT_EQ(TakeHeard(), "button.down list.potential button.up button.click");

    button->SetEnabled(false);
    // This puts a second trigger on the same object. Every handler there is called, so each event
    // is heard twice.
    Listen(list);
    rig.Tap({50, 50});
    EXPECT_EQ(TakeHeard(), "list.down list.down list.potential list.potential list.up list.up list.click list.click");

    rig.Press({500, 500});
    EXPECT_FALSE(EventSystem::IsPointerOverUI());
    EXPECT_FALSE(EventSystem::IsPointerOverUI(0));
}

TEST_P(Gesture, ADragByAnotherObjectReleasesThePressAndCancelsTheClick) {
    rig.Press({50, 50});
    rig.MoveTo({61, 50});
    // The list takes over the gesture, so the button gets its release between the begin and the
    // first drag, and no click later.
    EXPECT_EQ(TakeHeard(), "button.down list.potential list.begin button.up list.drag");
    // Two frames without movement must add no drag event. The return to the button afterwards does
    // not bring the click back.
    test::Step(2);
    rig.MoveTo({50, 50});
    rig.Release();
    EXPECT_EQ(TakeHeard(), "list.drag list.drop list.end");
}

TEST_P(Gesture, ADragByThePressedObjectEndsInAClickOrADrop) {
    // Here one object is both pressed and dragged, so the press survives the drag, and a release
    // over the same object clicks it without a drop.
    rig.Drag({200, 200}, {250, 200}, 1);
    EXPECT_EQ(TakeHeard(), "list.down list.potential list.begin list.drag list.up list.click list.end");

    Listen(rig.Add<Graphic>({400, 0, 100, 100}, {}, "bin"));
    // The release is over the bin, which gets the drop in place of the list's click. The list
    // still hears its up before and its end after.
    rig.Drag({200, 200}, {450, 50}, 1);
    EXPECT_EQ(TakeHeard(), "list.down list.potential list.begin list.drag list.up bin.drop list.end");
}

TEST_P(Gesture, TheTargetMayDieOrThrowAtAnyPoint) {
    const test::LogCapture log;
    for (const Kind kind : {Kind::Down, Kind::PotentialDrag, Kind::BeginDrag, Kind::Drag, Kind::Up, Kind::Click}) {
        const auto victim = Listen(rig.Add<Graphic>({400, 0, 100, 100}, {}, "victim"));
        victim->On(kind).Add([victim](PointerEvent&) {
            DestroyNow(&victim->Owner());
            // Clears what was heard up to this point, so that anything left after the gesture must
            // have been sent after the object's death.
            heard.clear();
            throw std::runtime_error("boom");
        });
        rig.Drag({410, 50}, {490, 50}, 2);
        EXPECT_EQ(TakeHeard(), "");
    }
    // One error for each of the six kinds: the exception is logged and does not leave the event
    // system.
    EXPECT_EQ(log.Errors().size(), 6u);
    // An ordinary tap shows that no state of the broken gestures remains.
    rig.Tap(*button);
    EXPECT_EQ(TakeHeard(), "button.down list.potential button.up button.click");
}

TEST_P(Gesture, APressElsewhereClearsTheSelection) {
    const auto field = rig.Add<Field>({400, 0, 100, 100}, {}, "field");
    EventSystem::SetSelected(&field->Owner());
    rig.Tap(*field);
    // The updates go on through the tap because a press on the selected field keeps the selection.
    // The string below accordingly holds a single select.
    EXPECT_EQ(field->updates, 2);
    rig.Tap({700, 500});
    EXPECT_EQ(TakeHeard(), "field.select field.deselect");
    EXPECT_FALSE(EventSystem::Selected());
}

TEST(Pointers, FingersAreIndependentAndACancelledOneDoesNotClick) {
    const test::CanvasRig rig;
    rig.Add<Button>({0, 0, 100, 100}, {}, "a");
    rig.Add<Button>({200, 0, 100, 100}, {}, "b");
    Input::InjectTouch(0, TouchPhase::Began, {50, 50});
    Input::InjectTouch(1, TouchPhase::Began, {250, 50});
    test::Step();
    Input::InjectTouch(0, TouchPhase::Canceled, {50, 50});
    test::Step();
    Input::InjectTouch(1, TouchPhase::Ended, {250, 50});
    test::Step(3);
    // The cancelled finger gives an up without a click, and the other finger's press is not
    // disturbed by it.
    EXPECT_EQ(TakeHeard(), "a.down b.down a.up b.up b.click");
}

TEST(Pointers, TheMouseEntersScrollsAndExits) {
    test::CanvasRig rig({800, 600}, Hand::Mouse);
    const auto outer = Listen(rig.Add<Graphic>({100, 100, 300, 300}, {}, "outer"), Kind::Enter);
    Listen(rig.Add<Graphic>({0, 0, 100, 100}, outer, "inner"), Kind::Enter);
    rig.MoveTo({150, 150});
    // The wheel turn is taken in the same frame as the next move, so it goes to what lies under
    // the new position, after the exit from the inner object.
    Input::InjectWheel({0, 1});
    rig.MoveTo({300, 300});
    rig.MoveTo({700, 300});
    EXPECT_EQ(TakeHeard(), "inner.enter outer.enter inner.exit outer.scroll outer.exit");
}

class Hits : public testing::Test {
protected:
    static std::string At(Vector2 point) {
        // Lets the canvases take in the latest changes before the query.
        test::Step();
        PointerEvent event;
        event.position = point;
        std::string names;
        // Names are joined without a separator, topmost hit first.
        for (const RaycastHit& hit : EventSystem::RaycastAll(event)) names += hit.object->Name();
        return names;
    }

    test::CanvasRig rig;
    const Rect area{0, 0, 100, 100};
};

TEST_F(Hits, ComeInReverseDrawingOrderEachFromItsOwnCanvas) {
    const auto a = rig.Add<Graphic>(area, {}, "a");
    const auto b = rig.Add<Graphic>(area, a, "b");
    const auto c = rig.Add<Graphic>(area, {}, "c");
    EXPECT_EQ(At({50, 50}), "cba");

    const auto nested = b->Owner().AddComponent<Canvas>();
    // A graphic belongs to its nearest canvas, so b drops out until that canvas has a caster of
    // its own.
    EXPECT_EQ(At({50, 50}), "ca");
    b->Owner().AddComponent<GraphicRayCaster>();
    EXPECT_EQ(At({50, 50}), "cba");
    nested->SetOverrideSorting(true);
    EXPECT_EQ(At({50, 50}), "bca");
    nested->SetSortingOrder(-1);
    // Drawing c before a turns their hits around, while -1 sends the canvas of b behind both.
    c->GetTransform().SetAsFirstSibling();
    EXPECT_EQ(At({50, 50}), "acb");
    // Disabling the root silences the nested canvas too, although that one sorts by itself.
    rig.canvas->SetEnabled(false);
    EXPECT_EQ(At({50, 50}), "");
}

struct LeftHalf : Graphic {
    void OnPopulateMesh(VertexHelper&) override {}
    bool Raycast(Vector2 point, const Ref<Camera>& camera) override {
        // Local x counts from the pivot, so with a central pivot negative values are the left
        // half.
        return Rectangle().ScreenToLocal(point, camera)->x < 0;
    }
};

TEST_F(Hits, FallThroughWhatRefusesThem) {
    const auto back = rig.Add<Graphic>(area, {}, "back");
    const auto mask = rig.Add<RectMask>({0, 0, 100, 50});
    rig.Add<LeftHalf>(area, mask, "half");
    // The three points differ in one condition each: the first satisfies all, the second is in the
    // refusing half, the third is within the graphic but above the 50 high mask.
    EXPECT_EQ(At({25, 25}), "halfback");
    EXPECT_EQ(At({75, 25}), "back");
    EXPECT_EQ(At({25, 75}), "back");

    const auto group = mask->Owner().AddComponent<CanvasGroup>();
    group->SetBlocksRaycasts(false);
    EXPECT_EQ(At({25, 25}), "back");
    // A disabled group no longer blocks, so the half is hit again, and the back is now missing
    // because it is no raycast target.
    group->SetEnabled(false);
    back->SetRaycastTarget(false);
    EXPECT_EQ(At({25, 25}), "half");
}

}  // namespace
}  // namespace engine
