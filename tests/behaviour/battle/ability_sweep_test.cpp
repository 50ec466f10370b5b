// A cast whose caster or target goes in each frame of its course in turn, destroyed, removed or hidden by the server or
// killed:
// whatever the cast lent (delayed effects, projectiles and their records, phase, hit and flight effects) must go back
// once its times have run out.

#include <gmock/gmock.h>

#include "engine/core/scene_object.h"
#include "protocol/messages/pt_scene_dec_c003.h"
#include "protocol/messages/pt_scene_hide_c020.h"
#include "support/engine/harness.h"
#include "support/net/loopback_peer.h"
#include "support/play/battle_rig.h"
#include "world/monster/monster.h"
#include "world/monster/monster_info.h"

namespace {

using engine::Ref;
using test::BattleRig;

/// Frames that everything a cast lends may take to come back after its actors have gone.
constexpr int kSettleFrames = 500;

/// How an actor leaves the fight.
enum class Exit { Destroyed, RemovedByTheServer, HiddenByTheServer, Killed };

class AbilitySweep : public testing::TestWithParam<std::tuple<int, Exit>> {
protected:
    static int Skill() { return std::get<0>(GetParam()); }
    struct Pair {
        Ref<Monster> caster;
        Ref<Monster> target;
        std::uint64_t casterId = 0;
    };

    Pair Fighters() {
        Pair pair{rig.AddMonster(nextId, {0, 0, 0}), rig.AddMonster(nextId + 1, {0, 0, 6}), nextId};
        nextId += 2;
        return pair;
    }

    static void Cast(const Pair& pair) { BattleRig::Cast(pair.caster->id(), Skill(), pair.target->id(), 10, 900); }

    /// Steps until the fight has given back all that it lent; false if it still holds some after a while. Effects
    /// load on other threads, so the bound is one of time rather than of frames.
    bool Settles() const {
        return test::StepUntil([&] { return rig.Lent().empty(); });
    }

    /// Takes both out of the scene as the server does, so that the stage does not put up placeholders again for
    /// those that went only on this side, and destroys what remains of them.
    static void Remove(const Pair& pair) {
        for (const std::uint64_t id : {pair.casterId, pair.casterId + 1}) {
            pt_scene_dec_c003 removal;
            removal.oid = id;
            test::LoopbackPeer::Deliver(removal);
        }
        for (const Ref<Monster>& actor : {pair.caster, pair.target}) {
            if (actor) engine::DestroyNow(Ref<engine::SceneObject>(&actor->Owner()));
        }
    }

    void Leave(const Ref<Monster>& actor) {
        switch (std::get<1>(GetParam())) {
            case Exit::Destroyed:
                engine::DestroyNow(Ref<engine::SceneObject>(&actor->Owner()));
                break;
            case Exit::RemovedByTheServer: {
                pt_scene_dec_c003 removal;
                removal.oid = actor->id();
                test::LoopbackPeer::Deliver(removal);
                break;
            }
            case Exit::HiddenByTheServer: {
                pt_scene_hide_c020 hiding;
                hiding.hide_list.push_back({BattleRig::kMonsterSort, actor->id()});
                test::LoopbackPeer::Deliver(hiding);
                EXPECT_FALSE(actor->Owner().ActiveSelf());
                break;
            }
            case Exit::Killed:
                if (!killer) killer = rig.AddMonster(kKillerId, {10, 0, 0});
                BattleRig::Cast(kKillerId, BattleRig::kSlash, actor->id(), 1000, 0);
                EXPECT_FALSE(actor->actorInfo()->IsAlive());
                break;
        }
    }

    static constexpr std::uint64_t kKillerId = 100000;
    BattleRig rig;
    std::uint64_t nextId = 1;
    Ref<Monster> killer;
};

TEST_P(AbilitySweep, RemovingTheCasterOrTheTargetInAnyFrameLeavesNothingLent) {
    // A first cast loads what casts of this skill show; those load on other threads, in their own time. It lends
    // nothing until its process phase begins.
    Pair pair = Fighters();
    Cast(pair);
    ASSERT_TRUE(test::StepUntil([&] { return !rig.Lent().empty(); }));
    ASSERT_TRUE(test::StepUntil([&] {
        return rig.Lent().empty() && pair.target->actorInfo()->unFinishedAbilityResultList.empty();
    })) << rig.Lent();
    Remove(pair);

    // The cast played out in full: it lends what the sweep must see given back, and shows its hits.
    pair = Fighters();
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
    EXPECT_EQ(projectile, Skill() == BattleRig::kEmber);
    EXPECT_EQ(pair.target->actorInfo()->CurHP(), 900);
    Remove(pair);

    for (const bool caster : {true, false}) {
        for (int frame = 0; frame <= frames; ++frame) {
            pair = Fighters();
            Cast(pair);
            test::Step(frame);
            Leave(caster ? pair.caster : pair.target);
            ASSERT_TRUE(Settles()) << (caster ? "caster" : "target") << " gone after " << frame
                                   << " frames; still lent:\n"
                                   << rig.Lent();
            Remove(pair);
        }
    }
}

std::string Name(const testing::TestParamInfo<std::tuple<int, Exit>>& info) {
    static const char* const exits[] = {"Destroyed", "RemovedByTheServer", "HiddenByTheServer", "Killed"};
    return std::string(std::get<0>(info.param) == BattleRig::kSlash ? "Slash" : "Ember") +
           exits[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(Skills, AbilitySweep,
                         testing::Combine(testing::Values(BattleRig::kSlash, BattleRig::kEmber),
                                          testing::Values(Exit::Destroyed, Exit::RemovedByTheServer,
                                                          Exit::HiddenByTheServer, Exit::Killed)),
                         Name);

}  // namespace
