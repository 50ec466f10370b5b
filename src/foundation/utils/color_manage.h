#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/color.h"

/// Colours and hexadecimal text. Text that cannot be read throws std::invalid_argument.
namespace ColorManage {

/// An opaque colour from 0xRRGGBB, as a number or as digits without a prefix.
engine::Color GetColor(std::uint32_t hexVal);
engine::Color GetColor(std::string_view hexVal);

/// "FF7F00": the channels are cut, not rounded.
std::string GetColorHexVal(engine::Color color);

/// Reads "rgb", "rrggbb" or "rrggbbaa" after any "#", passing over the letters g to z. Any other length is white.
engine::Color StringToColor(std::string_view color);

}  // namespace ColorManage
