/*
 * Draws into a framebuffer of its own, so that the screen's resolution may differ from the
 * window's and a hidden window still yields pixels. Open makes the window, the context and the GL
 * objects; Framebuffer fits the storage to the screen's size when asked, and Present copies the
 * colours to the window. All of them share one state, whose context decides whether the window
 * counts as open. A failure within Open goes through Close, which releases what has been made so
 * far.
 */
#include "engine/device/window.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <fmt/core.h>

#include "engine/device/screen.h"
#include "engine/render/gpu/device.h"

namespace engine::Window {
namespace {

struct State {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool visible = false;
    /// What the window was last told.
    bool fullScreen = false;

    GLuint framebuffer = 0;
    GLuint colour = 0;
    GLuint depthAndStencil = 0;
    ScreenSize framebufferSize;
};

State state;

// The message is built first, since Close shuts SDL down and its error text would be lost.
[[noreturn]] void Fail(std::string_view action) {
    const std::string message = fmt::format("cannot {}: {}", action, SDL_GetError());
    Close();
    throw WindowError(message);
}

void Attach(GLuint buffer, GLenum format, GLenum attachment) {
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    glRenderbufferStorage(GL_RENDERBUFFER, format, state.framebufferSize.width, state.framebufferSize.height);
    glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
}

// Gives both renderbuffers new storage, whose content is undefined, so the colour is cleared to
// black. The caller may be drawing elsewhere, so its draw framebuffer is bound again at the end.
void ResizeFramebuffer(ScreenSize size) {
    GLint bound = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    state.framebufferSize = size;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, state.framebuffer);
    Attach(state.colour, GL_RGBA8, GL_COLOR_ATTACHMENT0);
    Attach(state.depthAndStencil, GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL_ATTACHMENT);
    constexpr GLfloat black[] = {0, 0, 0, 1};
    glClearBufferfv(GL_COLOR, 0, black);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, bound);
}

}  // namespace

void Open(const Options& options) {
    if (IsOpen()) return;
    // Has to precede the start of the video subsystem, which picks its driver then. The override
    // priority wins over a driver named in the environment.
    if (options.headless) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    // Input lets the first finger stand in for the mouse itself; the system must not do so as well.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("reach the display");
    // Left to choose, the library falls back to a window that nobody sees.
    if (!SDL_GetHint(SDL_HINT_VIDEODRIVER) && SDL_GetCurrentVideoDriver() == std::string_view("offscreen")) {
        Close();
        throw WindowError("there is no display");
    }

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
        SDL_GL_SetAttribute(channel, 8);
    }
    const Uint32 flags = SDL_WINDOW_OPENGL | (options.headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE);
    state.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    options.width, options.height, flags);
    if (!state.window) Fail("open a window");
    state.context = SDL_GL_CreateContext(state.window);
    if (!state.context) Fail("get an OpenGL ES 3.0 context");
    gpu::ForgetContext();
    state.visible = !options.headless;
    SDL_GL_SetSwapInterval(0);  // the main loop keeps the pace

    // Must come before Framebuffer() below, which takes its size from Screen.
    Screen::SetDisplaySize(options.width, options.height);
    glGenFramebuffers(1, &state.framebuffer);
    glGenRenderbuffers(1, &state.colour);
    glGenRenderbuffers(1, &state.depthAndStencil);
    // The stored size is still 0 x 0, so this first call also allocates the renderbuffers.
    glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer());
}

// Also works on a half-opened state, as each handle is checked. The context goes before its
// window, and resetting the state makes a second call harmless and lets Open start afresh.
void Close() {
    if (state.context) SDL_GL_DeleteContext(state.context);
    gpu::ForgetContext();
    if (state.window) SDL_DestroyWindow(state.window);
    state = {};
    SDL_Quit();
}

bool IsOpen() {
    return state.context != nullptr;
}

bool IsVisible() {
    return state.visible;
}

// Compares sizes at each call, so a new resolution takes effect at the next one. The name stays
// the same; only the storage behind it changes.
unsigned Framebuffer() {
    const ScreenSize size{Screen::Width(), Screen::Height()};
    if (IsOpen() && size != state.framebufferSize) ResizeFramebuffer(size);
    return state.framebuffer;
}

void Present() {
    if (!IsOpen()) return;
    // Binds for reading as well as drawing, which makes this the source of the blit below.
    glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer());
    if (!state.visible) return glFlush();
    if (Screen::FullScreen() != state.fullScreen) {
        // Remembered so that the window is told only about a change, not at every frame.
        state.fullScreen = Screen::FullScreen();
        SDL_SetWindowFullscreen(state.window, state.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }

    const ScreenSize display = Screen::DisplaySize();
    // A scissor left on by the game would clip the blit to its rectangle.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, Screen::Width(), Screen::Height(), 0, 0, display.width, display.height, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    SDL_GL_SwapWindow(state.window);
    glBindFramebuffer(GL_FRAMEBUFFER, state.framebuffer);
}

}  // namespace engine::Window

#ifdef __SANITIZE_ADDRESS__
// What an unloaded graphics driver still holds would be reported as leaks of no known module, so it stays loaded.
extern "C" int dlclose(void*) {
    return 0;
}
#endif
