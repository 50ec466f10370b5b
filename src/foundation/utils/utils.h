#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "engine/math/vector.h"

/// Small helpers that the game code shares. More of the namespace: hierarchy.h, terrain.h, formation.h and captures.h;
/// Utils::IsEnemy lives beside the actors, in world/world_utils.h, since it reads the main player and the stage.
namespace Utils {

inline constexpr float dungeonTopOffset = 100;
inline constexpr float dungeonBottomOffset = 3;

// The server sends directions and positions as integers.

/// The high and the low half.
constexpr std::int16_t X(std::int32_t packed) {
    return static_cast<std::int16_t>(packed >> 16);
}
constexpr std::int16_t Y(std::int32_t packed) {
    return static_cast<std::int16_t>(packed);
}

/// The two halves are x and z in hundredths.
engine::Vector3 Int2ToDir(std::int32_t dir);

/// From x and z, or from x, y and z. A list that is too short throws std::out_of_range.
engine::Vector3 Int2ToVector3(std::span<const int> position, float precision);
engine::Vector3 IntToVector3(std::span<const int> position, float precision);
engine::Vector3 IntToVector3(int x, int y, int z, float precision);

/// "59:59", and from an hour on "01:00:00". A negative time counts as 0.
std::string FormatTimeShort(int seconds);
std::string FormatTimeShort(float seconds);

/// The characters whose code points are listed, "20013-25991"; "0" for the empty text. Throws std::invalid_argument
/// for a piece that is no number and std::out_of_range for one that is no code point.
std::string Number2Chinese(std::string_view number);

// The developers' own diagnostics go through these two, which drop them.
inline void DebugLog(std::string_view /*message*/) {}
inline void DebugLogError(std::string_view /*message*/) {}

/// Tells whether a collection is due, which it is at most once in 20 game seconds. Memory is freed as soon as its last
/// owner goes, so there is nothing left to collect.
bool TryGC();

/// Takes the values to bind and, last, a callback. Gives a function that calls it with its own arguments and then with
/// copies of those values.
template <class First, class Second, class... Rest>
auto Functor(First bindArg, Second second, Rest... rest) {
    if constexpr (sizeof...(Rest) > 0) {
        return Functor(std::move(bindArg), Functor(std::move(second), std::move(rest)...));
    } else {
        return [bindArg = std::move(bindArg), callback = std::move(second)](auto&&... args) {
            std::invoke(callback, std::forward<decltype(args)>(args)..., bindArg);
        };
    }
}

}  // namespace Utils
