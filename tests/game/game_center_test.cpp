#include <gtest/gtest.h>

#include <limits>

#include "engine/core/scene_object.h"
#include "engine/core/scenes.h"
#include "engine/device/settings.h"
#include "engine/packages/resources.h"
#include "game/game_center.h"
#include "game/login/login_mng.h"
#include "game/login/login_stage.h"
#include "net/msg_hander.h"
#include "net/net_center.h"
#include "net/net_msg_mng.h"
#include "platform/sdk/sdk.h"
#include "protocol/messages/pt_ping_a10a.h"
#include "support/engine/harness.h"
#include "support/engine/test_content.h"
#include "support/net/hex.h"
#include "support/net/loopback_peer.h"

namespace {

using engine::Ref;
using engine::SceneObject;

const std::string& StateOf(const GameCenter& root) {
    return root.stateMachine->CurrentStates().at(0)->name;
}

Ref<GameCenter> StartRoot(bool platform) {
    engine::Settings::Set("isPlatform", platform);
    const Ref<GameCenter> root = SceneObject::Create("Root")->AddComponent<GameCenter>();
    test::Step();
    return root;
}

TEST(GameCenter, APlatformBuildGoesStraightToConfigurationAndThenToLogin) {
    const Ref<GameCenter> root = StartRoot(true);
    EXPECT_EQ(GameCenter::instance, root);
    EXPECT_EQ(Game::instance, Ref<Game>(root));
    // The machine starts before the root's first update, which already takes the event that "awake" sent.
    EXPECT_EQ(StateOf(*root), "initConfig");
    ASSERT_TRUE(GameCenter::stageObj);
    EXPECT_EQ(GameCenter::stageObj->Name(), "Stage");
    EXPECT_TRUE(GameCenter::loginMng);
    EXPECT_TRUE(GameCenter::netMsgMng);
    EXPECT_TRUE(GameCenter::systemSettingMng);

    // Without content every table fails to load, and the configuration still ends.
    ASSERT_TRUE(test::StepUntil([&] { return StateOf(*root) == "login"; }));
    const Ref<LoginStage> stage = GameCenter::curGameStage.As<LoginStage>();
    ASSERT_TRUE(stage);
    EXPECT_EQ(GameCenter::stageObj->GetComponent<LoginStage>().Get(), stage.Get());

    // Events without a transition are dropped; two in one frame are taken in order, each from where the last led.
    root->GoRunCity();
    root->GoInitCity();
    test::Step();
    EXPECT_EQ(StateOf(*root), "login");

    root->OnExitWaitConnect = [] { FAIL() << "leaving the login replaces the hook"; };
    root->GoWaitConnect();
    root->GoPassWord();
    test::Step();
    EXPECT_EQ(StateOf(*root), "login");
    EXPECT_FALSE(root->OnExitWaitConnect) << "the hook ran once and was cleared";
}

/// Outside platform builds the SDK answers from a debug configuration, whose account server is a setting.
void ExpectDebugConfiguration(bool insideTest, const std::string& gameId, const std::string& versionName) {
    engine::Settings::Set("isInsideTest", insideTest);
    engine::Settings::Set("accountUrl", "http://127.0.0.1:1/account");
    engine::Settings::Set("insideTestAccountUrl", "http://127.0.0.1:2/inside");
    StartRoot(false);
    SDK& sdk = SDK::Instance();
    EXPECT_EQ(sdk.GetChannelID(), "999");
    EXPECT_EQ(sdk.GetVersionCode(), "");
    EXPECT_EQ(sdk.GetGameID(), gameId);
    EXPECT_EQ(sdk.GetVersionName(), versionName);
    EXPECT_EQ(sdk.GetURL(), insideTest ? "http://127.0.0.1:2/inside" : "http://127.0.0.1:1/account");
}

TEST(GameCenter, ABuildThatIsNoPlatformBuildGivesTheSdkItsDebugConfiguration) {
    ExpectDebugConfiguration(false, "28", "1");
}

TEST(GameCenter, AnInsideTestBuildGivesTheSdkTheInsideTestConfiguration) {
    ExpectDebugConfiguration(true, "0", "88.88.88");
}

TEST(GameCenter, AnotherBuildStopsToUpdateAndTheWaitForTheConnectionTimesOut) {
    const Ref<GameCenter> root = StartRoot(false);
    EXPECT_EQ(StateOf(*root), "updateAsset");
    root->GoInitConfig();
    ASSERT_TRUE(test::StepUntil([&] { return StateOf(*root) == "login"; }));

    root->GoWaitConnect();
    test::Step();
    ASSERT_EQ(StateOf(*root), "waitConnect");
    test::Advance(9.9);
    EXPECT_FALSE(root->hasFail);
    test::Advance(0.2);
    EXPECT_TRUE(root->hasFail);
    EXPECT_EQ(StateOf(*root), "waitConnect") << "the time-out only marks the failure";
}

TEST(GameCenter, PingsEveryTwoSecondsAndClosesAtTheFifthUnanswered) {
    constexpr std::uint32_t kCode = 0x8A5B3C1D;
    engine::Settings::Set("pswCode", std::int64_t{kCode});
    const Ref<GameCenter> root = StartRoot(true);
    ASSERT_TRUE(test::StepUntil([&] { return StateOf(*root) == "login"; }));

    std::vector<bool> changes;
    GameCenter::OnConnectStateChange.Add([&](bool connected) { changes.push_back(connected); });
    test::LoopbackPeer peer;
    peer.ConnectClient();
    test::Step();
    EXPECT_EQ(changes, std::vector<bool>{true});

    // Each ping is the bare message with sequence number 0, about every two seconds of real time.
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(test::StepUntil([&] { return root->PingListNum().size() == static_cast<std::size_t>(i + 1); }));
        EXPECT_EQ(peer.Read(11), test::Hex("8A5B3C16 A10A 00000000 00"));
    }
    // The fifth closes the connection before it goes out, and the scripts hear of it once.
    EXPECT_TRUE(test::StepUntil([&] { return !NetCenter::Connected(); }));
    test::Step();
    EXPECT_EQ(root->PingListNum().size(), 5u);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));

    // An answer empties the list.
    root->PingTime(7);
    EXPECT_TRUE(root->PingListNum().empty());
    for (int i = 0; i < 20; ++i) root->PingStartTime(i);
    EXPECT_EQ(root->PingListNum().size(), static_cast<std::size_t>(GameCenter::pingMaxNum));
}

