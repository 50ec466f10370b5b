/*
 * Checks how one effect of a server result and the skill's performance row become a timed series
 * of hits. AbilityResultInfo splits the damage, knows when each hit is due and cuts a knock-back
 * into sections. A test builds a result with Make, steps frames until NeedShow is true and calls
 * Show, which plays the current hit and moves the cur getters on to the next. For projectile
 * skills the clock starts only at the arrival, which AbilityBallisticCurveInfo::OnReached reports
 * for its own try.
 */
#include <gmock/gmock.h>

#include <limits>

#include "ability_fixture.h"
#include "behaviour/ability/ability_instance.h"
#include "behaviour/ability/ability_move_data.h"
#include "behaviour/ability/ability_result_info.h"
#include "behaviour/projectile/ability_ballistic_curve.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "support/engine/harness.h"
#include "world/smart_actor.h"

namespace {

using testing::ElementsAre;
using SkillEffect = qz::net::NetBase::skill_effect;

// 20 hits three times, 21 fires a homing projectile, 22 knocks back in two sections, 23 splits 50/50, 24 triples,
// 25 shows the whole twice.
const char* kPerformance = R"([
    {"skillId": 20, "damageRateList": [30, 30, 40], "damageTimeList": [0.2, 0.5, 0.8],
     "hitEffectList": ["e_hit1", "e_hit2"], "hitEffectTimeList": [0.3], "shakePowerGroupList": [0, 2],
     "soundDefRes": [{"res": "s_hit", "time": 0}]},
    {"skillId": 21, "skillType": 1, "arrowEffect": 5, "damageTimeList": [0.2, 0.5]},
    {"skillId": 22, "kickDisSectionList": [0.5, 0.5], "kickShowTimes": 1, "kickTimes": 2, "damageTimeList": [0, 0.3]},
    {"skillId": 23, "damageRateList": [50, 50], "damageTimeList": [0, 0]},
    {"skillId": 24, "damageRateList": [300], "damageTimeList": [0]},
    {"skillId": 25, "damageRateList": [100, 100], "damageTimeList": [0, 0]}])";

class AbilityResultTest : public testing::Test {
protected:
    AbilityResultTest() : fixture({.performance = kPerformance}) {}

    // Each call makes a new instance, which tests reach afterwards through result->instance. Tests
    // that need several tries on one instance build their results by hand.
    std::shared_ptr<AbilityResultInfo> Make(int skill, SkillEffect effect, engine::Ref<SmartActor> target = {}) {
        const auto instance = std::make_shared<AbilityInstance>(skill, caster, target, 1);
        return std::make_shared<AbilityResultInfo>(instance, effect);
    }

    // Leaves the effect point unset, which means that the target is not moved. Tests of the
    // knock-back fill in effect_x and effect_z themselves.
    static SkillEffect Effect(std::uint32_t damage, DefResultType defence = DefResultType::DEF_SORT_NO) {
        SkillEffect effect;
        effect.target_id = 2;
        effect.target_sort = 4;
        effect.demage = damage;
        effect.def_sort = static_cast<std::uint32_t>(defence);
        return effect;
    }

    /// Steps frames until the result's next hit is due, and gives the game seconds that took.
    static float SecondsUntilDue(AbilityResultInfo& result) {
        const float start = engine::Time::Now();
        // An EXPECT rather than an ASSERT, because gtest's fatal assertions cannot be used in a
        // function that returns a value.
        EXPECT_TRUE(test::StepUntil([&] { return result.NeedShow(); }));
        return engine::Time::Now() - start;
    }

    test::AbilityFixture fixture;
    // Initialised through fixture, so it has to be declared after it.
    engine::Ref<SmartActor> caster = fixture.MakeActor(1);
};

