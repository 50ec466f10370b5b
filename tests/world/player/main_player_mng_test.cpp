/*
 * Tests the player manager from both ends of the connection: scene orders are delivered to its
 * handler, and its reports are read back from a peer on loopback. An order changes the
 * MainPlayerInfo that the manager holds at that moment, and a later login swaps this record while
 * the manager stays. Move reports wait in MoveCatch by object kind until C2S_TickMove sends them
 * and empties it, whereas error reports need no tick. The sequence numbers of the moves reveal
 * reports that were made but lost.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "assets/asset_mng.h"
#include "config/config_mng.h"
#include "engine/core/scene_object.h"
#include "engine/device/settings.h"
#include "game/game_center.h"
#include "net/msg_hander.h"
#include "net/net_center.h"
#include "net/net_msg_mng.h"
#include "protocol/messages/pt_client_error_report_f130.h"
#include "protocol/messages/pt_req_load_scene_b104.h"
#include "protocol/messages/pt_scene_move_c001.h"
#include "protocol/messages/pt_usr_info_b102.h"
#include "support/engine/harness.h"
#include "support/net/loopback_peer.h"
#include "support/play/table_content.h"
#include "world/player/main_player_info.h"
#include "world/player/main_player_mng.h"

namespace {

using engine::Vector3;
using test::LoopbackPeer;

std::shared_ptr<MainPlayerInfo> NewInfo() {
    pt_usr_info_b102 msg;
    msg.id = 77;
    return std::make_shared<MainPlayerInfo>(msg);
}

// The height is not set, so the position that arrives in the record is (10, 0, 20).
pt_req_load_scene_b104 LoadScene(std::uint32_t scene, float planes = 0) {
    pt_req_load_scene_b104 msg;
    msg.scene = scene;
    msg.is_planes = planes;
    msg.dir = 90;
    msg.x = 10;
    msg.z = 20;
    return msg;
}

TEST(MainPlayerMng, ALaterLoginReusesTheManagerAndStartsItsSceneOrdersAfresh) {
    // Comes before CreateNew, which registers the handler that Deliver then reaches.
    MsgHander::Init();
    const std::shared_ptr<MainPlayerMng> first = MainPlayerMng::CreateNew(NewInfo());
    GameCenter::mainPlayerMng = first;
    first->ApplySubData();
    EXPECT_TRUE(first->HasApplySubData());

    const std::shared_ptr<MainPlayerInfo> second = NewInfo();
    // The manager is the same object, but it now holds the second record, and its mark for applied
    // sub data is cleared. Code that keeps a pointer to the manager stays right; code that keeps
    // the old info does not.
    EXPECT_EQ(MainPlayerMng::CreateNew(second), first);
    EXPECT_EQ(first->MainPlayerInfo(), second);
    EXPECT_FALSE(first->HasApplySubData()) << "until the login manager applies it again";

    // One handler, registered anew: one order changes the record once.
    LoopbackPeer::Deliver(LoadScene(1001));
    EXPECT_EQ(second->SceneID(), 1001);
    EXPECT_EQ(second->RotationY(), 90);
    EXPECT_EQ(second->ServerPos(), (Vector3{10, 0, 20}));

    // Without the handler the order for 1002 goes nowhere, so the scene stays at 1001.
    first->UnRegist();
    LoopbackPeer::Deliver(LoadScene(1002));
    EXPECT_EQ(second->SceneID(), 1001) << "unregistered";

    first->NetworkTime(42);
    EXPECT_EQ(first->NetworkTime(), 42);
}

// Scenes 1 and 2 share loading type 2, and scene 3 has type 5. After the first order, going from 2
// to 1 is the same kind and going from 1 to 3 is not.
TEST(MainPlayerMng, TheFirstOrderOfALoginNeverCountsAsTheSameKindOfScene) {
    MsgHander::Init();
    const test::TableContent tables(
        {{"packages/Config/SceneConfig.pakx/SceneConfig.data.json",
          R"({"class": "SceneRefTable", "infoList": [{"id": 1, "loadingType": 2}, {"id": 2, "loadingType": 2},
             {"id": 3, "loadingType": 5}]})"}},
        {&ConfigMng::InitSceneRefTable});

    GameCenter::mainPlayerMng = MainPlayerMng::CreateNew(NewInfo());
    MainPlayerMng& manager = *GameCenter::mainPlayerMng;
    // The record starts in scene 1, so the order for scene 2 would count as the same kind by its
    // row. The false below can then only come from its being the first order.
    manager.MainPlayerInfo()->SceneID(1);
    LoopbackPeer::Deliver(LoadScene(2));
    EXPECT_FALSE(manager.CurIsTransSameTypeScene()) << "the first order of the login";
    LoopbackPeer::Deliver(LoadScene(1));
    EXPECT_TRUE(manager.CurIsTransSameTypeScene());
    LoopbackPeer::Deliver(LoadScene(3));
    EXPECT_FALSE(manager.CurIsTransSameTypeScene());

    // A scene without a row is logged by the lookup, and the order still applies.
    const test::LogCapture log;
    // With no row there is no loading type to compare, which counts as a different kind. The scene
    // id is taken over all the same.
    LoopbackPeer::Deliver(LoadScene(9));
    EXPECT_FALSE(manager.CurIsTransSameTypeScene());
    EXPECT_TRUE(log.Has("sceneRefTable 中找不到索引为9的配置!"));
    EXPECT_EQ(manager.MainPlayerInfo()->SceneID(), 9);

    // A new login makes the next order its first again.
    MainPlayerMng::CreateNew(NewInfo())->MainPlayerInfo()->SceneID(1);
    LoopbackPeer::Deliver(LoadScene(2));
    EXPECT_FALSE(manager.CurIsTransSameTypeScene());
}

/// A manager whose reports go to a peer on loopback.
class MoveReports : public testing::Test {
protected:
    // The members below are built before this body runs, so the peer and the manager already exist
    // when the network is set up. The client connects last, once the message manager is there.
    MoveReports() {
        MsgHander::Init();
        engine::Settings::Set("pswCode", std::int64_t{0x1234});
        NetMsgMng::CreateNew("127.0.0.1", NetMsgMng::kDefaultPort);
        peer.ConnectClient();
    }

    /// The move reports that the peer has received, in order.
    std::vector<pt_scene_move_c001> Sent() {
        // Reading drains what the peer has received, so each call returns only the moves since the
        // last one. Bodies that do not decode as a move are other messages and are passed over.
        std::vector<pt_scene_move_c001> moves;
        for (const auto& body : peer.ReadAllSent()) {
            pt_scene_move_c001 move;
            if (LoopbackPeer::Decode(body, move)) moves.push_back(move);
        }
        return moves;
    }

    // Turns the protocol's points into engine vectors, which compare as a list.
    static std::vector<Vector3> Points(const pt_scene_move_c001& move) {
        std::vector<Vector3> points;
        for (const auto& point : move.point_list) points.push_back({point.x, point.y, point.z});
        return points;
    }

    LoopbackPeer peer;
    std::shared_ptr<MainPlayerMng> manager = MainPlayerMng::CreateNew(NewInfo());
};

// Four reports shrink to two, as each kind has one slot. The second report for player 77 replaces
// the first but keeps its place in front; mercenary 502 replaces 501 although the ids differ. The
// two sent take the numbers 1,000,001 and 1,000,002.
TEST_F(MoveReports, EachKindSendsOnlyItsLastReportOfATickWithItsOwnNumber) {
    manager->C2S_TickMove();
    EXPECT_TRUE(Sent().empty()) << "nothing queued, nothing sent";

    manager->C2S_Move(ObjectType::Player, 77, {1, 0, 1}, std::vector<Vector3>{{1, 0, 1}, {2, 0, 2}}, true, 10);
    manager->C2S_Move(ObjectType::Entourage, 501, {5, 0, 5}, std::nullopt, false, 20);
    manager->C2S_Move(ObjectType::Entourage, 502, {6, 0, 6}, std::nullopt, false, 30);
    manager->C2S_Move(ObjectType::Player, 77, {3, 0, 3}, std::vector<Vector3>{{3, 0, 3}, {4, 0, 4}}, true, 359);
    EXPECT_EQ(manager->MoveCatch().Count(), 2);
    manager->C2S_TickMove();
    EXPECT_TRUE(manager->MoveCatch().Empty());

    const std::vector<pt_scene_move_c001> moves = Sent();
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0].obj_sort, 1u) << "the kind queued first goes first";
    EXPECT_EQ(moves[0].oid, 77u);
    EXPECT_FLOAT_EQ(moves[0].dir, 359);
    EXPECT_EQ(moves[0].is_path_move, 1);
    EXPECT_EQ(Points(moves[0]), (std::vector<Vector3>{{3, 0, 3}, {4, 0, 4}}));
    EXPECT_EQ(moves[0].seq, 1'000'001u) << "an empty tick took no number";
    EXPECT_EQ(moves[1].obj_sort, 7u);
    EXPECT_EQ(moves[1].oid, 502u) << "one report for all mercenaries: the last";
    EXPECT_EQ(moves[1].is_path_move, 0);
    EXPECT_EQ(Points(moves[1]), (std::vector<Vector3>{{6, 0, 6}})) << "without a path, where it stands";
    EXPECT_EQ(moves[1].seq, 1'000'002u);

    // An empty path is not the same as none: nullopt above was sent as the one point where the
    // object stands, while an empty vector gives an empty list.
    manager->C2S_Move(ObjectType::Player, 77, {3, 0, 3}, std::vector<Vector3>{}, true, 0);
    manager->C2S_TickMove();
    const std::vector<pt_scene_move_c001> empty = Sent();
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_TRUE(empty[0].point_list.empty()) << "an empty path is sent as it is";
    EXPECT_EQ(empty[0].seq, 1'000'003u);
}

// The tick empties the queue even when nobody is connected, so a stale position is not sent after
// a reconnect. The number is spent as well: the lost report took 1,000,001, and the peer sees the
// next as 1,000,002.
TEST_F(MoveReports, ReportsMadeWhileDisconnectedAreLostNotResent) {
    NetMsgMng::ConectClose();
    // Closing does not take effect at once, and a report made before it has would still go out.
    ASSERT_TRUE(test::StepUntil([] { return !NetCenter::Connected(); }));
    manager->C2S_Move(ObjectType::Player, 77, {}, std::nullopt, true, 0);
    manager->C2S_TickMove();
    EXPECT_TRUE(manager->MoveCatch().Empty());

    peer.ConnectClient();
    // A tick right after the reconnect shows that nothing was kept back.
    manager->C2S_TickMove();
    EXPECT_TRUE(Sent().empty());
    manager->C2S_Move(ObjectType::Player, 77, {}, std::nullopt, true, 0);
    manager->C2S_TickMove();
    const std::vector<pt_scene_move_c001> moves = Sent();
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].seq, 1'000'002u) << "the lost report took its number";
}

// No tick is run here, which is what shows that the report skips the queue. Its seq stays 0, so it
// takes none of the numbers of the moves.
TEST_F(MoveReports, AnErrorReportGoesOutAtOnceWithoutANumber) {
    manager->C2S_LogReport(3, "download failed");
    for (const auto& body : peer.ReadAllSent()) {
        pt_client_error_report_f130 report;
        // Other messages may come first; if none of them is the report, the loop ends and the test
        // fails below.
        if (!LoopbackPeer::Decode(body, report)) continue;
        EXPECT_EQ(report.report_type, 3u);
        EXPECT_EQ(report.msg, "download failed");
        EXPECT_EQ(report.seq, 0u);
        return;
    }
    ADD_FAILURE() << "no report";
}

// Adding GameCenter and stepping a frame puts the failure callback into AssetMng. The callback
// needs the player manager to send anything, so a failure before sign-in is dropped, not kept for
// later.
TEST(MainPlayerMng, TheRootHasAFailedPackageLoadReportedOnceThePlayerHasSignedIn) {
    engine::Settings::Set("isPlatform", true);
    engine::Settings::Set("pswCode", std::int64_t{0x1234});
    engine::SceneObject::Create("Root")->AddComponent<GameCenter>();
    test::Step();
    LoopbackPeer peer;
    peer.ConnectClient();
    ASSERT_TRUE(AssetMng::reportFailure);
    // Must not crash without a manager, and must not turn up in the list below.
    AssetMng::reportFailure("before");
    GameCenter::mainPlayerMng = MainPlayerMng::CreateNew(NewInfo());
    AssetMng::reportFailure("Download Error 6:x");
    std::vector<std::string> reports;
    for (const auto& body : peer.ReadAllSent()) {
        pt_client_error_report_f130 report;
        if (LoopbackPeer::Decode(body, report)) reports.push_back(fmt::format("{} {}", report.report_type, report.msg));
    }
    // Exactly one report, of type 2: the text given after the manager was set.
    EXPECT_EQ(reports, (std::vector<std::string>{"2 Download Error 6:x"}));
}

}  // namespace
