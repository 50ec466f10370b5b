#pragma once

#include <string>

#include "engine/core/value.h"

namespace engine {

/// An asset as a package holds it. What the settings and the bytes mean is up to its kind, and either may be empty.
struct StoredAsset {
    std::string kind;
    std::string name;
    Value settings;
    std::string bytes;
};

}  // namespace engine
