#include <gtest/gtest.h>

#include <fmt/format.h>

#include "assets/asset_mng.h"
#include "behaviour/anim/mob_anim_fsm.h"
#include "behaviour/query/game_stage_utility.h"
#include "config/config_mng.h"
#include "config/rows/skill_rows.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/device/application.h"
#include "engine/math/random.h"
#include "game/game_center.h"
#include "game/stage/game_stage.h"
#include "support/engine/harness.h"
#include "support/engine/test_content.h"
#include "support/play/yard.h"
#include "world/data/actor_info.h"
#include "world/monster/monster.h"
#include "world/monster/monster_info.h"

namespace {

using engine::Ref;
using engine::Vector3;
using Relation = RelationType;

/// The yard as the current stage, with camp 1 (the main player's) at peace with itself and attacking camp 2.
class StageQueryTest : public testing::Test {
protected:
    StageQueryTest()
        : content(test::TestContent::Sources{
              {"packages/Config/RelationConfig.pakx/RelationConfig.data.json",
               R"({"class": "RelationRefTable", "infoList": [{"camp1": 1, "compareList": [
                   {"camp1": 1, "camp2": 1, "relation": 0, "sceneType": 1},
                   {"camp1": 1, "camp2": 2, "relation": 1, "sceneType": 1}]}]})"},
              {"packages/Config/SceneConfig.pakx/SceneConfig.data.json",
               R"({"class": "SceneRefTable", "infoList": [{"id": 1, "sort": 1}]})"},
          }) {
        engine::Application::SetDataFolder(content.DataFolder());
        engine::SceneObject::Create("AssetLoad")->AddComponent<AssetMng>()->Init();
        ConfigMng::Instance().InitRelationRefTable();
        ConfigMng::Instance().InitSceneRefTable();
        EXPECT_TRUE(test::StepUntil([] { return ConfigMng::Instance().pendings == 0; }));
        stage = engine::SceneObject::Create("Stage")->AddComponent<GameStage>();
        stage->SceneID(1);
        stage->InitSector(100, 100, 1, 10, 0, 0);
        GameCenter::curGameStage = stage;
        player = Mob(7, 1, {16.5f, 0, 10}, false);
        GameCenter::curMainPlayer = player;
    }

    /// A loaded and shown monster of the camp at the point, registered when asked.
    Ref<Monster> Mob(std::uint64_t id, std::int32_t camp, Vector3 at, bool registered = true) {
        auto data = std::make_shared<MonsterData>();
        data->serverInstanceID = id;
        data->camp = camp;
        data->startPosX = at.x;
        data->startPosZ = at.z;
        data->propertyValueDic.Set(ActorPropertyTag::HPLIMIT, 100);
        data->baseValueDic.Set(ActorBaseTag::CurHP, 100);
        const auto info = std::make_shared<MonsterInfo>(data);
        const Ref<Monster> monster = Monster::CreateDummy(info);
        if (!registered) stage->RemoveObject(*monster);
        monster->GetTransform().SetPosition(at);
        monster->isDummy(false);
        monster->Show(true);
        return monster;
    }

    /// Gives the monster an animation machine that stands in the state, as after its birth.
    static void Animate(const Ref<Monster>& monster, ActorAnimFSM::EventType state) {
        const Ref<engine::SceneObject> model = engine::SceneObject::Create("Model");
        model->GetTransform().SetParent(&monster->GetTransform());
        const Ref<MobAnimFSM> anim = model->AddComponent<MobAnimFSM>();
        monster->Init();
        anim->CurEventType(state);
    }

    /// A monster past its birth with `hp` of 100.
    Ref<Monster> Fighter(std::uint64_t id, Vector3 at, int hp) {
        const Ref<Monster> monster = Mob(id, 2, at);
        monster->actorInfo()->serverData->baseValueDic.Set(ActorBaseTag::CurHP, hp);
        Animate(monster, ActorAnimFSM::EventType::Idle);
        return monster;
    }

    test::Yard yard;
    test::TestContent content;
    Ref<GameStage> stage;
    Ref<Monster> player;
};

