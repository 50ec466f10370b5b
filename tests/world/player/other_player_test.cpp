/*
 * Follows another player from placeholder to model and on through death, revival, hiding and
 * refused loads. The test and the player share one OtherPlayerInfo: the test changes it, and the
 * player has to follow. StartAsyncCreate returns before the model is there, so the tests step
 * until its callback has run, or for a fixed number of frames where the load is expected to fail.
 * A failed load must leave the placeholder as it was.
 */
#include <gtest/gtest.h>

#include "behaviour/ability/buff_info.h"
#include "behaviour/anim/player_anim_fsm.h"
#include "config/config_mng.h"
#include "engine/core/layers.h"
#include "engine/core/scene_object.h"
#include "game/game_center.h"
#include "game/stage/game_stage.h"
#include "presentation/render/player_renderer_ctrl.h"
#include "protocol/messages/pt_scene_chg_buff_c008.h"
#include "protocol/records/scene_ply.h"
#include "support/engine/harness.h"
#include "support/play/table_content.h"
#include "world/player/other_player.h"
#include "world/player/other_player_info.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

// An hp of 0 makes the record that of a dead player; the maximum stays at 100.
qz::net::NetBase::scene_ply Ply(std::uint32_t prof, std::uint32_t hp = 100) {
    qz::net::NetBase::scene_ply ply;
    ply.pid = 7;
    ply.prof = prof;
    ply.dir = 90;
    ply.x = 10;
    ply.y = 0;
    ply.z = 20;
    ply.hp = hp;
    ply.max_hp = 100;
    return ply;
}

/// A stage on level ground with the player rows and the model of profession 101.
class OtherPlayers : public testing::Test {
protected:
    // The info is kept in the fixture, so a test can change the same record that the player was
    // created from.
    Ref<OtherPlayer> Dummy(std::uint32_t prof, std::uint32_t hp = 100) {
        info = std::make_shared<OtherPlayerInfo>(Ply(prof, hp), std::vector<std::int32_t>{}, true);
        return OtherPlayer::CreateDummy(info);
    }

    // Profession 102 has a row but no package, and 55, used further down, has no row at all; these
    // are two separate ways for a load to fail. The tables are declared before the stage and so
    // are loaded first.
    test::TableContent tables{
        {{"packages/Config/PlayerCharConfig.pakx/PlayerCharConfig.data.json",
          R"({"class": "PlayerConfigRefTable", "infoList": [
                   {"id": 101, "name_height": 3, "res_name": "Player/hero", "bone": "Bip01"},
                   {"id": 102, "name_height": 3, "res_name": "Player/missing"}]})"},
         {"packages/Player/hero.assetbundle/hero.template.json", R"({"children": [{"name": "Bip01"}]})"},
         {"packages/Config/buffConfig.pakx/buffConfig.data.json",
          R"({"class": "SkillBuffRefTable", "infoList": [{"id": 141, "buffAction": "stoned", "actionLevel": 1}]})"}},
        {&ConfigMng::InitPlayerConfigRefTable, &ConfigMng::InitSkillBuffRefTable}};
    Ref<GameStage> stage = test::MakeCurrentStage();
    std::shared_ptr<OtherPlayerInfo> info;
};

