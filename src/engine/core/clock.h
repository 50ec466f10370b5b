#pragma once

/// The core's own side of Time.
namespace engine::clock {

/// Starts a frame that covers this much unscaled time.
void Advance(double seconds);
/// Takes one fixed step out of the game time that has passed, if there is enough.
bool TakeFixedStep();
void MarkSceneLoad();
/// Back to the state before the first frame, with a scale of 1.
void Restart();

/// Whether the game has reached this time. Allows for rounding, so that five frames of 0.02 s make 0.1 s.
bool HasCome(double gameTime);

}  // namespace engine::clock
