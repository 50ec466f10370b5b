#pragma once

#include <cstdint>

/// The clocks, in seconds. Real time runs on; the others are constant within a frame.
namespace engine::Time {

inline constexpr float kFixedDelta = 0.02f;

/// Game time, which the time scale stretches. Always above 0, since 0 means "unset" to the game.
float Now();
/// The same without the rounding of a float, which grows over hours.
double PreciseNow();
/// The game time that this frame covers.
float Delta();
float Unscaled();
float UnscaledDelta();
/// Game time since the last replacing scene load.
float SinceSceneLoad();

/// Time since the start of the run; any thread may ask. It is the sum of the frames' lengths, so that tests and
/// fixed-step runs govern it too, until FollowWallClock() is called.
double Real();
void FollowWallClock();

float Scale();
/// Takes effect from the next frame. A negative or NaN scale is refused.
void SetScale(float scale);

/// 1 during the first frame.
std::int64_t FrameCount();

}  // namespace engine::Time
