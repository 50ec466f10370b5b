/*
 * Checks path planning, path cutting and formation slots on the navigation mesh of test::Yard,
 * which has a wall between x 17 and x 30 on the line z 10. StartPath plans between two points,
 * CheckPath shortens a list of points at the first block, and CountPathDistance adds up the legs.
 * A MovePath is optional, so the tests first assert that it holds a value and then index into it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "behaviour/query/game_stage_utility.h"
#include "behaviour/query/stage_formation.h"
#include "engine/navigation/navigation.h"
#include "support/engine/harness.h"
#include "support/play/yard.h"

namespace {

using engine::Vector3;

// Distance from the point to the closest mesh edge. The result is unwrapped without a test, so the
// point has to be one for which ClosestEdge gives an answer.
float WallDistance(Vector3 point) {
    return engine::Navigation::ClosestEdge(point).value().distance;
}

class StagePathTest : public testing::Test {
protected:
    test::Yard yard;
};

TEST_F(StagePathTest, AWayRoundTheWallMovesOnlyItsSecondCornerOffTheWall) {
    const MovePath path = GameStageUtility::StartPath({10, 0, 10}, {30, 0, 10}, 24);
    ASSERT_TRUE(path);
    ASSERT_GE(path->size(), 4u);
    const std::size_t n = path->size();
    EXPECT_EQ(path->front(), Vector3(10, 0, 10));
    EXPECT_LT(engine::Distance(path->back(), {30, 0, 10}), 0.11f);
    // Covers index 1 up to n - 3, which is index 1 alone when the path has four points. Adding 2
    // to i avoids a subtraction from the unsigned size.
    for (std::size_t i = 1; i + 2 < n; ++i) EXPECT_NEAR(WallDistance((*path)[i]), 1, 0.1f) << "corner " << i;
    EXPECT_NEAR(WallDistance((*path)[n - 2]), 0, 0.05f) << "the second-to-last corner stays";
    // The straight line is 20 long, so a length above 45 proves the detour.
    EXPECT_GT(GameStageUtility::CountPathDistance(path), 45) << "round the wall, not through it";

    const MovePath straight = GameStageUtility::StartPath({10, 0, 10}, {12, 0, 14}, 24);
    ASSERT_TRUE(straight);
    EXPECT_EQ(straight->size(), 2u);
    EXPECT_NEAR(GameStageUtility::CountPathDistance(straight), std::sqrt(20.0f), 0.01f);
}

TEST_F(StagePathTest, AStartOffTheMeshSetsOutFromTheNearestPointAndItsCornersStay) {
    const MovePath path = GameStageUtility::StartPath({-3, 0, 10}, {30, 0, 10}, 24);
    ASSERT_TRUE(path);
    ASSERT_GE(path->size(), 4u);
    // The mesh begins near x 0.5. A start at x -3 is about 3.5 away from it and is moved there,
    // while -30 is about 30.5 away, beyond the 24 allowed.
    EXPECT_NEAR(path->front().x, 0.5f, 0.3f);
    EXPECT_NEAR(WallDistance((*path)[1]), 0, 0.05f);

    EXPECT_FALSE(GameStageUtility::StartPath({-30, 0, 10}, {30, 0, 10}, 24)) << "no mesh within the distance";
    EXPECT_FALSE(GameStageUtility::StartPath({10, 0, 10}, test::Yard::kUnreachable, 24));
    EXPECT_FALSE(GameStageUtility::CheckPosition({10, 0, 10}, test::Yard::kUnreachable));
    EXPECT_TRUE(GameStageUtility::CheckPosition({10, 0, 10}, {30, 0, 10}));
}

TEST_F(StagePathTest, APathEndsBeforeItsFirstBlock) {
    // The block covers x 9.5 to 10.5 and z 14 to 16. The leg along z 15 is cut at 9.4, 0.1 before
    // the face, and the point (15, 0, 30) behind it is dropped.
    yard.PutBlock({10, 0.5f, 15}, {1, 3, 2});
    const std::vector<Vector3> points{{5, 0, 5}, {5, 0, 15}, {15, 0, 15}, {15, 0, 30}};
    const MovePath cut = GameStageUtility::CheckPath(points);
    ASSERT_TRUE(cut);
    ASSERT_EQ(cut->size(), 3u);
    EXPECT_EQ((*cut)[1], Vector3(5, 0, 15));
    EXPECT_EQ((*cut)[2], Vector3(9.4f, 0, 15));

    const MovePath twice = GameStageUtility::CheckPath(std::vector<Vector3>{{9.3f, 0, 15}, {9.6f, 0, 15}});
    ASSERT_TRUE(twice);
    EXPECT_EQ(twice->size(), 2u);
    EXPECT_TRUE(engine::Identical((*twice)[1], Vector3{9.3f, 0, 15})) << "a short blocked leg repeats its start";

    // No path and an empty path both give no path, while a single point is a valid path of length
    // 0.
    EXPECT_FALSE(GameStageUtility::CheckPath(std::nullopt));
    EXPECT_FALSE(GameStageUtility::CheckPath(std::vector<Vector3>{}));
    EXPECT_EQ(GameStageUtility::CheckPath(std::vector<Vector3>{{1, 0, 1}})->size(), 1u);
    EXPECT_EQ(GameStageUtility::CountPathDistance(std::vector<Vector3>{{1, 0, 1}}), 0);

    // The straight line passes z 14.8 at x 9.5, so it runs into the block's near face.
    const MovePath planned = GameStageUtility::StartPath({5, 0, 13}, {15, 0, 17}, 24);
    ASSERT_TRUE(planned);
    EXPECT_LT(planned->back().x, 9.5f) << "a planned path stops before the block too";
}

}  // namespace

namespace {

TEST_F(StagePathTest, FormationSlotsTakeTheStagesPathTest) {
    const Vector3 open = Utils::GetRandomPos({10, 0, 10}, {10, 0, 20}, 1);
    EXPECT_NE(open, Vector3(10, 0, 10));
    EXPECT_TRUE(GameStageUtility::CheckPosition({10, 0, 10}, open));
    // The two helpers report a failed slot differently: GetRandomPos gives back its first
    // argument, GetAllDungeonHeroInitPos gives Vector3::zero. A caller must not take that zero for
    // a place.
    EXPECT_EQ(Utils::GetRandomPos({17, 0, 10}, {30, 0, 10}, 1), Vector3(17, 0, 10)) << "the slot lies in the wall";
    EXPECT_EQ(Utils::GetAllDungeonHeroInitPos({17, 0, 10}, 1, 90), Vector3::zero);
    EXPECT_NE(Utils::GetAllDungeonHeroInitPos({10, 0, 10}, 1, 0), Vector3::zero);

    const Vector3 ring = Utils::CoordinateOverlap({10, 0, 10}, 1, {14, 0, 14}, 2, 0, 2);
    EXPECT_NEAR(engine::Distance(ring, {14, 0, 14}), 2, 0.01f);
}

}  // namespace
