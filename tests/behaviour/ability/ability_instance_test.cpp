/*
 * Checks what an ability instance reads from its configuration rows and how a cast runs through
 * it: range, facing, cooldown, confirmation by the server, results and target points. The
 * instances are built over tables made from the JSON below, and time moves through test::Advance.
 * A try ends in one of two ways, by running into its limit unconfirmed or by a reset after
 * confirmation, and both report through OnTringEnd.
 */
#include <gmock/gmock.h>

#include "ability_fixture.h"
#include "behaviour/ability/ability_instance.h"
#include "behaviour/ability/ability_move_data.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "support/engine/harness.h"
#include "world/smart_actor.h"

namespace {

using testing::ElementsAre;

// 10 is a homing skill with effects everywhere, 11 a skill without a target, 12 a random-arrow skill; 13 has only a
// main row.
const char* kPerformance = R"([
    {"skillId": 10, "skillType": 1, "arrowEffect": 5, "aoeEffect": 7, "castRange": 3, "timeYz": 2, "protectTime": 1,
     "frontEffect": "e_front", "processEffectList": ["e_p1", "e_p2", "e_p1"], "afterEffect": "e_after",
     "abilityDelayEffectRefDataList": [{"effectName": "e_delay", "duration": 2, "startTIme": 0.5}],
     "hitEffectList": ["e_hit", "e_front"], "processTimeList": [0.4, 0.6], "selfShiftType": 1, "frontTime": 0.5, "turnType": 1,
     "skillName": "bolt"},
    {"skillId": 11, "castType": 1, "turnType": 2},
    {"skillId": 12, "skillType": 6, "arrowEffect": 5}])";
// Buff 3 stands in both lists, so that its effect name turns up twice when names are collected.
const char* kLevel = R"([{"skillId": 10, "cd": 5, "mp": 30, "selfBuff": [{"buffId": 3}], "targetBuff": [{"buffId": 4},
    {"buffId": 3}]}])";
// Buff 4 has an empty effect name, which must not appear among the collected ones.
const char* kBuff = R"([{"id": 3, "effect_res": "e_buff"}, {"id": 4, "effect_res": ""}])";
const char* kArrow = R"([{"arrowId": 5, "effect_res": "e_arrow"}])";
const char* kTrap = R"([{"trapId": 7, "effectRes": "e_trap"}])";
const char* kMain = R"([{"skillId": 13, "skillMode": 1, "showLight": 2}])";

class AbilityInstanceTest : public testing::Test {
protected:
    // The order must follow the fields of Rows: main, performance, level, buff, arrow, trap. All
    // are strings, so swapped arguments would still compile.
    AbilityInstanceTest() : fixture({kMain, kPerformance, kLevel, kBuff, kArrow, kTrap}) {}

    std::shared_ptr<AbilityInstance> Make(int skill, engine::Ref<SmartActor> user = {},
                                          engine::Ref<SmartActor> target = {}) {
        return std::make_shared<AbilityInstance>(skill, user, target, 1);
    }

    test::AbilityFixture fixture;
};

TEST_F(AbilityInstanceTest, TheRowsAnswerAndAMissingRowGivesTheDefaults) {
    const auto bolt = Make(10);
    EXPECT_EQ(bolt->ArrowID(), 5);
    EXPECT_FALSE(bolt->SpeicalArrowID());
    EXPECT_EQ(bolt->AttackDistance(), 3);
    EXPECT_EQ(bolt->TrapID(), 7);
    EXPECT_EQ(bolt->MoveType(), SelfShiftType::PATH);
    EXPECT_FLOAT_EQ(bolt->RushHoldTime(), 1.0f);
    EXPECT_EQ(bolt->SkillUseNeedMp(), 30);
    EXPECT_TRUE(bolt->NeedTarget());
    EXPECT_EQ(Make(12)->ArrowID(), 5);
    // Skills 10 and 12 name the same arrow; only the skill type makes the second one special.
    EXPECT_TRUE(Make(12)->SpeicalArrowID());
    EXPECT_FALSE(Make(11)->NeedTarget());
    EXPECT_EQ(Make(11)->DirTurnType(), TurnType::NOTTURN);
    EXPECT_EQ(Make(13)->thisSkillMode(), SkillMode::SCRIPTSKILL);
    EXPECT_TRUE(Make(13)->showLightEffect());

    const test::LogCapture log;
    // Skill 99 is in no table at all. Ids then read -1, the attack distance falls back to 1, and a
    // target counts as needed.
    const auto none = Make(99);
    EXPECT_EQ(none->ArrowID(), -1);
    EXPECT_FALSE(none->SpeicalArrowID());
    EXPECT_EQ(none->AttackDistance(), 1);
    EXPECT_EQ(none->DirTurnType(), TurnType::TURN);
    EXPECT_EQ(none->MoveType(), SelfShiftType::NO);
    EXPECT_EQ(none->TrapID(), -1);
    EXPECT_TRUE(none->NeedTarget());
    EXPECT_EQ(none->thisSkillMode(), SkillMode::NORMALSKILL);
    EXPECT_TRUE(none->ProcessEffectList().empty());
    EXPECT_EQ(none->RestCD(), 0);
}

