#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/log.h"
#include "engine/lua/lua_ref.h"
#include "engine/lua/lua_routines.h"

namespace engine {

class LuaFileSource;
class LuaVm;

/// The component that owns a Lua state. When it is created it binds, runs "Main.lua" and calls "Main"; it tells the
/// scripts of scene loads and of the end. A script error is logged with its traceback, and the host goes on.
class LuaHostBase : public Behaviour {
public:
    /// Registers what the scripts see; set by whoever wires the layers together. If it throws, no script is loaded.
    static inline Callback<void(LuaVm&)> bindStep;

    LuaHostBase();
    ~LuaHostBase() override;

    /// Closed once the host has been torn down. Throws before the host is created.
    LuaVm& Vm() const;
    bool IsRunning() const;

protected:
    void OnCreate() override;
    void OnDestroy() override;

    virtual LuaFileSource& InitLoader() = 0;
    /// What a host asks for besides the standard libraries.
    struct Extras {
        bool socketLibrary = false;
        bool remoteDebugger = false;
    };
    virtual Extras WantedExtras() const { return {}; }
    /// The standard libraries. This layer has no socket library and no remote debugger for the scripts: a host that
    /// asks for either is told so in the log and runs without it.
    virtual void OpenLibs();
    virtual void CallMain();
    /// The tear-down. It runs once, when the application quits or else when the component is destroyed.
    virtual void Destroy();

    /// A missing function is reported in the log.
    LuaFunctionRef RequireFunction(std::string_view path) const;

    /// Skips an absent function, and logs an error instead of throwing it.
    template <class... Args>
    static void CallLogged(const LuaFunctionRef& function, const Args&... args) {
        if (function) Log::Guarded([&] { function.Call(args...); });
    }

private:
    void OnUpdate() override;
    void OnLevelLoaded(int index, const std::string& name);
    void DestroyOnce();

    std::unique_ptr<LuaVm> vm;
    LuaRoutines routines;
    LuaFunctionRef levelLoaded;
    bool tornDown = false;
};

}  // namespace engine
