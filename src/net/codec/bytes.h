#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace qz::net::NetBase {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

/// A payload ended before its last field did.
class DecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A string or a list is longer than its 16-bit count can say.
class EncodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace qz::net::NetBase
