#include <gmock/gmock.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <iterator>
#include <limits>

#include "assets/asset_mng.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/device/settings.h"
#include "engine/lua/lua_error.h"
#include "engine/lua/lua_vm.h"
#include "engine/packages/resources.h"
#include "game/game_center.h"
#include "game/login/login_stage.h"
#include "game/recording_scripts.h"
#include "game/scene/scene_mng.h"
#include "game/scripting/lua_engine.h"
#include "game/stage/city_stage.h"
#include "game/stage/dungeon_stage.h"
#include "net/msg_hander.h"
#include "net/net_center.h"
#include "net/net_msg_mng.h"
#include "protocol/messages/pt_load_scene_finish_b005.h"
#include "protocol/messages/pt_ping_a10a.h"
#include "protocol/messages/pt_req_load_scene_b104.h"
#include "protocol/messages/pt_scene_add_c002.h"
#include "protocol/messages/pt_scene_info_b106.h"
#include "protocol/messages/pt_usr_info_b102.h"
#include "support/engine/harness.h"
#include "support/engine/test_content.h"
#include "support/net/loopback_peer.h"
#include "world/monster/monster.h"
#include "world/player/main_player_info.h"
#include "world/player/main_player_mng.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using test::LoopbackPeer;
using testing::ElementsAre;
using testing::IsEmpty;

std::string StateOf(const FSMBase& machine) {
    const auto& states = machine.stateMachine->CurrentStates();
    return states.empty() ? std::string() : states.front()->name;
}

/// The whole root component in a platform build, logged in as player 77 and connected to a peer on loopback.
class RootFlow : public testing::Test {
protected:
    RootFlow()
        : content(test::TestContent::Sources{
              {"resources/LoginStage.scene.json", R"({"objects": []})"},
              {"resources/CityStage.scene.json", R"({"objects": []})"},
              {"resources/DungeonStage.scene.json", R"({"objects": []})"},
              {"packages/Config/SceneConfig.pakx/SceneConfig.data.json",
               R"({"class": "SceneRefTable", "infoList": [{"id": 1001, "sort": 100, "res_prefab": "Town"},
                                                           {"id": 3001, "sort": 1, "res_prefab": "Town"}]})"},
              {"packages/Config/MonsterConfig.pakx/MonsterConfig.data.json",
               R"({"class": "MonsterRefTable", "infoList": [{"id": 9, "resName": "wolf"}]})"}}),
          scripts({}, content.DataFolder()) {
        engine::Resources::Mount(content.AppFolder());
        engine::Settings::Set("isPlatform", true);
        root = SceneObject::Create("Root")->AddComponent<GameCenter>();
        Pinging(false);
        EXPECT_TRUE(test::StepUntil([&] { return StateOf(*root) == "login"; }));
        pt_usr_info_b102 self;
        self.id = 77;
        GameCenter::mainPlayerMng = MainPlayerMng::CreateNew(std::make_shared<MainPlayerInfo>(self));
        peer.ConnectClient();
        test::Step();
        scripts.Calls();
    }

    /// The peer answers no pings, and the fifth unanswered one closes the connection: on a busy machine a test can
    /// step that many frames while a load or the socket's thread keeps it waiting. So the root pings only while a test
    /// waits for it to find out that the peer has gone.
    void Pinging(bool on) { root->pingWarnningTime = on ? 2 : std::numeric_limits<float>::infinity(); }

    static MainPlayerInfo& Record() { return *GameCenter::mainPlayerMng->MainPlayerInfo(); }

    /// The number of load reports that the client has sent since the last call.
    int Reports() {
        int reports = 0;
        for (const auto& body : peer.ReadAllSent()) reports += body.size() >= 2 && body[0] == 0xB0 && body[1] == 0x05;
        return reports;
    }

    /// The scenes of the load reports that the client has sent since the last call, in order.
    std::vector<std::uint32_t> ReportedScenes() {
        std::vector<std::uint32_t> scenes;
        for (const auto& body : peer.ReadAllSent()) {
            if (pt_load_scene_finish_b005 report; LoopbackPeer::Decode(body, report)) scenes.push_back(report.scene);
        }
        return scenes;
    }

    test::TestContent content;
    test::RecordingScripts scripts;
    Ref<GameCenter> root;
    LoopbackPeer peer;
};

