#pragma once

#include <cmath>
#include <cstdint>

#include "engine/math/color.h"

/// A colour as the widgets write it into their own vertices: each channel clamped to 0..1, times 255 and truncated,
/// so that 0.5 is 127 and an infinity is 0 or 255. A channel that is not a number is 0. The engine's own meshes round
/// instead (`engine::ToColor32`).
inline engine::Color32 TruncateToColor32(engine::Color color) {
    const auto byte = [](float channel) {
        return static_cast<std::uint8_t>(std::isnan(channel) ? 0 : engine::Clamp01(channel) * 255);
    };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}
