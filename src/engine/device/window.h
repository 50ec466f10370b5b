#pragma once

#include <stdexcept>
#include <string>

namespace engine {

class WindowError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The window and its OpenGL ES 3.0 context, which is current on the main thread for as long as it is open.
namespace Window {

struct Options {
    std::string title = "Mirel";
    int width = 1280;
    int height = 720;
    bool headless = true;  ///< needs no display and shows nothing, but draws all the same
};

/// Also sets the display's size. Does nothing while the window is open. Throws WindowError.
void Open(const Options& options = {});
void Close();

/// Without a window there is no GL context, and nothing may draw.
bool IsOpen();

/// Whether a real window is open.
bool IsVisible();

/// The GL framebuffer that stands for the screen; draw here, never to framebuffer 0. It always has the screen's
/// size, RGBA8 colour, 24 bits of depth and 8 of stencil, and keeps its pixels until they are drawn over.
unsigned Framebuffer();

/// Hands what the system has reported to Input, Screen and Application. Call it before each frame.
void PollEvents();

/// Stretches the screen's pixels over the window. Call it after each frame. Leaves `Framebuffer()` bound.
void Present();

}  // namespace Window
}  // namespace engine