TEST_F(AbilityResultTest, TheDamageIsSplitByTheRatesAndRoundedHalfToEven) {
    EXPECT_THAT(Make(20, Effect(1000))->damageList, ElementsAre(300, 300, 400));
    // Half of 5 is 2.5, which rounds to the even 2 both times. The shares then add up to 4, and
    // the lost point is not made good.
    EXPECT_THAT(Make(23, Effect(5))->damageList, ElementsAre(2, 2));
    // Skill 21 lists two damage times but no rates: the whole damage stays one share.
    EXPECT_THAT(Make(21, Effect(1000))->damageList, ElementsAre(1000));
    // A share beyond the integers stays the largest one.
    EXPECT_THAT(Make(24, Effect(2'000'000'000))->damageList, ElementsAre(std::numeric_limits<int>::max()));

    const test::LogCapture log;
    // There is no row 99, so the result counts as finished from the start and is never due.
    const auto withoutRow = Make(99, Effect(1000));
    EXPECT_TRUE(withoutRow->HasFinished());
    EXPECT_FALSE(withoutRow->NeedShow());
}

TEST_F(AbilityResultTest, EachHitIsDueAtItsTimeAndCarriesItsOwnValues) {
    const auto result = Make(20, Effect(1000));
    EXPECT_THAT(result->hitAnimList, ElementsAre("hit", "hit", "hit"));
    EXPECT_FALSE(result->NeedShow());
    // The tolerance is one frame of 0.02 s and a little float slack, since a hit can only be
    // noticed on a frame.
    EXPECT_NEAR(SecondsUntilDue(*result), 0.2, 0.021);
    EXPECT_EQ(result->curDamage(), 300);
    EXPECT_EQ(result->curDefEffect(), "e_hit1");
    EXPECT_FLOAT_EQ(result->curDefTime(), 0.3f);
    EXPECT_EQ(result->curDefSound(), "s_hit");
    EXPECT_EQ(result->curShakePower(), 0);

    const auto target = fixture.MakeActor(2);
    result->Show(target);
    EXPECT_EQ(result->HasShowDamage(), 300);
    EXPECT_FALSE(result->NeedShow());
    // Show has already moved on to the second hit, so the getters give its values before it is
    // due.
    EXPECT_EQ(result->curShakePower(), 2);
    // The times count from the start of the result, not from the hit before: 0.5 - 0.2 leaves 0.3
    // s.
    EXPECT_NEAR(SecondsUntilDue(*result), 0.3, 0.021);
    result->Show(target);
    // Past the ends of the shorter lists the defaults come.
    EXPECT_EQ(result->curDefEffect(), "");
    EXPECT_EQ(result->curDefTime(), 0);
    EXPECT_EQ(result->curDefSound(), "");
    EXPECT_EQ(result->curDamage(), 400);
    // The third hit is due at 0.8 s and is shown early here: Show does not wait for NeedShow, so
    // keeping the time is up to the caller.
    result->Show(target);
    EXPECT_TRUE(result->HasFinished());
    EXPECT_EQ(result->HasShowDamage(), 1000);
}

TEST_F(AbilityResultTest, TheDamageShownAddsUpPastTheIntegersAndAWholePastThemCountsAsTheLargest) {
    struct Case {
        int skill;
        std::uint32_t damage;
        std::int64_t shown;
    };
    // Rates past 100 in all, shares that round up past the whole, a whole that an int cannot hold.
    for (const Case& c : {Case{25, 1'500'000'000, 3'000'000'000}, Case{20, 2'147'483'600, 2'147'483'712},
                          Case{21, 3'000'000'000, std::numeric_limits<int>::max()}}) {
        // Skill 25 shows 1,500,000,000 twice, which makes 3,000,000,000. Skill 20 gets
        // float-rounded shares of 644,245,120 twice and 858,993,472, together 112 more than the
        // damage dealt. Skill 21 has a single share, and 3,000,000,000 is cut to the largest int.
        const auto result = Make(c.skill, Effect(c.damage));
        const auto target = fixture.MakeActor(2);
        while (!result->HasFinished()) result->Show(target);
        EXPECT_EQ(result->HasShowDamage(), c.shown) << c.skill;
        // A total that wrapped round would turn negative.
        EXPECT_GE(result->TotalDamage(), 0) << c.skill;
        // The next round makes another actor with id 2, so this one has to be gone at once and not
        // at the end of a frame.
        engine::DestroyNow(engine::Ref<engine::Object>(&target->Owner()));
    }
}

TEST_F(AbilityResultTest, AProjectileSkillCountsItsHitTimesFromTheArrival) {
    const auto result = Make(21, Effect(100));
    // One second is past both damage times, 0.2 and 0.5, and still nothing is due while the
    // projectile is in the air.
    test::Advance(1);
    EXPECT_FALSE(result->NeedShow());
    result->instance->ArrowFinished = true;
    EXPECT_FALSE(result->NeedShow());
    EXPECT_NEAR(SecondsUntilDue(*result), 0.2, 0.021);
}

// A mercenary's skill is one instance for all its casts, and its next try may begin while a projectile still flies.
TEST_F(AbilityResultTest, EachTryOfAReusedInstanceShowsItsHitsOnceItsOwnProjectileHasArrived) {
    const auto bolt = std::make_shared<AbilityInstance>(21, caster, engine::Ref<SmartActor>{}, 1);
    // ResetResult begins a try. The result and the projectile made after it belong to that try,
    // even when the instance has moved on to the next.
    bolt->ResetResult(nullptr);
    const auto first = std::make_shared<AbilityResultInfo>(bolt, Effect(100));
    AbilityBallisticCurveInfo firstArrow(bolt);
    // It lands, and the next try starts in the same frame, before the target looks at its hits.
    firstArrow.OnReached();
    bolt->ResetResult(nullptr);
    // The flag on the instance speaks for the current try only and was cleared by the reset. The
    // first result must still know that its own projectile landed.
    EXPECT_FALSE(bolt->ArrowFinished);
    EXPECT_NEAR(SecondsUntilDue(*first), 0.2, 0.021);

    const auto second = std::make_shared<AbilityResultInfo>(bolt, Effect(100));
    AbilityBallisticCurveInfo secondArrow(bolt);
    test::Advance(1);
    EXPECT_FALSE(second->NeedShow()) << "the projectile that landed was the last try's";
    bolt->ResetResult(nullptr);
    const auto third = std::make_shared<AbilityResultInfo>(bolt, Effect(100));
    AbilityBallisticCurveInfo thirdArrow(bolt);
    // The second projectile lands while the third try is current: the second result starts its 0.2
    // s, but neither the instance's flag nor the third result may take notice.
    secondArrow.OnReached();
    EXPECT_FALSE(bolt->ArrowFinished) << "not the current try's";
    EXPECT_NEAR(SecondsUntilDue(*second), 0.2, 0.021);
    EXPECT_FALSE(third->NeedShow());
    thirdArrow.OnReached();
    EXPECT_TRUE(bolt->ArrowFinished);
    EXPECT_NEAR(SecondsUntilDue(*third), 0.2, 0.021);
}

TEST_F(AbilityResultTest, AMissingOrPlaceholderActorFinishesTheResultWithoutShowingIt) {
    const auto result = Make(20, Effect(1000));
    // Without an actor to play on, the result ends at once instead of staying due forever, and
    // none of its damage counts as shown.
    result->Show(nullptr);
    EXPECT_TRUE(result->HasFinished());
    EXPECT_EQ(result->HasShowDamage(), 0);

    const auto again = Make(20, Effect(1000));
    const auto dummy = fixture.MakeActor(2);
    dummy->isDummy(true);
    again->Show(dummy);
    EXPECT_TRUE(again->HasFinished());

    // A target and a caster destroyed between two hits leave the rest unplayed and nothing dangling.
    const auto target = fixture.MakeActor(3);
    const auto gone = Make(20, Effect(1000), target);
    ASSERT_TRUE(test::StepUntil([&] { return gone->NeedShow(); }));
    // Shows the first share, 30 % of 1000. That 300 is all that is ever shown, since the actors
    // are destroyed before the second hit.
    gone->Show(gone->TargetActor());
    engine::DestroyNow(engine::Ref<engine::Object>(&target->Owner()));
    engine::DestroyNow(engine::Ref<engine::Object>(&caster->Owner()));
    EXPECT_FALSE(gone->TargetActor());
    EXPECT_FALSE(gone->UserActor());
    EXPECT_TRUE(gone->HasMoveFinished());
    // TargetActor now gives an empty reference, so this takes the same way out as a null actor.
    gone->Show(gone->TargetActor());
    EXPECT_TRUE(gone->HasFinished());
    EXPECT_EQ(gone->HasShowDamage(), 300);
}

TEST_F(AbilityResultTest, TheKnockBackIsCutIntoSectionsAlongTheLineToTheEffectPoint) {
    // From {1, 0, 1} to the effect point {1, 0, 5} it is 4 units along +z. Two sections of 0.5
    // cover 2 units each and end at z = 3 and z = 5.
    const auto target = fixture.MakeActor(2, {1, 0, 1});
    SkillEffect effect = Effect(10, DefResultType::DEF_SORT_KICK2);
    effect.effect_x = 1;
    effect.effect_z = 5;
    const auto result = Make(22, effect, target);
    EXPECT_EQ(result->target, engine::Ref<InteractiveObject>(target));
    // The direction is taken from where the target stands to the effect point, not from the
    // caster.
    EXPECT_EQ(result->Dir(), (engine::Vector3{0, 0, 1}));
    EXPECT_THAT(result->moveList, ElementsAre(engine::Vector3{1, 0, 3}, engine::Vector3{1, 0, 5}));
    EXPECT_THAT(result->moveTimes, ElementsAre(0.5f, 0.5f));
    EXPECT_THAT(result->rigidityTimes, ElementsAre(2.f, 1.f));
    EXPECT_THAT(result->moveFlag, ElementsAre(true, true));
    EXPECT_THAT(result->hitAnimList, ElementsAre("kickdown", "kickdown"));
    EXPECT_TRUE(result->NeedMove());
    EXPECT_EQ(result->curDestPos(), (engine::Vector3{1, 0, 3}));

    // The move is built from the result's current section, here the first with its 0.5 s. It is
    // forced on the target, which faces the caster meanwhile.
    const AbilityMoveData section(*result, engine::Ref<engine::SceneObject>(&target->Owner()));
    EXPECT_TRUE(section.isForce);
    EXPECT_EQ(section.moveType, SelfShiftType::DIRECTION);
    EXPECT_FLOAT_EQ(section.rushHoldTime, 0.5f);
    EXPECT_EQ(section.faceToPos, caster->GetTransform().Position());
}

TEST_F(AbilityResultTest, WithoutSectionsTheTargetStaysAndWithoutEffectPointNothingMoves) {
    const auto target = fixture.MakeActor(2);
    SkillEffect effect = Effect(10, DefResultType::DEF_SORT_NOKICK);
    effect.effect_z = 4;
    // Skill 20 has no section list: the effect point becomes the only destination, but its flag is
    // false, so the target is not to be moved there.
    const auto unsectioned = Make(20, effect, target);
    EXPECT_THAT(unsectioned->moveList, ElementsAre(engine::Vector3{0, 0, 4}));
    EXPECT_THAT(unsectioned->moveFlag, ElementsAre(false));
    EXPECT_TRUE(unsectioned->hitAnimList.empty());

    // The opposite case: skill 22 has sections, but without an effect point the list stays empty
    // and the current destination is the zero vector.
    const auto still = Make(22, Effect(10), target);
    EXPECT_TRUE(still->moveList.empty());
    EXPECT_FALSE(still->NeedMove());
    EXPECT_EQ(still->curDestPos(), (engine::Vector3{}));
}

}  // namespace