TEST_F(RootFlow, ALostConnectionIsPacedUntilTheCityIsEnteredAgainWithoutALoad) {
    Record().SceneID(1001);
    root->GoWaitConnect();
    test::Step();
    root->GoInitCity();
    ASSERT_TRUE(test::StepUntil([&] { return StateOf(*root) == "runCity"; }));
    const Ref<CityStage> stage = GameCenter::curGameStage.As<CityStage>();
    ASSERT_TRUE(stage);
    EXPECT_EQ(Reports(), 1);
    EXPECT_THAT(scripts.Calls(), ElementsAre("OnSceneStartLoad\t1001"));

    // Nobody answers the pings: the fifth closes the connection, and the stage starts its reconnection.
    Pinging(true);
    ASSERT_TRUE(test::StepUntil([&] { return StateOf(*stage) == "reconnectState"; }));
    EXPECT_TRUE(root->IsReConnecteding());
    EXPECT_THAT(scripts.Calls(), ElementsAre("OnNetConnectStateChange\tfalse", "OnNetReConnectStateChange\ttrue"));
    test::Advance(0.9);
    EXPECT_THAT(scripts.Calls(), IsEmpty());
    test::Advance(0.2);
    EXPECT_THAT(scripts.Calls(), testing::Contains("OnNetReconnecting\t1"));

    // While the server refuses, the attempts are asked for again every two seconds, and no more often.
    const test::RefusingPort refusing;
    NetMsgMng::ConectServer("127.0.0.1", refusing.Port());
    ASSERT_TRUE(test::StepUntil([] { return NetCenter::IsConnectedFaild(); }));
    scripts.Calls();
    test::Advance(10);
    const auto retries = scripts.Calls();
    EXPECT_THAT(retries, testing::Each(std::string("OnNetReconnecting\t1")));
    EXPECT_GE(retries.size(), 4u);
    EXPECT_LE(retries.size(), 5u);

    // Every 30 s of the state the scripts hear of it.
    std::vector<std::string> reminded;
    ASSERT_TRUE(test::StepUntil([&] {
        for (const std::string& call : scripts.Calls()) reminded.push_back(call);
        return std::count(reminded.begin(), reminded.end(), "OnNetReconnecting\t3") == 1;
    }));

    // Once the server accepts, the scripts log in again and enter the same city: no load, the same stage.
    peer.ConnectClient();
    test::Step(2);
    const auto back = scripts.Calls();
    EXPECT_THAT(back, testing::Contains("OnNetReconnecting\t2"));
    EXPECT_THAT(back, testing::Contains("OnNetConnectStateChange\ttrue"));
    EXPECT_EQ(root->PingTime(), 10);
    root->GoInitCity();
    test::Step(3);
    EXPECT_EQ(StateOf(*root), "runCity");
    EXPECT_EQ(GameCenter::curGameStage, Ref<GameStage>(stage));
    EXPECT_EQ(StateOf(*stage), "run");
    EXPECT_FALSE(root->IsReConnecteding());
    EXPECT_EQ(Reports(), 1);
    EXPECT_THAT(scripts.Calls(), testing::Contains("OnNetReConnectStateChange\tfalse"));
}

TEST_F(RootFlow, FailingScriptsNeitherHoldUpTheRootNorHideALostConnectionFromTheStage) {
    const test::LogCapture log;
    // Subscribed before the scene manager and the stage, as a script's function is.
    const auto fail = [](bool) { throw engine::LuaError("Main:1: broken\nstack traceback:\n\t[C]: in ?"); };
    GameCenter::OnConnectStateChange.Add(fail);
    GameCenter::OnReConnectStateChange.Add(fail);
    Record().SceneID(1001);
    root->GoWaitConnect();
    test::Step();
    ASSERT_EQ(StateOf(*root), "waitConnect");
    root->OnExitWaitConnect = [] { throw engine::LuaError("OnExitWaitConnect: broken"); };

    root->GoInitCity();
    test::Step();
    EXPECT_EQ(StateOf(*root), "enterCity");
    EXPECT_TRUE(log.Has("OnExitWaitConnect: broken"));
    ASSERT_TRUE(test::StepUntil([&] { return StateOf(*root) == "runCity"; }));
    const Ref<CityStage> stage = GameCenter::curGameStage.As<CityStage>();
    ASSERT_TRUE(stage);

    // The stage hears of the loss, starts its reconnection and closes the connection.
    Pinging(true);
    ASSERT_TRUE(test::StepUntil([&] { return StateOf(*stage) == "reconnectState"; }, test::kFrameSeconds, 10));
    EXPECT_TRUE(root->IsReConnecteding());
    EXPECT_FALSE(NetCenter::Connected());
    EXPECT_EQ(log.Count("Main:1: broken\nstack traceback:\n\t[C]: in ?"), 2);

    // Back on line, the server's confirmation ends the reconnection and confirms the scene.
    peer.ConnectClient();
    Pinging(false);
    test::Step(2);
    pt_scene_info_b106 confirmation;
    confirmation.scene = 1001;
    peer.Send(confirmation);
    ASSERT_TRUE(test::StepUntil([&] { return !root->IsReConnecteding(); }, test::kFrameSeconds, 10));
    EXPECT_TRUE(GameCenter::sceneMng->EnterSucceed());
}

