#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/device/key.h"
#include "engine/math/vector.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
    Vector2 delta;  ///< since the last frame
};

/// Touches, mouse and keys, constant within a frame. Positions are screen points.
namespace Input {

/// The primary, the secondary and the middle button are 0, 1 and 2.
inline constexpr int mouseButtonCount = 3;

/// In the order in which they began. A touch that ended is listed for that one frame.
const std::vector<Touch>& Touches();

/// Whether a finger, not the mouse, was the last to press.
bool TouchSupported();

/// The first finger presses button 0 too. The position follows the latest touch, and stays where that ended.
Vector2 MousePosition();
bool GetMouseButton(int button);
bool GetMouseButtonDown(int button);
bool GetMouseButtonUp(int button);
Vector2 MouseWheel();

bool GetKey(Key key);
bool GetKeyDown(Key key);
bool GetKeyUp(Key key);

/// Takes the oldest entry of this frame's key queue. What nobody takes is gone by the next frame.
std::optional<KeyEvent> PopKeyEvent();

/// A text field switches this on while it edits: only then does the window deliver typed and composed text.
bool IsCompositionOn();
void SetCompositionOn(bool on);

/// What the input method holds and has not yet delivered.
const std::string& CompositionText();

// The window and the tests feed input alike. It shows from the next frame on, in order; a finger or button changes
// once a frame, so a press and its release always land in two frames.

void InjectTouch(int fingerId, TouchPhase phase, Vector2 position);
void InjectMouseMove(Vector2 position);
void InjectMouseButton(int button, bool down);
void InjectWheel(Vector2 delta);
void InjectKey(Key key, bool down, KeyModifiers modifiers = {});
void InjectText(std::string_view text);
void InjectComposition(std::string text);

}  // namespace Input

/// The system's clipboard while a real window is open, else one of the process's own.
namespace Clipboard {

std::string Text();
void SetText(std::string text);

}  // namespace Clipboard
}  // namespace engine
