/*
 * Checks that injected touches, mouse events and keys wait in a queue and show only in later
 * frames. One test::Step() is one frame, so what a test expects depends on how many steps it has
 * taken since it injected its events. Phases that would hide each other are spread over several
 * frames.
 */
#include "engine/device/input.h"

#include <gmock/gmock.h>

#include "support/engine/harness.h"

using namespace engine;

TEST(Input, AQuickSwipeShowsEachPhaseInAFrameOfItsOwn) {
    Input::InjectTouch(3, TouchPhase::Began, {10, 10});
    Input::InjectTouch(3, TouchPhase::Moved, {20, 10});
    // Both moves share one frame: x goes from 10 over 20 to 40, so the delta shown is 30 and not
    // the 20 of the last move.
    Input::InjectTouch(3, TouchPhase::Moved, {40, 10});
    Input::InjectTouch(3, TouchPhase::Ended, {40, 15});
    EXPECT_TRUE(Input::Touches().empty());

    test::Step();
    EXPECT_EQ(Input::Touches().at(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    test::Step();
    EXPECT_EQ(Input::Touches().at(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::Touches().at(0).delta, (Vector2{30, 0}));
    test::Step();
    EXPECT_EQ(Input::Touches().at(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    test::Step();
    EXPECT_TRUE(Input::Touches().empty());
    EXPECT_EQ(Input::MousePosition(), (Vector2{40, 15}));
}

TEST(Input, ThePointerIsWhereTheLatestTouchIs) {
    Input::InjectTouch(0, TouchPhase::Began, {1, 1});
    test::Step();
    Input::InjectTouch(1, TouchPhase::Began, {50, 50});
    test::Step();
    EXPECT_EQ(Input::Touches().at(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::MousePosition(), (Vector2{50, 50}));
    // Button 0 went down with the first touch, a frame earlier; the second touch takes over the
    // pointer without a new press.
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
}

TEST(Input, AClickIsSeenWhereItHappened) {
    Input::InjectMouseMove({5, 5});
    Input::InjectMouseButton(1, true);
    Input::InjectMouseButton(1, false);
    // This move is still held back in the frame that shows the release, so the pointer reads {5,
    // 5} there.
    Input::InjectMouseMove({99, 99});

    test::Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(1) && Input::GetMouseButton(1) && !Input::GetMouseButtonUp(1));
    test::Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_EQ(Input::MousePosition(), (Vector2{5, 5}));
    EXPECT_FALSE(Input::GetMouseButton(-1) || Input::GetMouseButton(3));
}

TEST(Input, TheKeyQueueKeepsTheOrderForOneFrame) {
    Input::InjectKey(Key::V, true, {.control = true});
    Input::InjectText("😀");
    test::Step();
    EXPECT_TRUE(Input::GetKeyDown(Key::V));
    EXPECT_TRUE(Input::PopKeyEvent().value().modifiers.control);
    // The emoji needs two UTF-16 units, and the first event carries the high surrogate.
    EXPECT_EQ(Input::PopKeyEvent().value().character, 0xD83D);

    test::Step();
    EXPECT_FALSE(Input::PopKeyEvent());
    EXPECT_TRUE(Input::GetKey(Key::V) && !Input::GetKeyDown(Key::V));
}