TEST_F(RootFlow, PlayCollectsTheScriptsMemoryOnEachFrameWhoseCountIsAMultipleOf6000) {
    Record().SceneID(1001);
    root->GoWaitConnect();
    test::Step();
    root->GoInitCity();
    ASSERT_TRUE(test::StepUntil([&] { return StateOf(*root) == "runCity"; }));

    // With the scripts' collector stopped, only a full collection takes what a weak table alone holds.
    engine::LuaVm& vm = LuaEngine::Instance()->Vm();
    vm.Load(R"(collectgarbage("stop") Weak = setmetatable({}, {__mode = "v"}) Weak[1] = {})", "=test").Call();
    const auto held = [&] { return vm.Load("return Weak[1] ~= nil", "=test").Call<bool>(); };
    ASSERT_NE(engine::Time::FrameCount() % 6000, 0);
    int frames = 0;
    while (held() && frames <= 6000) {
        test::Step(1, 0);
        ++frames;
    }
    EXPECT_FALSE(held());
    EXPECT_EQ(engine::Time::FrameCount() % 6000, 0) << "collected after " << frames << " frames";
    EXPECT_EQ(StateOf(*root), "runCity");
}

TEST_F(RootFlow, ASceneThatCannotLoadReportsNothingAndLeadsBackToLogin) {
    for (const int scene : {0, 4242}) {
        Record().SceneID(scene);
        const test::LogCapture log;
        root->GoInitDungeon();
        ASSERT_TRUE(test::StepUntil([&] { return StateOf(*root) == "enterDungeon"; })) << scene;
        ASSERT_TRUE(test::StepUntil([&] { return StateOf(*root) == "login"; })) << scene;
        EXPECT_EQ(Reports(), 0) << scene;
        EXPECT_EQ(log.Has("can not find scene scene = 4242"), scene == 4242);
    }
}

TEST_F(RootFlow, ASceneOrderedWhileAStageLoadsIsLoadedOnceThatLoadHasEnded) {
    pt_req_load_scene_b104 city;
    city.scene = 1001;
    const std::function<void()> entries[] = {
        [&] {
            Record().SceneID(1001);
            root->GoWaitConnect();
            test::Step();
            root->GoInitCity();
        },
        [&] { peer.Send(city); },
    };
    for (const std::function<void()>& enter : entries) {
        enter();
        ASSERT_TRUE(
            test::StepUntil([] { return GameCenter::curGameStage && GameCenter::curGameStage->SceneID() == 1001; }));
        const Ref<GameStage> loading = GameCenter::curGameStage;
        const std::string entry = StateOf(*root);
        ASSERT_THAT(entry, testing::AnyOf("enterCity", "enterDungeon"));

        // The main line is ordered before the scene in progress has loaded: that load is reported as itself, and the
        // ordered scene loads after it.
        pt_req_load_scene_b104 mainLine;
        mainLine.scene = 3001;
        peer.Send(mainLine);
        ASSERT_TRUE(test::StepUntil([&] { return Record().SceneID() == 3001; }));
        ASSERT_EQ(StateOf(*root), entry);
        std::vector<std::uint32_t> reported;
        ASSERT_TRUE(test::StepUntil([&] {
            std::ranges::copy(ReportedScenes(), std::back_inserter(reported));
            return !reported.empty();
        }));
        EXPECT_THAT(reported, ElementsAre(1001u)) << entry;

        // The server confirms the scene that was reported, which the client is leaving: nothing of it is taken up.
        pt_scene_info_b106 confirmed;
        confirmed.scene = 1001;
        peer.Send(confirmed);
        scripts.Calls();
        ASSERT_TRUE(test::StepUntil([&] { return !loading && StateOf(*root) == "runDungeon"; })) << entry;
        EXPECT_EQ(GameCenter::curGameStage->SceneID(), 3001) << entry;
        EXPECT_TRUE(GameCenter::curGameStage.As<DungeonStage>()) << entry;
        test::Step(3);
        EXPECT_EQ(StateOf(*root), "runDungeon") << entry << ": the order is carried out once";
        EXPECT_THAT(ReportedScenes(), ElementsAre(3001u)) << entry;
        EXPECT_EQ(Record().SceneID(), 3001) << entry;
        EXPECT_FALSE(GameCenter::sceneMng->EnterSucceed()) << entry;
        EXPECT_THAT(scripts.Calls(), testing::Not(testing::Contains("OnSceneLoaded"))) << entry;

        // The ordered scene's own confirmation completes the entry.
        confirmed.scene = 3001;
        peer.Send(confirmed);
        ASSERT_TRUE(test::StepUntil([&] { return GameCenter::sceneMng->EnterSucceed(); })) << entry;
        EXPECT_EQ(GameCenter::sceneMng->SceneID(), 3001) << entry;
        EXPECT_THAT(scripts.Calls(), ElementsAre("OnSceneLoaded")) << entry;
    }
}

