/*
 * Opens a Lua state and defines two check functions in it, whose failures reach C++ as the error
 * that Run throws.
 */
#include "support/engine/lua_state.h"

namespace test {

LuaState::LuaState() {
    vm.OpenLibs();
    // Level 2 in these errors blames the line that called the helper, and the plain find keeps
    // pattern characters in `text` literal.
    Run(R"(
        function same(actual, expected)
            if actual == expected then return end
            error(("expected %s, got %s"):format(tostring(tostring(expected)), tostring(tostring(actual))), 2)
        end
        function fails(text, f, ...)
            local ok, problem = pcall(f, ...)
            if ok then error("no error, but expected: " .. text, 2) end
            if not problem:find(text, 1, true) then error(("expected '%s' in: %s"):format(text, problem), 2) end
        end
    )");
}

std::string LuaState::ErrorOf(std::string_view script) {
    try {
        Run(script);
        return {};
    } catch (const engine::LuaError& error) {
        return error.what();
    }
}

void LuaState::CollectGarbage() {
    // One round can fall short: an object with a finalizer is freed only in a cycle after the one
    // that finalizes it, and what it held may go later still.
    for (int round = 0; round < 3; ++round) Run("collectgarbage()");
}

}  // namespace test
