#pragma once

#include <string>

#include "engine/lua/lua_vm.h"

namespace test {

/// A Lua state with its libraries open, which runs text.
///
/// Its scripts also have `same(actual, expected)`, and `fails(text, f, ...)`, which asserts that calling f raises an
/// error with that text in it.
class LuaState {
public:
    LuaState();

    /// A script error is thrown as engine::LuaError.
    void Run(std::string_view script) { vm.Load(script, "test").Call(); }
    /// The error of a script, with its traceback; empty if it ran well.
    std::string ErrorOf(std::string_view script);

    template <class T>
    T Eval(std::string_view expression) {
        return vm.Load("return " + std::string(expression), "test").Call<T>();
    }

    template <class T>
    void Set(std::string_view global, const T& value) {
        Eval<engine::LuaTableRef>("_G").Set(global, value);
    }

    /// Collects until handles, the objects behind them and the functions that those held are all gone.
    void CollectGarbage();

    engine::LuaVm vm;
};

}  // namespace test
