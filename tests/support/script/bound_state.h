#pragma once

#include "engine/lua/lua_routines.h"
#include "script/lua_binder.h"
#include "support/engine/lua_state.h"

namespace test {

/// A Lua state that sees all that the game's scripts see, without a host or any file:
///
///     test::BoundState lua;
///     lua.Set("list", listView);
///     lua.Run("list:LoadData(10) same(list:GetCellsCount(), 10)");
class BoundState : public LuaState {
public:
    BoundState() {
        LuaBinder::BindAll(vm);
        routines = engine::LuaRoutines(vm);
    }

    /// A test whose scripts wait calls Update() on this after each frame.
    engine::LuaRoutines routines;
};

}  // namespace test