TEST_F(RootFlow, AConnectionLostWhileLoadingLeadsIntoTheReconnectionWhenLoadingEnds) {
    Record().SceneID(1001);
    root->GoInitDungeon();
    ASSERT_TRUE(test::StepUntil([&] { return static_cast<bool>(GameCenter::curGameStage.As<DungeonStage>()); }));
    const Ref<DungeonStage> stage = GameCenter::curGameStage.As<DungeonStage>();
    Pinging(true);
    peer.Disconnect();
    ASSERT_TRUE(test::StepUntil([&] { return !root->IsConnected(); }));
    ASSERT_NE(StateOf(*stage), "run") << "the loss comes before the stage subscribes";
    ASSERT_TRUE(test::StepUntil([&] { return StateOf(*stage) == "reconnectState"; }));
    EXPECT_EQ(StateOf(*root), "runDungeon");
    EXPECT_TRUE(root->IsReConnecteding());
}

TEST_F(RootFlow, EachSceneOrderStartsAFreshStageThatKeepsNothingOfTheLastScene) {
    pt_req_load_scene_b104 order;
    order.scene = 1001;
    peer.Send(order);
    ASSERT_TRUE(test::StepUntil([&] { return StateOf(*root) == "runDungeon"; }));
    const Ref<DungeonStage> first = GameCenter::curGameStage.As<DungeonStage>();
    ASSERT_TRUE(first);
    EXPECT_EQ(peer.Receive<pt_load_scene_finish_b005>().scene, 1001u);
    pt_scene_info_b106 info;
    info.scene = 1001;
    peer.Send(info);
    pt_scene_add_c002 add;
    qz::net::NetBase::scene_monster monster;
    monster.mid = 3;
    monster.type = 9;
    monster.hp = 10;
    add.monster_list = {monster};
    peer.Send(add);
    ASSERT_TRUE(test::StepUntil([&] { return first->mobList.size() == 1; }));
    const Ref<Monster> placeholder = first->mobList[0];
    EXPECT_THAT(scripts.Calls(), ElementsAre("OnSceneStartLoad\t1001", "OnSceneLoaded"));

    // The next order: the scripts hear of it before the new stage loads, and the last scene's objects are gone.
    peer.Send(order);
    ASSERT_TRUE(test::StepUntil([&] { return GameCenter::curGameStage != Ref<GameStage>(first); }));
    EXPECT_THAT(scripts.Calls(), ElementsAre("OnSceneStartLoad\t1001"));
    EXPECT_FALSE(first);
    EXPECT_FALSE(placeholder);
    ASSERT_TRUE(test::StepUntil([&] { return StateOf(*root) == "runDungeon"; }));
    EXPECT_EQ(peer.Receive<pt_load_scene_finish_b005>().scene, 1001u);
    EXPECT_TRUE(GameCenter::sceneMng->MobInfoDictionary().Empty());

    // Each later message is handled once.
    peer.Send(info);
    peer.Send(add);
    const Ref<DungeonStage> second = GameCenter::curGameStage.As<DungeonStage>();
    ASSERT_TRUE(test::StepUntil([&] { return second->mobList.size() == 1; }));
    test::Step(3);
    EXPECT_THAT(second->mobList, testing::SizeIs(1));
    EXPECT_THAT(scripts.Calls(), ElementsAre("OnSceneLoaded"));
}

