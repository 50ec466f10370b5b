#pragma once

#include "engine/lua/lua_vm.h"

// What every state has beside the standard libraries.

namespace engine::lua {

/// `require`, `dofile` and `loadfile` over the current LuaFileSource.
void OpenLoader(LuaVm& vm, State& state);
/// `print`, `typeof`, `isnull`, and the members of callbacks, enumeration values and type handles.
void OpenBasics(LuaVm& vm, State& state);
/// `int64`.
void OpenWideIntegers(LuaVm& vm, State& state);
/// `Vector2`, `Vector3`, `Vector4`, `Quaternion` and `Color`.
void OpenGeometry(State& state);

/// Each pushes a compiled chunk, or throws LuaError.
void PushChunk(LuaStack& stack, std::string_view chunk, const std::string& chunkName);
void PushFile(LuaStack& stack, const std::string& fileName);

}  // namespace engine::lua
