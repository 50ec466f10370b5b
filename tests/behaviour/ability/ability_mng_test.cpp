/*
 * Drives the ability manager with real casts and hand-made server messages. A cast sent through
 * C2S_UseAbility is stamped with a serial number and parked under it in
 * waitServerConfirmAbilityDic. A skill result carrying the same number confirms the cast and takes
 * it out again, whether the server accepted or refused it. The fixture installs the managers in
 * GameCenter, which the message handlers depend on, and Result builds the answers. The last three
 * tests cover the cooldown clear, the frame-by-frame effect sequence of the player's skill and the
 * table of effect names that mercenaries need.
 */
#include <gmock/gmock.h>

#include "ability_fixture.h"
#include "behaviour/ability/ability_instance.h"
#include "behaviour/ability/ability_mng.h"
#include "behaviour/query/game_stage_utility.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/device/settings.h"
#include "game/game_center.h"
#include "game/scene/scene_mng.h"
#include "net/msg_hander.h"
#include "net/net_msg_mng.h"
#include "presentation/effects/fx_ctrl.h"
#include "protocol/messages/pt_clear_skill_cd_c00a.h"
#include "protocol/messages/pt_scene_skill_c005.h"
#include "protocol/messages/pt_scene_skill_effect_c006.h"
#include "protocol/messages/pt_usr_info_b102.h"
#include "support/engine/harness.h"
#include "support/net/loopback_peer.h"
#include "world/player/main_player_info.h"
#include "world/player/main_player_mng.h"
#include "world/smart_actor.h"

namespace {

using test::LoopbackPeer;

// 30 needs a target and cools down for 5 s; 31 needs none; 32 is the player's skill with three process effects.
const char* kPerformance = R"([
    {"skillId": 30, "castType": 0, "turnType": 1, "frontEffect": "e_front", "hitEffectList": ["e_hit"]},
    {"skillId": 31, "castType": 1},
    {"skillId": 32, "castType": 1, "processEffectList": ["e_a", "e_b", "e_c"], "processTimeList": [0.1, 0.2, 0.3]}])";
// The cd values are what RestCD reports right after a confirmation: 5 for skill 30, 4 for skill
// 31. Skill 32 has no row here, and its test only delivers results for it without casting.
const char* kLevel = R"([{"skillId": 30, "cd": 5}, {"skillId": 31, "cd": 4}])";

// Shared by the player's record, the player's actor and the default caster in Result, so an answer
// built without a caster belongs to the main player.
constexpr std::uint64_t kPlayerId = 77;

class AbilityMngTest : public testing::Test {
protected:
    AbilityMngTest() : fixture({.performance = kPerformance, .level = kLevel}) {
        engine::Settings::Set("pswCode", std::int64_t{12345});
        NetMsgMng::CreateNew("127.0.0.1", NetMsgMng::kDefaultPort);
        // The tests name the exact numbers 1000001 and 1000002 for the first and second cast, so
        // the serial counter has to start afresh for each of them.
        NetMsgMng::ResetUnLockSerializeID();
        GameCenter::sceneMng = SceneMng::CreateNew();
        // Results count only while the scene is entered. With false here the answers in the other
        // tests would be dropped, as the third test shows on purpose.
        GameCenter::sceneMng->EnterSucceed(true);
        GameCenter::abilityMng = AbilityMng::CreateNew();
        mng = GameCenter::abilityMng;

        pt_usr_info_b102 record;
        record.id = kPlayerId;
        GameCenter::mainPlayerMng = MainPlayerMng::CreateNew(std::make_shared<MainPlayerInfo>(record));
        player = fixture.MakeActor(kPlayerId, {0, 0, 0});
        GameCenter::curMainPlayer = player;
        enemy = fixture.MakeActor(5, {4, 0, 0});
    }

    // Clears the shared managers so the next test starts from its own. The member mng still holds
    // the ability manager until the members are destroyed, which happens after this body.
    ~AbilityMngTest() override {
        GameCenter::abilityMng.reset();
        GameCenter::sceneMng.reset();
        GameCenter::mainPlayerMng.reset();
    }

    // An answer finds its cast by seq, so tests pass the instance's serializeID. Pass 0 for a
    // result that no cast is waiting for, and set error_code afterwards for a refusal.
    static std::shared_ptr<pt_scene_skill_effect_c006> Result(std::uint32_t skill, std::uint32_t seq,
                                                              std::uint64_t caster = kPlayerId) {
        auto message = std::make_shared<pt_scene_skill_effect_c006>();
        message->skill = skill;
        message->lev = 1;
        message->oid = caster;
        message->obj_sort = 1;
        message->seq = seq;
        return message;
    }

    // Must stay the first member: it is built before the actors it makes and destroyed after the
    // references to them.
    test::AbilityFixture fixture;
    std::shared_ptr<AbilityMng> mng;
    engine::Ref<SmartActor> player;
    engine::Ref<SmartActor> enemy;
};

