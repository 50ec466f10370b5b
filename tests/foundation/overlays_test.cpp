/*
 * Checks the debugging overlays, first by their state and then by the pixels they draw. The state
 * tests step the harness's clock and read log lines, frame rates and screen sizes; the drawing
 * tests open a small screen, set a font and a camera, and sample or count coloured pixels in a
 * drawn frame. Replaceable static functions supply the main camera, the development setting and
 * the Lua memory figure, and a guard is set on each before it is replaced.
 */
#include <gmock/gmock.h>

#include "engine/device/screen.h"
#include "engine/render/camera.h"
#include "foundation/debug/debug_render.h"
#include "foundation/debug/game_sys.h"
#include "foundation/fsm/machine.h"
#include "support/engine/harness.h"
#include "support/engine/pixels.h"
#include "support/engine/test_font.h"

using namespace engine;

TEST(DebugHelper, ABurstOfLinesScrollsInAndTheOldestGoEarly) {
    // With no helper present the line is dropped: the counts below end at 12, not 13.
    exDebugHelper::ScreenLog("nobody shows this");
    const auto helper = SceneObject::Create()->AddComponent<exDebugHelper>();
    for (int i = 0; i < 12; ++i) exDebugHelper::ScreenLog(std::to_string(i));
    exDebugHelper::ScreenPrint("one frame");
    EXPECT_EQ(helper->PrintText(), "one frame\n");

    // Each frame lets in half of the waiting lines, rounded up: of 12 come 6, then 3 of 6, 2 of 3,
    // and the last one. Text from ScreenPrint is gone after a single frame.
    for (const std::size_t shown : {6, 9, 11, 12}) {
        test::Step();
        EXPECT_EQ(helper->Logs().size(), shown);
        EXPECT_EQ(helper->PrintText(), "");
    }
    test::Advance(1.4);
    // Lines "0" and "1" have left already, although they came in with "2" in the same frame.
    EXPECT_EQ(helper->Logs().front().text, "2");
    EXPECT_NEAR(exDebugHelper::GetFPS(), 50, 0.1);
    test::Advance(3.4);
    EXPECT_NEAR(helper->Logs().front().Ratio(), 0.5, 0.1);
    test::Advance(0.3);
    EXPECT_TRUE(helper->Logs().empty());
}

TEST(GameSys, LogsOnlyInDevelopmentMode) {
    const test::LogCapture log;
    const auto object = SceneObject::Create();
    const auto helper = object->AddComponent<exDebugHelper>();
    const auto system = object->AddComponent<GameSys>();
    GameSys::LogColor("green", Color::green);
    GameSys::LogError("shown");
    test::Step(2);
    EXPECT_EQ(helper->Logs().at(0).style->textColor, Color::green);
    // LogColor must not write its colour into the shared normal style, or later plain lines would
    // be green too.
    EXPECT_EQ(system->logStyleNormal.textColor, Color::white);

    const test::Restore keepsThePattern(GameSys::developmentPatternOf);
    GameSys::developmentPatternOf = [](SceneObject&) { return false; };
    system->gameCenter = object;
    // The copy brings a second GameSys to life while the replaced function answers false; from
    // then on LogError writes nothing.
    Instantiate(*object);
    GameSys::LogError("hidden");
    EXPECT_THAT(log.Errors(), testing::ElementsAre("shown"));
}

TEST(DebugRender, TogglesOnTheMainCameraAndCountsFrames) {
    // Without a main camera to attach to, the call does nothing harmful, and the later call still
    // opens the display.
    DebugRender::OpenDebugRender();
    const auto camera = SceneObject::Create()->AddComponent<Camera>();
    const test::Restore keepsTheCamera(DebugRender::mainCamera);
    DebugRender::mainCamera = [&] { return camera; };
    DebugRender::OpenDebugRender();
    // Nine frames of 0.125 s last a little over a second, and the result is the rate of 8 frames a
    // second, not the 9 frames seen.
    test::Step(9, 0.125);
    EXPECT_EQ(camera->GetComponent<DebugRender>()->Fps(), 8);
    DebugRender::OpenDebugRender();
    EXPECT_FALSE(camera->GetComponent<DebugRender>());
}

