#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/value.h"

namespace test {

/// Puts a binary glTF file together from its JSON and lists of numbers.
class GltfBuilder {
public:
    /// The document without its buffers and accessors.
    explicit GltfBuilder(std::string_view json);

    /// Accessors are numbered in the order in which they are added. `type` is "SCALAR", "VEC3" and so on.
    GltfBuilder& Floats(std::string_view type, const std::vector<float>& numbers);
    GltfBuilder& Shorts(std::string_view type, const std::vector<std::uint16_t>& numbers);

    std::string Bytes() const;

    engine::Value document;

private:
    GltfBuilder& Add(std::string_view type, int componentType, std::size_t count, std::string_view bytes);

    std::string buffer;
};

}  // namespace test
