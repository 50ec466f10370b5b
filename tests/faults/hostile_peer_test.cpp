// A hostile game server in each state of the game: it cuts the connection, goes silent, refuses, and sends every
// message that the client's dispatcher knows with random values in random order. Nothing crashes or hangs, and
// afterwards the client still talks to a server that behaves.

#include <gmock/gmock.h>

#include "app/client.h"
#include "app/client_options.h"
#include "engine/core/scene_object.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/lua/lua_vm.h"
#include "game/game_center.h"
#include "game/scripting/lua_engine.h"
#include "hostile_peer.h"
#include "net/net_center.h"
#include "play_client.h"
#include "update_server.h"

namespace {

namespace fs = std::filesystem;
using sample::SampleWorld;
using test::FaultRun;
using test::HostilePeer;
using test::PlayClient;
using test::Watchdog;

const fs::path kSample = MIREL_SAMPLE_FOLDER;

/// Rounds of a CI run in each state; a round is a burst of messages or one cut, silence or refusal.
constexpr int kRounds = 40;

bool Runs(const std::string& state) {
    return PlayClient::RootState() == state;
}

std::string Where() {
    return PlayClient::RootState() + (NetCenter::Connected() ? ", connected" : ", not connected");
}

class HostilePeerTest : public testing::Test {
protected:
    HostilePeerTest()
        : peer(
              play.server, [this] { play.Step(); }, run, watchdog) {
        play.world->Populate();
    }

    void EnterCity() {
        ASSERT_TRUE(play.TapLogin());
        ASSERT_TRUE(play.StepUntil([] { return Runs("runCity"); })) << "the root stands in " << Where();
        play.Step(30);
    }

    void EnterDungeon() {
        EnterCity();
        play.world->OrderScene(SampleWorld::kDungeonScene);
        ASSERT_TRUE(play.StepUntil([] { return Runs("runDungeon"); })) << "the root stands in " << Where();
        play.Step(30);
    }

    /// The client still works: its scripts run, and it talks to the server, or waits on the login panel and signs
    /// in again when tapped.
    void ExpectItAnswers() {
        peer.Calm();
        watchdog.Beat("checking that the client answers, in " + Where());
        ASSERT_TRUE(LuaEngine::Instance()) << "the script host is gone";
        EXPECT_EQ(LuaEngine::Instance()->Vm().Load("return 6 * 7", "check").Call<int>(), 42);

        const std::size_t before = play.server.Log().size();
        const auto talks = [&] { return play.server.Log().size() > before; };
        const auto waitsAtLogin = [] { return bool(engine::SceneObject::Find("LoginPanel/Card/EnterButton")); };
        // A connection that the server dropped unnoticed takes the ping watchdog's five pings and a reconnection.
        ASSERT_TRUE(play.StepUntil([&] { return talks() || waitsAtLogin(); }, 2000))
            << "the client neither talks nor waits at the login panel, in " << Where() << "; " << run.Describe();
        if (talks()) return;
        // A connection that the server dropped unnoticed fails the first tap; a player then taps again.
        const std::size_t logins = play.Received(0xa001).size();
        bool signsIn = false;
        for (int tap = 0; tap < 3 && !signsIn; ++tap) {
            ASSERT_TRUE(play.TapLogin());
            signsIn = play.StepUntil([&] { return play.Received(0xa001).size() > logins; }, 600);
        }
        EXPECT_TRUE(signsIn) << "the login panel does not sign in again; " << run.Describe();
    }

    /// Every id of the dispatcher has been sent: those that the faults left out go once the client is connected.
    void ExpectAllIdsSent() {
        ASSERT_TRUE(play.StepUntil([] { return NetCenter::Connected(); }, 1500)) << run.Describe();
        peer.SendTheRest();
        play.Step(20);
        for (const std::uint16_t id : peer.messages.Ids()) EXPECT_TRUE(peer.sent.contains(id)) << std::hex << id;
    }

