#include "engine/lua/runtime/member.h"

#include <fmt/core.h>

#include <lua.hpp>

#include "engine/lua/runtime/state.h"

namespace engine::lua {
namespace {

using Overload = Member::Overload;
using Role = Member::Role;

int Arity(const Overload& overload) {
    return static_cast<int>(overload.form.tests.size());
}

bool TakesCount(const Overload& overload, int count) {
    return count <= Arity(overload) && count >= Arity(overload) - static_cast<int>(overload.defaults.size());
}

int Run(const Member& member, const Overload& overload, lua_State* thread, int count) {
    LuaStack stack(*member.state, thread, count, overload.callbackType);
    return overload.form.call(stack, overload.form.code);
}

void PushDefaults(const Member& member, const Overload& overload, lua_State* thread, int missing) {
    LuaStack stack(*member.state, thread);
    stack.Reserve(missing + LUA_MINSTACK);
    for (const DefaultValue& value : std::span(overload.defaults).last(missing)) {
        if (value.kind == LuaKind::Boolean) {
            stack.PushBoolean(value.number != 0);
        } else if (value.kind == LuaKind::Number) {
            stack.PushNumber(value.number);
        } else {
            stack.Push(value.text);
        }
    }
}

bool TakesTypes(const Member& member, const Overload& overload, lua_State* thread, int count) {
    LuaStack stack(*member.state, thread, count, overload.callbackType);
    for (int i = 0; i < count; ++i) {
        if (!overload.form.tests[i](stack, i + 1)) return false;
    }
    return true;
}

int CallOverloaded(const Member& member, lua_State* thread, int count) {
    int candidates = 0;
    for (const Overload& overload : member.overloads) candidates += TakesCount(overload, count);

    for (const Overload& overload : member.overloads) {
        if (!TakesCount(overload, count)) continue;
        // A lone candidate checks its arguments as it reads them, which gives the better message.
        if (candidates > 1 && !TakesTypes(member, overload, thread, count)) continue;
        PushDefaults(member, overload, thread, Arity(overload) - count);
        return Run(member, overload, thread, count);
    }
    throw LuaError(fmt::format("invalid arguments to {}: {}.{}",
                               member.role == Role::Constructor ? "ctor method" : "method", member.className,
                               member.name));
}

int CallFunction(const Member& member, lua_State* thread, int count) {
    const Overload& first = member.overloads.front();
    if (member.overloads.size() > 1 || !first.defaults.empty()) return CallOverloaded(member, thread, count);
    if (count != Arity(first)) ThrowWrongCount(count);
    return Run(member, first, thread, count);
}

/// Position 1 holds the object or the class table, and position 2 the value for a setter.
int AccessVariable(const Member& member, lua_State* thread) {
    const bool isSetter = member.role == Role::Setter;
    if (member.overloads.empty()) {
        throw LuaError(fmt::format("{}.{} is {}-only", member.className, member.name, isSetter ? "read" : "write"));
    }
    const Overload& overload = member.overloads.front();
    if (Arity(overload) == (isSetter ? 1 : 0)) {
        if (isSetter) lua_remove(thread, 1);
        return Run(member, overload, thread, 0);
    }
    try {
        return Run(member, overload, thread, 0);
    } catch (const LuaError&) {
        if (Handles::IsAlive(thread, 1)) throw;
        throw LuaError(fmt::format("attempt to index {} on a nil value", member.name));
    }
}

int Call(const Member& member, lua_State* thread) {
    switch (member.role) {
        case Role::Function:
            return CallFunction(member, thread, lua_gettop(thread));
        case Role::Constructor:
            return CallOverloaded(member, thread, lua_gettop(thread));
        case Role::Native:
            return Run(member, member.overloads.front(), thread, lua_gettop(thread));
        default:
            return AccessVariable(member, thread);
    }
}

class RunningThread {
public:
    RunningThread(State& state, lua_State* thread) : state(state), outer(std::exchange(state.running, thread)) {}
    ~RunningThread() { state.running = outer; }

private:
    State& state;
    lua_State* outer;
};

int Dispatch(lua_State* thread) {
    const auto& member = *static_cast<const Member*>(lua_touserdata(thread, lua_upvalueindex(1)));
    try {
        const RunningThread running(*member.state, thread);
        return Call(member, thread);
    } catch (const std::exception& error) {
        // Never `catch (...)`: it would take LuaJIT's own errors, which unwind as foreign exceptions.
        lua_settop(thread, 0);
        lua_pushstring(thread, error.what());
    }
    return lua_error(thread);
}

}  // namespace

void Member::PushFunction(lua_State* thread) const {
    lua_pushlightuserdata(thread, const_cast<Member*>(this));
    lua_pushcclosure(thread, &Dispatch, 1);
}

void ThrowWrongCount(int count) {
    throw LuaError(fmt::format("no overload for method takes '{0}' arguments", count));
}

}  // namespace engine::lua