TEST_F(OtherPlayers, APlaceholderStandsRegisteredAtTheServersPlaceAndBecomesThePlayerInPlace) {
    const Ref<OtherPlayer> player = Dummy(101);
    EXPECT_EQ(player->Owner().Name(), "Dummy OPC[7]");
    EXPECT_EQ(player->Owner().Tag(), "Player");
    EXPECT_EQ(player->Owner().Layer(), engine::Layers::NameToLayer("OtherPlayer"));
    EXPECT_TRUE(player->isDummy());
    EXPECT_EQ(player->typeID, ObjectType::Player);
    EXPECT_EQ(player->id(), 7u);
    // Neither the record nor the row names a speed, so 10 is what a player has without one.
    EXPECT_FLOAT_EQ(player->CurRealSpeed(), 10);
    EXPECT_NEAR(player->GetTransform().EulerAngles().y, 90, 1e-3);
    EXPECT_EQ(player->GetTransform().Position(), (Vector3{10, 0, 20}));
    EXPECT_EQ(stage->GetObject(ObjectType::Player, 7), Ref<InteractiveObject>(player.Get()));

    int called = 0;
    player->StartAsyncCreate([&] { ++called; });
    EXPECT_TRUE(player->isDownloading());
    // The callback marks the end of the load, and the flags are read only after it. The count
    // below also shows that it ran once and not once a frame.
    ASSERT_TRUE(test::StepUntil([&] { return called > 0; }, test::kFrameSeconds, 5));
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(player->isDummy());
    EXPECT_FALSE(player->isDownloading());
    EXPECT_TRUE(player->inited());
    EXPECT_EQ(player->Owner().Name(), "Other Player [7]");
    ASSERT_TRUE(player->animationRoot);
    // The model hangs directly under the player's own transform, so moving the player moves the
    // model.
    EXPECT_EQ(player->animationRoot->Parent(), Ref<engine::Transform>(&player->GetTransform()));
    EXPECT_TRUE(player->GetPlayerAnimFSM());
    EXPECT_TRUE(player->GetPlayerRendererCtrl());
    EXPECT_TRUE(player->GetTransform().Find("ShokWaveObj"));
    EXPECT_EQ(stage->GetObject(ObjectType::Player, 7), Ref<InteractiveObject>(player.Get())) << "the same entry";
    EXPECT_FALSE(player->isDead());

    // The receive point sits at half the name height.
    EXPECT_EQ(player->GetReceivePoint().LocalPosition(), (Vector3{0, 1.5f, 0}));
    // Asking twice must give the same transform: the point is not made anew on each call.
    EXPECT_EQ(&player->GetReceivePoint(), &player->GetReceivePoint());
}

// Death is applied when the load ends, and this must not cut the load short: the callback is still
// owed to the caller.
TEST_F(OtherPlayers, APlayerWhoseRecordIsDeadDiesWhenHisModelArrivesAndTheCallbackStillRuns) {
    const Ref<OtherPlayer> player = Dummy(101, 0);
    int called = 0;
    player->StartAsyncCreate([&] { ++called; });
    ASSERT_TRUE(test::StepUntil([&] { return called > 0; }, test::kFrameSeconds, 5));
    EXPECT_TRUE(player->isDead());

    // The alive event changes nothing when it agrees with the actor.
    player->OnAliveStateUpdate(false);
    EXPECT_TRUE(player->isDead());

    // Revived, he stands again where his record puts him.
    player->GetTransform().SetPosition({50, 0, 50});
    info->IsAlive(true);
    EXPECT_FALSE(player->isDead());
    EXPECT_EQ(player->GetTransform().Position(), (Vector3{10, 0, 20}));
    EXPECT_TRUE(player->IsShowing());
    // He is already alive, so the repeated event has nothing to do.
    player->OnAliveStateUpdate(true);
    EXPECT_FALSE(player->isDead());
}

/// The facing that the transform shows, in whole-degree distance from `expected`.
float FacingError(const OtherPlayer& player, int expected) {
    // DeltaAngle measures the short way round: a transform at 359.99 is 0.01 away from 0, where a
    // plain difference would give 359.99.
    return std::abs(engine::DeltaAngle(player.GetTransform().EulerAngles().y, static_cast<float>(expected)));
}

// The first part tries all 360 whole facings on placeholders. The second revives one loaded player
// five times, because an error too small to notice in one revival would add up over several.
TEST_F(OtherPlayers, EveryWholeFacingOfTheRecordIsTheFacingThePlayerStandsAtAndKeepsThroughRevivals) {
    for (int dir = 0; dir < 360; ++dir) {
        auto ply = Ply(101);
        // Each facing gets an id of its own, from 1000 to 1359, so no two of these players share a
        // registry entry.
        ply.pid = 1000 + static_cast<std::uint64_t>(dir);
        ply.dir = dir;
        const Ref<OtherPlayer> player =
            OtherPlayer::CreateDummy(std::make_shared<OtherPlayerInfo>(ply, std::vector<std::int32_t>{}, true));
        EXPECT_LT(FacingError(*player, dir), 0.01f) << "facing " << dir;
        // Destroyed at once, so that the 360 placeholders do not pile up on the stage.
        engine::DestroyNow(Ref<engine::Object>(&player->Owner()));
    }

    info = std::make_shared<OtherPlayerInfo>(Ply(101, 0), std::vector<std::int32_t>{}, true);
    // Set before the placeholder is created, so it is the facing he has from the start and has to
    // keep.
    info->serverData->dir = 35;
    const Ref<OtherPlayer> player = OtherPlayer::CreateDummy(info);
    int called = 0;
    player->StartAsyncCreate([&] { ++called; });
    ASSERT_TRUE(test::StepUntil([&] { return called > 0; }, test::kFrameSeconds, 5));
    // The first round starts with the death from hp 0. Each round revives him and then sets the
    // record to dead again, since the next IsAlive(true) needs a change to report; if that alone
    // has not killed the actor, the next round does so through Dead.
    for (int revival = 0; revival < 5; ++revival) {
        if (!player->isDead()) player->Dead(false);
        ASSERT_TRUE(player->isDead());
        info->IsAlive(true);
        ASSERT_FALSE(player->isDead());
        info->IsAlive(false);
    }
    EXPECT_LT(FacingError(*player, 35), 0.01f) << "after five revivals";
}

