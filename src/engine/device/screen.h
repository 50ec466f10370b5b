#pragma once

#include "engine/math/shapes.h"

namespace engine {

struct ScreenSize {
    int width = 0;
    int height = 0;

    bool operator==(const ScreenSize&) const = default;
};

/// The pixels that the game draws to. Points start bottom-left. It has a size also without a window.
namespace Screen {

inline constexpr ScreenSize defaultSize{1280, 720};
inline constexpr int maxSide = 8192;

int Width();
int Height();
Vector2 Size();

/// Draws at this size from now on, stretched over the display.
void SetResolution(int width, int height);

/// Whether the window covers the whole display; a window that is shown follows it at its next picture. Off at first.
bool FullScreen();
void SetFullScreen(bool on);

/// The window's own pixels. The screen has the same size until a resolution is set.
ScreenSize DisplaySize();
void SetDisplaySize(int width, int height);

/// The area that no notch covers, in screen pixels: by default all of the screen.
Rect SafeArea();

/// What the device covers at each edge, in display pixels.
void SetSafeInsets(int left, int bottom, int right, int top);

}  // namespace Screen

/// The quality level, from 0 (low) to 2 (high, the default).
namespace Quality {

inline constexpr int levelCount = 3;

int Level();

/// Clamps the level.
void SetLevel(int level);

}  // namespace Quality
}  // namespace engine
