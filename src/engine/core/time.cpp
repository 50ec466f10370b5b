/*
 * Keeps the game, unscaled and real clocks. Advance moves them once per frame, after which
 * TakeFixedStep can be called until it returns false to spend the scaled time in fixed steps. Real
 * time is the sum of the frames until FollowWallClock switches it to the steady clock; its state
 * is atomic because other threads may read it.
 */
#include "engine/core/time.h"

#include <algorithm>
#include <atomic>
#include <chrono>

#include "engine/core/clock.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Forgives the error that adding up fractions leaves, so that a step or a due time is not put off
// by a frame.
constexpr double kRounding = 1e-5;
constexpr double kStartTime = Time::kFixedDelta;
/// Bounds the fixed steps that a script can ask of one frame.
constexpr float kMaxScale = 100;

double gameTime = kStartTime;
double unscaledTime = kStartTime;
double sceneLoadTime = kStartTime;
double unsteppedTime = 0;
float gameDelta = 0;
float unscaledDelta = 0;
float timeScale = 1;
std::int64_t frameCount = 0;

std::atomic<double> steppedRealTime = 0;
std::atomic<double> wallClockOrigin = 0;
std::atomic<bool> followsWallClock = false;

double WallClock() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

namespace Time {

float Now() {
    return static_cast<float>(gameTime);
}
double PreciseNow() {
    return gameTime;
}
float Delta() {
    return gameDelta;
}
float Unscaled() {
    return static_cast<float>(unscaledTime);
}
float UnscaledDelta() {
    return unscaledDelta;
}
float SinceSceneLoad() {
    return static_cast<float>(gameTime - sceneLoadTime);
}
double Real() {
    return followsWallClock ? WallClock() - wallClockOrigin : steppedRealTime.load();
}

void FollowWallClock() {
    // Picks the origin so that Real() goes on without a jump: at 3 with the wall clock at 1003,
    // the origin becomes 1000.
    wallClockOrigin = WallClock() - Real();
    followsWallClock = true;
}

float Scale() {
    return timeScale;
}

void SetScale(float scale) {
    // NaN fails this comparison too, and is refused.
    if (scale >= 0) {
        timeScale = std::min(scale, kMaxScale);
    } else {
        Log::Error("The time scale cannot be {}", scale);
    }
}

std::int64_t FrameCount() {
    return frameCount;
}

}  // namespace Time

namespace clock {

void Advance(double seconds) {
    // Negated so that NaN also becomes 0.
    if (!(seconds > 0)) seconds = 0;
    const double scaled = seconds * timeScale;
    ++frameCount;
    unscaledDelta = static_cast<float>(seconds);
    gameDelta = static_cast<float>(scaled);
    unscaledTime += seconds;
    gameTime += scaled;
    unsteppedTime += scaled;
    steppedRealTime = steppedRealTime + seconds;
}

bool TakeFixedStep() {
    // An unstepped time of 0.05 gives two steps and leaves 0.01 for later frames. The tolerance
    // can leave a remainder slightly below 0, which the next frame makes up.
    if (unsteppedTime + kRounding < Time::kFixedDelta) return false;
    unsteppedTime -= Time::kFixedDelta;
    return true;
}

void MarkSceneLoad() {
    sceneLoadTime = gameTime;
}

void Restart() {
    gameTime = unscaledTime = sceneLoadTime = kStartTime;
    unsteppedTime = 0;
    gameDelta = unscaledDelta = 0;
    timeScale = 1;
    frameCount = 0;
    steppedRealTime = 0;
    wallClockOrigin = 0;
    followsWallClock = false;
}

bool HasCome(double time) {
    return gameTime + kRounding >= time;
}

}  // namespace clock
}  // namespace engine
