/*
 * Tests the login stage's start and the login manager's message handling. The root's state machine
 * creates the stage, which has a state machine of its own that leaves "awake" only when the login
 * scene has become active. The manager is reached through GameCenter, and its messages go through
 * the MsgHander queue.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/core/scenes.h"
#include "engine/device/settings.h"
#include "engine/packages/resources.h"
#include "game/game_center.h"
#include "game/login/login_mng.h"
#include "game/login/login_stage.h"
#include "net/msg_hander.h"
#include "protocol/messages/pt_login_ui_f182.h"
#include "support/engine/harness.h"
#include "support/engine/test_content.h"
#include "support/net/loopback_peer.h"

namespace {

using engine::Ref;
using engine::SceneObject;

const std::string& StateOf(const FSMBase& machine) {
    return machine.stateMachine->CurrentStates().at(0)->name;
}

TEST(LoginStage, ClearsTheReconnectionLoadsItsSceneAndThenWaits) {
    // The scene is supplied as test content and mounted before the root starts, because the stage
    // loads it by name on its way to "wait".
    const test::TestContent content(
        test::TestContent::Sources{{"resources/LoginStage.scene.json", R"({"objects": [{"name": "Gate"}]})"}});
    engine::Resources::Mount(content.AppFolder());
    engine::Settings::Set("isPlatform", true);
    const Ref<GameCenter> root = SceneObject::Create("Root")->AddComponent<GameCenter>();
    test::Step();
    // Raised before the login stage exists, so that the false read after the stage's first step
    // shows that the stage lowered it.
    root->IsReConnecteding(true);
    // The cast yields an empty reference while the current stage is missing or of another type, so
    // this waits for the login stage itself.
    ASSERT_TRUE(test::StepUntil([] { return static_cast<bool>(GameCenter::curGameStage.As<LoginStage>()); }));
    const Ref<LoginStage> stage = GameCenter::curGameStage.As<LoginStage>();
    test::Step();
    EXPECT_FALSE(root->IsReConnecteding());
    EXPECT_EQ(StateOf(*stage), "awake") << "until its scene is the active one";

    ASSERT_TRUE(test::StepUntil([&] { return StateOf(*stage) == "wait"; }));
    EXPECT_EQ(engine::Scenes::ActiveName(), "LoginStage");
    EXPECT_TRUE(SceneObject::Find("Gate"));
    EXPECT_TRUE(root) << "the root outlives the login scene";
    EXPECT_EQ(GameCenter::curGameStage, Ref<GameStage>(stage));

    // Its grid is 100 by 100 sectors of one unit from the origin.
    const test::LogCapture log;
    EXPECT_EQ(stage->GetSectorByPosition({99.5f, 0, 0.5f})->c, 99);
    EXPECT_FALSE(stage->GetSectorByPosition({0, 0, 100}));
    EXPECT_TRUE(log.Has("maxRow: 100 maxCol: 100"));
}

TEST(LoginMng, AFirstLoginFlagBeforeThePlayersRecordIsIgnoredOnceEvenAfterARestart) {
    engine::Settings::Set("isPlatform", true);
    SceneObject::Create("Root")->AddComponent<GameCenter>();
    test::Step();
    const std::shared_ptr<LoginMng> held = GameCenter::loginMng;
    ASSERT_TRUE(held);
    EXPECT_EQ(LoginMng::CreateNew(), held) << "the root's manager, its handlers registered anew";
    EXPECT_EQ(held->CurConnectServerType(), LoginMng::ConnectServerType::Queue);

    const test::LogCapture log;
    pt_login_ui_f182 first;
    first.is_first = 1;
    // PutCmd only queues the message; the handlers run in Update.
    MsgHander::PutCmd(test::LoopbackPeer::Body(first));
    MsgHander::Update();
    // CreateNew has registered the handlers a second time on the same manager. A count of 1 shows
    // that the new registration replaced the old one; two side by side would log the line twice.
    EXPECT_EQ(log.Count("The first-login flag 1 came before the player's record"), 1);
}

}  // namespace
