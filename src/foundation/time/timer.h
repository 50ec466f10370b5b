#pragma once

#include <cstdint>
#include <functional>

/// The process's timing wheel. It has no clock: whoever uses it feeds `Tick` once a frame, on the main thread.
namespace Timer {

/// The length of one tick.
inline constexpr int jiffies_msec = 50;
inline constexpr float jiffies_sec = 0.05f;

/// Gets the timer's serial. An exception that leaves it is logged, and the other timers go on.
using Handler = std::function<void(std::uint32_t)>;

/// Runs the handler `loop` times, or for ever when that is negative. Times are seconds, rounded up to whole ticks:
/// at least one, and at most some 24 days. Returns the timer's serial, which is never 0.
std::uint32_t Schedule(Handler handler, float delay, float interval, int loop);
std::uint32_t ScheduleOnce(Handler handler, float delay);
std::uint32_t ScheduleForever(Handler handler, float delay, float interval);

/// Harmless for an unknown serial, and inside the timer's own handler.
void UnSchedule(std::uint32_t sn);

/// Feeds time and runs every tick that is due.
void Tick(float deltaTime);

/// The seconds fed so far.
float Now();

}  // namespace Timer
