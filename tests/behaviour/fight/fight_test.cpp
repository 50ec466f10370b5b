#include <gmock/gmock.h>

#include <cmath>

#include "behaviour/ability/ability_instance.h"
#include "behaviour/ability/ability_mng.h"
#include "behaviour/ability/ability_result_info.h"
#include "behaviour/command/command_mng.h"
#include "behaviour/fight/entourage_anim_fsm.h"
#include "behaviour/fight/entourage_auto_fight_fsm.h"
#include "behaviour/fight/main_entourage_move_fsm.h"
#include "behaviour/projectile/ability_ballistic_curve.h"
#include "engine/animation/clip_player.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "foundation/fsm/machine.h"
#include "game/game_center.h"
#include "game/scene/scene_mng.h"
#include "game/stage/game_stage.h"
#include "protocol/messages/pt_scene_move_c001.h"
#include "protocol/messages/pt_scene_skill_effect_c006.h"
#include "protocol/records/on_battle_heros.h"
#include "support/engine/harness.h"
#include "support/net/loopback_peer.h"
#include "support/play/mercenary_rig.h"
#include "world/mercenary/entourage_info.h"
#include "world/mercenary/entourage_mng.h"
#include "world/mercenary/main_entourage.h"
#include "world/player/main_player_mng.h"

namespace {

using test::LoopbackPeer;
using test::MercenaryRig;

// 3010 costs 50 MP, 3011 costs 5, 3012 is the normal attack; all cool down for 4 s. 3020 is cast on oneself, 3021
// on a teammate; both need a target. 3013 is a normal attack that shoots a projectile.
const char* kSkillMain = R"([
    {"skillId": 3010, "skillMode": 1}, {"skillId": 3011, "skillMode": 1}, {"skillId": 3012, "skillMode": 3},
    {"skillId": 3013, "skillMode": 3}, {"skillId": 3020, "skillMode": 1}, {"skillId": 3021, "skillMode": 1}])";
const char* kPerformance = R"([
    {"skillId": 3010, "castType": 1}, {"skillId": 3011, "castType": 1}, {"skillId": 3012, "castType": 1},
    {"skillId": 3013, "castType": 1, "skillType": 1, "arrowEffect": 9, "damageTimeList": [0]},
    {"skillId": 3020, "castType": 0, "skillTargetType": 2}, {"skillId": 3021, "castType": 0, "skillTargetType": 3}])";
const char* kLevel = R"([
    {"skillId": 3010, "mp": 50, "cd": 4}, {"skillId": 3011, "mp": 5, "cd": 4}, {"skillId": 3012, "cd": 4}])";

class FightTest : public testing::Test {
protected:
    FightTest()
        : rig({.entourage = R"([{"id": 1203, "res_name": "hero_a", "paceSpeed": 4, "modelScale": 1}])",
               .skillMain = kSkillMain,
               .skillPerformance = kPerformance,
               .skillLevel = kLevel}) {}

    /// A placeholder of item `item` with these skills and 10 MP.
    engine::Ref<MainEntourage> Mercenary(std::uint64_t item, std::vector<std::int32_t> skills) {
        qz::net::NetBase::on_battle_heros hero;
        hero.item_id = item;
        hero.type = 1203;
        auto data = std::make_shared<EntourageMngData>(hero);
        data->skillIdList = std::move(skills);
        data->serverInstanceID = EntourageMng::kSceneIdBase + item;
        data->baseValueDic.Set(ActorBaseTag::CurMP, 10);
        return MainEntourage::CreateDummy(std::make_shared<EntourageInfo>(data));
    }

    engine::Ref<EntourageAutoFightFSM> Brain(const engine::Ref<MainEntourage>& mercenary) {
        const auto brain = mercenary->Owner().AddComponent<EntourageAutoFightFSM>();
        brain->Init(mercenary.Get(), mercenary->EntourageInfoPtr());
        return brain;
    }

