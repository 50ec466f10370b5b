// The client's root and scripts against the stand-in game server: the connection, the ping that keeps it, and the
// watchdog that closes it when the server stops answering.

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/device/application.h"
#include "engine/device/settings.h"
#include "game/game_center.h"
#include "game/scripting/lua_engine.h"
#include "game_server.h"
#include "net/net_center.h"
#include "sample_world.h"
#include "script/lua_binder.h"
#include "support/engine/harness.h"

namespace {

using engine::Ref;
using engine::SceneObject;

constexpr std::uint32_t kCode = 0x8A5B3C1D;
constexpr std::uint16_t kPing = 0xa10a;

class Connection : public testing::Test {
protected:
    Connection() {
        engine::Application::SetDataFolder(data.Path());
        engine::Settings::Set("isPlatform", true);
        engine::Settings::Set("pswCode", std::int64_t{kCode});
        sample::AddSampleGame(server);

        root = SceneObject::Create("Root")->AddComponent<GameCenter>();
        test::Step();
        EXPECT_TRUE(test::StepUntil([&] { return root->stateMachine->CurrentStates().at(0)->name == "login"; }));

        data.Write("assetbundles_android/Lua/Main.lua", R"(
            changes = {}
            function Main() end
            function Connect(port) NetMsgMng.ConectServer("127.0.0.1", port) end
            function OnNetConnectStateChange(connected) changes[#changes + 1] = tostring(connected) end
            function Changes() return table.concat(changes, " ") end
        )");
        engine::LuaHostBase::bindStep = &LuaBinder::BindAll;
        const Ref<SceneObject> holder = SceneObject::Create("LuaHostBase");
        holder->KeepAcrossScenes();
        host = holder->AddComponent<LuaEngine>();
        // Without content every table fails to load; that is not what this checks.
        log.entries.clear();
    }

    std::vector<sample::Received> Pings() const {
        std::vector<sample::Received> pings = server.Log();
        std::erase_if(pings, [](const sample::Received& received) { return received.id != kPing; });
        return pings;
    }

    /// Steps until `done`, noting the real time of each ping that the root sends; false after 30 s of waiting. With
    /// `secondsEach` 0 the clock stands still, as if the network took no time.
    bool Until(const std::function<bool()>& done, double secondsEach = test::kFrameSeconds) {
        return test::StepUntil(
            [&] {
                if (root->PingStartTime() != lastPing) {
                    lastPing = root->PingStartTime();
                    sent.push_back(engine::Time::Real());
                }
                return done();
            },
            secondsEach);
    }

    test::TempDir data;
    test::LogCapture log;
    sample::GameServer server{0, kCode};
    Ref<GameCenter> root;
    Ref<LuaEngine> host;
    std::int64_t lastPing = 0;
    std::vector<double> sent;
};

TEST_F(Connection, PingsEveryTwoSecondsAndClosesAfterFourUnansweredOnes) {
    ASSERT_TRUE(LuaEngine::Instance());
    host->GetLuaFunction("Connect").Call(static_cast<int>(server.Port()));
    ASSERT_TRUE(Until([] { return NetCenter::Connected(); }, 0));
    test::Step();
    EXPECT_EQ(host->GetLuaFunction("Changes").Call<std::string>(), "true");

    // While the server answers, each ping has been answered before the next is due.
    for (std::size_t count = 1; count <= 3; ++count) {
        ASSERT_TRUE(Until([&] { return sent.size() == count; }));
        ASSERT_TRUE(Until([&] { return Pings().size() == count && root->PingListNum().empty(); }, 0));
    }
    for (std::size_t i = 1; i < sent.size(); ++i) {
        EXPECT_GT(sent[i] - sent[i - 1], 2.0);
        EXPECT_LT(sent[i] - sent[i - 1], 2.0 + 2 * test::kFrameSeconds);
    }
    for (const sample::Received& ping : Pings()) {
        EXPECT_EQ(ping.seq, 0u);
        EXPECT_EQ(ping.payload, sample::GameServer::Bytes{0});
    }

    // A server that hangs gets four pings; the fifth closes the connection instead of going out.
    server.SetSilent(true);
    ASSERT_TRUE(Until([] { return !NetCenter::Connected(); }));
    test::Step();
    EXPECT_EQ(root->PingListNum().size(), 5u);
    EXPECT_EQ(sent.size(), 8u);
    ASSERT_TRUE(Until([&] { return Pings().size() >= 7; }, 0));
    EXPECT_FALSE(test::StepUntil([&] { return Pings().size() > 7; }, 0, 0.3));
    EXPECT_EQ(host->GetLuaFunction("Changes").Call<std::string>(), "true false");
    // The login stage asks for its scene, which this content lacks; nothing else may go wrong.
    std::vector<std::string> errors = log.Errors();
    std::erase(errors, "The scene 'LoginStage' cannot be loaded");
    EXPECT_EQ(errors, std::vector<std::string>{});
}

}  // namespace
