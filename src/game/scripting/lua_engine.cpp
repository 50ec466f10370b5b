/*
 * Connects the script host to the client: application focus and pause, network messages and
 * connection changes are passed on to named script functions. CallMain looks those functions up
 * and joins the events before it hands over to the base class, and Destroy undoes both before the
 * base class shuts down. The two must stay in step, since every event joined in one is left in the
 * other.
 */
#include "game/scripting/lua_engine.h"

#include "engine/core/class_info.h"
#include "engine/device/application.h"
#include "engine/lua/lua_vm.h"
#include "game/game_center.h"
#include "game/scripting/lua_const.h"
#include "game/scripting/lua_file_loader.h"
#include "net/msg_hander.h"

MIREL_REGISTER(LuaEngine);

// Both CallMain and Destroy walk this table, so a new hook needs only its member and a row here; a
// member without a row would be neither bound nor released.
const LuaEngine::Hook LuaEngine::hooks[] = {
    {&LuaEngine::applicationFocus, "OnApplicationFocus"},
    {&LuaEngine::applicationPause, "OnApplicationPause"},
    {&LuaEngine::luaMsgReceive, "OnReceiveProcMsg"},
    {&LuaEngine::netConnectStateChange, "OnNetConnectStateChange"},
    {&LuaEngine::netReConnectStateChange, "OnNetReConnectStateChange"},
    {&LuaEngine::netReConnecting, "OnNetReconnecting"},
    {&LuaEngine::OnSceneStartLoad, "OnSceneStartLoad"},
    {&LuaEngine::OnObjUseSkill, "OnObjUseSkill"},
    {&LuaEngine::OnObjMobUseSkill, "OnObjMobUseSkill"},
    {&LuaEngine::OnSceneLoaded, "OnSceneLoaded"},
};

void LuaEngine::OnCreate() {
    LuaHostBase::OnCreate();
    instance = this;
}

engine::LuaFileSource& LuaEngine::InitLoader() {
    return LuaFileLoader::Instance();
}

LuaEngine::Extras LuaEngine::WantedExtras() const {
    return {.socketLibrary = LuaConst::openLuaSocket, .remoteDebugger = LuaConst::openLuaDebugger};
}

void LuaEngine::CallMain() {
    // Bound before any event is joined, so an event that arrives early already finds its function.
    for (const Hook& hook : hooks) this->*hook.function = RequireFunction(hook.name);
    engine::Application::onFocus.Add(this, &LuaEngine::OnApplicationFocus);
    engine::Application::onPause.Add(this, &LuaEngine::OnApplicationPause);
    MsgHander::toScripts = {this, &LuaEngine::MsgBinding};
    GameCenter::OnConnectStateChange.Add(this, &LuaEngine::OnConnectStateChange);
    GameCenter::OnReConnectStateChange.Add(this, &LuaEngine::OnReConnectStateChange);
    LuaHostBase::CallMain();
}

void LuaEngine::Destroy() {
    GameCenter::OnConnectStateChange.Remove(this, &LuaEngine::OnConnectStateChange);
    GameCenter::OnReConnectStateChange.Remove(this, &LuaEngine::OnReConnectStateChange);
    engine::Application::onFocus.Remove(this, &LuaEngine::OnApplicationFocus);
    engine::Application::onPause.Remove(this, &LuaEngine::OnApplicationPause);
    // Cleared only while it still points to this object, so a receiver that something else has
    // installed since then stays in place.
    if (MsgHander::toScripts == decltype(MsgHander::toScripts)(this, &LuaEngine::MsgBinding)) {
        MsgHander::toScripts = nullptr;
    }
    for (const Hook& hook : hooks) (this->*hook.function).Release();
    LuaHostBase::Destroy();
}

void LuaEngine::OnApplicationFocus(bool focus) {
    CallLogged(applicationFocus, focus);
    // Tested after the script call, so the refresh goes by the state in which that call leaves the
    // host.
    if (IsRunning()) Vm().RefreshCallbacks();
}

// A missing table is only logged; the caller still receives the empty reference and has to test
// it.
engine::LuaTableRef LuaEngine::GetTable(std::string_view name) const {
    engine::LuaTableRef table = Vm().FindTable(name);
    if (!table) engine::Log::Warning("Lua table {} does not exist", name);
    return table;
}

engine::LuaTableRef LuaEngine::CreateTable() const {
    return Vm().CreateTable();
}

float LuaEngine::GetLuaMemCount() const {
    return Vm().MemoryKilobytes();
}
