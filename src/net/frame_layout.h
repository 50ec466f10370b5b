#pragma once

#include <cstddef>

/// Where things lie in a frame's body, which is everything behind the length word.
namespace qz::net::NetBase {

inline constexpr std::size_t kBodyIdOffset = 0;
inline constexpr std::size_t kBodySeqOffset = 2;
inline constexpr std::size_t kBodyPayloadOffset = 6;

}  // namespace qz::net::NetBase
