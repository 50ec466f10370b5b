/*
 * Checks how buffs change an actor's speed, movement lock, silence and lasting animation, and how
 * these effects end. Add and Remove go through the actor's info as a server update would, and the
 * actor reacts to the change. Several cases put two buffs of one effect on the actor, because the
 * effect must hold until the last of them has gone.
 */
#include <gtest/gtest.h>

#include "behaviour/ability/buff_info.h"
#include "behaviour/anim/smart_actor_anim_fsm.h"
#include "protocol/messages/pt_scene_chg_buff_c008.h"
#include "world/data/actor_info.h"
#include "world/smart_actor.h"
#include "world_fixture.h"

namespace {

using engine::Ref;

class BuffReactions : public test::ActorTest {
protected:
    // The actor member is initialised before this body runs, so it already exists when its model
    // is finished.
    BuffReactions() { FinishModel(*actor); }

    ActorInfo& Info() { return *actor->actorInfo(); }

    void Add(int type, std::uint32_t power = 0) {
        auto message = std::make_shared<pt_scene_chg_buff_c008>();
        message->oid = actor->id();
        message->buff_type = static_cast<std::uint32_t>(type);
        message->buff_power = power;
        message->buff_mix_lev = 1;
        Info().Update(std::make_shared<BuffInfo>(message), type, actor->id(), {});
    }
    // A null buff for a type means that the buff of this type ends.
    void Remove(int type) { Info().Update(nullptr, type, actor->id(), {}); }

    SmartActorAnimFSM& Anim() { return *actor->GetSmartAnimFSM(); }
    // The name alone does not prove that the animation still runs, so the remaining time has to be
    // above 0 as well.
    bool Lasting(const std::string& name) { return Anim().curDurativeName == name && Anim().durativeTime > 0; }

    Ref<SmartActor> actor = MakeActor(40, ObjectType::MOB, 10);
};

TEST_F(BuffReactions, SpeedBuffsAddAndTakeBackAndNeverGoBelowOne) {
    // A power of 5000 counts as half, taken of the base speed 6 and not of the current 10: 10 plus
    // 3 is 13.
    Add(101, 5000);
    EXPECT_FLOAT_EQ(actor->CurRealSpeed(), 13) << "half of the base speed 6";
    Remove(101);
    EXPECT_FLOAT_EQ(actor->CurRealSpeed(), 10);

    // This buff adds its power as it is: 10 plus 10 is 20.
    Add(102, 10);
    EXPECT_FLOAT_EQ(actor->CurRealSpeed(), 20);
    // Taking back 10 from a speed of 6 would give -4, so the result is held at 1.
    actor->CurRealSpeed(6);
    Remove(102);
    EXPECT_FLOAT_EQ(actor->CurRealSpeed(), 1);
}

TEST_F(BuffReactions, MovementStaysLockedWhileAnotherBuffLocksIt) {
    Add(111);
    Add(112);
    EXPECT_TRUE(actor->isMoveLocked());
    Remove(111);
    EXPECT_TRUE(actor->isMoveLocked());
    Remove(112);
    EXPECT_FALSE(actor->isMoveLocked());

    // Only 122 locks in this pair. Its removal frees the actor although 121 is still on.
    Add(121);
    Add(122);
    EXPECT_TRUE(actor->isMoveLocked());
    Remove(122);
    EXPECT_FALSE(actor->isMoveLocked()) << "fear never locks";
}

TEST_F(BuffReactions, SilenceLastsUntilTheLastSilencingBuffGoes) {
    Add(131);
    Add(132);
    EXPECT_TRUE(actor->IsSilent());
    Remove(131);
    EXPECT_TRUE(actor->IsSilent());
    Remove(132);
    EXPECT_FALSE(actor->IsSilent());
}

TEST_F(BuffReactions, CleaningOnDeathLiftsSilenceAndLocksThatTheBuffsHeldForEachOther) {
    Add(131);
    Add(132);
    Add(111);
    Add(112);
    Add(151);
    ASSERT_TRUE(actor->IsSilent());
    ASSERT_TRUE(actor->isMoveLocked());
    // The alive event clears the buffs. While they go one by one, each still sees its partner
    // holding the effect, so the effect has to be lifted once the last one is out.
    Info().IsAlive(false);
    EXPECT_FALSE(actor->IsSilent());
    EXPECT_FALSE(actor->isMoveLocked());
    EXPECT_EQ(Info().BuffList().Count(), 1) << "the buff kept on death stays";
    EXPECT_TRUE(Info().GetBuffInfo(151));
}

TEST_F(BuffReactions, TheLastingAnimationOfTheHighestLevelPlays) {
    Add(141);
    Add(142);
    EXPECT_TRUE(Lasting("high"));
    Remove(142);
    EXPECT_TRUE(Lasting("low"));
    Remove(141);
    EXPECT_EQ(Anim().durativeTime, 0) << "the lasting animation ends";

    Add(143);
    Add(144);
    EXPECT_TRUE(Lasting("mid2")) << "only a strictly higher level wins";
}

TEST_F(BuffReactions, BuffsOfAPlaceholderApplyAtInitAndShowOnceInited) {
    const Ref<SmartActor> late = MakeActor(41, ObjectType::MOB, 10);
    auto message = std::make_shared<pt_scene_chg_buff_c008>();
    message->oid = 41;
    message->buff_type = 101;
    message->buff_power = 5000;
    message->buff_mix_lev = 1;
    late->actorInfo()->Update(std::make_shared<BuffInfo>(message), 101, 41, {});
    // The second buff gets its own copy, as changing the message in place could also change the
    // buff already built from it.
    message = std::make_shared<pt_scene_chg_buff_c008>(*message);
    message->buff_type = 142;
    late->actorInfo()->Update(std::make_shared<BuffInfo>(message), 142, 41, {});
    EXPECT_FLOAT_EQ(late->CurRealSpeed(), 10) << "a placeholder waits";

    FinishModel(*late);
    EXPECT_FLOAT_EQ(late->CurRealSpeed(), 13);
    // Init has already applied the speed, so this call may only bring up the visible side, here
    // the lasting animation; a second 3 would give 16.
    late->ShowStoredBuffs();
    EXPECT_EQ(late->GetSmartAnimFSM()->curDurativeName, "high");
    EXPECT_FLOAT_EQ(late->CurRealSpeed(), 13) << "showing applies no speed a second time";
}

TEST_F(BuffReactions, OnlyATauntBuffNamesItsUser) {
    Add(111);
    EXPECT_FALSE(actor->GetTauntUser());
}

}  // namespace
