/*
 * Runs the main player's move component against real managers and checks the movement reports it
 * queues for the server. The fixture sets up the player, the scene manager and a scene object
 * standing at {1, 0, 2}. Each test gives a move order and then drains the queue with Take, so the
 * next Take shows just what happened in between. Path moves, steering, stops and refused orders
 * are covered, with the engine clock advanced by hand wherever the reporting interval matters.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "behaviour/move/main_player_move_fsm.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "game/game_center.h"
#include "game/scene/scene_mng.h"
#include "net/msg_hander.h"
#include "protocol/messages/pt_scene_move_c001.h"
#include "protocol/messages/pt_usr_info_b102.h"
#include "support/engine/harness.h"
#include "world/player/main_player_info.h"
#include "world/player/main_player_mng.h"

namespace {

using engine::Vector3;

class MainPlayerMoves : public testing::Test {
protected:
    // The members object and move are built by their default initialisers before this body runs,
    // so the component is added before the managers are set. Both managers are global and are
    // replaced for each test, which matters because one test resets the scene manager.
    MainPlayerMoves() {
        MsgHander::Init();
        pt_usr_info_b102 user;
        user.id = 77;
        GameCenter::mainPlayerMng = MainPlayerMng::CreateNew(std::make_shared<MainPlayerInfo>(user));
        GameCenter::sceneMng = std::make_shared<SceneMng>();
        // Past the first half second, as in any running game.
        test::Advance(1);
        object->GetTransform().SetPosition({1, 0, 2});
    }

    /// The pending report of the main player, taken out of the queue.
    std::shared_ptr<pt_scene_move_c001> Take() {
        // Read before the tick, which takes the report out of the catch. With no new order in
        // between, a second Take therefore gives null.
        const auto report = GameCenter::mainPlayerMng->MoveCatch().Get(static_cast<int>(ObjectType::Player));
        GameCenter::mainPlayerMng->C2S_TickMove();
        return report;
    }

    static std::vector<Vector3> Points(const pt_scene_move_c001& move) {
        std::vector<Vector3> points;
        for (const auto& point : move.point_list) points.push_back({point.x, point.y, point.z});
        return points;
    }

    // Declared before move, whose initialiser adds the component to this object.
    engine::Ref<engine::SceneObject> object = engine::SceneObject::Create("Main");
    engine::Ref<MainPlayerMoveFSM> move = object->AddComponent<MainPlayerMoveFSM>();
};

TEST_F(MainPlayerMoves, APathMoveReportsTheWholePathOnceWithTheFacingOfTheOrder) {
    // 45.9 tells cutting from rounding: cut it gives 45, rounded it would give 46.
    object->GetTransform().SetLocalEulerAngles({0, 45.9f, 0});
    const std::vector<Vector3> path{{1, 0, 2}, {5, 0, 2}, {5, 0, 8}};
    move->MoveTo(path, 90, true);
    const auto report = Take();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->oid, 77u);
    EXPECT_EQ(report->obj_sort, 1u);
    EXPECT_EQ(report->is_path_move, 1);
    EXPECT_FLOAT_EQ(report->dir, 45) << "the local yaw cut to whole degrees";
    EXPECT_EQ(Points(*report), path);

    // The stop is reported even when standing still, with where the player stands.
    move->StopMovingTo();
    const auto stop = Take();
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->is_path_move, 1);
    EXPECT_EQ(Points(*stop), (std::vector<Vector3>{{1, 0, 2}}));
    EXPECT_EQ(move->destPos, (Vector3{1, 0, 2}));

    // A path with a point that is no number is refused: the player stops, and only the stop is reported.
    move->MoveTo(std::vector<Vector3>{{1, 0, 2}, {NAN, 0, 2}}, 90, true);
    const auto refused = Take();
    ASSERT_TRUE(refused);
    EXPECT_EQ(Points(*refused), (std::vector<Vector3>{{1, 0, 2}}));
    EXPECT_FALSE(move->isMovingTo());
}

TEST_F(MainPlayerMoves, BeforeTheSceneIsEnteredOrWhileLockedPathMovesAreIgnored) {
    GameCenter::sceneMng->EnterSucceed(false);
    move->MoveTo(std::vector<Vector3>{{1, 0, 2}, {4, 0, 2}}, 0, false);
    // Without an accepted path move even the stop stays unreported here, unlike the stop in the
    // entered scene above.
    move->StopMovingTo();
    EXPECT_FALSE(Take());
    EXPECT_FALSE(move->isMovingTo());

    // The scene is entered again, so the lock alone is left to hold the move back.
    GameCenter::sceneMng->EnterSucceed(true);
    move->LockMoving();
    move->MoveTo(std::vector<Vector3>{{1, 0, 2}, {4, 0, 2}}, 0, false);
    EXPECT_FALSE(Take());
    EXPECT_FALSE(move->isMovingTo());

    GameCenter::sceneMng.reset();
    // Unlocked once more, so the missing scene manager is the one remaining reason to ignore the
    // order.
    move->UnLockMoving();
    move->MoveTo(std::vector<Vector3>{{1, 0, 2}, {4, 0, 2}}, 0, false);
    EXPECT_FALSE(Take()) << "without a scene manager no scene is entered";
}

TEST_F(MainPlayerMoves, SteeringIsReportedEveryHalfSecondOrSoonerOnASharpTurn) {
    const Vector3 ahead{0, 0, 1};
    move->MoveTowards(ahead);
    auto first = Take();
    ASSERT_TRUE(first) << "the first steer after a pause";
    EXPECT_EQ(first->is_path_move, 0);
    ASSERT_EQ(first->point_list.size(), 2u);
    EXPECT_EQ(Points(*first)[0], (Vector3{1, 0, 2}));

    test::Advance(0.3);
    move->MoveTowards(ahead);
    EXPECT_FALSE(Take()) << "the same direction waits for the half second";
    test::Advance(0.3);
    // 0.3 + 0.3 = 0.6 s since the first report, past the half second.
    move->MoveTowards(ahead);
    EXPECT_TRUE(Take());

    // tan(|x / z|) changes from 0 to tan(1.5) ≈ 14.1: a sharp turn.
    const Vector3 turned{1.5f, 0, 1};
    test::Advance(0.1);
    move->MoveTowards(turned);
    EXPECT_FALSE(Take()) << "not within 0.2 s";
    // 0.1 + 0.2 = 0.3 s since the last report is still short of the half second, so only the sharp
    // turn can account for this report.
    test::Advance(0.2);
    move->MoveTowards(turned);
    EXPECT_TRUE(Take()) << "0.3 s after the last report";

    move->StopMovingTowards();
    const auto stop = Take();
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->is_path_move, 0);
    EXPECT_EQ(stop->point_list.size(), 1u);
}

TEST_F(MainPlayerMoves, StoppingTheSteeringDuringAPathMoveSendsNothing) {
    move->MoveTo(std::vector<Vector3>{{1, 0, 2}, {9, 0, 2}}, 0, false);
    // Drops the report of the path itself, so the next Take would show only what the steering stop
    // adds.
    Take();
    move->StopMovingTowards();
    EXPECT_FALSE(Take());
    EXPECT_TRUE(move->isMovingTo()) << "the path move goes on";
}

TEST_F(MainPlayerMoves, TheDirectionTestComparesTangentsOfTheRatio) {
    EXPECT_FALSE(move->CompareTowardsDir({0, 0, 1}, {1, 0, 1})) << "tan(1) ≈ 1.56 is not more than 3";
    EXPECT_TRUE(move->CompareTowardsDir({0, 0, 1}, {1.5f, 0, 1}));
    // Straight to the side the ratio is 1 / 0.00001, whose tangent is read as it is.
    const bool expected = std::abs(std::tan(1.0f / 0.00001f)) > 3;
    EXPECT_EQ(move->CompareTowardsDir({0, 0, 1}, {1, 0, 0}), expected);
    // The ratio is taken without its sign, so opposite directions have equal tangents and differ
    // by 0.
    EXPECT_FALSE(move->CompareTowardsDir({1, 0, 0}, {-1, 0, 0}));
}

}  // namespace