TEST_F(AbilityInstanceTest, EveryEffectNameIsCollectedOnceInOrder) {
    // Names come in the order front, process, after, delay, arrow, trap, buff, hit. The second
    // e_p1 and the e_front in the hit list are dropped, because each name keeps its first place.
    EXPECT_THAT(Make(10)->AllNeedEffectNames(),
                ElementsAre("e_front", "e_p1", "e_p2", "e_after", "e_delay", "e_arrow", "e_trap", "e_buff", "e_hit"));
}

TEST_F(AbilityInstanceTest, TheCooldownRunsFromTheConfirmation) {
    const auto bolt = Make(10);
    EXPECT_EQ(bolt->RestCD(), 0);
    bolt->SetHasServerConfirm(true);
    test::Advance(2);
    // With a cooldown of 5, two seconds after the confirmation leave 3.
    EXPECT_NEAR(bolt->RestCD(), 3, 0.05);
    test::Advance(5);
    // Seven seconds in, the rest is 5 - 7 = -2. It is not held at zero, so callers must treat any
    // value at or below zero as ready.
    EXPECT_NEAR(bolt->RestCD(), -2, 0.05);
    bolt->FullCD();
    EXPECT_NEAR(bolt->RestCD(), 5, 0.01);
    bolt->ResetCD();
    EXPECT_EQ(bolt->RestCD(), 0);
}

TEST_F(AbilityInstanceTest, AnUnconfirmedTryStaysOpenUntilItsLimitThenClosesOnceWithAnError) {
    const auto bolt = Make(10);
    std::vector<std::uint32_t> ended;
    bolt->OnTringEnd.Add([&](std::uint32_t id) { ended.push_back(id); });
    // Together with the serial number below, this puts the instance in the state of a cast just
    // sent and not yet confirmed.
    bolt->lastTryTime = engine::Time::Now();
    bolt->serializeID = 1000001;

    test::Advance(1);
    // The answer is true in all three calls of this test, so it does not show whether the try is
    // still open; the event and lastTryTime do.
    EXPECT_TRUE(bolt->IsTringEnd());
    EXPECT_TRUE(ended.empty());
    EXPECT_GT(bolt->lastTryTime, 0);

    const test::LogCapture log;
    test::Advance(1.05);
    EXPECT_TRUE(bolt->IsTringEnd());
    // Now 2.05 seconds have passed and the limit is over. Listeners receive the serial number of
    // the try, although the field itself is back at 0 afterwards.
    EXPECT_THAT(ended, ElementsAre(1000001u));
    EXPECT_EQ(bolt->lastTryTime, -1);
    EXPECT_EQ(bolt->serializeID, 0u);
    EXPECT_TRUE(log.Has("bolt技能释放超时"));
    // Asking again must not report the same try a second time.
    EXPECT_TRUE(bolt->IsTringEnd());
    EXPECT_EQ(ended.size(), 1u);
}

