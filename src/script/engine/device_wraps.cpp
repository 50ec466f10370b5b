// The application, the clocks, the screen, input, preferences and web requests.

#include "engine/core/log.h"
#include "engine/core/scenes.h"
#include "engine/core/time.h"
#include "engine/device/application.h"
#include "engine/device/input.h"
#include "engine/device/preferences.h"
#include "engine/device/screen.h"
#include "engine/io/web_request.h"
#include "engine/math/shapes.h"
#include "script/wrap.h"

using namespace engine;

namespace {

using LogEvent = std::remove_reference_t<decltype(Log::OnEntry())>;

// Joins a written list of keys with three computed runs for letters, digits and function keys. The
// text is the name that scripts see and may differ from the enumerator: Up becomes "UpArrow". The
// runs count upwards from A, Alpha0 and F1, so those enumerators must stay consecutive in Key; a
// value inserted between them would shift the names after it.
std::vector<LuaVm::EnumName> KeyNames() {
    using enum Key;
    // clang-format off
    std::vector<LuaVm::EnumName> names = {
        {None, "None"}, {Backspace, "Backspace"}, {Tab, "Tab"}, {Return, "Return"}, {Escape, "Escape"},
        {Space, "Space"}, {Minus, "Minus"}, {Equals, "Equals"}, {Delete, "Delete"}, {KeypadEnter, "KeypadEnter"},
        {Up, "UpArrow"}, {Down, "DownArrow"}, {Left, "LeftArrow"}, {Right, "RightArrow"},
        {Home, "Home"}, {End, "End"}, {PageUp, "PageUp"}, {PageDown, "PageDown"},
    };
    // clang-format on
    const auto after = [](Key first, int steps) { return static_cast<Key>(static_cast<int>(first) + steps); };
    // For i = 2 this pairs the key two steps after A with the one-letter string "C".
    for (int i = 0; i < 26; ++i) names.emplace_back(after(A, i), std::string(1, static_cast<char>('A' + i)));
    for (int i = 0; i < 10; ++i) names.emplace_back(after(Alpha0, i), fmt::format("Alpha{}", i));
    // The index starts at 0 but the names at 1: i = 0 gives F1 and "F1", i = 11 gives the key
    // eleven steps further and "F12".
    for (int i = 0; i < 12; ++i) names.emplace_back(after(F1, i), fmt::format("F{}", i + 1));
    return names;
}

}  // namespace

// The scene name and the log event belong to Scenes and Log but are offered to scripts here.
// Log::OnEntry returns a reference to the event and has no matching set function, hence the
// separate setter, which moves the new event into that reference. Assigning replaces the whole
// event, so a script that wants to keep the present listeners must combine them with its own
// first. Quit called without an argument passes 0.
MIREL_WRAP(Application) {
    vm.Library("Application")
        .Function<&Application::Quit>("Quit", {.defaults = {0}})
        .Variable<&Application::AppFolder>("appFolder")
        .Variable<&Application::DataFolder>("dataFolder")
        .Variable<&Application::PlatformName>("platform")
        .Variable<&Application::IsEditor>("isEditor")
        .Variable<&Application::IsMobilePlatform>("isMobilePlatform")
        .Variable<&Application::IsHeadless>("isHeadless")
        .Variable<&Application::TargetFrameRate, &Application::SetTargetFrameRate>("targetFrameRate")
        .Variable<&Scenes::ActiveName>("activeSceneName")
        .Variable<&Log::OnEntry>("onLogEntry")
        .Setter("onLogEntry", [](LogEvent event) { Log::OnEntry() = std::move(event); });
}

// timeScale is the only clock value that scripts can set. The frame count is handed over as a
// double, which holds whole numbers exactly up to 2^53.
MIREL_WRAP(Time) {
    vm.Library("Time")
        .Variable<&Time::PreciseNow>("time")
        .Variable<&Time::Delta>("deltaTime")
        .Variable<&Time::Unscaled>("unscaledTime")
        .Variable<&Time::UnscaledDelta>("unscaledDeltaTime")
        .Variable<&Time::SinceSceneLoad>("timeSinceSceneLoad")
        .Variable<&Time::Real>("realTime")
        .Variable<&Time::Scale, &Time::SetScale>("timeScale")
        .Getter("frameCount", [] { return static_cast<double>(Time::FrameCount()); });
}