    MercenaryRig rig;
};

TEST_F(FightTest, TheNextAbilityIsTheFirstReadyOneThatTheManaPaysForElseTheNormalAttack) {
    const auto mercenary = Mercenary(101, {3010, 3012, 3011, 9999});
    const auto brain = Brain(mercenary);
    ASSERT_EQ(brain->entourageDefaultAbilityList.size(), 2u);  // 9999 has no row
    EXPECT_EQ(brain->entourageDefaultAbilityList[0]->AbilityID(), 3010);
    ASSERT_TRUE(brain->entourageNormalAbility);
    EXPECT_EQ(brain->entourageNormalAbility->AbilityID(), 3012);

    // 3010 costs more than the 10 MP; 3011 is next.
    EXPECT_EQ(brain->GetNextEntourageAbility()->AbilityID(), 3011);
    brain->entourageDefaultAbilityList[1]->FullCD();
    EXPECT_EQ(brain->GetNextEntourageAbility()->AbilityID(), 3012);
    brain->entourageNormalAbility->FullCD();
    EXPECT_EQ(brain->GetNextEntourageAbility(), nullptr);

    // Given the MP, the dearer skill wins, being earlier in the list.
    mercenary->actorInfo()->serverData->baseValueDic.Set(ActorBaseTag::CurMP, 50);
    EXPECT_EQ(brain->GetNextEntourageAbility()->AbilityID(), 3010);

    // Cleared cooldowns make everything ready at once; 4 s of waiting does the same.
    brain->ClearCurHeroSkillList();
    mercenary->actorInfo()->serverData->baseValueDic.Set(ActorBaseTag::CurMP, 0);
    EXPECT_EQ(brain->GetNextEntourageAbility()->AbilityID(), 3012);
    brain->entourageNormalAbility->FullCD();
    test::Advance(4.1);
    EXPECT_EQ(brain->GetNextEntourageAbility()->AbilityID(), 3012);
}

TEST_F(FightTest, AnAbilityOnOneselfIsCastOnTheMercenaryAndOneOnATeammateIsDropped) {
    const auto mercenary = Mercenary(101, {3020, 3021});
    const auto brain = Brain(mercenary);
    brain->StartStateMachine();  // "awake" finds the mercenary
    const auto self = brain->entourageDefaultAbilityList[0];
    brain->instance = self;
    brain->GetCurTargetObj(self);
    EXPECT_EQ(brain->instance, self);
    EXPECT_EQ(self->TargetActor(), engine::Ref<SmartActor>(mercenary.Get()));
    EXPECT_EQ(self->UserActor(), engine::Ref<SmartActor>(mercenary.Get()));

    const auto teammate = brain->entourageDefaultAbilityList[1];
    brain->instance = teammate;
    brain->GetCurTargetObj(teammate);
    EXPECT_EQ(brain->instance, nullptr);
    EXPECT_FALSE(brain->thisTarget);
}

TEST_F(FightTest, OnlyTheMercenarysOwnSentAbilityOfItsLastTryStartsItsConfirmationWait) {
    const auto mercenary = Mercenary(101, {3011, 3012});
    const auto brain = Brain(mercenary);
    const auto tried = brain->entourageDefaultAbilityList[0];
    brain->lastTryUseAbilityId = 3011;
    brain->OnC2SAbility(brain->entourageNormalAbility);
    EXPECT_FALSE(brain->lastNormalAbilityInstance);
    brain->OnC2SAbility(tried);
    EXPECT_EQ(brain->lastNormalAbilityInstance, tried);
    const double sent = brain->lastNormalAbilityUseTime;
    EXPECT_GT(sent, 0);

    // A squad member's cast of the same skill is not this mercenary's to wait on: its step would end that try.
    const auto other = Brain(Mercenary(102, {3011, 3012}));
    test::Advance(1);
    brain->OnC2SAbility(other->entourageDefaultAbilityList[0]);
    EXPECT_EQ(brain->lastNormalAbilityInstance, tried);
    EXPECT_EQ(brain->lastNormalAbilityUseTime, sent);

    brain->UnRegist();
    EXPECT_TRUE(brain->entourageDefaultAbilityList.empty());
}

