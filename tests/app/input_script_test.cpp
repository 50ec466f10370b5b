/*
 * Input scripts are written to a temporary folder and replayed by a headless client through
 * --input. One test drives the frames itself and records the touches the engine reports, which
 * shows the exact path of a tap and a drag. The others let the client run to its end and judge the
 * status, the log and the number of frames, both for scripts that finish and for scripts that
 * cannot. Fixed time steps and small frame limits keep the runs repeatable and short.
 */
#include "app/input_script.h"

#include <gmock/gmock.h>

#include "app/client.h"
#include "engine/core/time.h"
#include "engine/device/application.h"
#include "engine/device/input.h"
#include "support/engine/canvas_rig.h"
#include "support/engine/harness.h"

using namespace engine;
using testing::HasSubstr;

namespace {

// The parts of a touch that the script determines, comparable so that a whole recording can be
// checked as one list.
struct Seen {
    TouchPhase phase;
    Vector2 position;
    bool operator==(const Seen&) const = default;
};

// Lets the test framework print a recorded touch readably when the lists differ; the phase appears
// as its number.
std::ostream& operator<<(std::ostream& out, const Seen& seen) {
    return out << static_cast<int>(seen.phase) << " at " << seen.position.x << ", " << seen.position.y;
}

}  // namespace

TEST(InputScript, ReplaysTapsAndDragsThroughTheInputAndSavesTheFramesAskedFor) {
    const test::TempDir dir;
    const test::LogCapture log;
    const std::string picture = dir.Path() / "button.png";
    const std::string script = dir.Write("input.txt",
                                         "# Taps the button once it shows.\n"
                                         "wait Panel/Button\n"
                                         "tap Panel/Button\n"
                                         "after 3\n"
                                         "drag 10 10 50 30 4\n"
                                         "save " +
                                             picture +
                                             "\n"
                                             "mark dragged\n"
                                             "quit\n");
    // The test calls RunFrame itself in place of Run, since it has to add the button in the middle
    // of the run and look at the touches after each frame.
    Client client(
        *ClientOptions::Parse({"--headless", "--size", "200x100", "--fixed-step", "0.02", "--input", script}));
    const test::CanvasRig rig({200, 100});
    const Ref<RectTransform> panel = rig.AddRect({0, 0, 200, 100}, {}, "Panel");

    std::vector<Seen> seen;
    Ref<RectTransform> button;
    // The quit step normally ends the loop. The bound of 40 frames makes a script that gets stuck
    // fail the checks below and not hang.
    for (int frame = 0; frame < 40 && !Application::QuitRequested(); ++frame) {
        // The wait holds the tap back until the button is there.
        if (frame == 5) button = rig.AddRect({120, 40, 40, 20}, panel, "Button");
        client.RunFrame();
        for (const Touch& touch : Input::Touches()) seen.push_back({touch.phase, touch.position});
    }

    ASSERT_TRUE(button);
    // A tap on a named object lands at its centre: 120 + 40 / 2 = 140 across and 40 + 20 / 2 = 50
    // down the other axis.
    const Vector2 middle = rig.CenterOf(*button);
    EXPECT_NEAR(middle.x, 140, 0.5);
    EXPECT_NEAR(middle.y, 50, 0.5);
    // The tap is a press and a release at one point. The drag from 10, 10 to 50, 30 in 4 frames
    // advances by 40 / 4 = 10 and 20 / 4 = 5 each frame, and its last step is the release at the
    // end point. The list is exact, so a touch sent before the button existed would fail it.
    EXPECT_THAT(seen, testing::ElementsAre(Seen{TouchPhase::Began, middle}, Seen{TouchPhase::Ended, middle},
                                           Seen{TouchPhase::Began, {10, 10}}, Seen{TouchPhase::Moved, {20, 15}},
                                           Seen{TouchPhase::Moved, {30, 20}}, Seen{TouchPhase::Moved, {40, 25}},
                                           Seen{TouchPhase::Ended, {50, 30}}));
    EXPECT_TRUE(Application::QuitRequested());
    EXPECT_EQ(Application::ExitStatus(), 0);
    EXPECT_THAT(dir.Read("button.png"), testing::StartsWith("\x89PNG"));
    EXPECT_TRUE(log.Has("input: dragged"));
}

TEST(InputScript, ARunThatEndsBeforeTheScriptSaysWhereTheScriptStood) {
    const test::TempDir dir;
    const test::LogCapture log;
    const std::string script = dir.Write("input.txt", "# Waits for ever.\nafter 2\nwait Nowhere\nquit\n");
    EXPECT_EQ(Client(*ClientOptions::Parse(
                         {"--headless", "--size", "8x8", "--fixed-step", "0.1", "--frames", "10", "--input", script}))
                  .Run(),
              0);
    EXPECT_TRUE(log.Has("input: the run ended with " + script + " at line 3, before its last step"));
}

// One script and how its run must end.
struct Ending {
    const char* script;
    const char* error;  ///< none for a run that ends well
};

/// A process has one run, so each case is a test of its own.
class InputScriptEnding : public testing::TestWithParam<Ending> {};

TEST_P(InputScriptEnding, AWaitInVainOrAMissingTargetEndsTheRunWithAnError) {
    const test::TempDir dir;
    const test::LogCapture log;
    // A picture goes only into a folder that exists.
    std::string script = GetParam().script;
    // The temporary folder is known only once the test runs, so the scripts name it as $DIR. The
    // first occurrence is replaced, 4 being the length of that mark.
    if (const std::size_t place = script.find("$DIR"); place != script.npos) script.replace(place, 4, dir.Path());
    const int status = Client(*ClientOptions::Parse({"--headless", "--size", "8x8", "--fixed-step", "0.1", "--frames",
                                                     "50", "--input", dir.Write("input.txt", script)}))
                           .Run();
    if (!GetParam().error) {
        EXPECT_EQ(status, 0);
        EXPECT_THAT(log.Errors(), testing::IsEmpty());
        // The longest good script has five steps and must quit in fewer than five frames, so steps
        // with nothing to wait for share a frame.
        EXPECT_LT(Time::FrameCount(), 5);
        return;
    }
    EXPECT_EQ(status, 1);
    // Exactly one error is logged; the steps behind the failed one add none.
    EXPECT_THAT(log.Errors(), testing::ElementsAre(HasSubstr(GetParam().error)));
    // A refused save does not create the folder it was pointed at.
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "none"));
    EXPECT_LT(Time::FrameCount(), 20) << "and the run ends there";
}

INSTANTIATE_TEST_SUITE_P(InputScript, InputScriptEnding,
                         testing::Values(Ending{"mark one\nmark two\nwait-log one\nwait-log two\nquit\n", nullptr},
                                         Ending{"limit 5\nwait Nowhere\nquit\n",
                                                "input: waited 5 frames in vain for Nowhere"},
                                         // Each wait-log searches behind what the one before it found.
                                         Ending{"mark one\nmark two\nlimit 5\nwait-log two\nwait-log one\nquit\n",
                                                "input: waited 5 frames in vain for the log to say \"one\""},
                                         Ending{"tap Nowhere\nquit\n", "input: there is no Nowhere on a canvas to tap"},
                                         Ending{"save $DIR/none/x.png\nquit\n", "none/x.png: there is no folder"},
                                         Ending{"save $DIR\nquit\n", "is a folder"},
                                         // A byte-order mark at the start is read past.
                                         Ending{"\xEF\xBB\xBFmark one\nquit\n", nullptr}));
