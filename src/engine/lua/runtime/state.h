#pragma once

#include <memory>
#include <unordered_map>

#include "engine/lua/lua_type.h"
#include "engine/lua/runtime/callbacks.h"
#include "engine/lua/runtime/classes.h"
#include "engine/lua/runtime/enums.h"
#include "engine/lua/runtime/handles.h"

namespace engine::lua {

/// The inside of a LuaVm. References share it, so that they can tell when the Lua state has been closed.
class State : public std::enable_shared_from_this<State> {
public:
    State();
    State(const State&) = delete;

    bool IsOpen() const { return main != nullptr; }
    /// Waits for the outermost visit to end.
    void Close();

    /// These bracket a Visit.
    void Enter();
    void Leave();

    /// The function that adds the traceback to an error.
    void PushErrorHandler(lua_State* thread) const;

    /// The thread whose call into C++ is running, else the main one. Calls back into Lua go onto its stack.
    lua_State* running;

    std::unordered_map<const void*, std::weak_ptr<const Reference>> references;
    Classes classes{*this};
    Handles handles{*this};
    Callbacks callbacks;
    Enums enums;

    /// Registry indices of what the libraries keep.
    int makeWideInteger = 0;
    int wideIntegerTexts = 0;
    std::unordered_map<std::type_index, int> geometryMetatables;
    /// One for each class, so that type handles compare equal.
    std::unordered_map<std::type_index, std::shared_ptr<const LuaType>> typeHandles;

private:
    lua_State* main;
    int errorHandler = 0;
    int depth = 0;
    bool closeWanted = false;
};

}  // namespace engine::lua