TEST(DebugRender, ScalesLargeScreensDownToCoverTheDesign) {
    // Unscaled, the screen's own size in full-screen mode; scaled, only a screen wider than the design changes, and it
    // leaves that mode.
    const struct {
        ScreenSize before;
        bool needScale;
        ScreenSize after;
        bool fullScreen;
    } cases[] = {{{1280, 720}, false, {1280, 720}, true},
                 {{1280, 720}, true, {1280, 720}, true},
                 {{2340, 1080}, true, {1386, 640}, false},
                 {{1920, 1080}, false, {1920, 1080}, true},
                 {{1920, 1080}, true, {1350, 759}, false}};
    // The scaled sizes fit a design of 1350 by 640, using the larger of the two ratios so that
    // both sides are covered. For 2340 by 1080 that is 640/1080, giving 1386.67 by 640, cut to
    // 1386; for 1920 by 1080 it is 1350/1920, giving 1350 by 759.375, cut to 759.
    for (const auto& row : cases) {
        Screen::SetResolution(row.before.width, row.before.height);
        DebugRender::SetResolutionScreen(row.needScale);
        EXPECT_EQ((ScreenSize{Screen::Width(), Screen::Height()}), row.after);
        EXPECT_EQ(Screen::FullScreen(), row.fullScreen) << row.before.width << " " << row.needScale;
    }
    // The mode is global to the screen, so it is put back whichever row ran last.
    Screen::SetFullScreen(false);
}

TEST(Overlays, DrawInTheirCorners) {
    test::OpenScreen(800, 400);
    Overlay::SetFont(test::MakeFont());
    const auto camera = test::MakeCamera();
    camera->backgroundColor = {0.2f, 0.25f, 0.3f};
    camera->Owner().AddComponent<DebugRender>();
    const test::Restore keepsTheMemory(DebugRender::luaKilobytes);
    DebugRender::luaKilobytes = [] { return 1536.0; };

    const auto helper = SceneObject::Create()->AddComponent<exDebugHelper>();
    helper->offset = {10, 60};
    helper->fpsAnchor = 2;
    helper->fpsStyle = OverlayStyle{.background = Color::red};
    helper->showScreenDebugText = true;
    exDebugHelper::ScreenLog("older");
    exDebugHelper::ScreenLog("newest", exDebugHelper::LogType::None, OverlayStyle{.background = Color::blue});
    // Log lines come in over several frames, so both are given time to appear.
    test::Step(3);
    // Printed last, just before the drawing, because such text lasts for one frame only.
    exDebugHelper::ScreenPrint({400, 100}, "centred", OverlayStyle{.background = Color::cyan});

    const Bitmap frame = test::DrawFrame("overlays");
    // On an 800 by 400 screen the offset {10, 60} puts the box's corner at 790, 340, so this is
    // the outermost pixel inside it.
    EXPECT_THAT(frame.At(789, 339), test::IsColor(Color::red));
    EXPECT_THAT(frame.At(789, 10), test::IsColor(Color::blue));
    // The square reaches 10 pixels to each side of 400, 100, the point at which the text is
    // centred.
    EXPECT_GT(test::CountPixels(frame.Cut({390, 90, 20, 20}), Color::cyan), 100);
    EXPECT_GT(test::CountPixels(frame.Cut({200, 370, 150, 30}), Color::white, 80), 20);
}

TEST(Overlays, TheMachinesPanelShowsActiveStatesInGreen) {
    test::OpenScreen(200, 160);
    Overlay::SetFont(test::MakeFont());
    test::MakeCamera();
    fsm::Machine machine;
    machine.AddChild("idle");
    machine.AddChild("run");
    Overlay::OnDraw().Add([&] { machine.ShowDebugGUI("Hero", {}); });

    // Counted before Start as a base, so that green found elsewhere in the frame cannot pass for
    // an active state.
    const int stopped = test::CountPixels(test::DrawFrame(), Color::green, 100);
    machine.Start();
    // Starting makes "idle", the first child, active, and its entry adds the extra green.
    EXPECT_GT(test::CountPixels(test::DrawFrame("machine"), Color::green, 100), stopped);
}
