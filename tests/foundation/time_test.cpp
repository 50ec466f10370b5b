#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "foundation/time/delta_timer.h"
#include "foundation/time/time_stamp.h"
#include "foundation/time/timer.h"
#include "support/engine/harness.h"

using testing::ElementsAre;

namespace {

int tick = 0;

void RunTicks(int count) {
    for (int i = 0; i < count; ++i) {
        ++tick;
        ::Timer::Tick(::Timer::jiffies_sec);
    }
}

/// Leaves between a quarter and three quarters of a tick fed but not yet ticked, whatever was fed before, so that a
/// long step's float, which is off by a sixth of a tick at most, makes exactly its number of ticks. A timer due on
/// the next tick tells whether each feed made one; the two make one tick between them.
void Align() {
    ++tick;
    bool ticked = false;
    const std::uint32_t probe = ::Timer::ScheduleOnce([&](std::uint32_t) { ticked = true; }, 0);
    ::Timer::Tick(::Timer::jiffies_sec / 2);
    // Below half a tick is left if that made one, and at least half if not.
    ::Timer::Tick(::Timer::jiffies_sec * (ticked ? 0.25f : 0.75f));
    ::Timer::UnSchedule(probe);
}

/// Counts the ticks of each test from 0.
class TimerTicks : public testing::Test {
protected:
    void TearDown() override { tick = 0; }
};
using Timer = TimerTicks;

TEST_F(Timer, FiresOnItsDueTickWhereverTheWheelsStand) {
    std::map<std::uint32_t, int> due;
    for (const int wait : {0, 1, 100, 26, 16256}) {
        RunTicks(wait);
        for (const int ticks : {1, 127, 128, 255, 256, 300, 16383, 16384, 16511, 40000, 2097152, 2120000}) {
            const auto check = [&](std::uint32_t sn) { EXPECT_EQ(tick, due.extract(sn).mapped()); };
            due[::Timer::ScheduleOnce(check, (ticks - 0.5f) / 20)] = tick + ticks;
        }
    }
    RunTicks(2120000);
    EXPECT_TRUE(due.empty());
}

// One call may feed days at once (a device that slept): the ticks in which nothing comes due are passed over rather
// than turned one by one, and the wheels stand where those ticks would have left them.
TEST_F(Timer, ALongStepFiresWhatFellDueInOrderAndLeavesTheWheelsWhereTheTicksWould) {
    const int delays[] = {1, 127, 128, 255, 256, 16383, 16384, 16511, 40000, 2097152, 2120000, 2130000};
    for (const int wait : {0, 1, 100, 16256, 16383}) {
        for (const int jump : {1, 126, 127, 128, 129, 5000, 16383, 16384, 16385, 2097151, 2097152, 2100000}) {
            RunTicks(wait);
            Align();
            std::map<std::uint32_t, int> due;
            // The delays of those that fired in a long step, and that step's last tick.
            std::vector<int> firedInAStep;
            int stepEnd = -1;
            const auto Step = [&](int ticks) {
                stepEnd = tick += ticks;
                ::Timer::Tick(static_cast<float>(ticks) * ::Timer::jiffies_sec);
            };
            for (const int ticks : delays) {
                const auto record = [&, ticks](std::uint32_t sn) {
                    if (tick == stepEnd) {
                        firedInAStep.push_back(ticks);
                    } else {
                        EXPECT_EQ(tick, due[sn]) << "wait " << wait << ", step " << jump << ", delay " << ticks;
                    }
                    due.erase(sn);
                };
                due[::Timer::ScheduleOnce(record, (ticks - 0.5f) / 20)] = tick + ticks;
            }
            Step(jump);
            std::vector<int> expected;
            std::copy_if(std::begin(delays), std::end(delays), std::back_inserter(expected),
                         [&](int ticks) { return ticks <= jump; });
            EXPECT_EQ(firedInAStep, expected) << "wait " << wait << ", step " << jump;

            // Each of the rest fires on its own tick: long steps up to the tick before, then single ticks.
            firedInAStep.clear();
            std::vector<int> rest;
            for (const auto& [sn, at] : due) rest.push_back(at);
            std::sort(rest.begin(), rest.end());
            for (const int at : rest) {
                if (at - tick > 2) {
                    Align();
                    Step(at - 1 - tick);
                }
                RunTicks(at - tick);
            }
            EXPECT_TRUE(firedInAStep.empty()) << "wait " << wait << ", step " << jump;
            EXPECT_TRUE(due.empty()) << "wait " << wait << ", step " << jump;
            tick = 0;
        }
    }
}

TEST_F(Timer, RepeatsUntilItsCountEndsOrItIsCancelled) {
    std::vector<int> counted;
    std::vector<int> endless;
    ::Timer::Schedule([&](std::uint32_t) { counted.push_back(tick); }, 1, 0.5f, 3);
    ::Timer::ScheduleOnce([](std::uint32_t) { throw std::runtime_error("broken"); }, 0.1f);
    const auto untilFour = [&](std::uint32_t sn) {
        endless.push_back(tick);
        if (tick == 4) ::Timer::UnSchedule(sn);
    };
    ::Timer::ScheduleForever(untilFour, 0.1f, 0);
    const auto never = [](std::uint32_t) { FAIL(); };
    ::Timer::UnSchedule(::Timer::ScheduleOnce(never, 0));
    ::Timer::Schedule(never, 0, 0, 0);
    const std::uint32_t far = ::Timer::ScheduleOnce(never, 1e30f);

    RunTicks(200);
    EXPECT_THAT(counted, ElementsAre(20, 30, 40));
    EXPECT_THAT(endless, ElementsAre(2, 3, 4));
    ::Timer::UnSchedule(far);
}

TEST_F(Timer, ATimeTooLongOrNoNumberEndsTheCallAndStopsNoTimer) {
    std::vector<std::string> fired;
    const auto record = [&](std::string name) { return [&fired, name](std::uint32_t) { fired.push_back(name); }; };
    // A float of 2^21 or more stays the same when 0.05 is taken away.
    ::Timer::ScheduleOnce(record("1 s"), 1);
    ::Timer::ScheduleOnce(record("10 days"), 864000);
    ::Timer::Tick(2097152);
    EXPECT_THAT(fired, ElementsAre("1 s", "10 days"));

    const float now = ::Timer::Now();
    for (const float bad : {NAN, INFINITY, -INFINITY}) ::Timer::Tick(bad);
    EXPECT_EQ(::Timer::Now(), now);
    ::Timer::ScheduleOnce(record("0.1 s"), 0.1f);
    RunTicks(2);
    EXPECT_THAT(fired, ElementsAre("1 s", "10 days", "0.1 s")) << "the timers go on after NaN";

    // Past the longest delay the wheels turn no further in one call.
    ::Timer::ScheduleOnce(record("longest"), 1e30f);
    ::Timer::Tick(3e38f);
    EXPECT_THAT(fired, ElementsAre("1 s", "10 days", "0.1 s", "longest"));
    ::Timer::ScheduleOnce(record("next"), 0.05f);
    RunTicks(1);
    EXPECT_EQ(fired.back(), "next");
}

TEST(DeltaTimer, StartsWithASecondElapsedAndFiresOnlyPastItsInterval) {
    DeltaTimer timer(2);
    EXPECT_THAT((std::vector{timer.Tick(0.5f), timer.Tick(0.5f), timer.Tick(0.5f), timer.Tick(1.5f)}),
                ElementsAre(false, false, true, false));
}

TEST(TimeTexts, UseNoZoneAndChangeUnitAtTwo) {
    EXPECT_EQ(TimeStamp::TimeToString(1528794307), "2018/06-12 09:05");
    EXPECT_EQ(TimeStamp::TimeToElectronicString(-60), "23:59:00");
    EXPECT_EQ(TimeStamp::TimeBetweenTwoTime(TimeStamp::GetUinxTime(90061), TimeStamp::GetUinxTime(0)), 3661);
    EXPECT_EQ(TimeStamp::DateStringFromNow(INT64_MIN), "");

    const std::pair<int, const char*> cases[] = {{-1, "-1s"},  {119, "119s"},   {120, "2m"},   {7199, "119m"},
                                                 {7200, "2h"}, {172799, "47h"}, {172800, "2d"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(TimeMathf::IntTransToTimeStr(seconds), text);
}

}  // namespace
