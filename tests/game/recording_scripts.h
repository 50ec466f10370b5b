#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/device/application.h"
#include "game/scripting/lua_engine.h"
#include "support/engine/harness.h"

namespace test {

/// The scripts of a play test: each global function that the game calls prints its name and arguments, and Calls()
/// gives those lines in order.
class RecordingScripts {
public:
    /// Writes "Main.lua" into the data folder `folder`, or into a folder of its own.
    explicit RecordingScripts(std::string_view extra = {}, std::filesystem::path folder = {}) {
        if (folder.empty()) folder = data.Path();
        engine::Application::SetDataFolder(folder);
        WriteFile(folder / "assetbundles_android/Lua/Main.lua", std::string(R"(
            function Main() end
            for name in ([[OnNetConnectStateChange OnNetReConnectStateChange OnNetReconnecting OnSceneStartLoad
                           OnSceneLoaded]]):gmatch("%w+") do
                _G[name] = function(...) print(name, ...) end
            end
        )") + std::string(extra));
        const engine::Ref<engine::SceneObject> holder = engine::SceneObject::Create("LuaHostBase");
        holder->KeepAcrossScenes();
        host = holder->AddComponent<LuaEngine>();
        Calls();
    }

    /// The calls since the last time.
    std::vector<std::string> Calls() {
        std::vector<std::string> lines;
        for (const auto& entry : std::exchange(log.entries, {})) {
            if (entry.kind == engine::LogKind::Message && entry.text.starts_with("On")) lines.push_back(entry.text);
        }
        return lines;
    }

    static void WriteFile(const std::filesystem::path& path, const std::string& text) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    TempDir data;
    LogCapture log;
    engine::Ref<LuaEngine> host;
};

}  // namespace test
