/*
 * Puts monsters and mercenaries on a stage and asks GameStageUtility for the closest, weakest,
 * countable or matching ones. The fixture loads the relation, scene and mercenary tables, makes
 * the stage current and then creates the main player, whose camp decides who is hostile. Mob,
 * Mercenary and their variants place actors at chosen points, and the yard's wall makes the
 * walking distance differ from the straight one. The tests then change one trait, such as death,
 * placeholder state or animation state, and see which queries react to it.
 */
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
#include "world/mercenary/entourage_info.h"
#include "world/mercenary/other_entourage.h"
#include "world/monster/monster.h"
#include "world/monster/monster_info.h"

namespace {

using engine::Ref;
using engine::Vector3;
using Relation = RelationType;

/// The yard as the current stage, with camp 1 (the main player's) at peace with itself and attacking camp 2. Mercenary
/// 1203 is of race 2, profession 4 and sex 1; 1204 of race 3, profession 5 and sex 0.
class StageQueryTest : public testing::Test {
protected:
    // The tables are loaded before the stage gets its scene id and before an actor exists, since
    // hostility is read from the relation table for the type of the scene. In this setup camp 1
    // meets camp 2 as AUTOMATEDATTACKS and camp 1 as NO_ATTAK.
    StageQueryTest()
        : content(test::TestContent::Sources{
              {"packages/Config/RelationConfig.pakx/RelationConfig.data.json",
               R"({"class": "RelationRefTable", "infoList": [{"camp1": 1, "compareList": [
                   {"camp1": 1, "camp2": 1, "relation": 0, "sceneType": 1},
                   {"camp1": 1, "camp2": 2, "relation": 1, "sceneType": 1}]}]})"},
              {"packages/Config/SceneConfig.pakx/SceneConfig.data.json",
               R"({"class": "SceneRefTable", "infoList": [{"id": 1, "sort": 1}]})"},
              {"packages/Config/Entourage.pakx/Entourage.data.json",
               R"({"class": "EntourageRefTable", "infoList": [
                   {"id": 1203, "type": 2, "profession": 4, "sex": 1},
                   {"id": 1204, "type": 3, "profession": 5, "sex": 0}]})"},
          }) {
        engine::Application::SetDataFolder(content.DataFolder());
        engine::SceneObject::Create("AssetLoad")->AddComponent<AssetMng>()->Init();
        ConfigMng::Instance().InitRelationRefTable();
        ConfigMng::Instance().InitSceneRefTable();
        ConfigMng::Instance().InitEntourageRefTable();
        EXPECT_TRUE(test::StepUntil([] { return ConfigMng::Instance().pendings == 0; }));
        stage = engine::SceneObject::Create("Stage")->AddComponent<GameStage>();
        stage->SceneID(1);
        stage->InitSector(100, 100, 1, 10, 0, 0);
        GameCenter::curGameStage = stage;
        // Created after the stage, because Mob uses it. The player stays unregistered, so lists
        // and counts of the stage's monsters do not include it. It stands at x 16.5, just before
        // the wall.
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
        // CreateDummy registers the monster by itself, so an unregistered one has to be taken off
        // the stage again.
        if (!registered) stage->RemoveObject(*monster);
        monster->GetTransform().SetPosition(at);
        // A monster is created as a placeholder. Queries that skip placeholders and hidden actors
        // would pass it over without these two calls.
        monster->isDummy(false);
        monster->Show(true);
        return monster;
    }

    /// Another player's loaded and shown mercenary of camp 1 with `hp` of 100, registered; an owner of camp 2 makes
    /// it hostile.
    Ref<OtherEntourage> Mercenary(std::uint64_t id, std::int32_t prof, Vector3 at, int hp = 100) {
        auto data = std::make_shared<EntourageMngData>();
        data->serverInstanceID = id;
        data->prof = prof;
        data->camp = 1;
        // The owner's id is derived from the mercenary's, 502 for mercenary 2, so that it does not
        // meet the small ids used for actors in the tests.
        data->ownerID = 500 + id;
        data->propertyValueDic.Set(ActorPropertyTag::HPLIMIT, 100);
        data->baseValueDic.Set(ActorBaseTag::CurHP, hp);
        const Ref<OtherEntourage> mercenary = OtherEntourage::CreateDummy(std::make_shared<EntourageInfo>(data));
        mercenary->GetTransform().SetPosition(at);
        mercenary->isDummy(false);
        mercenary->Show(true);
        return mercenary;
    }

    // The mercenary's own camp stays 1 and the owner's is 2, which is what makes EntourageCamp and
    // Camp differ. The owner is not registered, or it would be counted as one more hostile
    // monster.
    Ref<OtherEntourage> HostileMercenary(std::uint64_t id, std::int32_t prof, Vector3 at, int hp = 100) {
        const Ref<OtherEntourage> mercenary = Mercenary(id, prof, at, hp);
        mercenary->owner = Mob(500 + id, 2, at, false);
        return mercenary;
    }

    /// Gives the monster an animation machine that stands in the state, as after its birth.
    static void Animate(const Ref<Monster>& monster, ActorAnimFSM::EventType state) {
        // The animation machine sits on a child object, and it is attached before Init runs on the
        // monster. The state is set last, so it is the one the queries see.
        const Ref<engine::SceneObject> model = engine::SceneObject::Create("Model");
        model->GetTransform().SetParent(&monster->GetTransform());
        const Ref<MobAnimFSM> anim = model->AddComponent<MobAnimFSM>();
        monster->Init();
        anim->CurEventType(state);
    }

    /// A monster past its birth with `hp` of 100.
    Ref<Monster> Fighter(std::uint64_t id, Vector3 at, int hp) {
        // Mob fills in 100 HP, which is replaced here, so `hp` is also the ratio in percent. The
        // Idle state marks the birth as finished, which the rules of GetAllCanAttackMob ask for.
        const Ref<Monster> monster = Mob(id, 2, at);
        monster->actorInfo()->serverData->baseValueDic.Set(ActorBaseTag::CurHP, hp);
        Animate(monster, ActorAnimFSM::EventType::Idle);
        return monster;
    }

    // Members are destroyed in reverse order, so the references to the player and the stage are
    // released before the content and the yard.
    test::Yard yard;
    test::TestContent content;
    Ref<GameStage> stage;
    Ref<Monster> player;
};

