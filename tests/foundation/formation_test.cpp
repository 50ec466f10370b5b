/*
 * Tests how places around a point are chosen for followers, dungeon heroes and fighters. The
 * helpers need terrain under a place and ask a path test whether it can be reached; the fixture
 * supplies both and records each question. Results are compared exactly, and a zero vector often
 * means that no place was found. The number of recorded questions shows how many attempts a search
 * made.
 */
#include "foundation/utils/formation.h"

#include <gmock/gmock.h>

#include <cmath>

#include "engine/core/layers.h"
#include "engine/physics/collider.h"
#include "support/engine/harness.h"

using namespace engine;
using testing::ElementsAre;

namespace {

/// Terrain from -20 to 20 on the ground, and a path test that writes down what it was asked.
class Formation : public testing::Test {
protected:
    // The box is centred on the origin, so a size of 40 reaches from -20 to 20. Layer 1 is
    // "Terrain" only because of its place in the list of names, so the two must change together.
    Formation() {
        Layers::SetNames({"Default", "Terrain"});
        const auto ground = SceneObject::Create()->AddComponent<BoxCollider>();
        ground->SetSize({40, 1, 40});
        ground->Owner().SetLayer(1);
    }

    // The returned check holds a pointer to the fixture, so it must not be used after the test
    // ends.
    Utils::PathCheck Reachable(bool answer = true) {
        return [this, answer](Vector3 from, Vector3 to) {
            asked.push_back({from, to});
            return answer;
        };
    }

