#pragma once

#include <cstdint>
#include <span>

#include "engine/lua/lua_host_base.h"

/// The game's script host: it forwards application, network, scene and skill events to global script functions.
/// Those are looked up once, just before "Main"; a forwarder whose function is missing does nothing.
class LuaEngine : public engine::LuaHostBase {
public:
    /// Empty until the start-up, "Main" included, has finished.
    static const engine::Ref<LuaEngine>& Instance() { return instance; }

    /// Hands the scripts a whole message body: id, sequence number and payload.
    void MsgBinding(std::span<const std::uint8_t> bytes) { CallLogged(luaMsgReceive, bytes); }
    void OnConnectStateChange(bool isConnect) { CallLogged(netConnectStateChange, isConnect); }
    void OnReConnectStateChange(bool isReConnect) { CallLogged(netReConnectStateChange, isReConnect); }
    /// 1: try to connect now; 2: the connection is back; 3: another 30 seconds have passed.
    void Reconnecting(int type) { CallLogged(netReConnecting, type); }
    void StartLoadScene(int sceneId) { CallLogged(OnSceneStartLoad, sceneId); }
    void SceneLoaded() { CallLogged(OnSceneLoaded); }
    void ObjUseSkill(std::uint64_t id, int pos) { CallLogged(OnObjUseSkill, std::to_string(id), pos); }
    void ObjMobUseSkill(int skillId) { CallLogged(OnObjMobUseSkill, skillId); }

    /// Each takes a name or a dotted path. What is missing is reported in the log and gives an absent reference.
    engine::LuaFunctionRef GetLuaFunction(std::string_view name) const { return RequireFunction(name); }
    engine::LuaTableRef GetTable(std::string_view name) const;
    engine::LuaTableRef CreateTable() const;

    /// In kilobytes.
    float GetLuaMemCount() const;

private:
    struct Hook {
        engine::LuaFunctionRef LuaEngine::*function;
        const char* name;
    };
    static const Hook hooks[];

    void OnCreate() override;
    engine::LuaFileSource& InitLoader() override;
    Extras WantedExtras() const override;
    void CallMain() override;
    void Destroy() override;

    void OnApplicationFocus(bool focus);
    void OnApplicationPause(bool paused) { CallLogged(applicationPause, paused); }

    static inline engine::Ref<LuaEngine> instance;

    engine::LuaFunctionRef applicationFocus;
    engine::LuaFunctionRef applicationPause;
    engine::LuaFunctionRef luaMsgReceive;
    engine::LuaFunctionRef netConnectStateChange;
    engine::LuaFunctionRef netReConnectStateChange;
    engine::LuaFunctionRef netReConnecting;
    engine::LuaFunctionRef OnSceneStartLoad;
    engine::LuaFunctionRef OnSceneLoaded;
    engine::LuaFunctionRef OnObjUseSkill;
    engine::LuaFunctionRef OnObjMobUseSkill;
};