TEST_F(StageQueryTest, TheClosestHostileMonsterIsTheNearestByWalkingAndTheLaterOfEquals) {
    Mob(1, 2, {20.6f, 0, 10});
    const Ref<Monster> open = Mob(2, 2, {10.5f, 0, 10});
    Mob(3, 1, {15, 0, 10});
    float distance = 99;
    EXPECT_EQ(GameStageUtility::GetClosestMob(stage.Get(), player.Get(), distance), open)
        << "the near one is walled off";
    EXPECT_NEAR(distance, 6, 1e-4f);

    const Ref<Monster> later = Mob(4, 2, {16.5f, 0, 4});
    EXPECT_EQ(GameStageUtility::GetClosestMob(stage.Get(), player.Get()), later) << "6 away too, and found later";

    for (const Ref<Monster>& monster : stage->GetObjects<Monster>()) monster->SetIsDead(monster->Camp() == 2);
    distance = 99;
    EXPECT_FALSE(GameStageUtility::GetClosestMob(stage.Get(), player.Get(), distance));
    EXPECT_EQ(distance, 99) << "kept without a candidate";
    EXPECT_FALSE(
        GameStageUtility::GetClosestSmartActor(stage.Get(), player.Get(), Relation::AUTOMATEDATTACKS, distance));
    EXPECT_EQ(distance, -1);
}

TEST_F(StageQueryTest, OnlyLoadedShownLivingHostileMonstersCountAndBirthsHoldTheCount) {
    Mob(1, 2, {10, 0, 10});
    Mob(2, 2, {12, 0, 10});
    Mob(3, 1, {14, 0, 10});
    Mob(4, 2, {16, 0, 12})->SetIsDead(true);
    Mob(5, 2, {16, 0, 14})->isDummy(true);
    Mob(6, 2, {16, 0, 16})->Show(false);
    EXPECT_EQ(GameStageUtility::GetAllCanAttackNum(stage.Get(), false), 2);
    EXPECT_EQ(GameStageUtility::GetAllCanAttackNum(stage.Get(), true), -1)
        << "a monster without animation is in its birth";
    EXPECT_FALSE(GameStageUtility::GetAllMonsterDeadStateNum(stage.Get()));

    GameCenter::curMainPlayer = nullptr;
    EXPECT_EQ(GameStageUtility::GetAllCanAttackNum(stage.Get(), false), 0);
    EXPECT_FALSE(GameStageUtility::GetAllMonsterDeadStateNum(stage.Get()));
    EXPECT_FALSE(GameStageUtility::GetAnotherMob(stage.Get(), nullptr, {}));
    EXPECT_EQ(GameStageUtility::GetAllCanAttackNum(nullptr, false), 0);
}

TEST_F(StageQueryTest, AnotherMobIsDrawnAtRandomAndNeverTheOldOne) {
    const Ref<Monster> old = Mob(1, 2, {10, 0, 10});
    const Ref<Monster> other = Mob(2, 2, {12, 0, 10});
    EXPECT_EQ(GameStageUtility::GetAnotherMob(stage.Get(), old.Get(), {-4, 0, 10}), old)
        << "a single candidate within 15 is taken even when it is the old one";
    int others = 0;
    for (std::uint32_t seed = 0; seed < 40; ++seed) {
        engine::Random::Seed(seed);
        const Ref<Monster> drawn = GameStageUtility::GetAnotherMob(stage.Get(), old.Get(), {11, 0, 10});
        EXPECT_TRUE(!drawn || drawn == other);
        others += drawn == other;
    }
    EXPECT_GT(others, 20) << "null only when both draws hit the old one";
    EXPECT_NE(GameStageUtility::GetAnotherSmartActor(stage.Get(), old.Get(), {11, 0, 10}).Get(), old.Get());
}

TEST_F(StageQueryTest, LookUpsByIdAndKind) {
    const Ref<Monster> mob = Mob(7, 2, {10, 0, 10});
    EXPECT_EQ(GameStageUtility::GetInterActiveObj(stage.Get(), 7), GameCenter::curMainPlayer)
        << "the main player's id wins";
    GameCenter::curMainPlayer = nullptr;
    EXPECT_EQ(GameStageUtility::GetInterActiveObj(stage.Get(), 7), mob);
    EXPECT_EQ(GameStageUtility::GetMOB(stage.Get(), 7), mob);
    EXPECT_FALSE(GameStageUtility::GetOtherPlayer(stage.Get(), 7));
    EXPECT_FALSE(GameStageUtility::GetMOB(stage.Get(), 8));
    EXPECT_FALSE(GameStageUtility::GetMOB(nullptr, 7));
    EXPECT_EQ(GameStageUtility::GetMobs(stage.Get()).size(), 1u);
    EXPECT_EQ(GameStageUtility::GetSmartActors(stage.Get()).size(), 1u);
    EXPECT_TRUE(GameStageUtility::GetOtherPlayers(stage.Get()).empty());
}

