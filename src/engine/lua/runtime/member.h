#pragma once

#include <string>
#include <vector>

#include "engine/lua/binding/registration.h"

namespace engine::lua {

/// What stands behind one function that scripts can call, or behind one half of a variable.
struct Member {
    enum class Role { Function, Constructor, Native, Getter, Setter };

    struct Overload {
        Form form;
        std::vector<DefaultValue> defaults;
        const char* callbackType = nullptr;
    };

    State* state = nullptr;
    Role role = Role::Function;
    std::string className;
    std::string name;
    /// Empty for the missing half of a variable.
    std::vector<Overload> overloads;

    /// Pushes a Lua function that checks the arguments, calls, and turns an exception into a script error.
    void PushFunction(lua_State* thread) const;
};

[[noreturn]] void ThrowWrongCount(int count);

}  // namespace engine::lua
