/*
 * Converts between colours and hexadecimal text. Digits given to `GetColor` become a number first
 * and then take the same path as one, while `StringToColor` tidies its text and leaves the reading
 * to the engine's parser.
 */
#include "foundation/utils/color_manage.h"

#include <fmt/core.h>

#include <algorithm>
#include <stdexcept>

#include "foundation/strings.h"

namespace ColorManage {
namespace {

template <class T>
T Required(const std::optional<T>& parsed, std::string_view text) {
    if (!parsed) throw std::invalid_argument(fmt::format("\"{}\" is not hexadecimal", text));
    return *parsed;
}

}  // namespace

engine::Color GetColor(std::uint32_t hexVal) {
    // The cast keeps the low eight bits, so anything above bit 23 is ignored: 0x12FF7F00 gives FF,
    // 7F and 00.
    const auto channel = [hexVal](int shift) { return static_cast<std::uint8_t>(hexVal >> shift); };
    return engine::ToColor(engine::Color32{channel(16), channel(8), channel(0)});
}

engine::Color GetColor(std::string_view hexVal) {
    return GetColor(Required(Strings::ParseNumber<std::uint32_t>(hexVal, 16), hexVal));
}

std::string GetColorHexVal(engine::Color color) {
    const auto byte = [](float channel) { return engine::ToInt<std::uint32_t>(channel * 255) & 0xFF; };
    return fmt::format("{:06X}", byte(color.r) << 16 | byte(color.g) << 8 | byte(color.b));
}

engine::Color StringToColor(std::string_view color) {
    // Text without anything but "#" finds no position; the `min` then makes `substr` return an
    // empty piece instead of throwing.
    std::string digits = Strings::ToLower(color.substr(std::min(color.find_first_not_of('#'), color.size())));
    // Dropping letters can change the length that is tested next: "0xff7f00" becomes "0ff7f00",
    // seven digits, and so white.
    std::erase_if(digits, [](char letter) { return letter >= 'g' && letter <= 'z'; });
    if (digits.size() != 3 && digits.size() != 6 && digits.size() != 8) return engine::Color::white;
    return Required(engine::ParseHexColor("#" + digits), color);
}

}  // namespace ColorManage