TEST_F(AbilityInstanceTest, AResetClosesAConfirmedTryEmptiesItsResultsAndRestartsTheRingOfTargetPoints) {
    const auto bolt = Make(10);
    std::vector<engine::Ref<engine::Transform>> points;
    for (int i = 0; i < 3; ++i) {
        points.emplace_back(&engine::SceneObject::Create("Point")->GetTransform());
        bolt->PushTarTransform(points.back());
    }
    // A point already in the ring is not added again, so the count stays at 3.
    bolt->PushTarTransform(points[1]);
    EXPECT_EQ(bolt->TargetTransforms().size(), 3u);
    // Popping moves a cursor and leaves the points in place, which is why they can come round
    // again.
    EXPECT_EQ(bolt->PopTarTransform(), points[0]);
    EXPECT_EQ(bolt->PopTarTransform(), points[1]);

    int ended = 0;
    bolt->OnTringEnd.Add([&](std::uint32_t) { ++ended; });
    bolt->result_list = std::make_shared<AbilityInstance::SkillEffectList>(2);
    // A second owner of the list, so that its emptying can still be seen whatever the instance
    // does with its own pointer.
    const auto results = bolt->result_list;
    bolt->SetHasServerConfirm(true);
    bolt->ArrowFinished = true;
    bolt->ResetResult(nullptr);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(results->empty());
    EXPECT_FALSE(bolt->HasServerConfirm());
    EXPECT_FALSE(bolt->ArrowFinished);
    EXPECT_EQ(bolt->lastTryTime, -1);
    // The reset removed the points as well, and an empty ring gives null.
    EXPECT_EQ(bolt->PopTarTransform(), nullptr);

    // The next cast's first point comes first, although the cursor stood further on before.
    bolt->PushTarTransform(points[2]);
    bolt->PushTarTransform(points[0]);
    EXPECT_EQ(bolt->PopTarTransform(), points[2]);
    EXPECT_EQ(bolt->PopTarTransform(), points[0]);
    // With two points, the third pop wraps round to the first.
    EXPECT_EQ(bolt->PopTarTransform(), points[2]);

    // An unconfirmed instance only takes its new target.
    bolt->ResetResult(nullptr);
    // The first reset cleared the confirmation, so this one raises no event.
    EXPECT_EQ(ended, 1);
}

TEST_F(AbilityInstanceTest, RangeIgnoresHeightAndASkillWithoutTargetNeedsNone) {
    const auto caster = fixture.MakeActor(1, {0, 0, 0});
    // On the ground this actor is exactly 3 away, equal to the cast range, so the limit is
    // inclusive; the height of 9 does not count.
    const auto near = fixture.MakeActor(2, {3, 9, 0});
    // Each axis is below 3, but the distance is the root of 2.2² + 2.2², about 3.11, which is out
    // of range.
    const auto far = fixture.MakeActor(3, {2.2f, 0, 2.2f});
    const auto bolt = Make(10, caster);
    EXPECT_TRUE(bolt->CanUseFor(near));
    EXPECT_FALSE(bolt->CanUseFor(far));
    EXPECT_FALSE(bolt->CanUseFor(nullptr));
    EXPECT_TRUE(Make(11, caster)->CanUseFor(nullptr));
}

TEST_F(AbilityInstanceTest, TheCastFacesTheTargetOrKeepsTheCastersYaw) {
    const auto caster = fixture.MakeActor(1, {1, 0, 1});
    const auto target = fixture.MakeActor(2, {6, 0, 1});
    caster->GetTransform().SetRotation(engine::Quaternion::Euler(0, 33.7f, 0));
    // The target lies straight along +x from the caster, which is a yaw of 90.
    EXPECT_EQ(Make(10, caster, target)->DirY(), 90);
    // Without a target the caster's yaw of 33.7 is cut down to 33, not rounded to 34.
    EXPECT_EQ(Make(10, caster)->DirY(), 33);
    EXPECT_EQ(Make(11, caster, target)->DirY(), 33);
    // A caster aiming at itself has no direction to face, and the result is 0 rather than its own
    // yaw.
    EXPECT_EQ(Make(10, caster, caster)->DirY(), 0);
}

TEST_F(AbilityInstanceTest, AProjectileBetweenTwoUnshownActorsIsNotShownAndCountsAsArrived) {
    const auto caster = fixture.MakeActor(1);
    const auto target = fixture.MakeActor(2, {0, 0, 5});
    const auto bolt = Make(10, caster, target);
    EXPECT_FALSE(Make(10, caster)->IsDummy());
    EXPECT_TRUE(bolt->IsDummy());
    EXPECT_TRUE(bolt->ArrowFinished);
}

TEST_F(AbilityInstanceTest, AClientCastMayMoveDuringItsPrepareTimeThenWaitsForTheServer) {
    const auto caster = fixture.MakeActor(1);
    const auto bolt = Make(10, caster);
    const AbilityMoveData move(bolt, engine::Ref<engine::SceneObject>(&caster->Owner()));
    EXPECT_FLOAT_EQ(move.rushHoldTime, 1.0f);
    EXPECT_EQ(move.moveType, SelfShiftType::PATH);
    EXPECT_TRUE(move.CanStartMove());
    test::Advance(0.6);
    // After 0.6 seconds the time for moving unconfirmed is over. The confirmation then allows the
    // move again through the same move data, which therefore follows the live instance.
    EXPECT_FALSE(move.CanStartMove());
    bolt->SetHasServerConfirm(true);
    EXPECT_TRUE(move.CanStartMove());
}

}  // namespace
