/*
 * Draws an overlay over a test screen, taps its toggle and counts pixels of the labels' colours.
 * The state lives in the test: the draw callback stores what Toggle returns.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/overlay/overlay.h"
#include "support/engine/canvas_rig.h"
#include "support/engine/pixels.h"
#include "support/engine/test_font.h"

namespace engine {
namespace {

int CountIn(const Bitmap& screen, const Rect& area, Color color) {
    return test::CountPixels(screen.Cut({ToInt(area.x), ToInt(area.y), ToInt(area.width), ToInt(area.height)}), color);
}

TEST(Overlay, DrawsFromTheTopLeftAndTogglesOnAPress) {
    test::OpenScreen(320, 200);
    test::CanvasRig rig({320, 200});
    Overlay::SetFont(test::MakeFont());
    bool shown = false;
    // Added first, so its exception must not keep the next callback from drawing.
    Overlay::OnDraw().Add([] { throw std::runtime_error("a faulty overlay"); });
    Overlay::OnDraw().Add([&shown] {
        shown = Overlay::Toggle(shown, "Show States");
        if (shown) Overlay::Label("\t状态 Idle", {.fontSize = 24, .textColor = Color::green}, 5);
        Overlay::Label({200, 150, 100, 30}, "FPS: 60", {.background = Color::blue});
        Overlay::Box({250, 140, 70, 60}, "Box");
    });

    const Rect secondRow{0, 140, 200, 36};
    EXPECT_EQ(CountIn(test::DrawFrame(), secondRow, Color::green), 0);

    rig.Tap({10, 190});
    const Bitmap screen = test::DrawFrame("overlay");
    EXPECT_TRUE(shown);
    EXPECT_GT(CountIn(screen, secondRow, Color::green), 20);
    // The overlay measures from the top, the bitmap from the bottom: the label's y 150 to 180
    // becomes 20 to 50. The box, drawn later, covers it from x = 250, which leaves 50 columns.
    EXPECT_EQ(CountIn(screen, {200, 20, 100, 5}, Color::blue), 50 * 5);
}

}  // namespace
}  // namespace engine
