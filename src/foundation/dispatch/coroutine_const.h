#pragma once

#include "engine/core/routine.h"

/// What the game's routines wait for. A wait is a plain value without state, so none is ever allocated or cached.
namespace CoroutineConst {

inline constexpr engine::FixedStep WaitForFixedUpdate;
inline constexpr engine::EndOfFrame WaitForEndOfFrame;

constexpr engine::Seconds GetWaitForSeconds(float seconds) {
    return engine::Seconds(seconds);
}

}  // namespace CoroutineConst