    // Grows over all calls within a test and must be cleared before questions are counted anew.
    std::vector<std::pair<Vector3, Vector3>> asked;
};

TEST_F(Formation, FollowersStandAroundThePathPointFacingTheMonsters) {
    const Vector3 path{10, 1, 10};
    const Vector3 monsters{10, 5, 20};
    // The monsters lie in the direction of +z, so slots 1 and 2 stand 2.2 ahead and 1.5 to either
    // side, and slots 3 to 5 stand 2.2 behind. The height stays 1 although the monsters are at 5.
    // Slots 0 and 6 have no offset and give the path point.
    const std::pair<std::uint64_t, Vector3> cases[] = {
        {1, {11.5f, 1, 12.2f}},
        {2, {8.5f, 1, 12.2f}},
        {3, {7.8f, 1, 7.8f}},
        {4, {10, 1, 7.8f}},
        {5, {12.2f, 1, 7.8f}},
        {0, path},
        {6, path},
    };
    for (const auto& [slot, place] : cases) {
        EXPECT_EQ(Utils::GetRandomPos(path, monsters, slot, Reachable()), place) << slot;
    }
    EXPECT_EQ(asked.at(0), std::pair(path, Vector3{11.5f, 1, 12.2f}));

    EXPECT_EQ(Utils::GetRandomPos(path, monsters, 1, Reachable(false)), path);
    // Slot 1 would stand at x = 19 + 1.5 = 20.5, beyond the terrain's edge at 20, so the path
    // point is used.
    EXPECT_EQ(Utils::GetRandomPos({19, 1, 10}, {19, 1, 20}, 1, Reachable()), (Vector3{19, 1, 10}));
    EXPECT_EQ(Utils::GetRandomPos(path, path, 1, Reachable()), Vector3::zero);
    // A difference in height alone gives no facing, but the result is the path point here and zero
    // only when both points are equal.
    EXPECT_EQ(Utils::GetRandomPos(path, path + Vector3{0, 3, 0}, 1, Reachable()), path);
}

TEST_F(Formation, DungeonHeroesStartAroundTheirFacingOrNowhere) {
    const test::LogCapture log;
    const Vector3 start{5, 0, 5};
    EXPECT_EQ(Utils::GetAllDungeonHeroInitPos(start, 4, 0, Reachable()), (Vector3{5, 0, 2.8f}));
    // Slot 4 stands 2.2 behind the start. Facing 0 looks along +z and gives z = 2.8; a turn by 90
    // degrees looks along +x, so the same offset now lowers x to 2.8.
    EXPECT_EQ(Utils::GetAllDungeonHeroInitPos(start, 4, 90, Reachable()), (Vector3{2.8f, 0, 5}));
    EXPECT_EQ(Utils::GetAllDungeonHeroInitPos(start, 4, 0, Reachable(false)), Vector3::zero);
    EXPECT_EQ(Utils::GetAllDungeonHeroInitPos({30, 0, 5}, 4, 0, Reachable()), Vector3::zero);
    EXPECT_EQ(Utils::GetAllDungeonHeroInitPos(start, 9, 0, Reachable()), Vector3::zero);
    // Unreachable places, missing terrain and unknown slots fail silently; a start at zero, tried
    // next, is the one case here that logs an error.
    EXPECT_TRUE(log.Errors().empty());

    EXPECT_EQ(Utils::GetAllDungeonHeroInitPos(Vector3::zero, 1, 0, Reachable()), Vector3::zero);
    EXPECT_THAT(log.Errors(), ElementsAre("坐标点有问题"));
}

TEST_F(Formation, TheFightingRingStepsInwardsUntilAPathIsFound) {
    const auto& ring = Utils::HeroFightPos();
    ASSERT_EQ(ring.size(), 8u);
    // The ring is keyed from 1, not 0, and holds directions of about length 1 that are scaled by
    // the distance.
    EXPECT_EQ(ring.at(1), (Vector3{0.383f, 0, -0.924f}));
    EXPECT_EQ(ring.at(7), (Vector3{0.924f, 0, 0.383f}));
    EXPECT_EQ(ring.at(8), (Vector3{0.924f, 0, -0.383f}));

    const test::LogCapture log;
    const Vector3 hero{0, 0, 0};
    const Vector3 target{5, 0, 5};
    const auto within = [&](float reach) {
        return [&, reach](Vector3 from, Vector3 to) {
            asked.push_back({from, to});
            return Length(to - target) <= reach + 0.01f;  // the rounded directions are a little long
        };
    };
    // The search starts at distance 3, is refused, goes in by 1 and succeeds at 2, which makes two
    // questions.
    EXPECT_EQ(Utils::CoordinateOverlap(hero, 1, target, 3, 0, 2, within(2)), target + ring.at(1) * 2);
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(Utils::CoordinateOverlap(hero, 2, target, 3, 0, 3, within(3)), target + ring.at(7) * 3);

    asked.clear();
    // The distances tried are 2.5, 1.5 and 0.5; the next would be negative, so the search ends
    // after three questions with zero and a logged error.
    EXPECT_EQ(Utils::CoordinateOverlap(hero, 1, target, 2.5f, 0, 2, within(0)), Vector3::zero);
    EXPECT_EQ(asked.size(), 3u);
    EXPECT_EQ(Utils::CoordinateOverlap(hero, 1, target, NAN, 0, 2, within(9)), Vector3::zero);
    // One error comes from the search that ran out of distance and one from the distance that is
    // not a number.
    EXPECT_EQ(log.Count("地图寻路出错了"), 2);

    // Distances that taking 1 away leaves as they are still give up, after a bounded number of attempts.
    for (const float far : {16777216.f, 3e38f, INFINITY}) {
        asked.clear();
        EXPECT_EQ(Utils::CoordinateOverlap(hero, 1, target, far, 0, 2, within(0)), Vector3::zero) << far;
        EXPECT_EQ(asked.size(), 1024u) << far;
    }
    // The first of the attempts that the bound allows is still found.
    asked.clear();
    // From 1023 down to 0 in steps of 1 there are 1024 distances. Only the last, at the target
    // itself, lies within 0.5, so a bound lower by one would miss it.
    EXPECT_EQ(Utils::CoordinateOverlap(hero, 1, target, 1023, 0, 2, within(0.5f)), target);
    EXPECT_EQ(asked.size(), 1024u);
}

}  // namespace