TEST_F(StageQueryTest, TheClosestHostileMonsterIsTheNearestByWalkingAndTheLaterOfEquals) {
    // At 20.6 the monster is 4.1 from the player in a straight line, nearer than the one at 10.5,
    // which is 6 away, but the way to it leads round the wall. The third is 1.5 away and of the
    // player's own camp, so it does not count.
    Mob(1, 2, {20.6f, 0, 10});
    const Ref<Monster> open = Mob(2, 2, {10.5f, 0, 10});
    Mob(3, 1, {15, 0, 10});
    float distance = 99;
    EXPECT_EQ(GameStageUtility::GetClosestMob(stage.Get(), player.Get(), distance), open)
        << "the near one is walled off";
    EXPECT_NEAR(distance, 6, 1e-4f);

    // An equal distance replaces the candidate found before, so the order in which the stage lists
    // its monsters decides a tie.
    const Ref<Monster> later = Mob(4, 2, {16.5f, 0, 4});
    EXPECT_EQ(GameStageUtility::GetClosestMob(stage.Get(), player.Get()), later) << "6 away too, and found later";

    // Kills the monsters of camp 2 and leaves those of camp 1 alive.
    for (const Ref<Monster>& monster : stage->GetObjects<Monster>()) monster->SetIsDead(monster->Camp() == 2);
    distance = 99;
    // The two queries treat an empty result differently: GetClosestMob leaves the caller's
    // distance as it was, GetClosestSmartActor writes -1. A caller that reads the distance without
    // looking at the result has to know which one it called.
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
    // Each of the last three lacks one condition: 4 is dead, 5 is a placeholder and 6 is hidden.
    // Monster 3 is at peace, so 1 and 2 remain.
    Mob(4, 2, {16, 0, 12})->SetIsDead(true);
    Mob(5, 2, {16, 0, 14})->isDummy(true);
    Mob(6, 2, {16, 0, 16})->Show(false);
    EXPECT_EQ(GameStageUtility::GetAllCanAttackNum(stage.Get(), false), 2);
    EXPECT_EQ(GameStageUtility::GetAllCanAttackNum(stage.Get(), true), -1)
        << "a monster without animation is in its birth";
    EXPECT_FALSE(GameStageUtility::GetAllMonsterDeadStateNum(stage.Get()));

    // Hostility is judged from the main player's camp, so without a player nothing counts. A null
    // stage gives 0 as well.
    GameCenter::curMainPlayer = nullptr;
    EXPECT_EQ(GameStageUtility::GetAllCanAttackNum(stage.Get(), false), 0);
    EXPECT_FALSE(GameStageUtility::GetAllMonsterDeadStateNum(stage.Get()));
    EXPECT_FALSE(GameStageUtility::GetAnotherMob(stage.Get(), nullptr, {}));
    EXPECT_EQ(GameStageUtility::GetAllCanAttackNum(nullptr, false), 0);
}