/// Lets the test run the cast step by hand.
class CastStep : public EntourageAutoFightFSM {
public:
    using EntourageAutoFightFSM::UpdateAutoFightState;
};

// Each try waits for its own answer from the server, also that of a skill without a target.
TEST_F(FightTest, EachTryStartsUnconfirmedAndTheNextWaitsTwoSecondsForItsAnswer) {
    const auto mercenary = Mercenary(101, {3012});
    const auto brain = mercenary->Owner().AddComponent<CastStep>();
    brain->Init(mercenary.Get(), mercenary->EntourageInfoPtr());
    brain->StartStateMachine();
    const std::shared_ptr<AbilityMng>& abilities = GameCenter::abilityMng;
    ASSERT_TRUE(abilities);
    // The cast command waits for a stage.
    const test::Restore<engine::Ref<GameStage>> restore(GameCenter::curGameStage);
    const auto stage = engine::SceneObject::Create("Stage")->AddComponent<GameStage>();
    GameCenter::curGameStage = stage;
    const std::shared_ptr<AbilityInstance> skill = brain->entourageNormalAbility;
    ASSERT_EQ(skill->ThisSkillTargetType(), SkillTargetType::NONE);
    // Has the machine try the skill once the last cast is over, and gives its request's sequence number.
    const auto tryOnce = [&] {
        EXPECT_TRUE(test::StepUntil([&] { return !brain->commandMng->HasCommand(); }));
        brain->instance = skill;
        mercenary->curTryUseAbility.reset();
        brain->UpdateAutoFightState(nullptr);
        EXPECT_EQ(mercenary->curTryUseAbility, skill) << "tried";
        EXPECT_TRUE(test::StepUntil([&] { return !brain->commandMng->HasCommand(); }));
        // A placeholder's cast stops at its animation: the request goes here, and the ability manager, which
        // tells only the squad's fighting mercenaries, is stood in for.
        abilities->C2S_UseAbility(skill);
        brain->OnC2SAbility(skill);
        return skill->serializeID;
    };
    tryOnce();
    const auto answer = std::make_shared<pt_scene_skill_effect_c006>();
    answer->skill = static_cast<std::uint32_t>(skill->AbilityID());
    skill->AbilityResult(answer);
    ASSERT_TRUE(skill->HasServerConfirm());

    const std::uint32_t second = tryOnce();
    EXPECT_FALSE(skill->HasServerConfirm()) << "the last answer is not this try's";
    EXPECT_TRUE(abilities->waitServerConfirmAbilityDic.contains(second)) << "the request is still awaited";

    test::Advance(1);
    mercenary->curTryUseAbility.reset();
    brain->UpdateAutoFightState(nullptr);
    EXPECT_FALSE(mercenary->curTryUseAbility) << "no further try within 2 s";
    const test::LogCapture log;
    test::Advance(1.1);
    EXPECT_NE(tryOnce(), second) << "then the next goes ahead";
    EXPECT_TRUE(log.Has("Catch:2222")) << "and says so";
    abilities->waitServerConfirmAbilityDic.clear();
}