    const FaultRun run{kRounds};
    Watchdog watchdog{"the client under a hostile server", 120};
    PlayClient play;
    HostilePeer peer;
};

TEST_F(HostilePeerTest, TheDispatchersTableIsTheOneWhoseMessagesAreSent) {
    EXPECT_EQ(peer.messages.Ids().size(), 67u);
    for (const std::uint16_t id : peer.messages.Ids()) {
        const auto message = peer.messages.Make(id);
        EXPECT_EQ(message->GetID(), id);
        // What the generator makes is well-formed: the class reads back what it wrote.
        EXPECT_NO_THROW(message->createNew()->fromBinary(message->toBinary())) << std::hex << id;
    }
}

TEST_F(HostilePeerTest, AtTheLoginPanel) {
    ASSERT_TRUE(play.StepUntil([] { return bool(engine::SceneObject::Find("LoginPanel/Card/EnterButton")); }, 900));
    peer.Run(run.rounds, Where);
    ExpectItAnswers();
}

TEST_F(HostilePeerTest, WhileSigningIn) {
    ASSERT_TRUE(play.TapLogin());
    peer.Run(run.rounds, Where);
    ExpectItAnswers();
}

TEST_F(HostilePeerTest, InTheCity) {
    EnterCity();
    peer.Run(run.rounds, Where);
    ExpectItAnswers();
    ExpectAllIdsSent();
}

TEST_F(HostilePeerTest, InTheDungeon) {
    EnterDungeon();
    peer.Run(run.rounds, Where);
    ExpectItAnswers();
    ExpectAllIdsSent();
}

TEST_F(HostilePeerTest, WhileASceneLoads) {
    EnterCity();
    play.world->OrderScene(SampleWorld::kDungeonScene);
    ASSERT_TRUE(play.StepUntil([] { return Runs("enterDungeon"); }, 200)) << "the root stands in " << Where();
    peer.Run(run.rounds, Where);
    ExpectItAnswers();
}

TEST_F(HostilePeerTest, WhileReconnecting) {
    EnterCity();
    play.server.SetSilent(true);
    ASSERT_TRUE(play.StepUntil([] { return !NetCenter::Connected(); }, 800));
    play.server.SetSilent(false);
    ASSERT_TRUE(play.StepUntil([] { return GameCenter::instance && GameCenter::instance->IsReConnecteding(); }, 200));
    peer.Run(run.rounds, Where);
    ExpectItAnswers();
}

/// The first start of a build that is no platform build: it extracts its archives and loads the update.
TEST(HostilePeerUpdate, DuringTheUpdate) {
    const FaultRun run{kRounds};
    Watchdog watchdog("the client's update under a hostile server", 120);
    const test::TempDir dir;
    const test::LogCapture log;
    const engine::Value settings = engine::Json::Parse(engine::Files::Read(kSample / "app/settings.json"));
    sample::UpdateServer updates(0, (kSample / "update").string(), settings["accountKey"].AsText());
    sample::GameServer server(0, static_cast<std::uint32_t>(settings["pswCode"].AsInteger()));
    Client client(*ClientOptions::Parse({"--headless", "--size", "960x540", "--fixed-step", "0.02", "--app",
                                         (kSample / "app").string(), "--data", (dir.Path() / "data").string(), "--set",
                                         "updateUrl=http://127.0.0.1:" + std::to_string(updates.Port()) + "/update/"}));
    HostilePeer peer(
        server, [&] { client.RunFrame(); }, run, watchdog);

    const auto stepUntil = [&](const std::function<bool()>& done, int frames) {
        for (int frame = 0; frame < frames && !done(); ++frame) client.RunFrame();
        return done();
    };
    ASSERT_TRUE(stepUntil([] { return Runs("updateAsset"); }, 100)) << "the root stands in " << Where();
    // Until the update is over; later rounds reach the login.
    int rounds = 0;
    for (; rounds < run.rounds && Runs("updateAsset"); ++rounds) {
        watchdog.Beat("round " + std::to_string(rounds) + " of the update");
        peer.Round();
    }
    EXPECT_GT(rounds, 0) << "the faults come while the update runs";
    ASSERT_TRUE(stepUntil([] { return bool(LuaEngine::Instance()); }, 3000)) << "the root stands in " << Where();
    const fs::path lua = dir.Path() / "data/assetbundles_android/Lua";
    EXPECT_TRUE(engine::Files::Exists(lua / "Patch/Hotfix101.lua")) << "the update has come";
    EXPECT_FALSE(engine::Files::Exists(lua / "Patch/Hotfix100.lua"));
}

}  // namespace