TEST_F(AbilityMngTest, ACastRequestCarriesLevelOneAndTheSecondCounterAndWaitsForItsAnswer) {
    LoopbackPeer peer;
    peer.ConnectClient();
    // The last argument is 4, yet the request is expected to carry level 1: the level sent does
    // not come from the instance.
    const auto cast = std::make_shared<AbilityInstance>(30, player, enemy, 4);
    mng->C2S_UseAbility(cast);
    const auto request = peer.Receive<pt_scene_skill_c005>();
    EXPECT_EQ(request.skill, 30u);
    EXPECT_EQ(request.lev, 1u);
    EXPECT_EQ(request.oid, kPlayerId);
    EXPECT_EQ(request.target_id, 5u);
    // The player stands at the origin and the enemy at {4, 0, 0}, so the target's x is 4 and the
    // direction along +x comes out as 90.
    EXPECT_EQ(request.target_x, 4);
    EXPECT_EQ(request.dir, 90);
    EXPECT_EQ(request.seq, 1000001u);
    EXPECT_EQ(cast->serializeID, 1000001u);
    EXPECT_GT(cast->lastTryTime, 0);
    EXPECT_EQ(mng->waitServerConfirmAbilityDic.at(1000001), cast);

    // A skill that needs a target sends nothing without one.
    const auto aimless = std::make_shared<AbilityInstance>(30, player, nullptr, 1);
    mng->C2S_UseAbility(aimless);
    EXPECT_EQ(mng->waitServerConfirmAbilityDic.size(), 1u);
    // The cast without a target is turned away before it gets a number, so it uses none up: the
    // next cast receives 1000002, not 1000003.
    EXPECT_EQ(aimless->serializeID, 0u);
    const auto free = std::make_shared<AbilityInstance>(31, player, nullptr, 1);
    mng->C2S_UseAbility(free);
    EXPECT_EQ(peer.Receive<pt_scene_skill_c005>().seq, 1000002u);
}

TEST_F(AbilityMngTest, EachAnswerConfirmsItsOwnCastAndARefusedCastStopsWaitingToo) {
    const auto first = std::make_shared<AbilityInstance>(30, player, enemy, 1);
    const auto second = std::make_shared<AbilityInstance>(31, player, nullptr, 1);
    mng->C2S_UseAbility(first);
    // The casts wait under 1000001 and 1000002. The answers below come in reverse order, so a
    // manager that simply confirmed the oldest cast would fail.
    mng->C2S_UseAbility(second);
    ASSERT_EQ(mng->waitServerConfirmAbilityDic.size(), 2u);

    const test::LogCapture log;
    auto refused = Result(31, second->serializeID);
    refused->error_code = 9;
    LoopbackPeer::Deliver(*refused);
    // A refusal still counts as the server's answer: the cast is confirmed and its cooldown of 4 s
    // begins, while the error only reaches the log.
    EXPECT_TRUE(second->HasServerConfirm());
    EXPECT_NEAR(second->RestCD(), 4, 0.01);
    EXPECT_FALSE(mng->waitServerConfirmAbilityDic.contains(1000002));
    EXPECT_FALSE(first->HasServerConfirm());
    EXPECT_TRUE(log.Has("提示 error_code  9"));
    EXPECT_TRUE(log.Has("引发上面提示的技能 error_skill  31"));

    LoopbackPeer::Deliver(*Result(30, first->serializeID));
    EXPECT_TRUE(first->HasServerConfirm());
    EXPECT_NEAR(first->RestCD(), 5, 0.01);
    EXPECT_TRUE(mng->waitServerConfirmAbilityDic.empty());

    // Neither instance reaches back into the table once it has left it.
    first->ResetResult(nullptr);
    second->ResetResult(nullptr);
    EXPECT_TRUE(mng->waitServerConfirmAbilityDic.empty());

    // No cast ever had the number 4242. Such an answer is logged and otherwise ignored.
    LoopbackPeer::Deliver(*Result(30, 4242));
    EXPECT_TRUE(log.Has("找不到等待技能 4242"));
}

TEST_F(AbilityMngTest, ATryThatEndsLeavesTheTableAndResultsBeforeTheSceneIsEnteredAreDropped) {
    const auto cast = std::make_shared<AbilityInstance>(31, player, nullptr, 1);
    mng->C2S_UseAbility(cast);
    // Called for its side effect, not for its return value: it takes the instance out of the
    // waiting table and sets its serializeID back to 0.
    cast->IsTringEnd();
    EXPECT_TRUE(mng->waitServerConfirmAbilityDic.empty());
    EXPECT_EQ(cast->serializeID, 0u);

    // The same instance may be cast again after its try has ended, and it enters the table once
    // more.
    mng->C2S_UseAbility(cast);
    GameCenter::sceneMng->EnterSucceed(false);
    LoopbackPeer::Deliver(*Result(31, cast->serializeID));
    EXPECT_FALSE(cast->HasServerConfirm());
    // The dropped result leaves the cast waiting; it is neither confirmed nor removed.
    EXPECT_EQ(mng->waitServerConfirmAbilityDic.size(), 1u);
}

