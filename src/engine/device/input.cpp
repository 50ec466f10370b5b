#include "engine/device/input.h"

#include <algorithm>
#include <array>
#include <deque>
#include <functional>

#include "engine/core/frame.h"
#include "engine/io/utf.h"

namespace engine::Input {
namespace {

/// A key or a mouse button.
struct Switch {
    void Set(bool down) {
        if (down != held) (down ? pressed : released) = true;
        held = down;
    }

    bool Changed() const { return pressed || released; }
    void BeginFrame() { pressed = released = false; }

    bool held = false;
    bool pressed = false;
    bool released = false;
};

/// Each applies one injected change, or gives false to wait, with all behind it, for the next frame.
std::deque<std::function<bool()>> pending;

std::vector<Touch> touches;
std::optional<int> mouseFinger;
bool fingerPressedLast = false;

Vector2 mousePosition;
Vector2 wheel;
std::array<Switch, mouseButtonCount> buttons;

std::array<Switch, static_cast<std::size_t>(Key::Count)> keys;
std::deque<KeyEvent> keyQueue;
bool compositionOn = false;
std::string composition;

template <class Switches, class Index>
bool Has(const Switches& switches, Index index) {
    return static_cast<std::size_t>(index) < switches.size();
}

template <class Switches, class Index>
Switch StateOf(const Switches& switches, Index index) {
    return Has(switches, index) ? switches[static_cast<std::size_t>(index)] : Switch();
}

bool IsOver(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

bool BeginTouch(int fingerId, Vector2 position) {
    if (!mouseFinger) {
        if (buttons[0].Changed()) return false;
        mouseFinger = fingerId;
        buttons[0].Set(true);
    }
    mousePosition = position;
    touches.push_back({fingerId, TouchPhase::Began, position, {}});
    fingerPressedLast = true;
    return true;
}

bool ApplyTouch(int fingerId, TouchPhase phase, Vector2 position) {
    const auto touch =
        std::find_if(touches.begin(), touches.end(), [&](const Touch& each) { return each.fingerId == fingerId; });
    if (touch == touches.end()) return phase != TouchPhase::Began || BeginTouch(fingerId, position);
    if (touch->phase == TouchPhase::Began || IsOver(touch->phase)) return false;
    // A move shows in a frame of its own before the end, or a short drag would count as a tap.
    if (IsOver(phase) && touch->phase == TouchPhase::Moved) return false;

    touch->delta += position - touch->position;
    touch->position = position;
    if (phase != TouchPhase::Stationary) touch->phase = IsOver(phase) ? phase : TouchPhase::Moved;

    mousePosition = position;
    if (mouseFinger == fingerId && IsOver(phase)) {
        buttons[0].Set(false);
        mouseFinger.reset();
    }
    return true;
}

void BeginFrame() {
    std::erase_if(touches, [](const Touch& touch) { return IsOver(touch.phase); });
    for (Touch& touch : touches) touch = {touch.fingerId, TouchPhase::Stationary, touch.position, {}};
    for (Switch& button : buttons) button.BeginFrame();
    for (Switch& key : keys) key.BeginFrame();
    wheel = {};
    keyQueue.clear();

    while (!pending.empty() && pending.front()()) pending.pop_front();
}

const Frame::System takeInput{Frame::Phase::Input, &BeginFrame};

/// Fingers, buttons and keys that a run left down, and what it had injected, go with it.
void Forget() {
    pending.clear();
    touches.clear();
    mouseFinger.reset();
    fingerPressedLast = false;
    mousePosition = wheel = {};
    buttons = {};
    keys = {};
    keyQueue.clear();
    compositionOn = false;
    composition.clear();
}

const Frame::System forget{Frame::Phase::Restart, &Forget};

/// For a change that never has to wait.
template <class Change>
void Enqueue(Change change) {
    pending.emplace_back([change] {
        change();
        return true;
    });
}

}  // namespace

const std::vector<Touch>& Touches() {
    return touches;
}

bool TouchSupported() {
    return fingerPressedLast;
}

Vector2 MousePosition() {
    return mousePosition;
}

bool GetMouseButton(int button) {
    return StateOf(buttons, button).held;
}

bool GetMouseButtonDown(int button) {
    return StateOf(buttons, button).pressed;
}

bool GetMouseButtonUp(int button) {
    return StateOf(buttons, button).released;
}

Vector2 MouseWheel() {
    return wheel;
}

bool GetKey(Key key) {
    return StateOf(keys, key).held;
}

bool GetKeyDown(Key key) {
    return StateOf(keys, key).pressed;
}

bool GetKeyUp(Key key) {
    return StateOf(keys, key).released;
}

std::optional<KeyEvent> PopKeyEvent() {
    if (keyQueue.empty()) return std::nullopt;
    const KeyEvent event = keyQueue.front();
    keyQueue.pop_front();
    return event;
}

bool IsCompositionOn() {
    return compositionOn;
}

void SetCompositionOn(bool on) {
    compositionOn = on;
    if (!on) composition.clear();
}

const std::string& CompositionText() {
    return composition;
}

void InjectTouch(int fingerId, TouchPhase phase, Vector2 position) {
    pending.emplace_back([=] { return ApplyTouch(fingerId, phase, position); });
}

void InjectMouseMove(Vector2 position) {
    pending.emplace_back([=] {
        // A press or a release is seen where it happened.
        if (std::any_of(buttons.begin(), buttons.end(), std::mem_fn(&Switch::Changed))) return false;
        mousePosition = position;
        return true;
    });
}

void InjectMouseButton(int button, bool down) {
    if (!Has(buttons, button)) return;
    pending.emplace_back([=] {
        if (buttons[button].Changed()) return false;
        buttons[button].Set(down);
        if (down) fingerPressedLast = false;
        return true;
    });
}

void InjectWheel(Vector2 delta) {
    Enqueue([=] { wheel += delta; });
}

void InjectKey(Key key, bool down, KeyModifiers modifiers) {
    if (key == Key::None || !Has(keys, key)) return;
    Enqueue([=] {
        keys[static_cast<std::size_t>(key)].Set(down);
        keyQueue.push_back({down, key, 0, modifiers});
    });
}

void InjectText(std::string_view text) {
    Enqueue([units = ToUtf16(text)] {
        composition.clear();
        for (const char16_t unit : units) keyQueue.push_back({.character = unit});
    });
}

void InjectComposition(std::string text) {
    Enqueue([text = std::move(text)] { composition = text; });
}

}  // namespace engine::Input