TEST_F(StageQueryTest, AnotherMobIsDrawnAtRandomAndNeverTheOldOne) {
    const Ref<Monster> old = Mob(1, 2, {10, 0, 10});
    const Ref<Monster> other = Mob(2, 2, {12, 0, 10});
    // From x -4 the old monster is 14 away and the other 16, so one candidate is left within 15
    // and no draw takes place.
    EXPECT_EQ(GameStageUtility::GetAnotherMob(stage.Get(), old.Get(), {-4, 0, 10}), old)
        << "a single candidate within 15 is taken even when it is the old one";
    int others = 0;
    // Both monsters are 1 away from x 11. If each draw is even, both hit the old one in a quarter
    // of the runs, so about 30 of the 40 give the other, well above the 20 asked for. Fixed seeds
    // make the result repeatable.
    for (std::uint32_t seed = 0; seed < 40; ++seed) {
        engine::Random::Seed(seed);
        const Ref<Monster> drawn = GameStageUtility::GetAnotherMob(stage.Get(), old.Get(), {11, 0, 10});
        EXPECT_TRUE(!drawn || drawn == other);
        others += drawn == other;
    }
    EXPECT_GT(others, 20) << "null only when both draws hit the old one";
    // Also holds when the result is null, so it needs no seed.
    EXPECT_NE(GameStageUtility::GetAnotherSmartActor(stage.Get(), old.Get(), {11, 0, 10}).Get(), old.Get());
}

TEST_F(StageQueryTest, LookUpsByIdAndKind) {
    // Takes the id 7 on purpose, the same as the player's, to show which of the two is found.
    const Ref<Monster> mob = Mob(7, 2, {10, 0, 10});
    EXPECT_EQ(GameStageUtility::GetInterActiveObj(stage.Get(), 7), GameCenter::curMainPlayer)
        << "the main player's id wins";
    GameCenter::curMainPlayer = nullptr;
    EXPECT_EQ(GameStageUtility::GetInterActiveObj(stage.Get(), 7), mob);
    EXPECT_EQ(GameStageUtility::GetMOB(stage.Get(), 7), mob);
    // The look-ups by kind do not hand out an object of another kind, even when its id fits.
    EXPECT_FALSE(GameStageUtility::GetOtherPlayer(stage.Get(), 7));
    EXPECT_FALSE(GameStageUtility::GetMOB(stage.Get(), 8));
    EXPECT_FALSE(GameStageUtility::GetMOB(nullptr, 7));
    EXPECT_EQ(GameStageUtility::GetMobs(stage.Get()).size(), 1u);
    // One and not two, as the player is not registered on the stage.
    EXPECT_EQ(GameStageUtility::GetSmartActors(stage.Get()).size(), 1u);
    EXPECT_TRUE(GameStageUtility::GetOtherPlayers(stage.Get()).empty());
}

TEST_F(StageQueryTest, AlliesAreTheSameCampByWalkingAndTheActorItselfWithoutOne) {
    EXPECT_EQ(GameStageUtility::GetAllFriendSmartActor(stage.Get(), player.Get()).Get(), player.Get());
    // The ally is 1 away and the next of its camp 20. The hostile monster at 0.5 is nearer than
    // both and must be left out.
    const Ref<Monster> ally = Mob(2, 1, {16.5f, 0, 11});
    Mob(3, 1, {16.5f, 0, 30});
    Mob(4, 2, {16.5f, 0, 10.5f});
    EXPECT_EQ(GameStageUtility::GetAllFriendSmartActor(stage.Get(), player.Get()), ally);
    EXPECT_EQ(GameStageUtility::GetDistanceAllFriendSmartActor(stage.Get(), player.Get(), 2), 1);

    player->SetIsDead(true);
    // A dead actor gets no ally, and not itself either. The distance query answers a dead actor as
    // before, but logs an error.
    EXPECT_FALSE(GameStageUtility::GetAllFriendSmartActor(stage.Get(), player.Get()));
    test::LogCapture log;
    EXPECT_EQ(GameStageUtility::GetDistanceAllFriendSmartActor(stage.Get(), player.Get(), 2), 1);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"主动者嗝屁了报错"});
}

