// The server's projectiles, from their messages through the dispatcher and the scene manager to the dungeon stage that
// flies them.

#include <gmock/gmock.h>

#include <cmath>

#include "behaviour/projectile/ability_ballistic_curve.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/game_center.h"
#include "game/scene/scene_mng.h"
#include "game/stage/dungeon_stage.h"
#include "protocol/messages/pt_scene_add_arrow_c014.h"
#include "protocol/messages/pt_scene_delete_arrow_c016.h"
#include "support/engine/harness.h"
#include "support/net/loopback_peer.h"
#include "support/play/battle_rig.h"

namespace {

using engine::Vector3;
using test::LoopbackPeer;

/// Projectile type 2 of the rig: straight, speed 10, from 4 to 30 units.
qz::net::NetBase::scene_arrow Arrow(std::uint32_t aid, float x, float z, float dir) {
    qz::net::NetBase::scene_arrow arrow;
    arrow.owner_id = 5;
    arrow.owner_sort = test::BattleRig::kMonsterSort;
    arrow.aid = aid;
    arrow.type = 2;
    arrow.dir = dir;
    arrow.x = x;
    arrow.z = z;
    return arrow;
}

void Add(std::initializer_list<qz::net::NetBase::scene_arrow> arrows) {
    pt_scene_add_arrow_c014 message;
    message.list = arrows;
    LoopbackPeer::Deliver(message);
}

void Delete(std::uint32_t aid) {
    pt_scene_delete_arrow_c016 message;
    message.aid = aid;
    LoopbackPeer::Deliver(message);
}

class ProjectileMessages : public testing::Test {
protected:
    std::shared_ptr<AbilityBallisticCurve> Flying(int aid) const {
        const std::shared_ptr<AbilityBallisticCurve>* curve = rig.stage->AbilityBallisticCurveDic().Find(aid);
        return curve ? *curve : nullptr;
    }

    test::BattleRig rig;
};

TEST_F(ProjectileMessages, AnAddedProjectileFliesItsSpeedAlongItsHeadingAndARemovalEndsItPastItsShortestDistance) {
    // The second is more than 40 units from the main player, and is not shown.
    Add({Arrow(7, 2, 3, 90), Arrow(8, 50, 0, 0)});
    const auto curve = Flying(7);
    ASSERT_TRUE(curve);
    EXPECT_FALSE(Flying(8));
    EXPECT_FALSE(GameCenter::sceneMng->GetAbilityBallisticCurveInfo(8));
    EXPECT_TRUE(curve->used);
    ASSERT_GT(curve->starttime, 0) << "no flight effect to wait for";

    test::Advance(1);
    const float flown = engine::Time::Now() - curve->starttime;
    EXPECT_NEAR(curve->transform->Position().x, 2 + 10 * flown, 0.05f) << "heading 90 is +x";
    EXPECT_NEAR(curve->transform->Position().z, 3, 1e-4f);

    // Removed by the server, it leaves the stage at once and its object goes back in the frame after.
    Delete(7);
    EXPECT_FALSE(Flying(7));
    EXPECT_FALSE(GameCenter::sceneMng->GetAbilityBallisticCurveInfo(7));
    test::Step(2);
    EXPECT_FALSE(curve->used);
    EXPECT_EQ(rig.Lent(), "");

    // A removal of what is not there changes nothing.
    Delete(7);
    Delete(99);
    EXPECT_EQ(rig.Lent(), "");
}

TEST_F(ProjectileMessages, ARemovalArrivingAfterItsFlightEndedLeavesTheObjectsNextFlightAlone) {
    Add({Arrow(7, 0, 0, 0)});
    const auto first = Flying(7);
    ASSERT_TRUE(first);
    const float launched = first->starttime;
    ASSERT_TRUE(test::StepUntil([&] { return !first->used; })) << "it ends at its longest distance by itself";
    EXPECT_NEAR(engine::Time::Now() - launched, 3, 0.05f) << "30 units at speed 10";
    EXPECT_TRUE(Flying(7)) << "the stage still holds it until the server removes it";

    Add({Arrow(9, 0, 0, 180)});
    const auto second = Flying(9);
    ASSERT_EQ(second, first) << "the pool lends the same object again";
    Delete(7);
    // A removal would let it fly on to its shortest distance, 4 units, and no further.
    test::Advance(1);
    EXPECT_TRUE(second->used) << "the late removal of the first record ended the second";
    EXPECT_TRUE(Flying(9));

    Delete(9);
    test::Advance(0.5);
    EXPECT_FALSE(second->used);
    EXPECT_EQ(rig.Lent(), "");
}

TEST_F(ProjectileMessages, AProjectileThatStartsOrHeadsNowhereIsNotShown) {
    Add({Arrow(7, NAN, 0, 0), Arrow(8, 0, INFINITY, 0), Arrow(9, 0, 0, NAN), Arrow(10, 0, 0, INFINITY),
         Arrow(11, 1, 1, 0)});
    for (const int aid : {7, 8, 9, 10}) {
        EXPECT_FALSE(Flying(aid)) << aid;
        EXPECT_FALSE(GameCenter::sceneMng->GetAbilityBallisticCurveInfo(aid)) << aid;
    }
    EXPECT_TRUE(Flying(11)) << "the sound one in the same message is";
}

TEST_F(ProjectileMessages, WithoutAnEnteredSceneOrAMainPlayerNothingIsShown) {
    GameCenter::sceneMng->EnterSucceed(false);
    Add({Arrow(7, 0, 0, 0)});
    EXPECT_FALSE(Flying(7));
    GameCenter::sceneMng->EnterSucceed(true);
    GameCenter::curMainPlayer = nullptr;
    Add({Arrow(7, 0, 0, 0)});
    EXPECT_FALSE(Flying(7));
    EXPECT_EQ(rig.Lent(), "");
}

}  // namespace
