#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/math/vector.h"

namespace engine {

/// Channels run from 0 to 1.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    static const Color white, black, clear, gray, red, green, blue, yellow, cyan, magenta;

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

inline constexpr Color Color::white{1, 1, 1}, Color::black{0, 0, 0}, Color::clear{0, 0, 0, 0},
    Color::gray{0.5f, 0.5f, 0.5f}, Color::red{1, 0, 0}, Color::green{0, 1, 0}, Color::blue{0, 0, 1},
    Color::yellow{1, 0.92f, 0.016f}, Color::cyan{0, 1, 1}, Color::magenta{1, 0, 1};

/// A byte a channel, as vertices and pixels hold it.
struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;

    bool operator==(const Color32&) const = default;
};

// clang-format off
constexpr Vector4 ToVector4(Color c) { return {c.r, c.g, c.b, c.a}; }
constexpr Color ToColor(Vector4 v) { return {v.x, v.y, v.z, v.w}; }
constexpr Color ToColor(Color32 c) { return {c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f}; }

constexpr Color operator+(Color a, Color b) { return ToColor(ToVector4(a) + ToVector4(b)); }
constexpr Color operator-(Color a, Color b) { return ToColor(ToVector4(a) - ToVector4(b)); }
constexpr Color operator*(Color c, float s) { return ToColor(ToVector4(c) * s); }
constexpr Color operator*(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
constexpr bool operator==(Color a, Color b) { return ToVector4(a) == ToVector4(b); }
constexpr Color LerpUnclamped(Color from, Color to, float t) { return from + (to - from) * t; }
constexpr Color Lerp(Color from, Color to, float t) { return LerpUnclamped(from, to, Clamp01(t)); }
// clang-format on

/// Clamps and rounds.
constexpr Color32 ToColor32(Color c) {
    const auto byte = [](float channel) { return ToInt<std::uint8_t>(channel * 255 + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

/// Reads "#rgb", "#rgba", "#rrggbb" and "#rrggbbaa".
std::optional<Color> ParseHexColor(std::string_view text);

}  // namespace engine
