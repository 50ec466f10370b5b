#include "engine/lua/runtime/state.h"

#include <cstring>
#include <lua.hpp>

namespace engine::lua {
namespace {

/// LuaJIT does not count C frames, so a script and a callback that call each other would overflow the machine's stack.
constexpr int kMaxDepth = 100;

int AddTraceback(lua_State* thread) {
    if (!lua_isstring(thread, 1) && !(luaL_callmeta(thread, 1, "__tostring") && lua_isstring(thread, -1))) {
        lua_pushfstring(thread, "(error object is a %s value)", luaL_typename(thread, 1));
    }
    // An error that has come through C++ from an inner call has the longer traceback already.
    const char* message = lua_tostring(thread, -1);
    if (!std::strstr(message, "\nstack traceback:")) luaL_traceback(thread, thread, message, 1);
    return 1;
}

lua_State* NewState() {
    lua_State* state = luaL_newstate();
    if (!state) throw LuaError("cannot create a Lua state");
    return state;
}

}  // namespace

State::State() : running(NewState()), main(running) {
    lua_pushcfunction(main, &AddTraceback);
    errorHandler = luaL_ref(main, LUA_REGISTRYINDEX);
}

void State::Close() {
    closeWanted = true;
    if (!main || depth > 0) return;
    lua_close(std::exchange(main, nullptr));
    running = nullptr;
    references.clear();
    callbacks.Clear();
    handles.ReleaseCollected();
}

void State::Enter() {
    if (depth >= kMaxDepth) throw LuaError("stack overflow: calls between C++ and Lua are nested too deep");
    ++depth;
}

void State::Leave() {
    if (--depth > 0) return;
    if (closeWanted) Close();
    handles.ReleaseCollected();
}

void State::PushErrorHandler(lua_State* thread) const {
    lua_rawgeti(thread, LUA_REGISTRYINDEX, errorHandler);
}

}  // namespace engine::lua
