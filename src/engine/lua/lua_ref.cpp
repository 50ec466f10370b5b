#include "engine/lua/lua_ref.h"

#include <lua.hpp>

#include "engine/lua/runtime/state.h"

namespace engine {
namespace lua {

Reference::~Reference() {
    if (!state->IsOpen()) return;
    state->references.erase(address);
    lua_checkstack(state->running, 2);
    luaL_unref(state->running, LUA_REGISTRYINDEX, index);
}

Visit::Visit(State& visited) : stack(visited, visited.running), state(visited.shared_from_this()) {
    if (!state->IsOpen()) throw LuaError("the Lua state is closed");
    // The arguments of a call, and what their conversions need on the way.
    stack.Reserve(2 * LUA_MINSTACK);
    state->Enter();
    base = stack.Top();
}

Visit::~Visit() {
    lua_settop(stack.Thread(), base);
    state->Leave();
}

int Visit::Call() {
    lua_State* thread = stack.Thread();
    const int handler = base + 1;
    state->PushErrorHandler(thread);
    lua_insert(thread, handler);
    if (lua_pcall(thread, lua_gettop(thread) - handler - 1, LUA_MULTRET, handler) != 0) {
        throw LuaError(lua_isstring(thread, -1) ? std::string(stack.Text(-1)) : "unknown script error");
    }
    stack.Reserve(LUA_MINSTACK);
    return handler + 1;
}

}  // namespace lua

LuaRef::LuaRef(LuaStack& stack, int index) {
    lua::State& state = stack.GetState();
    // A finaliser may still call in while the state closes.
    if (!state.IsOpen()) return;

    // The registry keeps the value alive, so its address names it for as long as the entry exists.
    const void* address = lua_topointer(stack.Thread(), index);
    reference = state.references[address].lock();
    if (reference) return;

    stack.PushCopy(index);
    reference = std::make_shared<lua::Reference>(state.shared_from_this(), address,
                                                 luaL_ref(stack.Thread(), LUA_REGISTRYINDEX));
    state.references[address] = reference;
}

LuaRef::operator bool() const {
    return reference && reference->state->IsOpen();
}

void LuaRef::Push(LuaStack& stack) const {
    if (*this && reference->state.get() == &stack.GetState()) {
        lua_rawgeti(stack.Thread(), LUA_REGISTRYINDEX, reference->index);
    } else {
        stack.PushNil();
    }
}

lua::State& LuaRef::GetState() const {
    if (!*this) throw LuaError("use of a released script reference");
    return *reference->state;
}

}  // namespace engine