TEST_F(StageQueryTest, InFrontMeansAPositiveDotProductAlsoStraightAhead) {
    // Facing +x from x 16.5, the dot product is negative for the monster at 12 (-4.5) and positive
    // for the one at 30 (13.5). The nearer monster is behind the player, so the farther one is the
    // answer.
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
    // The ratios are 0.2, 0.9 and 0. The strong one is 4.5 away and so also the closest, while the
    // weak one stands behind the wall, so a result of `weak` can come only from the ratio.
    const Ref<Monster> weak = Fighter(1, {30, 0, 10}, 20);
    const Ref<Monster> strong = Fighter(2, {12, 0, 10}, 90);
    Fighter(3, {5, 0, 30}, 0);
    // Each rule is given as bigType, smallType and samllTypeVal. With 30006 the last number picks
    // the lowest ratio when it is 1 and the highest when it is 2.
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
    // A single monster in its birth turns the whole count into -1, although two others are ready.
    // -1 means "wait" and must not be read as "no enemies", which is 0.
    EXPECT_EQ(GameStageUtility::GetAllCanAttackNum(stage.Get(), true), -1);
    // Movie belongs to the birth just as Create does.
    third->GetMobAnimFSM()->CurEventType(ActorAnimFSM::EventType::Movie);
    EXPECT_EQ(GameStageUtility::GetAllCanAttackNum(stage.Get(), true), -1);
    third->GetMobAnimFSM()->CurEventType(ActorAnimFSM::EventType::Idle);
    EXPECT_EQ(GameStageUtility::GetAllCanAttackNum(stage.Get(), true), 3);

    EXPECT_FALSE(GameStageUtility::GetAllMonsterDeadStateNum(stage.Get()));
    // Only the animation state is changed here and SetIsDead is not called, so the query goes by
    // the state of the machines. It became true once every registered monster was in Dead.
    for (const Ref<Monster>& monster : stage->GetObjects<Monster>()) {
        monster->GetMobAnimFSM()->CurEventType(ActorAnimFSM::EventType::Dead);
    }
    EXPECT_TRUE(GameStageUtility::GetAllMonsterDeadStateNum(stage.Get()));
}

TEST_F(StageQueryTest, AMonsterRuleFallsBackToTheClosestWhileNoneHasFinishedItsBirth) {
    // Neither monster has an animation machine, so both pass as still in their birth and no rule
    // can pick one. The fallback does not ask for a finished birth and takes the one 4.5 away over
    // the one 10.5 away.
    const Ref<Monster> near = Mob(1, 2, {12, 0, 10});
    Mob(2, 2, {6, 0, 10});
    for (const int bigType : {1, 4, 9}) {
        const SkillAiType rule{bigType, 30006, 1};
        EXPECT_EQ(GameStageUtility::GetAllCanAttackMob(stage.Get(), Relation::AUTOMATEDATTACKS, rule, player.Get()),
                  near)
            << bigType;
    }
}

TEST_F(StageQueryTest, MercenariesAreFoundByIdAndListedAfterMonstersAndPlayers) {
    const Ref<Monster> mob = Mob(1, 2, {10, 0, 10});
    const Ref<OtherEntourage> mercenary = Mercenary(2, 1203, {12, 0, 10});
    EXPECT_EQ(GameStageUtility::GetOtherEntourage(stage.Get(), 2), mercenary);
    EXPECT_EQ(GameStageUtility::GetEntourage(stage.Get(), 2).Get(), mercenary.Get());
    EXPECT_EQ(GameStageUtility::GetInterActiveObj(stage.Get(), 2).Get(), mercenary.Get());
    EXPECT_FALSE(GameStageUtility::GetMOB(stage.Get(), 2));
    // The id is present on the stage but belongs to a monster, so the mercenary look-up gives null
    // instead of a wrong cast.
    EXPECT_FALSE(GameStageUtility::GetOtherEntourage(stage.Get(), 1)) << "a monster's id";
    EXPECT_FALSE(GameStageUtility::GetEntourage(nullptr, 2));
    EXPECT_EQ(GameStageUtility::GetOtherEntourages(stage.Get()), std::vector<Ref<OtherEntourage>>{mercenary});
    const std::vector<Ref<SmartActor>> actors = GameStageUtility::GetSmartActors(stage.Get());
    ASSERT_EQ(actors.size(), 2u);
    // The list order is part of the contract here. The pointers are compared because the
    // references are of different types.
    EXPECT_EQ(actors[0].Get(), mob.Get());
    EXPECT_EQ(actors[1].Get(), mercenary.Get());
}

