/*
 * Bakes a small yard into a navigation mesh and checks paths, edges and nearest points against it.
 * The fixture hangs the mesh on a scene object, and the static Navigation functions find it there
 * without being handed it, until that object is destroyed. The last test needs no scene: it
 * damages baked polygons and expects the asset to refuse them.
 */
#include "engine/navigation/navigation.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/navigation/navigation_baker.h"
#include "engine/navigation/navigation_surface.h"

namespace engine {
namespace {

/// A floor of 20 by 20 with a wall at x = 9..11 that leaves a gap beyond z = 15, and a raised island beside it.
NavigationPolygons BakeYard() {
    std::vector<Vector3> positions;
    std::vector<uint32_t> indices;
    const auto quad = [&](Vector3 corner, Vector3 first, Vector3 second) {
        // Runs before the corners are added, so positions.size() is still the index of the quad's
        // first corner.
        for (const uint32_t index : {0, 1, 2, 0, 2, 3}) indices.push_back(positions.size() + index);
        positions.insert(positions.end(), {corner, corner + first, corner + first + second, corner + second});
    };
    // The cross product of the two sides points out of the solid: up for the floor, towards -x for
    // the wall's face at x = 9.
    quad({0, 0, 0}, {0, 0, 20}, {20, 0, 0});
    quad({9, 0, 0}, {0, 0, 15}, {0, 3, 0});
    quad({11, 0, 0}, {0, 3, 0}, {0, 0, 15});
    quad({9, 0, 15}, {2, 0, 0}, {0, 3, 0});
    quad({30, 5, 0}, {0, 0, 10}, {10, 0, 0});
    return BakeNavigation(positions, indices, {});
}

class NavigationTest : public testing::Test {
protected:
    NavigationTest() { scene->AddComponent<NavigationSurface>()->mesh = MakeAsset<NavigationMesh>(BakeYard()); }

    Ref<SceneObject> scene = SceneObject::Create();
    std::vector<Vector3> corners;
};

TEST_F(NavigationTest, APathGoesRoundTheWallAndItsCornersKnowTheWayOffIt) {
    ASSERT_TRUE(Navigation::FindPath({4, 0, 4}, {16, 0, 4}, corners));
    ASSERT_GE(corners.size(), 4u);
    EXPECT_LT(Distance(corners.front(), {4, 0, 4}), 0.11f);
    EXPECT_LT(Distance(corners.back(), {16, 0, 4}), 0.11f);
    // The ends are skipped, as they lie on open floor; the inner corners must hug the wall's end.
    for (size_t i = 1; i + 1 < corners.size(); ++i) {
        EXPECT_LT(Distance(corners[i], {10, 0, 15}), 2.5f);
        const std::optional<NavigationEdge> edge = Navigation::ClosestEdge(corners[i]);
        ASSERT_TRUE(edge);
        EXPECT_NEAR(edge->distance, 0, 0.001f);
        // One unit along the normal must be one unit from the edge, so the normal has unit length
        // and points into the mesh.
        EXPECT_NEAR(Navigation::ClosestEdge(edge->position + edge->normal).value().distance, 1, 0.05f);
    }
}

TEST_F(NavigationTest, AClearLineHasTwoCornersThatSnapVertically) {
    for (const Vector3 goal : {Vector3{7, -40, 18}, Vector3{2, 0, 18}, Vector3{18, 100, 17.5f}}) {
        ASSERT_TRUE(Navigation::FindPath({2, 3, 18}, goal, corners));
        ASSERT_EQ(corners.size(), 2u);
        EXPECT_LT(Distance(corners[1], goal.WithY(0)), 0.11f);
    }
}

TEST_F(NavigationTest, EndsBesideTheMeshAndPartialPathsFail) {
    // In turn: off the floor, within the margin kept clear along the wall, on the unconnected
    // island, and not a number.
    for (const Vector3 other : {Vector3{-0.2f, 0, 4}, Vector3{8.9f, 0, 4}, Vector3{35, 5, 5}, Vector3{NAN, 0, 0}}) {
        EXPECT_FALSE(Navigation::FindPath({4, 0, 4}, other, corners)) << other.x;
        EXPECT_FALSE(Navigation::FindPath(other, {4, 0, 4}, corners)) << other.x;
    }
    EXPECT_TRUE(Navigation::FindPath({33, 5, 3}, {35, 5, 5}, corners));

    DestroyNow(scene);
    // The same query has just succeeded, so a failure must also empty the corners it left.
    EXPECT_FALSE(Navigation::FindPath({33, 5, 3}, {35, 5, 5}, corners));
    EXPECT_TRUE(corners.empty());
}

TEST_F(NavigationTest, TheNearestPointIsWithinItsRadiusAndCanStartAPath) {
    // The floor's corner is 4.24 away, but the mesh begins about 0.5 further in on both axes, at
    // about 4.95, beyond the radius.
    EXPECT_FALSE(Navigation::NearestPoint({-3, 0, -3}, 4.5f));
    const std::optional<Vector3> point = Navigation::NearestPoint({-3, 0, 8}, 24);
    ASSERT_TRUE(point);
    EXPECT_LT(Distance(*point, {0.5f, 0, 8}), 0.4f);
    EXPECT_TRUE(Navigation::FindPath(*point, {4, 0, 4}, corners));

    const std::optional<NavigationEdge> edge = Navigation::ClosestEdge({7, 0, 8});
    ASSERT_TRUE(edge);
    // The edge runs near x = 8.5, half a unit before the wall, and its normal points back at the
    // asker.
    EXPECT_NEAR(edge->distance, 1.5f, 0.3f);
    EXPECT_LT(Angle(edge->normal, Vector3::left), 3);
}

TEST(NavigationPolygons, DamageIsRefused) {
    const std::function<void(NavigationPolygons&)> faults[] = {
        [](auto& mesh) { mesh.polygons[1] = 60000; },
        [](auto& mesh) { mesh.polygons[NavigationPolygons::kMaxCorners] = 5000; },
        [](auto& mesh) { mesh.details[1] = 2; },
        [](auto& mesh) { mesh.detailTriangles[0] = 200; },
        [](auto& mesh) { mesh.detailVertices.pop_back(); },
        [](auto& mesh) { mesh.cellSize = 0; },
        [](auto& mesh) { mesh = {}; },
    };
    const NavigationPolygons sound = BakeYard();
    for (const auto& damage : faults) {
        NavigationPolygons polygons = sound;
        damage(polygons);
        EXPECT_THROW(MakeAsset<NavigationMesh>(polygons), std::runtime_error);
    }
}

}  // namespace
}  // namespace engine