TEST_F(AbilityMngTest, OnlyTheMercenariesCooldownClearResetsTheirSkills) {
    const auto skill = std::make_shared<AbilityInstance>(30, player, enemy, 1);
    // Marking the skill as confirmed also starts its cooldown, which gives the messages below
    // something to clear.
    skill->SetHasServerConfirm(true);
    mng->entourageDefaultAbilityList.push_back(skill);
    int cleared = 0;
    mng->OnClearHeroSkillCD.Add([&] { ++cleared; });

    // The message is told apart by sort: 1 leaves the mercenaries' list and the event alone, while
    // 7 zeroes the cooldown, withdraws the confirmation and raises OnClearHeroSkillCD once.
    pt_clear_skill_cd_c00a message;
    message.sort = 1;
    LoopbackPeer::Deliver(message);
    EXPECT_GT(skill->RestCD(), 0);
    EXPECT_EQ(cleared, 0);

    message.sort = 7;
    LoopbackPeer::Deliver(message);
    EXPECT_EQ(skill->RestCD(), 0);
    EXPECT_FALSE(skill->HasServerConfirm());
    EXPECT_EQ(cleared, 1);
}

TEST_F(AbilityMngTest, APlayersSkillEffectSequenceRestartsFromItsFirstEffectAndStepsOnceAFrame) {
    player->fxCtrl = player->Owner().AddComponent<FXCtrl>();
    LoopbackPeer::Deliver(*Result(32, 0));
    EXPECT_EQ(mng->artifactUser, player);
    test::Step();
    EXPECT_EQ(mng->curEffectIndex, 1);
    // The time of effect 0 is 0.1 s, but the index stays at 1 after it, because effect 1 waits for
    // its own 0.2 s.
    test::Advance(0.1);
    EXPECT_EQ(mng->curEffectIndex, 1);

    // A second start while the first runs begins again, and the step still runs once a frame.
    LoopbackPeer::Deliver(*Result(32, 0));
    // The restart takes hold while the message is handled, before another frame runs.
    EXPECT_EQ(mng->curEffectIndex, 0);
    test::Step();
    EXPECT_EQ(mng->curEffectIndex, 1);
    EXPECT_TRUE(mng->isPlay);

    // Effect 1 starts one frame after the time of effect 1, effect 2 after that of effect 2, and then it ends.
    const float start = engine::Time::Now();
    ASSERT_TRUE(test::StepUntil([&] { return mng->curEffectIndex == 2; }));
    // Summing frame times in floats may take a frame more than the exact sum.
    EXPECT_NEAR(engine::Time::Now() - start, 0.2 + 0.02, 0.021);
    ASSERT_TRUE(test::StepUntil([&] { return !mng->artifactUser; }));
    // Two waits of 0.2 and 0.3 s plus one frame of 0.02 s after each make 0.54 s. The tolerance
    // allows one extra frame per wait.
    EXPECT_NEAR(engine::Time::Now() - start, 0.2 + 0.3 + 0.04, 0.041);
    EXPECT_EQ(mng->curEffectIndex, 0);
    EXPECT_FALSE(mng->ar);
}

TEST_F(AbilityMngTest, TheTableOfMercenaryEffectsHoldsEachNeededNameOnceAndDropsTheRest) {
    auto& table = GameStageUtility::mainPlayerEnableSkillResState;
    // No skill in the list uses e_old, so it must go. e_hit is needed by skill 30 and already
    // true, so it must keep its value.
    table.Set("e_old", true);
    table.Set("e_hit", true);
    // Two instances of the same skill ask for e_front and e_hit twice over, yet each name may
    // appear only once.
    for (int i = 0; i < 2; ++i) {
        mng->entourageDefaultAbilityList.push_back(std::make_shared<AbilityInstance>(30, player, nullptr, 1));
    }
    const test::LogCapture log;
    mng->RefreshMainEntourageAbilityEffectList();
    // The order matters to ElementsAre: the name that was kept stays in front, and the new one is
    // appended as false.
    EXPECT_THAT(table.Keys(), testing::ElementsAre("e_hit", "e_front"));
    EXPECT_TRUE(table.Get("e_hit"));
    EXPECT_FALSE(table.Get("e_front"));

    mng->UnLockRef();
    // With no mercenary skills left no name is needed, so the refresh empties the table.
    mng->ClearAllHeroSkillList();
    mng->RefreshMainEntourageAbilityEffectList();
    EXPECT_TRUE(table.Keys().empty());
}

}  // namespace
