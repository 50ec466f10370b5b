#pragma once

#include "engine/core/asset.h"

namespace engine {

/// The bytes of a ".txt", ".bytes" or ".lua" file.
class TextAsset final : public Asset {
public:
    explicit TextAsset(std::string bytes) : bytes(std::move(bytes)) {}

    const std::string& Bytes() const { return bytes; }

private:
    std::string bytes;
};

}  // namespace engine
