#pragma once

/// What the pools log; the game's own scripts and logs know these texts.
namespace PoolErrors {

/// An object that is given back while the pool already holds it.
inline constexpr const char* kReleasedTwice =
    "Internal error. Trying to destroy object that is already released to pool.";
/// A request to a fixed pool whose items are all lent out.
inline constexpr const char* kNoFreeItem = "Error: the pool do not have enough free item.";

}  // namespace PoolErrors