// Three loads fail at different points: at the lookup of the row, at the package, and at the end,
// when the player is no longer registered. The empty callback must be accepted in all three.
TEST_F(OtherPlayers, WithoutARowAModelOrARegistryEntryThePlayerStaysAPlaceholder) {
    const test::LogCapture log;
    const Ref<OtherPlayer> unknown = Dummy(55);
    unknown->StartAsyncCreate({});
    test::Step(3);
    EXPECT_TRUE(unknown->isDummy()) << "no row: no handle at all";

    const Ref<OtherPlayer> missing = Dummy(102);
    missing->StartAsyncCreate({});
    test::Step(10);
    EXPECT_TRUE(missing->isDummy()) << "a package that is not there";

    const Ref<OtherPlayer> removed = Dummy(101);
    removed->StartAsyncCreate({});
    // Removed between the start and the arrival of the model. The load has a valid row and
    // package, so only the missing registry entry can stop it.
    stage->RemoveObject(*removed);
    test::Step(10);
    EXPECT_TRUE(removed->isDummy());
    EXPECT_EQ(removed->Owner().Name(), "Dummy OPC[7]");
}

TEST_F(OtherPlayers, ACreationOutsideAPlaceholderIsRefused) {
    const Ref<OtherPlayer> player = Dummy(101);
    // Clearing the flag without a load is enough to have the start refused. The download flag must
    // then stay down, since no load would ever lower it.
    player->isDummy(false);
    const test::LogCapture log;
    player->StartAsyncCreate({});
    EXPECT_TRUE(log.Has("You can only start create other player in dummy: 7"));
    EXPECT_FALSE(player->isDownloading());
}

TEST_F(OtherPlayers, ABuffThatCameWhileAPlaceholderShowsOnceTheModelArrives) {
    const Ref<OtherPlayer> player = Dummy(101);
    auto message = std::make_shared<pt_scene_chg_buff_c008>();
    message->oid = 7;
    message->buff_type = 141;
    message->buff_mix_lev = 1;
    // Reaches the info while the player has no animation machine. The buff has to be kept there
    // and its action started once the model brings one.
    info->Update(std::make_shared<BuffInfo>(message), 141, 7, {});
    int called = 0;
    player->StartAsyncCreate([&] { ++called; });
    ASSERT_TRUE(test::StepUntil([&] { return called > 0; }, test::kFrameSeconds, 5));
    const PlayerAnimFSM* anim = player->GetPlayerAnimFSM();
    ASSERT_TRUE(anim);
    EXPECT_EQ(anim->curDurativeName, "stoned");
    EXPECT_GT(anim->durativeTime, 0);
}

TEST_F(OtherPlayers, AHideOrderForAPlaceholderHoldsOnceTheModelArrives) {
    const Ref<OtherPlayer> player = Dummy(101);
    // Given before the load starts, so the order has to outlast it. The load itself runs to its
    // end: the callback comes and the placeholder flag falls, but the object stays switched off.
    info->UpdateHide(true, 10, 20);
    int called = 0;
    player->StartAsyncCreate([&] { ++called; });
    ASSERT_TRUE(test::StepUntil([&] { return called > 0; }, test::kFrameSeconds, 5));
    EXPECT_FALSE(player->isDummy());
    EXPECT_TRUE(player->IsHide());
    EXPECT_FALSE(player->Owner().ActiveSelf()) << "hidden, but still registered";
    EXPECT_TRUE(stage->GetObject(ObjectType::Player, 7));
}

}  // namespace