TEST(GameCenter, AFailingMessageHandlerCostsOnlyItsOwnMessage) {
    const Ref<GameCenter> root = StartRoot(true);
    ASSERT_TRUE(test::StepUntil([&] { return StateOf(*root) == "login"; }));
    const test::LogCapture log;
    MsgHander::Regist(0xf023, [](const std::shared_ptr<qz::net::NetBase::Pt>&) { throw std::runtime_error("broken"); });
    // No ping of its own goes out meanwhile.
    root->pingWarnningTime = std::numeric_limits<float>::infinity();
    root->PingStartTime(GameCenter::PingClockTicks());
    ASSERT_EQ(root->PingListNum().size(), 1u);
    test::LoopbackPeer peer;
    peer.ConnectClient();

    // In one frame: the failing message, the answer to the ping behind it, and the connection flag.
    MsgHander::PutCmd(test::Hex("F023 00000000 00 0000000000000005"));
    MsgHander::PutCmd(test::Hex("A10A 00000000 00"));
    test::Step();
    EXPECT_TRUE(root->PingListNum().empty());
    EXPECT_TRUE(root->IsConnected());
    EXPECT_EQ(log.Count("broken"), 1);
}

TEST(GameCenter, PingTimesThatTheScriptsWroteStayWithinAnInt) {
    const Ref<GameCenter> root = StartRoot(true);
    test::LoopbackPeer peer;
    peer.ConnectClient();
    test::Step();

    // The smoothed delay of a huge ping is its fifth, not an overflow.
    root->PingTime(std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(root->PingTime(), std::numeric_limits<int>::max());
    EXPECT_TRUE(test::StepUntil([&] { return !root->PingListNum().empty(); }));
    EXPECT_EQ(root->NetDelayTime(), (std::int64_t{std::numeric_limits<int>::max()} + 4 * 10) / 5);

    // An answer to a start that lies far in the past measures the longest time there is.
    root->PingStartTime(std::numeric_limits<std::int64_t>::min());
    GameCenter::loginMng->S2C_Ping(pt_ping_a10a());
    EXPECT_EQ(root->PingTime(), std::numeric_limits<int>::max());
    EXPECT_TRUE(root->PingListNum().empty());
}

TEST(GameCenter, TheStartUpScreenOutlivesSceneLoadsUntilTheScriptsDestroyIt) {
    const test::TestContent content(
        test::TestContent::Sources{{"resources/Prefab/Game/UIGameInit.template.json", R"({"name": "UIGameInit"})"},
                                   {"resources/Other.scene.json", R"({"objects": [{"name": "Rock"}]})"}});
    engine::Resources::Mount(content.AppFolder());
    const Ref<GameCenter> root = StartRoot(true);
    const Ref<SceneObject> screen = root->ui_gameInit;
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->GetTransform().Parent(), Ref<engine::Transform>(&root->GetTransform()));

    const auto load = engine::Scenes::Load("Other");
    ASSERT_TRUE(test::StepUntil([&] { return load->IsDone(); }));
    EXPECT_TRUE(screen) << "the root and what it holds survive a replacing load";
    EXPECT_TRUE(root);

    root->DestroyGameInitUI();
    test::Step();
    EXPECT_FALSE(screen);
    EXPECT_FALSE(root->ui_gameInit);
    root->DestroyGameInitUI();
}

TEST(GameCenter, TheReconnectionFlagReportsChangesOnlyAndReachesTheSocket) {
    const Ref<GameCenter> root = StartRoot(true);
    int reports = 0;
    GameCenter::OnReConnectStateChange.Add([&](bool) { ++reports; });
    root->IsReConnecteding(true);
    root->IsReConnecteding(true);
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(NetCenter::IsReConnecteding());
    root->IsReConnecteding(false);
    EXPECT_EQ(reports, 2);
    EXPECT_TRUE(root->IsDummyDestroyed(4, 7));
}

}  // namespace
