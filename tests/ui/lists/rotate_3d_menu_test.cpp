/*
 * Steps a ring of four items by calls and by drag, and checks where they stand once the turn is
 * over. The fixture builds a menu with named items, and ExpectAtFront compares the selected item,
 * the two beside it and the one opposite with fixed places and scales. Time matters throughout:
 * steps too soon after the last one are ignored, and the start of the run counts as a step, so
 * most tests wait first.
 */
#include "ui/widgets/lists/rotate_3d_menu.h"

#include <gtest/gtest.h>

#include "engine/canvas/graphics/graphic.h"
#include "engine/core/time.h"
#include "support/engine/canvas_rig.h"
#include "support/engine/harness.h"

namespace {

using namespace engine;

class Rotate3DMenuTest : public testing::Test {
protected:
    Rotate3DMenuTest() {
        const Ref<RectTransform> holder = rig.AddRect({0, 200, 800, 200}, {}, "Menu");
        // The menu stays inactive until its list is filled, so that it does not wake up with no
        // items.
        holder->Owner().SetActive(false);
        holder->Owner().AddComponent<Graphic>();
        menu = holder->Owner().AddComponent<Rotate3DMenu>();
        for (int i = 0; i < 4; ++i) menu->rectTransList.push_back(rig.AddRect({0, 0, 50, 50}, holder, "Item"));
        for (int i = 0; i < 4; ++i) menu->rectTransList[i]->Owner().SetName("Item" + std::to_string(i));
        holder->Owner().SetActive(true);
    }

    /// The selected item stands at the front, full size and drawn last, and the others where they belong.
    void ExpectAtFront(int index) const {
        ASSERT_EQ(menu->CurIndex(), index);
        const Ref<SceneObject> current = menu->CurObj();
        ASSERT_TRUE(current);
        EXPECT_EQ(current->Name(), "Item" + std::to_string(index));
        const RectTransform& item = *RectTransform::Of(*current);
        EXPECT_NEAR(item.AnchoredPosition().x, 0, 1e-3);
        EXPECT_NEAR(item.AnchoredPosition().y, -50, 1e-3);
        EXPECT_NEAR(item.LocalScale().x, 1, 1e-4);
        // The last of four siblings is drawn over the others.
        EXPECT_EQ(item.SiblingIndex(), 3);
        const RectTransform& back = *menu->rectTransList[(index + 2) % 4];
        EXPECT_NEAR(back.AnchoredPosition().y, 50, 1e-3);
        EXPECT_NEAR(back.LocalScale().x, 0.6, 1e-4);
        EXPECT_NEAR(menu->rectTransList[(index + 1) % 4]->LocalScale().x, 0.8, 1e-4);
    }

    test::CanvasRig rig;
    Ref<Rotate3DMenu> menu;
};

TEST_F(Rotate3DMenuTest, TheStartOfTheRunCountsAsTheLastSmoothStep) {
    ASSERT_LT(Time::Real(), 0.2) << "each test's clock starts again with the run";
    menu->SmoothToNext();
    EXPECT_EQ(menu->CurIndex(), 0) << "within 0.2 s of the start";
    // This moves the clock to 0.3 s whatever the setup took: past the 0.2 s in which steps are
    // ignored, yet still within the 0.5 s that makes the step a quick one.
    test::Advance(0.3 - Time::Real());
    menu->SmoothToNext();
    test::Advance(0.25);
    ExpectAtFront(1);  // within 0.5 s of the start: a quick step, done in 0.2 s
}

TEST_F(Rotate3DMenuTest, ADragAndSmoothAndImmediateStepsEndWithTheItemInFront) {
    test::Advance(0.5);  // past the start of the run, which counts as a step
    ExpectAtFront(0);
    rig.Drag({300, 300}, {420, 300}, 4);
    test::Advance(1);
    ExpectAtFront(1);

    menu->SetIndex(3, true);
    test::Advance(1);
    ExpectAtFront(3);  // two items away, two steps

    menu->SmoothToNext();
    test::Step(3);
    // The jump comes while the turn to item 0 is still running. The wait after it shows that the
    // old turn does not go on and move the items away.
    menu->SetIndex(2, false);
    ExpectAtFront(2);
    test::Advance(1);
    ExpectAtFront(2);  // the turn that ran was dropped

    // An index out of range goes to an end and is not wrapped: below 0 gives the last item and
    // above 3 the first. Wrapping would give item 1 for both -7 and 9.
    menu->SetIndex(-7, false);
    ExpectAtFront(3);
    menu->SetIndex(9, false);
    ExpectAtFront(0);
}

TEST_F(Rotate3DMenuTest, StepsTooCloseTogetherAreIgnoredAndASlowClockStillArrives) {
    test::Advance(0.5);
    menu->SmoothToNext();
    test::Step(5);
    menu->SmoothToNext();
    EXPECT_EQ(menu->CurIndex(), 1) << "0.1 s after the last";
    test::Advance(1);
    ExpectAtFront(1);

    Time::SetScale(0.05f);
    test::Step();
    menu->SmoothToNext();
    test::Advance(0.3);
    menu->SmoothToNext();
    test::Advance(0.3);
    menu->SmoothToPrev();
    // At a scale of 0.05 these 60 s are 3 s of scaled time. From item 1, two steps forward and one
    // back lead to 2.
    test::Advance(60);
    ExpectAtFront(2);
}

TEST(Rotate3DMenu, WithoutItemsDoesNothing) {
    const Ref<Rotate3DMenu> menu = SceneObject::Create("Menu")->AddComponent<Rotate3DMenu>();
    menu->SetIndex(2, false);
    menu->SmoothToNext();
    test::Step(3);
    EXPECT_EQ(menu->CurObj(), nullptr);
    EXPECT_EQ(menu->CurObjName(), "");
    EXPECT_EQ(menu->CurIndex(), -1);
}

}  // namespace