// A refused try repeats at every step while the ability manager holds a lock: it is no try of the skill's.
TEST_F(FightTest, ARefusedTryLeavesTheSkillAsItWasAndItsLastResultWaitsForItsOwnProjectile) {
    const auto mercenary = Mercenary(101, {3013});
    const auto brain = mercenary->Owner().AddComponent<CastStep>();
    brain->Init(mercenary.Get(), mercenary->EntourageInfoPtr());
    brain->StartStateMachine();
    const std::shared_ptr<AbilityMng>& abilities = GameCenter::abilityMng;
    ASSERT_TRUE(abilities);
    const std::shared_ptr<AbilityInstance> bolt = brain->entourageNormalAbility;
    ASSERT_TRUE(bolt);
    ASSERT_GT(bolt->ArrowID(), 0);
    // The cast command waits for a stage.
    const test::Restore<engine::Ref<GameStage>> restore(GameCenter::curGameStage);
    GameCenter::curGameStage = engine::SceneObject::Create("Stage")->AddComponent<GameStage>();
    brain->instance = bolt;
    brain->UpdateAutoFightState(nullptr);
    ASSERT_EQ(mercenary->curTryUseAbility, bolt);
    ASSERT_TRUE(test::StepUntil([&] { return !brain->commandMng->HasCommand(); }));

    // The projectile leaves, the manager locks, and the next steps try in vain.
    AbilityBallisticCurveInfo arrow(bolt);
    const engine::Ref<SmartActor> aside(mercenary.Get());
    bolt->SetActor(bolt->UserActor(), aside);
    mercenary->abilityMng = abilities;
    abilities->lockStateList.emplace(1, nullptr);
    mercenary->curTryUseAbility.reset();
    brain->UpdateAutoFightState(nullptr);
    ASSERT_FALSE(mercenary->curTryUseAbility) << "refused";
    EXPECT_EQ(bolt->TargetActor(), aside) << "the target stays";

    // The server answers the try that was made, and its projectile lands.
    const auto answer = std::make_shared<pt_scene_skill_effect_c006>();
    answer->skill = static_cast<std::uint32_t>(bolt->AbilityID());
    answer->effect_list.emplace_back();
    bolt->AbilityResult(answer);
    ASSERT_TRUE(bolt->HasServerConfirm());
    const auto result = std::make_shared<AbilityResultInfo>(bolt, AbilityResultInfo::SkillEffect{});
    brain->UpdateAutoFightState(nullptr);
    EXPECT_TRUE(bolt->HasServerConfirm()) << "the answer stays";
    ASSERT_TRUE(bolt->result_list);
    EXPECT_EQ(bolt->result_list->size(), 1u) << "and its results";
    EXPECT_FALSE(result->NeedShow()) << "the projectile still flies";
    arrow.OnReached();
    EXPECT_TRUE(result->NeedShow()) << "its own projectile has landed";
    abilities->lockStateList.clear();
}

TEST_F(FightTest, TheMachineStepsEveryTenthFrameAndADestinationChangeIsIgnoredWhileAwake) {
    const auto mercenary = Mercenary(101, {3012});
    const auto brain = Brain(mercenary);
    brain->StartStateMachine();
    EXPECT_EQ(brain->CurEventType(), EntourageAutoFightFSM::EventType::AWAKE);
    brain->OnDesPointUpdate();
    EXPECT_EQ(brain->CurEventType(), EntourageAutoFightFSM::EventType::AWAKE);

    brain->Send(EntourageAutoFightFSM::EventType::ATUO_TARGET);
    test::Step(10);
    EXPECT_EQ(brain->CurEventType(), EntourageAutoFightFSM::EventType::ATUO_TARGET);
    // Elsewhere a new destination sends the machine back to "awake" at its next step.
    brain->OnDesPointUpdate();
    EXPECT_EQ(brain->CurEventType(), EntourageAutoFightFSM::EventType::ATUO_TARGET);
    test::Step(10);
    EXPECT_EQ(brain->CurEventType(), EntourageAutoFightFSM::EventType::AWAKE);

    brain->StopStateMachine();
    EXPECT_EQ(brain->CurEventType(), EntourageAutoFightFSM::EventType::None);
}

