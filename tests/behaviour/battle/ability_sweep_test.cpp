// A cast whose caster or target is destroyed in each frame of its course in turn: whatever it lent (delayed effects,
// projectiles and their records, phase, hit and flight effects) must go back once its times have run out.

#include <gmock/gmock.h>

#include "engine/core/scene_object.h"
#include "support/engine/harness.h"
#include "support/play/battle_rig.h"
#include "world/monster/monster.h"
#include "world/monster/monster_info.h"

namespace {

using engine::Ref;
using test::BattleRig;

/// Frames that everything a cast lends may take to come back after its actors have gone.
constexpr int kSettleFrames = 500;

class AbilitySweep : public testing::TestWithParam<int> {
protected:
    struct Pair {
        Ref<Monster> caster;
        Ref<Monster> target;
    };

    Pair Fighters() {
        Pair pair{rig.AddMonster(nextId, {0, 0, 0}), rig.AddMonster(nextId + 1, {0, 0, 6})};
        nextId += 2;
        return pair;
    }

    static void Cast(const Pair& pair) { BattleRig::Cast(pair.caster->id(), GetParam(), pair.target->id(), 10, 900); }

    /// Steps until the fight has given back all that it lent; false after kSettleFrames.
    bool Settles() const {
        for (int frame = 0; frame < kSettleFrames; ++frame) {
            if (rig.Lent().empty()) return true;
            test::Step();
        }
        return rig.Lent().empty();
    }

    static void Remove(Ref<Monster>& actor) {
        if (actor) engine::DestroyNow(Ref<engine::SceneObject>(&actor->Owner()));
    }

    BattleRig rig;
    std::uint64_t nextId = 1;
};

TEST_P(AbilitySweep, RemovingTheCasterOrTheTargetInAnyFrameLeavesNothingLent) {
    // The cast played out in full: it lends what the sweep must see given back, and shows its hits.
    Pair pair = Fighters();
    Cast(pair);
    bool projectile = false;
    bool delayed = false;
    int frames = 0;
    for (; frames < kSettleFrames; ++frames) {
        const std::string lent = rig.Lent();
        if (lent.empty() && pair.target->actorInfo()->unFinishedAbilityResultList.empty()) break;
        projectile = projectile || lent.find("projectiles") != std::string::npos;
        delayed = delayed || lent.find("delayed effects") != std::string::npos;
        test::Step();
    }
    ASSERT_LT(frames, kSettleFrames) << rig.Lent();
    EXPECT_TRUE(delayed);
    EXPECT_EQ(projectile, GetParam() == BattleRig::kEmber);
    EXPECT_EQ(pair.target->actorInfo()->CurHP(), 900);
    Remove(pair.caster);
    Remove(pair.target);

    for (const bool caster : {true, false}) {
        for (int frame = 0; frame <= frames; ++frame) {
            pair = Fighters();
            Cast(pair);
            test::Step(frame);
            Remove(caster ? pair.caster : pair.target);
            ASSERT_TRUE(Settles()) << (caster ? "caster" : "target") << " removed after " << frame
                                   << " frames; still lent:\n"
                                   << rig.Lent();
            Remove(pair.caster);
            Remove(pair.target);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Skills, AbilitySweep, testing::Values(BattleRig::kSlash, BattleRig::kEmber),
                         [](const testing::TestParamInfo<int>& info) {
                             return info.param == BattleRig::kSlash ? "Slash" : "Ember";
                         });

}  // namespace