/// One way that a scene entry goes, told as a story over the root, the peer and the server's messages.
struct ConfirmationRow {
    enum class Stage { Login, City, Dungeon };

    const char* name;
    std::function<void(class RootFlowConfirmation&)> run;
    Stage stage;
    /// The scene that the stage loads.
    int loaded;
    /// The scene that the server confirmed last, which the scene manager and the main player's record hold.
    int confirmed;
    std::vector<std::uint32_t> reports;

    friend void PrintTo(const ConfirmationRow& row, std::ostream* out) { *out << row.name; }
};

/// Each row starts in "login" with a root of its own.
class RootFlowConfirmation : public RootFlow, public testing::WithParamInterface<ConfirmationRow> {
public:
    using RootFlow::peer;
    using RootFlow::Pinging;
    using RootFlow::Record;
    using RootFlow::root;

    /// The server's scene order, handled at once as if it had come in the frame's network work.
    static void Order(std::uint32_t scene) {
        pt_req_load_scene_b104 message;
        message.scene = scene;
        LoopbackPeer::Deliver(message);
    }

    static void Confirm(std::uint32_t scene) {
        pt_scene_info_b106 message;
        message.scene = scene;
        LoopbackPeer::Deliver(message);
    }

    static bool Confirmed() { return GameCenter::sceneMng && GameCenter::sceneMng->EnterSucceed(); }

    /// Whether the stage shows the scene and the root is in the state; the reports sent so far are collected.
    bool StageIs(int scene, const char* state) {
        Collect();
        return GameCenter::curGameStage && GameCenter::curGameStage->SceneID() == scene && StateOf(*root) == state;
    }

    [[nodiscard]] bool ReportsUntil(std::size_t count) {
        return test::StepUntil([&] {
            Collect();
            return reported.size() >= count;
        });
    }

    /// A dungeon order that loads, is reported and is left unanswered.
    [[nodiscard]] bool LoadedAndReported(std::uint32_t scene) {
        const std::size_t count = reported.size() + 1;
        Order(scene);
        return test::StepUntil(
            [&] { return StageIs(static_cast<int>(scene), "runDungeon") && reported.size() == count; });
    }

    void Collect() { std::ranges::copy(ReportedScenes(), std::back_inserter(reported)); }

    /// A stale answer is passed over; the scene last ordered then loads, its report is the second, and its own answer
    /// completes the entry.
    [[nodiscard]] bool StaleAnswerPassedOverThenLoaded(std::uint32_t stale, int scene, const char* state) {
        Confirm(stale);
        if (Confirmed()) return false;
        if (!test::StepUntil([&] { return StageIs(scene, state) && reported.size() == 2; })) return false;
        Confirm(static_cast<std::uint32_t>(scene));
        return true;
    }

    std::vector<std::uint32_t> reported;
};

TEST_P(RootFlowConfirmation, EndsInTheSceneLastOrderedAndTakesUpOnlyTheAnswerToItsReport) {
    const ConfirmationRow& row = GetParam();
    ASSERT_EQ(StateOf(*root), "login");
    row.run(*this);
    if (HasFatalFailure()) return;
    Collect();
    EXPECT_TRUE(Confirmed());
    EXPECT_EQ(GameCenter::sceneMng->SceneID(), row.confirmed);
    EXPECT_EQ(Record().SceneID(), row.confirmed);
    EXPECT_EQ(reported, row.reports);
    using enum ConfirmationRow::Stage;
    const Ref<GameStage> stage = GameCenter::curGameStage;
    ASSERT_TRUE(stage);
    switch (row.stage) {
        case Login:
            EXPECT_TRUE(stage.As<LoginStage>());
            return;
        case City:
            EXPECT_TRUE(stage.As<CityStage>());
            break;
        case Dungeon:
            EXPECT_TRUE(stage.As<DungeonStage>());
            break;
    }
    EXPECT_EQ(stage->SceneID(), row.loaded);
    test::Step(3);
    EXPECT_EQ(GameCenter::curGameStage, stage) << "no order is left to carry out";
}

