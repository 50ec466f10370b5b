/*
 * Spells a name in ASCII alone, one UTF-16 unit at a time.
 */
#include "engine/packages/sound_names.h"

#include <fmt/core.h>

#include "engine/io/utf.h"

namespace engine {

std::string ConvertChsToAscii(std::string_view name) {
    std::string converted;
    for (const char16_t unit : ToUtf16(name)) {
        if (unit < 128) {
            converted += static_cast<char>(unit);
        } else {
            // U+00E9 gives "00E9"; a character outside the basic plane has two units and gives
            // eight digits.
            converted += fmt::format("{:04X}", static_cast<unsigned>(unit));
        }
    }
    return converted;
}

}  // namespace engine