TEST_F(FightTest, TheCampRestLeavesAtOnceWithoutAnEntryClipAndTheShowCountNeverFallsBelowZero) {
    const auto model = engine::SceneObject::Create("Model");
    model->AddComponent<engine::ClipPlayer>();
    const auto anim = model->AddComponent<EntourageAnimFSM>();
    anim->SetRestAnimationName("idle1", "show", "enter", {}, false);
    anim->StartStateMachine();
    test::Step();
    anim->StartCampRest();
    test::Step();
    EXPECT_EQ(anim->CurEventType(), ActorAnimFSM::EventType::CampRest);
    test::Step();
    EXPECT_EQ(anim->CurEventType(), ActorAnimFSM::EventType::Idle);

    EntourageAnimFSM::curRestShowCount = 1;
    EntourageAnimFSM::SubCount();
    EntourageAnimFSM::SubCount();
    EXPECT_EQ(EntourageAnimFSM::curRestShowCount, 0);
}

TEST_F(FightTest, MovesAreReportedOnceThePlaceIsEnteredAndOnlyTheLastOfATickIsSent) {
    LoopbackPeer peer;
    peer.ConnectClient();
    const auto first = Mercenary(101, {});
    const auto second = Mercenary(102, {});
    const auto move = [](const engine::Ref<MainEntourage>& mercenary) {
        return dynamic_cast<MainEntourageMoveFSM*>(mercenary->moveFSM.Get());
    };
    ASSERT_TRUE(move(first));
    // Placing them stopped them, which was reported: the stops share one pending report.
    GameCenter::mainPlayerMng->C2S_TickMove();
    EXPECT_EQ(peer.ReadAllSent().size(), 1u);

    GameCenter::sceneMng->EnterSucceed(false);
    move(first)->StopMovingTo();
    move(first)->MoveTo(std::vector<engine::Vector3>{{0, 0, 0}, {5, 0, 0}}, 0, false);
    GameCenter::mainPlayerMng->C2S_TickMove();
    EXPECT_TRUE(peer.ReadAllSent().empty());

    GameCenter::sceneMng->EnterSucceed(true);
    move(first)->LockMoving();
    move(first)->MoveTo(std::vector<engine::Vector3>{{0, 0, 0}, {5, 0, 0}}, 0, false);
    GameCenter::mainPlayerMng->C2S_TickMove();
    EXPECT_TRUE(peer.ReadAllSent().empty());

    move(first)->UnLockMoving();
    move(second)->UnLockMoving();
    move(first)->MoveTo(std::vector<engine::Vector3>{{0, 0, 0}, {5, 0, 0}}, 0, false);
    move(second)->MoveTo(std::vector<engine::Vector3>{{0, 0, 0}, {0, 0, 7}}, 0, false);
    GameCenter::mainPlayerMng->C2S_TickMove();
    const auto sent = peer.ReadAllSent();
    ASSERT_EQ(sent.size(), 1u);
    pt_scene_move_c001 report;
    ASSERT_TRUE(LoopbackPeer::Decode(sent[0], report));
    EXPECT_EQ(report.obj_sort, 7u);
    EXPECT_EQ(report.oid, EntourageMng::kSceneIdBase + 102);
    EXPECT_EQ(report.is_path_move, 1);
    ASSERT_FALSE(report.point_list.empty());
    EXPECT_EQ(report.point_list.back().z, 7);

    // A path with a point that is no number is refused: the mercenary stops, and only the stop is reported.
    move(second)->GetTransform().SetPosition({2, 0, 3});
    move(second)->MoveTo(std::vector<engine::Vector3>{{0, 0, 0}, {NAN, 0, 0}}, 0, false);
    GameCenter::mainPlayerMng->C2S_TickMove();
    const auto stopped = peer.ReadAllSent();
    ASSERT_EQ(stopped.size(), 1u);
    ASSERT_TRUE(LoopbackPeer::Decode(stopped[0], report));
    ASSERT_EQ(report.point_list.size(), 1u);
    EXPECT_EQ(report.point_list[0].x, 2);
    EXPECT_EQ(report.point_list[0].z, 3);
}

}  // namespace
