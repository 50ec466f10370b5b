#include "engine/lua/lua_host_base.h"

#include "engine/core/scenes.h"
#include "engine/device/application.h"
#include "engine/lua/lua_file_source.h"
#include "engine/lua/lua_vm.h"

namespace engine {

LuaHostBase::LuaHostBase() = default;
LuaHostBase::~LuaHostBase() = default;

LuaVm& LuaHostBase::Vm() const {
    if (!vm) throw LuaError("the script host has not been created yet");
    return *vm;
}

bool LuaHostBase::IsRunning() const {
    return vm && vm->IsOpen();
}

void LuaHostBase::OnCreate() {
    InitLoader().MakeCurrent();
    vm = std::make_unique<LuaVm>();
    Application::onQuit.Add(this, &LuaHostBase::DestroyOnce);
    OpenLibs();
    bindStep(*vm);
    routines = LuaRoutines(*vm);

    Log::Guarded([this] { vm->DoFile("Main.lua"); });
    levelLoaded = vm->FindFunction("OnLevelWasLoaded");
    CallMain();
    Scenes::OnLoaded().Add(this, &LuaHostBase::OnLevelLoaded);
}

void LuaHostBase::OpenLibs() {
    vm->OpenLibs();
    const Extras wanted = WantedExtras();
    if (wanted.socketLibrary) Log::Error("The scripts' socket library is not part of this client");
    if (wanted.remoteDebugger) Log::Error("The remote script debugger is not part of this client");
}

void LuaHostBase::CallMain() {
    if (const LuaFunctionRef main = vm->FindFunction("Main")) {
        CallLogged(main);
    } else {
        Log::Error("Lua function Main does not exist");
    }
}

LuaFunctionRef LuaHostBase::RequireFunction(std::string_view path) const {
    LuaFunctionRef function = Vm().FindFunction(path);
    if (!function) Log::Warning("Lua function {} does not exist", path);
    return function;
}

void LuaHostBase::OnUpdate() {
    routines.Update();
}

void LuaHostBase::OnLevelLoaded(int index, const std::string& name) {
    CallLogged(levelLoaded, index, name);
}

void LuaHostBase::OnDestroy() {
    DestroyOnce();
}

void LuaHostBase::DestroyOnce() {
    if (!std::exchange(tornDown, true)) Destroy();
}

void LuaHostBase::Destroy() {
    Application::onQuit.Remove(this, &LuaHostBase::DestroyOnce);
    Scenes::OnLoaded().Remove(this, &LuaHostBase::OnLevelLoaded);
    if (!vm) return;
    CallLogged(vm->FindFunction("OnApplicationQuit"));
    routines = {};
    levelLoaded.Release();
    vm->Close();
}

}  // namespace engine