using Flow = RootFlowConfirmation;
using enum ConfirmationRow::Stage;

const ConfirmationRow kConfirmationRows[] = {
    {"an order back to a scene whose confirmation is on its way",
     [](Flow& t) {
         ASSERT_TRUE(t.LoadedAndReported(1001));
         Flow::Order(3001);
         ASSERT_TRUE(test::StepUntil([&] { return t.StageIs(3001, "enterDungeon"); }));
         Flow::Order(1001);
         // The late answer to the first report, in the middle of the load of 3001.
         Flow::Confirm(1001);
         EXPECT_FALSE(Flow::Confirmed());
         ASSERT_TRUE(t.ReportsUntil(2));
         Flow::Confirm(3001);
         EXPECT_FALSE(Flow::Confirmed());
         EXPECT_EQ(Flow::Record().SceneID(), 1001);
         ASSERT_TRUE(test::StepUntil([&] { return t.StageIs(1001, "runDungeon") && t.reported.size() == 3; }));
         EXPECT_FALSE(Flow::Confirmed());
         Flow::Confirm(1001);
     },
     Dungeon,
     1001,
     1001,
     {1001, 3001, 1001}},
    {"a confirmation of another scene than the one reported",
     [](Flow& t) {
         ASSERT_TRUE(t.LoadedAndReported(1001));
         Flow::Confirm(1002);
     },
     Dungeon,
     1001,
     1002,
     {1001}},
    {"a confirmation after an order that the machine ignored",
     [](Flow& t) {
         ASSERT_TRUE(t.LoadedAndReported(1001));
         Flow::Confirm(1001);
         t.root->GoPassWord();
         ASSERT_TRUE(test::StepUntil([&] { return StateOf(*t.root) == "login"; }));
         t.root->GoInitCity();
         test::Step(3);
         ASSERT_EQ(StateOf(*t.root), "login");
         Flow::Confirm(3001);
     },
     Login,
     0,
     3001,
     {1001}},
    {"a city order from the scripts and a dungeon order from the server in one update",
     [](Flow& t) {
         Flow::Record().SceneID(1001);
         t.root->GoWaitConnect();
         test::Step();
         t.root->GoInitCity();
         pt_req_load_scene_b104 dungeon;
         dungeon.scene = 3001;
         // The root enters the city, then handles the order in its network work, before the city stage wakes.
         MsgHander::PutCmd(LoopbackPeer::Body(dungeon));
         test::Step();
         ASSERT_TRUE(t.ReportsUntil(1));
         ASSERT_TRUE(t.StaleAnswerPassedOverThenLoaded(t.reported.front(), 3001, "runDungeon"));
     },
     Dungeon,
     3001,
     3001,
     {1001, 3001}},
    {"a city order from the scripts while a dungeon order from the server loads",
     [](Flow& t) {
         Flow::Order(3001);
         ASSERT_TRUE(test::StepUntil([&] { return t.StageIs(3001, "enterDungeon"); }));
         // The main player manager's part of the order.
         Flow::Record().SceneID(1001);
         t.root->GoInitCity();
         ASSERT_TRUE(t.ReportsUntil(1));
         ASSERT_TRUE(t.StaleAnswerPassedOverThenLoaded(3001, 1001, "runCity"));
     },
     City,
     1001,
     1001,
     {3001, 1001}},
    {"an order that crosses the report",
     [](Flow& t) {
         ASSERT_TRUE(t.LoadedAndReported(1001));
         Flow::Order(3001);
         ASSERT_TRUE(t.StaleAnswerPassedOverThenLoaded(1001, 3001, "runDungeon"));
     },
     Dungeon,
     3001,
     3001,
     {1001, 3001}},
    {"an order naming the loading scene",
     [](Flow& t) {
         Flow::Order(1001);
         ASSERT_TRUE(test::StepUntil([&] { return t.StageIs(1001, "enterDungeon"); }));
         const Ref<GameStage> loading = GameCenter::curGameStage;
         Flow::Order(1001);
         ASSERT_TRUE(test::StepUntil([&] { return t.StageIs(1001, "runDungeon") && !t.reported.empty(); }));
         EXPECT_EQ(GameCenter::curGameStage, loading) << "the scene loads once";
         Flow::Confirm(1001);
     },
     Dungeon,
     1001,
     1001,
     {1001}},
    {"a refused load with a kept order",
     [](Flow& t) {
         Flow::Record().SceneID(4242);
         t.root->GoInitDungeon();
         ASSERT_TRUE(test::StepUntil([&] { return t.StageIs(4242, "enterDungeon"); }));
         Flow::Record().SceneID(1001);
         t.root->GoInitDungeon();
         ASSERT_TRUE(test::StepUntil([&] { return StateOf(*t.root) == "login"; }));
         test::Step(5);
         ASSERT_EQ(StateOf(*t.root), "login") << "the kept order goes with the return to login";
         ASSERT_TRUE(t.LoadedAndReported(1001));
         Flow::Confirm(1001);
     },
     Dungeon,
     1001,
     1001,
     {1001}},
    {"a lost and regained connection",
     [](Flow& t) {
         // The reconnection stands before the reports, so that only the connection's change forgets them.
         t.root->IsReConnecteding(true);
         ASSERT_TRUE(t.LoadedAndReported(1001));
         ASSERT_TRUE(t.LoadedAndReported(3001));
         t.Pinging(true);
         t.peer.Disconnect();
         ASSERT_TRUE(test::StepUntil([&] { return !t.root->IsConnected(); }));
         t.peer.ConnectClient();
         t.Pinging(false);
         ASSERT_TRUE(test::StepUntil([&] { return t.root->IsConnected(); }));
         Flow::Confirm(3001);
     },
     Dungeon,
     3001,
     3001,
     {1001, 3001}},
    {"a reconnection",
     [](Flow& t) {
         ASSERT_TRUE(t.LoadedAndReported(1001));
         ASSERT_TRUE(t.LoadedAndReported(3001));
         t.root->IsReConnecteding(true);
         Flow::Confirm(3001);
     },
     Dungeon,
     3001,
     3001,
     {1001, 3001}},
    {"a return to login",
     [](Flow& t) {
         ASSERT_TRUE(t.LoadedAndReported(1001));
         ASSERT_TRUE(t.LoadedAndReported(3001));
         t.root->GoPassWord();
         ASSERT_TRUE(test::StepUntil([&] { return StateOf(*t.root) == "login"; }));
         ASSERT_TRUE(t.LoadedAndReported(1001));
         Flow::Confirm(1001);
     },
     Dungeon,
     1001,
     1001,
     {1001, 3001, 1001}},
};