TEST_F(StageQueryTest, AMercenaryFightsForItsOwnersCampButIsNearestByItsOwn) {
    const Ref<OtherEntourage> friendly = Mercenary(1, 1203, {12, 0, 10});
    const Ref<OtherEntourage> hostile = HostileMercenary(2, 1203, {30, 0, 10});
    const Ref<OtherEntourage> placeholder = HostileMercenary(3, 1203, {16.5f, 0, 14});
    placeholder->isDummy(true);
    HostileMercenary(4, 1203, {16.5f, 0, 6})->SetIsDead(true);
    EXPECT_EQ(friendly->EntourageCamp(), 1);
    EXPECT_EQ(hostile->EntourageCamp(), 2);
    // Of the three with a hostile owner one is a placeholder and one is dead, which leaves
    // mercenary 2.
    EXPECT_EQ(GameStageUtility::GetAllCanAttackNum(stage.Get(), false), 1);
    Mob(5, 2, {10, 0, 10});
    EXPECT_EQ(GameStageUtility::GetAllCanAttackNum(stage.Get(), false), 2) << "monsters and mercenaries";

    float distance = 0;
    // A null team means no filter. The friendly mercenary is much nearer but at peace, so the
    // relation asked for decides.
    EXPECT_EQ(
        GameStageUtility::GetClosestEntourage(stage.Get(), player.Get(), nullptr, Relation::AUTOMATEDATTACKS, distance),
        hostile);
    EXPECT_GT(distance, 40) << "round the wall";
    EXPECT_EQ(GameStageUtility::GetClosestEntourage(stage.Get(), player.Get(), nullptr, Relation::NO_ATTAK, distance),
              friendly);
    // The set names mercenaries to leave out. With id 1 excluded no peaceful one remains, and the
    // distance keeps its value as in GetClosestMob.
    const std::set<std::uint64_t> team{1};
    distance = 99;
    EXPECT_FALSE(GameStageUtility::GetClosestEntourage(stage.Get(), player.Get(), &team, Relation::NO_ATTAK, distance));
    EXPECT_EQ(distance, 99);

    // The nearest actor reads every kind's own camp, the hostile mercenaries' is 1 like the player's, and does not
    // look at placeholders.
    for (const Ref<Monster>& monster : stage->GetObjects<Monster>()) monster->SetIsDead(monster->Camp() == 2);
    EXPECT_FALSE(
        GameStageUtility::GetClosestSmartActor(stage.Get(), player.Get(), Relation::AUTOMATEDATTACKS, distance));
    EXPECT_EQ(distance, -1);
    // The placeholder is 4 away and the friendly mercenary 4.5. The one at z 6 is 4 away too, but
    // dead.
    EXPECT_EQ(GameStageUtility::GetClosestSmartActor(stage.Get(), player.Get(), Relation::NO_ATTAK, distance).Get(),
              placeholder.Get());
    EXPECT_NEAR(distance, 4, 1e-4f);
}

TEST_F(StageQueryTest, AMercenaryRuleFiltersByRowOrValueAndFallsBackToTheClosest) {
    const Ref<OtherEntourage> near = HostileMercenary(1, 1203, {12, 0, 10}, 90);
    const Ref<OtherEntourage> far = HostileMercenary(2, 1204, {30, 0, 10}, 20);
    // With 10 HP it is the weakest of the three and fits the filters of 1204, so it would win
    // several cases below if the relation were not checked first.
    Mercenary(3, 1204, {16.5f, 0, 4}, 10);  // at peace
    const auto pick = [&](SkillAiType rule) {
        return GameStageUtility::GetAllOtherEntourage(stage.Get(), Relation::AUTOMATEDATTACKS, rule, player.Get());
    };
    // bigType 1 compares the row's type, 2 its profession, 3 its sex, and 4 ranks by a value as
    // for monsters. {1, 3, 0} therefore picks `far`, as 1204 has type 3. No row has type 9, so {1,
    // 9, 0} ends at the closest, as does the unknown rule 9.
    const struct {
        SkillAiType rule;
        Ref<OtherEntourage> expected;
    } cases[] = {
        {{1, 3, 0}, far},     {{1, 2, 0}, near},     {{2, 5, 0}, far},     {{3, 1, 0}, near}, {{3, 0, 0}, far},
        {{4, 30006, 1}, far}, {{4, 30006, 2}, near}, {{4, 30002, 1}, far}, {{1, 9, 0}, near}, {{9, 0, 0}, near},
    };
    for (const auto& [rule, expected] : cases) {
        EXPECT_EQ(pick(rule), expected) << rule.bigType << "/" << rule.smallType << "/" << rule.samllTypeVal;
    }
    EXPECT_EQ(GameStageUtility::GetAllOtherEntourage(stage.Get(), Relation::NO_ATTAK, {2, 4, 0}, player.Get()), near)
        << "no mercenary at peace passes, so the closest hostile one";

    near->SetIsDead(true);
    far->SetIsDead(true);
    // The fallback finds nothing either, since the mercenary still alive is at peace.
    EXPECT_FALSE(pick({1, 3, 0}));
}

}  // namespace
