/*
 * Drives a real window to check that drawing reaches the screen at the chosen resolution and that
 * system events reach Input and Application. Each test opens the window first and closes it before
 * it checks most of its results.
 */
#include "engine/device/window.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <gmock/gmock.h>

#include "engine/device/application.h"
#include "engine/device/input.h"
#include "engine/device/screen.h"
#include "engine/render/drawing.h"
#include "support/engine/harness.h"

using namespace engine;

TEST(Window, TheScreenFollowsTheResolutionAndKeepsItsPixels) {
    Window::Open({.width = 64, .height = 32});
    Screen::SetSafeInsets(8, 0, 4, 2);
    Screen::SetResolution(32, 16);
    // The resolution is half the window's size, so the insets halve too: x is 8 / 2 = 4, the width
    // 32 - 4 - 2 = 26 and the height 16 - 1 = 15.
    EXPECT_EQ(Screen::SafeArea(), (Rect{4, 0, 26, 15}));

    glBindFramebuffer(GL_FRAMEBUFFER, Window::Framebuffer());
    glEnable(GL_SCISSOR_TEST);
    // OpenGL counts rows from the bottom, so this covers rows 8 to 15: row 15 turns red and row 0
    // does not.
    glScissor(0, 8, 32, 8);
    glClearColor(1, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    Window::Present();
    const Bitmap shown = Drawing::ReadScreen();
    Window::Close();

    ASSERT_EQ(shown.Area(), (PixelRect{0, 0, 32, 16}));
    EXPECT_EQ(shown.At(31, 15).r, 255);
    EXPECT_EQ(shown.At(31, 0).r, 0);
}

TEST(Window, SystemEventsReachInputAndTheApplication) {
    Window::Open({.width = 200, .height = 100});
    std::vector<bool> pauses;
    Application::onPause.Add([&](bool paused) { pauses.push_back(paused); });

    // SDL gives finger positions as fractions from the top left: x is 0.25 * 200 = 50, and y is
    // 100 - 0.1 * 100 = 90 from the bottom. The finger's id does not fit in 32 bits and shows as
    // 0.
    SDL_Event events[] = {
        {.tfinger = {.type = SDL_FINGERDOWN, .fingerId = 1LL << 40, .x = 0.25f, .y = 0.1f}},
        {.key = {.type = SDL_KEYDOWN, .state = SDL_PRESSED, .keysym = {.sym = SDLK_KP_ENTER}}},
        {.type = SDL_APP_WILLENTERBACKGROUND},
        {.type = SDL_APP_DIDENTERFOREGROUND},
        {.type = SDL_QUIT},
    };
    for (SDL_Event& event : events) SDL_PushEvent(&event);
    Window::PollEvents();
    test::Step();
    Window::Close();

    EXPECT_EQ(Input::Touches().at(0).fingerId, 0);
    EXPECT_EQ(Input::Touches().at(0).position, (Vector2{50, 90}));
    EXPECT_TRUE(Input::GetKey(Key::KeypadEnter));
    EXPECT_THAT(pauses, testing::ElementsAre(true, false));
    EXPECT_TRUE(Application::QuitRequested());
}
