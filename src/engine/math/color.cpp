#include "engine/math/color.h"

#include <charconv>

namespace engine {

std::optional<Color> ParseHexColor(std::string_view text) {
    if (!text.starts_with('#')) return std::nullopt;
    text.remove_prefix(1);
    if (text.size() != 3 && text.size() != 4 && text.size() != 6 && text.size() != 8) return std::nullopt;

    const std::size_t digits = text.size() <= 4 ? 1 : 2;
    Vector4 channels{0, 0, 0, 1};
    for (int channel = 0; !text.empty(); ++channel, text.remove_prefix(digits)) {
        unsigned value = 0;
        const char* end = text.data() + digits;
        if (std::from_chars(text.data(), end, value, 16).ptr != end) return std::nullopt;
        channels[channel] = static_cast<float>(value) / (digits == 1 ? 15 : 255);
    }
    return ToColor(channels);
}

}  // namespace engine
