#pragma once

#include <cstdint>
#include <vector>

/// Where sound goes. The default device is opened when the first sound plays, unless the run is headless. Without a
/// device everything still works, and sounds end on time by the real clock.
namespace engine::Audio {

inline constexpr int kLoopbackRate = 44100;

/// Ends every sound and closes the device, so that the next sound opens it with the speakers that it reports by then.
void Reset();

/// Sends sound to `Mix` in place of a device, until the next `Reset`. False when the library cannot do that.
bool OpenLoopback();
/// The next frames of the loopback's sound, left and right in turn. Its sounds move on by this call only.
std::vector<std::int16_t> Mix(int frames);

}  // namespace engine::Audio
