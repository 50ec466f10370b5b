#pragma once

#include "engine/lua/lua_ref.h"

namespace engine {

class LuaVm;

/// Script functions that wait across frames: the global table `Routine`, and the driver that resumes them.
class LuaRoutines {
public:
    /// Does nothing.
    LuaRoutines() = default;
    explicit LuaRoutines(LuaVm& vm);

    /// Resumes those whose wait is over; once a frame. An error is logged and ends only its own routine.
    void Update() const;

private:
    LuaFunctionRef update;
};

}  // namespace engine
