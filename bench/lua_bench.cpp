/*
 * Times calls and variable reads from Lua on a bound C++ object, beside the same call through a
 * handwritten C function. Each benchmark runs a Lua chunk that loops over the object, and reports
 * the loop's passes as its iterations, so the figures are per access.
 */
#include <benchmark/benchmark.h>

#include <lua.hpp>

#include "engine/core/behaviour.h"
#include "engine/lua/lua_vm.h"

namespace {

// One entry into the chunk is spread over this many accesses, so its own cost hardly shows.
constexpr int kCalls = 10'000;
constexpr const char* kMethodLoop = "local object, n = ... for i = 1, n do object:Add(i) end";
constexpr const char* kVariableLoop = "local object, n = ... local sum = 0 for i = 1, n do sum = sum + object.last end";

class Counter : public engine::Behaviour {
public:
    int Add(int value) { return last = value + 1; }
    int last = 0;
};

class DerivedCounter : public Counter {};

void RunBound(benchmark::State& state, const char* script) {
    engine::LuaVm vm;
    vm.OpenLibs();
    vm.BeginModule();
    vm.Class<DerivedCounter, Counter>("DerivedCounter");
    // Add and last are registered on the base alone, while the object is a DerivedCounter, so each
    // access has to reach the base's members.
    vm.Class<Counter>("Counter").Function<&Counter::Add>("Add").Variable<&Counter::last>("last");
    vm.EndModule();

    const auto object = engine::SceneObject::Create();
    const auto counter = object->AddComponent<DerivedCounter>();
    const engine::LuaFunctionRef loop = vm.Load(script, "bench");
    while (state.KeepRunningBatch(kCalls)) loop.Call(counter, kCalls);
    engine::DestroyNow(object);
}

// Checks the argument count, the userdata's type and the integer before the call. The userdata
// holds a pointer to the counter, not the counter itself.
int AddByHand(lua_State* lua) {
    if (lua_gettop(lua) != 2) return luaL_error(lua, "wrong number of arguments");
    Counter* counter = *static_cast<Counter**>(luaL_checkudata(lua, 1, "Counter"));
    lua_pushinteger(lua, counter->Add(static_cast<int>(luaL_checkinteger(lua, 2))));
    return 1;
}

/// The yardstick: the same call through a C function written for it.
void MethodByHand(benchmark::State& state) {
    const auto object = engine::SceneObject::Create();
    lua_State* lua = luaL_newstate();
    luaL_openlibs(lua);
    // From an empty stack the chunk lands at index 1 and the userdata at index 2, where the loop
    // below expects them.
    lua_settop(lua, 0);
    luaL_loadstring(lua, kMethodLoop);
    *static_cast<Counter**>(lua_newuserdata(lua, sizeof(Counter*))) = object->AddComponent<DerivedCounter>().Get();
    luaL_newmetatable(lua, "Counter");
    lua_pushvalue(lua, -1);
    lua_setfield(lua, -2, "__index");
    lua_pushcfunction(lua, &AddByHand);
    lua_setfield(lua, -2, "Add");
    lua_setmetatable(lua, -2);

    while (state.KeepRunningBatch(kCalls)) {
        // lua_call pops the function and its arguments, so each pass pushes copies and the
        // originals stay.
        lua_pushvalue(lua, 1);
        lua_pushvalue(lua, 2);
        lua_pushinteger(lua, kCalls);
        lua_call(lua, 2, 0);
    }
    lua_close(lua);
    engine::DestroyNow(object);
}

void Method(benchmark::State& state) {
    RunBound(state, kMethodLoop);
}

void Variable(benchmark::State& state) {
    RunBound(state, kVariableLoop);
}

BENCHMARK(Method)->Name("Lua/Method");
BENCHMARK(Variable)->Name("Lua/Variable");
BENCHMARK(MethodByHand)->Name("Lua/MethodByHand");

}  // namespace
