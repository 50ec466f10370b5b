#pragma once

// The whole client on the sample's content, for the tests of the sample's screens. It lives in the header because the
// sample's built folder is known only to the programs that run the sample.

#include <gmock/gmock.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "app/client.h"
#include "app/client_options.h"
#include "engine/core/scene_object.h"
#include "engine/core/scenes.h"
#include "engine/device/input.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "game/scripting/lua_engine.h"
#include "game_server.h"
#include "sample_world.h"
#include "support/engine/harness.h"

namespace test {

/// The sample's packaged content in a fresh data folder, as an update leaves it, and the client on it waiting at the
/// login panel. With a server, the stand-in server runs the sample's game on a free port of this machine, and the
/// scripts sign in there.
class SampleClientTest : public testing::Test {
public:
    inline static const std::filesystem::path kSample = MIREL_SAMPLE_FOLDER;

    /// `size` is the screen's, such as "1280x720".
    explicit SampleClientTest(const std::string& size, bool withServer = false) {
        // A platform build goes from "awake" straight on, so the content lies where an update leaves it.
        const std::filesystem::path platformFolder = dir.Path() / "data/assetbundles_android";
        std::filesystem::create_directories(platformFolder);
        std::filesystem::copy(kSample / "content", platformFolder, std::filesystem::copy_options::recursive);
        if (withServer) {
            world = sample::AddSampleGame(server.emplace(0, FrameCode()));
            // The scripts know one address of the game server; this one points them at the server of this test.
            engine::Files::Write(platformFolder / "Lua/Login/Server.lua",
                                 fmt::format("return {{host = \"127.0.0.1\", port = {}}}\n", server->Port()));
        }
        client.emplace(*ClientOptions::Parse({"--headless", "--size", size, "--fixed-step", "0.02", "--app",
                                              (kSample / "app").string(), "--data", (dir.Path() / "data").string(),
                                              "--set", "isPlatform=true"}));
        EXPECT_TRUE(
            StepUntil([] { return LuaEngine::Instance() && engine::Scenes::ActiveName() == "LoginStage"; }, 600));
        EXPECT_TRUE(StepUntil([] { return bool(engine::SceneObject::Find("LoginPanel/Card/EnterButton")); }, 300));
    }

    /// Runs frames until `done`, at most `frames` of them.
    bool StepUntil(const std::function<bool()>& done, int frames = 600) {
        for (int frame = 0; frame < frames && !done(); ++frame) client->RunFrame();
        return done();
    }

    void Step(int frames = 1) {
        for (int frame = 0; frame < frames; ++frame) client->RunFrame();
    }

    /// Calls the script function of that name, such as "Lists.OpenBag".
    static void Open(const std::string& function) {
        const engine::LuaFunctionRef open = LuaEngine::Instance()->GetLuaFunction(function);
        ASSERT_TRUE(open) << function;
        open.Call();
    }

    /// The component of the first active object at `path`; empty when there is none.
    template <class T>
    static engine::Ref<T> Find(const std::string& path) {
        const engine::Ref<engine::SceneObject> object = engine::SceneObject::Find(path);
        return object ? engine::Ref<T>(object->GetComponent<T>()) : engine::Ref<T>();
    }

    /// A tap at a point of the screen: a frame with the press, then one with the release.
    void TapAt(engine::Vector2 at) {
        engine::Input::InjectTouch(0, engine::TouchPhase::Began, at);
        client->RunFrame();
        engine::Input::InjectTouch(0, engine::TouchPhase::Ended, at);
        client->RunFrame();
    }

    /// The code that the sample's settings give the frames of the game's messages.
    static std::uint32_t FrameCode() {
        const engine::Value settings = engine::Json::Parse(engine::Files::Read(kSample / "app/settings.json"));
        return static_cast<std::uint32_t>(settings["pswCode"].AsInteger());
    }

    const TempDir dir;
    const LogCapture log;
    std::optional<sample::GameServer> server;
    std::shared_ptr<sample::SampleWorld> world;
    /// Last, so that it goes before the server.
    std::optional<Client> client;
};

}  // namespace test