INSTANTIATE_TEST_SUITE_P(Rows, RootFlowConfirmation, testing::ValuesIn(kConfirmationRows),
                         [](const testing::TestParamInfo<ConfirmationRow>& info) {
                             std::string name;
                             bool upper = true;
                             for (const char* c = info.param.name; *c; ++c) {
                                 if (!std::isalnum(static_cast<unsigned char>(*c))) {
                                     upper = true;
                                     continue;
                                 }
                                 name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
                                 upper = false;
                             }
                             return name;
                         });

}  // namespace

TEST_F(RootFlow, AConnectionLostAgainBeforeTheNewSceneIsConfirmedStartsAnotherReconnection) {
    pt_req_load_scene_b104 order;
    order.scene = 1001;
    peer.Send(order);
    ASSERT_TRUE(test::StepUntil([&] { return StateOf(*root) == "runDungeon"; }));
    const Ref<DungeonStage> first = GameCenter::curGameStage.As<DungeonStage>();
    Pinging(true);
    peer.Disconnect();
    ASSERT_TRUE(test::StepUntil([&] { return StateOf(*first) == "reconnectState"; }));

    // The client is back and the server orders the scene anew: a new stage loads while the reconnection still stands,
    // and the connection goes again before the server confirms the scene.
    peer.ConnectClient();
    Pinging(false);
    peer.Send(order);
    ASSERT_TRUE(test::StepUntil([&] { return !first && StateOf(*root) == "runDungeon"; }));
    const Ref<DungeonStage> second = GameCenter::curGameStage.As<DungeonStage>();
    ASSERT_TRUE(root->IsReConnecteding());
    scripts.Calls();
    Pinging(true);
    peer.Disconnect();
    ASSERT_TRUE(test::StepUntil([&] { return StateOf(*second) == "reconnectState"; }))
        << "the new stage stays in " << StateOf(*second) << " without a connection";
    test::Advance(1.1);
    EXPECT_THAT(scripts.Calls(), testing::Contains("OnNetReconnecting\t1"));
    EXPECT_TRUE(root->IsReConnecteding());
}
