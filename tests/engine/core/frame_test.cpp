/*
 * Checks what Frame::Restart destroys, runs and resets between two runs in one process. An
 * object's destroy hook and callbacks registered for the shutdown and restart phases add words to
 * one shared list, whose order the first test compares. The second test looks at the frame count
 * and the clocks.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/frame.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "support/engine/harness.h"

namespace {

using namespace engine;
using testing::ElementsAre;

/// What the restart did, in order; only while a test listens, since the shared main restarts after every test.
std::vector<std::string> heard;
bool listening = false;

void Hear(std::string what) {
    if (listening) heard.push_back(std::move(what));
}

// Namespace-scope systems last as long as the program, so restarts after other tests call them
// too; Hear drops those words.
const Frame::System atShutdown{Frame::Phase::Shutdown, [] { Hear("shutdown"); }};
const Frame::System atRestart{Frame::Phase::Restart, [] {
                                  Hear("restart");
                                  // A system forgets its statics here, with the clock still the run's.
                                  Hear(Time::FrameCount() > 0 ? "the run's clock" : "a new clock");
                              }};

struct Goes : Behaviour {
    void OnDestroy() override { Hear("object"); }
};

TEST(Frame, RestartDestroysTheObjectsRunsThePhasesInOrderAndSetsTheClockAndTheLogBack) {
    const Ref<Goes> goes = SceneObject::Create("Goes")->AddComponent<Goes>();
    test::Step(3);
    Time::SetScale(0.25f);
    Log::SetEnabled(false);
    // Still waiting when the restart comes; the step after it would let them be heard if they
    // survived.
    Frame::Post([] { Hear("posted"); });
    Frame::Post([] { Hear("posted"); });

    listening = true;
    Frame::Restart();
    test::Step();
    listening = false;

    EXPECT_THAT(heard, ElementsAre("object", "shutdown", "restart", "the run's clock")) << "posted work is dropped";
    EXPECT_FALSE(goes);
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_TRUE(Log::Enabled());
    const test::LogCapture log;
    Log::Error("heard");
    EXPECT_EQ(log.Count("heard"), 1);
    // The list outlives the test, so it is emptied by hand.
    heard.clear();
}

TEST(Frame, RestartStartsTheFrameCountAndTheClocksAsANewProcessFindsThem) {
    // Time::Now() is compared with its value at the start of the test, not with zero.
    const float start = Time::Now();
    test::Advance(2);
    ASSERT_GT(Time::FrameCount(), 0);
    Frame::Restart();
    EXPECT_EQ(Time::FrameCount(), 0);
    EXPECT_EQ(Time::Real(), 0);
    EXPECT_EQ(Time::Now(), start);
}

}  // namespace
