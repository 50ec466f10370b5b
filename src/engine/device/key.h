#pragma once

namespace engine {

/// A key that types an ASCII character has that character's code, in lower case.
// clang-format off
enum class Key {
    None = 0,
    Backspace = 8, Tab = 9, Return = 13, Escape = 27, Space = 32, Minus = '-', Equals = '=', Delete = 127,
    Alpha0 = '0', Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A = 'a', B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    KeypadEnter = 128, Up, Down, Left, Right, Home, End, PageUp, PageDown,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count,
};
// clang-format on

struct KeyModifiers {
    bool shift = false;
    bool control = false;
    bool alt = false;
    bool command = false;
};

/// An entry of the key queue. Text arrives apart from the keys that typed or composed it: as presses of `Key::None`,
/// one for each UTF-16 unit.
struct KeyEvent {
    bool down = true;
    Key key = Key::None;
    char16_t character = 0;
    KeyModifiers modifiers;
};

}  // namespace engine