// No constructor is bound, so scripts work on requests that they are handed. The error getter
// gives a null pointer unless the request has failed. Otherwise its pointer leads into the string
// behind Error(), which must therefore be kept by the request: a temporary copy would be gone
// before the binding reads it.
MIREL_WRAP(WebRequest) {
    vm.Class<WebRequest>("WebRequest")
        .Function<&WebRequest::Send>("Send")
        .Function<&WebRequest::Then>("Then")
        .Function<&WebRequest::Abort>("Abort")
        .Variable<&WebRequest::Address>("url")
        .Variable<&WebRequest::IsDone>("isDone")
        .Variable<&WebRequest::Progress>("progress")
        .Variable<&WebRequest::Status>("status")
        .Variable<&WebRequest::Bytes>("text")
        .Getter("error", [](WebRequest& self) { return self.Failed() ? self.Error().c_str() : nullptr; });
}

// width and height have no setters; scripts change them together through SetResolution.
MIREL_WRAP(Screen) {
    vm.Library("Screen")
        .Function<&Screen::SetResolution>("SetResolution")
        .Variable<&Screen::Width>("width")
        .Variable<&Screen::Height>("height")
        .Variable<&Screen::SafeArea>("safeArea");
}

// Scripts get the number of touches but not the touches themselves. The container's size is cast
// to int so that it reaches Lua as an ordinary number.
MIREL_WRAP(Input) {
    vm.Library("Input")
        .Function<&Input::GetKey>("GetKey")
        .Function<&Input::GetKeyDown>("GetKeyDown")
        .Function<&Input::GetKeyUp>("GetKeyUp")
        .Function<&Input::GetMouseButton>("GetMouseButton")
        .Function<&Input::GetMouseButtonDown>("GetMouseButtonDown")
        .Function<&Input::GetMouseButtonUp>("GetMouseButtonUp")
        .Variable<&Input::MousePosition>("mousePosition")
        .Getter("touchCount", [] { return static_cast<int>(Input::Touches().size()); });
}

MIREL_WRAP(KeyCode) {
    vm.Enum<Key>("KeyCode", KeyNames());
}

// The three getters have a default for their last argument, so scripts may leave it out. The
// setters have none and need both key and value.
MIREL_WRAP(Preferences) {
    vm.Library("Preferences")
        .Function<&Preferences::GetInt>("GetInt", {.defaults = {0}})
        .Function<&Preferences::GetFloat>("GetFloat", {.defaults = {0}})
        .Function<&Preferences::GetString>("GetString", {.defaults = {""}})
        .Function<&Preferences::SetInt>("SetInt")
        .Function<&Preferences::SetFloat>("SetFloat")
        .Function<&Preferences::SetString>("SetString")
        .Function<&Preferences::HasKey>("HasKey")
        .Function<&Preferences::DeleteKey>("DeleteKey")
        .Function<&Preferences::DeleteAll>("DeleteAll")
        .Function<&Preferences::Save>("Save");
}

// The four fields are bound directly, while size and center are computed from them and have no
// setter. Without __eq, Lua would compare two rectangles by identity, and equal ones made
// separately would count as different.
MIREL_WRAP(Rect) {
    vm.Class<Rect>("Rect")
        .Function("New",
                  [](float x, float y, float width, float height) {
                      // Fills the fields in the order of their declaration, so this relies on Rect
                      // declaring x, y, width and height in that order.
                      return Rect{x, y, width, height};
                  })
        .Function<&Rect::Contains>("Contains")
        .Function("__eq", [](const Rect& a, const Rect& b) { return a == b; })
        .Variable<&Rect::x>("x")
        .Variable<&Rect::y>("y")
        .Variable<&Rect::width>("width")
        .Variable<&Rect::height>("height")
        .Variable<&Rect::Size>("size")
        .Variable<&Rect::Center>("center");
}
