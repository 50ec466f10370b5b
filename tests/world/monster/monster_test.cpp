/*
 * Drives a monster from placeholder to loaded model to corpse on a test stage, stepping the time
 * by hand. The tests wrap a record in a MonsterInfo, create the placeholder from it, and let Load
 * start the model and step frames until the download flag falls. What happens to the info before
 * the load, such as a hide order, a buff or lost HP, has to show on the finished monster. A Ref
 * turns false once its monster is destroyed, which is how the corpse tests see the end.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "behaviour/ability/ability_instance.h"
#include "behaviour/ability/ability_result_info.h"
#include "behaviour/ability/buff_info.h"
#include "behaviour/anim/mob_anim_fsm.h"
#include "config/config_mng.h"
#include "engine/core/layers.h"
#include "engine/core/scene_object.h"
#include "game/game_center.h"
#include "game/stage/game_stage.h"
#include "presentation/effects/fx_ctrl.h"
#include "presentation/render/mob_renderer_ctrl.h"
#include "protocol/messages/pt_scene_chg_buff_c008.h"
#include "protocol/records/scene_monster.h"
#include "support/engine/harness.h"
#include "support/play/table_content.h"
#include "world/monster/monster.h"
#include "world/monster/monster_info.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

// The values are chosen to be told apart later: y is 5 although the ground is at 0, and scale 5
// lies above the cap. HP and the maximum under 10002 are both 100, so a monster counts as unhurt
// unless a test lowers its HP.
qz::net::NetBase::scene_monster Record(std::uint32_t mid, std::uint32_t type) {
    qz::net::NetBase::scene_monster record;
    record.mid = mid;
    record.type = type;
    record.dir = 180;
    record.x = 30;
    record.y = 5;
    record.z = 40;
    record.hp = 100;
    record.scale = 5;
    record.property_list = {{10002, 100}};
    return record;
}

/// A stage on level ground with the monster rows and the wolf's model.
class Monsters : public testing::Test {
protected:
    // The alive flag is set on the info before the placeholder exists, so the monster is dead from
    // its creation on and not killed later.
    Ref<Monster> Dummy(std::uint32_t mid, std::uint32_t type, bool alive = true) {
        const auto info = std::make_shared<MonsterInfo>(Record(mid, type));
        info->IsAlive(alive);
        return Monster::CreateDummy(info);
    }

    /// Loads the monster's model and waits for it.
    static bool Load(const Ref<Monster>& monster, bool isSpawn = true) {
        // The flag is raised before the start so that the wait has something to see fall. True
        // means only that the load has ended in time: a model that is not there also ends it, so
        // callers check isDummy for success.
        monster->isDownloading(true);
        monster->StartAsyncCreate(isSpawn);
        return test::StepUntil([&] { return !monster->isDownloading(); }, test::kFrameSeconds, 5);
    }

    // Row 9 is the plain wolf, row 10 names a package that the table content does not supply, and
    // row 11 is a boss with a birth animation and effect. In row 9, name_height 300 reads as 3,
    // model_scale 20000 as 2 and corpse_remain_time 2000 as 2 seconds. Members are built in the
    // order of declaration, so the tables are in place before the stage is made.
    test::TableContent tables{
        {{"packages/Config/MonsterConfig.pakx/MonsterConfig.data.json",
          R"({"class": "MonsterRefTable", "infoList": [
                   {"id": 9, "resName": "Mob/wolf", "boneName": "Bip01", "baseMoveSpd": 4, "model_y": 2,
                    "name_height": 300, "cmodel_r": 1, "model_scale": 20000, "corpse_remain_time": 2000,
                    "bornTime": 3},
                   {"id": 10, "resName": "Mob/absent"},
                   {"id": 11, "resName": "Mob/wolf", "rank_level": 2, "bornAnim": "rise", "bornEffect": "smoke"}]})"},
         {"packages/SceneItem/k73_target.assetbundle/k73_target.template.json", R"({"name": "ring"})"},
         {"packages/Mob/wolf.assetbundle/wolf.template.json", R"({"children": [{"name": "Bip01"}]})"},
         {"packages/Config/buffConfig.pakx/buffConfig.data.json",
          R"({"class": "SkillBuffRefTable", "infoList": [{"id": 141, "buffAction": "stoned", "actionLevel": 1}]})"}},
        {&ConfigMng::InitMonsterTable, &ConfigMng::InitSkillBuffRefTable}};
    Ref<GameStage> stage = test::MakeCurrentStage();
};

// Everything up to Load describes the placeholder, which already has its speed, birth time, facing
// and registry entry from the record and the row. The load then completes the same component, so a
// Ref taken earlier stays good.
TEST_F(Monsters, APlaceholderBecomesTheMonsterInPlaceWithItsServerScaleCapped) {
    const Ref<Monster> monster = Dummy(21, 9);
    EXPECT_EQ(monster->Owner().Name(), "Dummy Monster[21]");
    EXPECT_EQ(monster->Owner().Tag(), "Monster");
    EXPECT_EQ(monster->Owner().Layer(), engine::Layers::NameToLayer("Monster"));
    EXPECT_EQ(monster->typeID, ObjectType::MOB);
    EXPECT_TRUE(monster->isDummy());
    EXPECT_FLOAT_EQ(monster->CurRealSpeed(), 4);
    // The row's bornTime, known before a model is there.
    EXPECT_FLOAT_EQ(monster->waitCreatTime, 3);
    EXPECT_GT(monster->creatTime, 0);
    EXPECT_NEAR(monster->GetTransform().EulerAngles().y, 180, 1e-3);
    EXPECT_EQ(monster->GetTransform().Position(), (Vector3{30, 0, 40})) << "on the ground, not at the server's y";
    EXPECT_EQ(stage->GetObject(ObjectType::MOB, 21), Ref<InteractiveObject>(monster.Get()));

    ASSERT_TRUE(Load(monster));
    EXPECT_FALSE(monster->isDummy());
    EXPECT_TRUE(monster->inited());
    EXPECT_EQ(monster->Owner().Name(), "Monster[21]");
    ASSERT_TRUE(monster->animationRoot);
    // The row's scale 2 times the server's 5, capped at 3.
    EXPECT_EQ(monster->animationRoot->LocalScale(), (Vector3{6, 6, 6}));
    EXPECT_TRUE(monster->GetMobAnimFSM());
    EXPECT_FLOAT_EQ(monster->height, 2);
    EXPECT_FLOAT_EQ(monster->nameHeight, 3);
    EXPECT_FLOAT_EQ(monster->beAttackRadius, 1);
    EXPECT_TRUE(monster->MainPlayerFocus());
}

TEST_F(Monsters, AMonsterDeadOnArrivalLiesSinksAndLeavesTheRegistry) {
    const Ref<Monster> monster = Dummy(22, 9, false);
    ASSERT_TRUE(Load(monster));
    EXPECT_TRUE(monster->isDead());
    // Taken after the load, so that the sinking is measured from where the corpse really lies.
    const float ground = monster->GetTransform().Position().y;
    test::Advance(1.9);
    EXPECT_FLOAT_EQ(monster->GetTransform().Position().y, ground) << "the corpse lies for 2 s";
    test::Advance(1.6);
    EXPECT_NEAR(monster->GetTransform().Position().y, ground - 0.5f, 0.05f) << "half way down after 1.5 s";
    test::Advance(1.6);
    EXPECT_FALSE(monster);
    EXPECT_FALSE(stage->GetObject(ObjectType::MOB, 22));
}

// The failed load must still lower the download flag, or Load would run into its limit.
TEST_F(Monsters, AMissingModelLeavesAPlaceholderAndARefusedStartLoadsNothing) {
    const test::LogCapture log;
    const Ref<Monster> absent = Dummy(23, 10);
    ASSERT_TRUE(Load(absent));
    EXPECT_TRUE(absent->isDummy());
    EXPECT_EQ(absent->Owner().Name(), "Dummy Monster[23]");

    const Ref<Monster> loaded = Dummy(24, 9);
    ASSERT_TRUE(Load(loaded));
    // The monster is no longer a placeholder, so a second start is turned down with a log line
    // that names its id.
    loaded->StartAsyncCreate(true);
    EXPECT_TRUE(log.Has("You can only start create Mob in dummy: 24"));
}

TEST_F(Monsters, AHideOrderForAPlaceholderHoldsOnceTheModelArrives) {
    const auto info = std::make_shared<MonsterInfo>(Record(25, 9));
    const Ref<Monster> monster = Monster::CreateDummy(info);
    // The order reaches the info while there is no model to hide. Finishing the load must not
    // switch the object on again, and hiding must not take the monster out of the registry.
    info->UpdateHide(true, 30, 40);
    ASSERT_TRUE(Load(monster));
    EXPECT_FALSE(monster->isDummy());
    EXPECT_FALSE(monster->Owner().ActiveSelf());
    EXPECT_TRUE(stage->GetObject(ObjectType::MOB, 25));
}

// The placeholder has no animation machine that could play the buff's action. The info keeps the
// buff, and once the model brings the machine, the action of row 141 has to be running with time
// left.
TEST_F(Monsters, ABuffThatCameWhileAPlaceholderShowsOnceTheModelArrives) {
    const Ref<Monster> wolf = Dummy(5, 9);
    auto message = std::make_shared<pt_scene_chg_buff_c008>();
    message->oid = 5;
    message->buff_type = 141;
    message->buff_mix_lev = 1;
    // The buff goes in through the monster's own info, with the monster's id 5 as the target.
    wolf->actorInfo()->Update(std::make_shared<BuffInfo>(message), 141, 5, {});
    ASSERT_TRUE(Load(wolf));
    const MobAnimFSM* anim = wolf->GetMobAnimFSM();
    ASSERT_TRUE(anim);
    EXPECT_EQ(anim->curDurativeName, "stoned");
    EXPECT_GT(anim->durativeTime, 0);
}

// Three monsters of the same boss row differ in one condition each. The first is spawned with 100
// of 100 HP and gets the row's "rise" and the ring; the second has 60 of 100, and the third is
// loaded with isSpawn false. Both of the latter fall back to "create" and get no ring.
TEST_F(Monsters, OnlyAnUnhurtMonsterThatStandsStillIsBornBeforeThePlayersEyes) {
    const Ref<Monster> boss = Dummy(26, 11);
    ASSERT_TRUE(Load(boss));
    ASSERT_TRUE(boss->GetMobAnimFSM());
    EXPECT_EQ(boss->GetMobAnimFSM()->createAnimName, "rise");
    ASSERT_TRUE(boss->bossGuanQuanEffecter);
    // The ring stands under the effect controller at 0.7 of its size.
    ASSERT_TRUE(boss->fxCtrl);
    // The ring is an effect with a package of its own and may arrive later than the boss, so it is
    // looked up anew on each step until it is there.
    const auto ring = [&]() -> engine::Transform* {
        for (engine::Transform* child : boss->fxCtrl->GetTransform().Children()) {
            if (child->Owner().Name() == "ring") return child;
        }
        return nullptr;
    };
    ASSERT_TRUE(test::StepUntil([&] { return ring() != nullptr; }, test::kFrameSeconds, 5));
    EXPECT_EQ(ring()->LocalScale(), (Vector3{0.7f, 0.7f, 0.7f}));
    EXPECT_EQ(ring()->Owner().Layer(), boss->Owner().Layer());

    const auto hurtInfo = std::make_shared<MonsterInfo>(Record(27, 11));
    // Lowered before the placeholder is created, while the maximum stays at the 100 from the
    // property list.
    hurtInfo->serverData->baseValueDic.Set(ActorBaseTag::CurHP, 60);
    const Ref<Monster> hurt = Monster::CreateDummy(hurtInfo);
    ASSERT_TRUE(Load(hurt));
    EXPECT_EQ(hurt->GetMobAnimFSM()->createAnimName, "create");
    EXPECT_FALSE(hurt->bossGuanQuanEffecter);

    const Ref<Monster> performer = Dummy(28, 11);
    ASSERT_TRUE(Load(performer, false));
    EXPECT_EQ(performer->GetMobAnimFSM()->createAnimName, "create");
    EXPECT_FALSE(performer->bossGuanQuanEffecter);
}

// The hit comes in two parts: the info takes the HP of 0 from the effect, and BeHit then lets the
// monster act on it. The second BeHit meets a corpse, which must neither revive nor fail.
TEST_F(Monsters, AKillingHitKillsTheMonsterWhichThenSinksAway) {
    const auto info = std::make_shared<MonsterInfo>(Record(29, 9));
    const Ref<Monster> monster = Monster::CreateDummy(info);
    ASSERT_TRUE(Load(monster));
    qz::net::NetBase::skill_effect effect;
    effect.target_id = 29;
    effect.target_sort = static_cast<std::uint32_t>(ObjectType::MOB);
    effect.def_sort = static_cast<std::uint32_t>(DefResultType::DEF_SORT_KICK);
    effect.cur_hp = 0;
    info->Update(effect);
    const auto instance = std::make_shared<AbilityInstance>(1, nullptr, monster, 1);
    const auto result = std::make_shared<AbilityResultInfo>(instance, effect);
    monster->BeHit(*result);
    EXPECT_TRUE(monster->isDead());
    monster->BeHit(*result);
    EXPECT_TRUE(monster->isDead()) << "a hit on the corpse changes nothing but its sinking";
    // Longer than the 2 s of lying and 3 s of sinking together, so the corpse has to be gone.
    test::Advance(5.5);
    EXPECT_FALSE(monster);
    EXPECT_FALSE(stage->GetObject(ObjectType::MOB, 29));
}

// The cases go beyond 32 bits in different ways. 2,000,000,000 plus 350,000,000 is 2,350,000,000,
// above the limit of 2,147,483,647; the second case adds that limit to itself; in the third, the
// damage already shown is 3,000,000,000 on its own.
TEST_F(Monsters, TheHitBarSumsHPAndTheDamageStillToShowInSixtyFourBits) {
    const auto info = std::make_shared<MonsterInfo>(Record(30, 9));
    const Ref<Monster> monster = Monster::CreateDummy(info);
    ASSERT_TRUE(Load(monster));
    // The bar belongs to the head text, so without this controller the cases would not reach the
    // sum.
    ASSERT_TRUE(monster->headTextCtrl);
    struct Case {
        std::int32_t hp;
        int total;
        std::int64_t shown;
    };
    for (const Case& c : {Case{2'000'000'000, 350'000'000, 0},
                          Case{std::numeric_limits<std::int32_t>::max(), std::numeric_limits<int>::max(), 0},
                          Case{5, 0, 3'000'000'000}}) {
        info->serverData->baseValueDic.Set(ActorBaseTag::CurHP, c.hp);
        // The hit has no ability instance, so BeHit must manage without one. As the HP is above
        // zero in each case, the monster has to survive.
        AbilityResultInfo hit(nullptr, qz::net::NetBase::skill_effect{});
        hit.totalDamage = c.total;
        hit.hasShowDamage = c.shown;
        const test::LogCapture log;
        monster->BeHit(hit);
        EXPECT_FALSE(monster->isDead()) << c.hp;
    }
}

// The component stands alone here, without info, stage or model. Both animation queries must still
// answer, and the type is already MOB as soon as the component is added.
TEST(Monster, WithoutAnAnimationMachineTheEventIsCreate) {
    const Ref<Monster> monster = SceneObject::Create("Bare")->AddComponent<Monster>();
    EXPECT_EQ(monster->MonsterAnimCurEventType(), static_cast<int>(ActorAnimFSM::EventType::Create));
    EXPECT_TRUE(monster->MonsterAnimCurState());
    EXPECT_EQ(monster->typeID, ObjectType::MOB);
}

}  // namespace