TEST_F(StageQueryTest, AlliesAreTheSameCampByWalkingAndTheActorItselfWithoutOne) {
    EXPECT_EQ(GameStageUtility::GetAllFriendSmartActor(stage.Get(), player.Get()).Get(), player.Get());
    const Ref<Monster> ally = Mob(2, 1, {16.5f, 0, 11});
    Mob(3, 1, {16.5f, 0, 30});
    Mob(4, 2, {16.5f, 0, 10.5f});
    EXPECT_EQ(GameStageUtility::GetAllFriendSmartActor(stage.Get(), player.Get()), ally);
    EXPECT_EQ(GameStageUtility::GetDistanceAllFriendSmartActor(stage.Get(), player.Get(), 2), 1);

    player->SetIsDead(true);
    EXPECT_FALSE(GameStageUtility::GetAllFriendSmartActor(stage.Get(), player.Get()));
    test::LogCapture log;
    EXPECT_EQ(GameStageUtility::GetDistanceAllFriendSmartActor(stage.Get(), player.Get(), 2), 1);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"主动者嗝屁了报错"});
}

TEST_F(StageQueryTest, InFrontMeansAPositiveDotProductAlsoStraightAhead) {
    player->GetTransform().SetForward({1, 0, 0});
    Mob(1, 2, {12, 0, 10});
    const Ref<Monster> ahead = Mob(2, 2, {30, 0, 10});
    float distance = 0;
    EXPECT_EQ(
        GameStageUtility::GetClosestSmartActorInFront(stage.Get(), player.Get(), Relation::AUTOMATEDATTACKS, distance),
        ahead);
    EXPECT_GT(distance, 40) << "round the wall";
    EXPECT_FALSE(
        GameStageUtility::GetClosestSmartActorInFront(stage.Get(), nullptr, Relation::AUTOMATEDATTACKS, distance));
}

TEST_F(StageQueryTest, TheHpRatioRuleTakesTheLowestOrTheHighestAndOtherRulesTheClosest) {
    const Ref<Monster> weak = Fighter(1, {30, 0, 10}, 20);
    const Ref<Monster> strong = Fighter(2, {12, 0, 10}, 90);
    Fighter(3, {5, 0, 30}, 0);
    const auto pick = [&](SkillAiType rule) {
        return GameStageUtility::GetAllCanAttackMob(stage.Get(), Relation::AUTOMATEDATTACKS, rule, player.Get());
    };
    EXPECT_EQ(pick({4, 30006, 1}), weak) << "a ratio of 0 is not kept";
    EXPECT_EQ(pick({4, 30006, 2}), strong);
    EXPECT_EQ(pick({4, 30002, 1}), weak);
    EXPECT_EQ(pick({9, 0, 0}), strong) << "an unknown rule falls back to the closest";
    EXPECT_EQ(pick({4, 30007, 1}), strong) << "no monster has MP, so the closest";
}

TEST_F(StageQueryTest, BirthsHoldTheCountUntilEveryMonsterHasFinishedIt) {
    Fighter(1, {30, 0, 10}, 20);
    Fighter(2, {12, 0, 10}, 90);
    const Ref<Monster> third = Mob(3, 2, {5, 0, 30});
    Animate(third, ActorAnimFSM::EventType::Create);
    EXPECT_EQ(GameStageUtility::GetAllCanAttackNum(stage.Get(), true), -1);
    third->GetMobAnimFSM()->CurEventType(ActorAnimFSM::EventType::Movie);
    EXPECT_EQ(GameStageUtility::GetAllCanAttackNum(stage.Get(), true), -1);
    third->GetMobAnimFSM()->CurEventType(ActorAnimFSM::EventType::Idle);
    EXPECT_EQ(GameStageUtility::GetAllCanAttackNum(stage.Get(), true), 3);

    EXPECT_FALSE(GameStageUtility::GetAllMonsterDeadStateNum(stage.Get()));
    for (const Ref<Monster>& monster : stage->GetObjects<Monster>()) {
        monster->GetMobAnimFSM()->CurEventType(ActorAnimFSM::EventType::Dead);
    }
    EXPECT_TRUE(GameStageUtility::GetAllMonsterDeadStateNum(stage.Get()));
}

TEST_F(StageQueryTest, AMonsterRuleFallsBackToTheClosestWhileNoneHasFinishedItsBirth) {
    const Ref<Monster> near = Mob(1, 2, {12, 0, 10});
    Mob(2, 2, {6, 0, 10});
    for (const int bigType : {1, 4, 9}) {
        const SkillAiType rule{bigType, 30006, 1};
        EXPECT_EQ(GameStageUtility::GetAllCanAttackMob(stage.Get(), Relation::AUTOMATEDATTACKS, rule, player.Get()),
                  near)
            << bigType;
    }
}

}  // namespace
