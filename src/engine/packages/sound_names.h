#pragma once

#include <string>
#include <string_view>

namespace engine {

/// The name that a sound's file bears in the content folder: each UTF-16 unit from 128 up becomes four upper-case
/// hexadecimal digits, and all else stays, "/" included.
std::string ConvertChsToAscii(std::string_view name);

}  // namespace engine
