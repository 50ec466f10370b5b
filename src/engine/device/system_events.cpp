// What the window system reports, and its clipboard.

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/device/application.h"
#include "engine/device/input.h"
#include "engine/device/screen.h"
#include "engine/device/window.h"

namespace engine {
namespace {

// The text last copied by the game itself. It is the whole clipboard while no window is visible,
// so a headless run leaves the system's clipboard alone.
std::string ownClipboard;

/// The system's ids of the fingers that are down. A finger's place here is its id for the game.
std::vector<std::optional<SDL_FingerID>> fingers;

// Codes below 128 are cast, so Key must give those keys the same numbers. Function keys keep their
// distance from F1: SDLK_F3 lies 2 past SDLK_F1 and gives Key::F1 + 2. The rest is looked up, with
// Android's back button as Escape, and a code found nowhere gives Key::None.
Key ToKey(SDL_Keycode code) {
    constexpr std::pair<SDL_Keycode, Key> named[] = {
        {SDLK_KP_ENTER, Key::KeypadEnter},
        {SDLK_UP, Key::Up},
        {SDLK_DOWN, Key::Down},
        {SDLK_LEFT, Key::Left},
        {SDLK_RIGHT, Key::Right},
        {SDLK_HOME, Key::Home},
        {SDLK_END, Key::End},
        {SDLK_PAGEUP, Key::PageUp},
        {SDLK_PAGEDOWN, Key::PageDown},
        {SDLK_AC_BACK, Key::Escape},
    };
    if (code >= 0 && code < 128) return static_cast<Key>(code);
    if (code >= SDLK_F1 && code <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
    for (const auto& entry : named) {
        if (entry.first == code) return entry.second;
    }
    return Key::None;
}

void OnKey(const SDL_KeyboardEvent& event) {
    const auto held = [&](int mask) { return (event.keysym.mod & mask) != 0; };
    Input::InjectKey(ToKey(event.keysym.sym), event.state == SDL_PRESSED,
                     {held(KMOD_SHIFT), held(KMOD_CTRL), held(KMOD_ALT), held(KMOD_GUI)});
}

/// From fractions of the window, measured from its top-left.
Vector2 ToScreenPoint(float x, float y) {
    // Flips y, as the screen counts from the bottom: on a 1280 x 720 screen, (0.25, 0.25) becomes
    // (320, 540).
    return Scale(Vector2{x, 1 - y}, Screen::Size());
}

void OnMouseMotion(const SDL_MouseMotionEvent& event) {
    int width = 0;
    int height = 0;
    // Mouse events count in window units, which can be larger than pixels on a dense display, so
    // DisplaySize would not fit here. Without a usable size the event is dropped, as there is
    // nothing to divide by.
    SDL_GetWindowSize(SDL_GetWindowFromID(event.windowID), &width, &height);
    if (width <= 0 || height <= 0) return;
    // The half aims at the middle of the pixel: in a window and screen 720 high, the top row (y =
    // 0) gives 719.5, not the edge at 720.
    Input::InjectMouseMove(ToScreenPoint((event.x + 0.5f) / width, (event.y + 0.5f) / height));
}

void OnMouseButton(const SDL_MouseButtonEvent& event) {
    constexpr int order[] = {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE};
    // The place in `order` is the game's number: left 0, right 1, middle 2. Any other button gives
    // 3.
    const auto button = std::find(std::begin(order), std::end(order), event.button) - std::begin(order);
    Input::InjectMouseButton(static_cast<int>(button), event.state == SDL_PRESSED);
}

// A finger keeps one place from touch to release, and a new one takes the first free place. With
// fingers 7 and 9 down at places 0 and 1, lifting 7 frees place 0 while 9 stays at 1; the next
// finger gets 0.
void OnFinger(const SDL_TouchFingerEvent& event, TouchPhase phase) {
    auto place = std::find(fingers.begin(), fingers.end(), event.fingerId);
    if (place == fingers.end()) place = std::find(fingers.begin(), fingers.end(), std::nullopt);
    if (place == fingers.end()) place = fingers.emplace(place);
    *place = event.fingerId;
    // Emptied, not erased: erasing would shift the later fingers and so change their ids in
    // mid-touch.
    if (phase == TouchPhase::Ended) place->reset();
    Input::InjectTouch(static_cast<int>(place - fingers.begin()), phase, ToScreenPoint(event.x, event.y));
}

// Minimizing and going to the background can both report the same pause, so onPause is called only
// when the state changes.
void SetPaused(bool now) {
    static bool paused = false;
    if (std::exchange(paused, now) != now) Application::onPause(now);
}

void OnWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            ScreenSize pixels = Screen::DisplaySize();
            // Asks for real pixels, as the size carried by the event is in window units.
            SDL_GL_GetDrawableSize(SDL_GetWindowFromID(event.windowID), &pixels.width, &pixels.height);
            return Screen::SetDisplaySize(pixels.width, pixels.height);
        }
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            return Application::onFocus(event.event == SDL_WINDOWEVENT_FOCUS_GAINED);
        case SDL_WINDOWEVENT_MINIMIZED:
            return SetPaused(true);
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            return SetPaused(false);
    }
}

void Dispatch(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            return Application::Quit();
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
            return SetPaused(event.type == SDL_APP_WILLENTERBACKGROUND);
        case SDL_WINDOWEVENT:
            // The hidden window of a headless run must not pause the game, change its focus or
            // replace the size that Open has set.
            if (Window::IsVisible()) OnWindowEvent(event.window);
            return;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return OnKey(event.key);
        case SDL_TEXTINPUT:
            return Input::InjectText(event.text.text);
        case SDL_TEXTEDITING:
            return Input::InjectComposition(event.edit.text);
        case SDL_MOUSEMOTION:
            return OnMouseMotion(event.motion);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return OnMouseButton(event.button);
        case SDL_MOUSEWHEEL:
            return Input::InjectWheel({event.wheel.preciseX, event.wheel.preciseY});
        case SDL_FINGERDOWN:
            return OnFinger(event.tfinger, TouchPhase::Began);
        case SDL_FINGERMOTION:
            return OnFinger(event.tfinger, TouchPhase::Moved);
        case SDL_FINGERUP:
            return OnFinger(event.tfinger, TouchPhase::Ended);
    }
}

}  // namespace

void Window::PollEvents() {
    if (!IsOpen()) return;
    // SDL sends text events only while text input is on. Comparing first means that it is started
    // or stopped only on a change, not at every poll.
    if (Input::IsCompositionOn() != (SDL_IsTextInputActive() == SDL_TRUE)) {
        Input::IsCompositionOn() ? SDL_StartTextInput() : SDL_StopTextInput();
    }
    for (SDL_Event event; SDL_PollEvent(&event);) Log::Guarded([&] { Dispatch(event); });
}

std::string Clipboard::Text() {
    if (!Window::IsVisible()) return ownClipboard;
    // SDL allocates the text, so it must be freed with SDL_free, also when copying it into the
    // result throws.
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), &SDL_free);
    return text ? text.get() : "";
}

void Clipboard::SetText(std::string text) {
    // Must come before the move below, which empties `text`.
    if (Window::IsVisible()) SDL_SetClipboardText(text.c_str());
    ownClipboard = std::move(text);
}

}  // namespace engine
