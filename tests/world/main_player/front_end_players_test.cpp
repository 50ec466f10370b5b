/*
 * Takes the avatars of character creation and login from placeholder to finished model. A record
 * with an id and a start position goes into CreateDummy, which registers a placeholder on the
 * stage under that id; StartAsyncCreate then loads the model and renames the object. Loading takes
 * an unknown number of frames, so the tests step until a condition holds. The second test swaps
 * the shared current stage and has to put it back before it goes on.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "game/game_center.h"
#include "game/stage/game_stage.h"
#include "presentation/render/player_renderer_ctrl.h"
#include "support/play/modes_rig.h"
#include "world/main_player/front_end_players.h"
#include "world/player/player_base_info.h"

namespace {

using engine::Ref;

std::shared_ptr<PlayerBaseInfo> Record(std::uint64_t id, float x, float z) {
    auto info = std::make_shared<PlayerBaseInfo>();
    info->serverData->serverInstanceID = id;
    info->serverData->prof = 1;
    info->serverData->startPosX = x;
    info->serverData->startPosZ = z;
    info->serverData->dir = 90;
    return info;
}

// The one asset in the rig is a hero template with the child Body, so finding hero/Body below an
// avatar proves that the model was loaded and attached.
class FrontEndPlayers : public testing::Test {
protected:
    test::ModesRig rig{{{"packages/hero.assetbundle/hero.template.json", R"({"children": [{"name": "Body"}]})"}}};
};

TEST_F(FrontEndPlayers, BothAvatarsBuildTheirModelUnderThePlaceholder) {
    const Ref<CreatePlayer> creation = CreatePlayer::CreateDummy(Record(11, 10.7f, -3.2f));
    EXPECT_EQ(creation->Owner().Name(), "Dummy CPC[11]");
    EXPECT_EQ(rig.stage->GetObject(ObjectType::Player, 11).Get(), creation.Get());
    // The two coordinates together pin the rule down: rounding would turn 10.7 into 11, and
    // flooring would turn -3.2 into -4.
    EXPECT_FLOAT_EQ(creation->GetTransform().Position().x, 10) << "whole units, cut toward zero";
    EXPECT_FLOAT_EQ(creation->GetTransform().Position().z, -3);
    EXPECT_FALSE(creation->GetMoveFSM());

    const Ref<LoginPlayer> login = LoginPlayer::CreateDummy(Record(12, 5, 5));
    EXPECT_EQ(login->Owner().Name(), "Dummy LoginPlayer[12]");
    EXPECT_EQ(rig.stage->GetObject(ObjectType::Player, 12).Get(), login.Get());
    EXPECT_FLOAT_EQ(login->GetTransform().Position().x, 0) << "not placed";

    int created = 0;
    Ref<LoginPlayer> delivered;
    creation->StartAsyncCreate([&created] { ++created; });
    login->StartAsyncCreate([&delivered](const Ref<LoginPlayer>& avatar) { delivered = avatar; });
    ASSERT_TRUE(test::StepUntil([&] { return created == 1 && delivered; }));

    EXPECT_EQ(creation->Owner().Name(), "Login Player [11]");
    EXPECT_FALSE(creation->isDummy());
    EXPECT_TRUE(creation->inited());
    EXPECT_TRUE(creation->CreateAnimFSM());
    ASSERT_TRUE(creation->CreateRendererCtrl());
    EXPECT_TRUE(creation->Owner().GetTransform().Find("hero/Body"));

    EXPECT_EQ(delivered, login);
    EXPECT_EQ(login->Owner().Name(), "LoginPlayer[12]");
    EXPECT_FALSE(login->isDummy());
    EXPECT_TRUE(login->inited());
    EXPECT_TRUE(login->GetPlayerRendererCtrl());

    // Replaced, the creation avatar fades and goes 0.4 s later.
    creation->DestroySelf();
    // The checks lie on both sides of the delay, at 0.3 s and 0.5 s. The reference is still held
    // here, yet it tests false once its object is destroyed.
    test::Advance(0.3);
    EXPECT_TRUE(creation);
    test::Advance(0.2);
    EXPECT_FALSE(creation);
    EXPECT_FALSE(rig.stage->GetObject(ObjectType::Player, 11));
}

TEST_F(FrontEndPlayers, ALoginAvatarWhoseModelArrivesWithoutAStageStaysAPlaceholder) {
    const Ref<LoginPlayer> login = LoginPlayer::CreateDummy(Record(12, 0, 0));
    bool called = false;
    const Ref<GameStage> stage = GameCenter::curGameStage;
    GameCenter::curGameStage = nullptr;
    login->StartAsyncCreate([&called](const Ref<LoginPlayer>&) { called = true; });
    // The model must arrive while there is no stage, however long a busy machine takes to load it.
    ASSERT_TRUE(test::StepUntil([&] { return login->assetRef && login->assetRef->Loaded(); }));
    // Gives a load that has just finished one more frame without a stage. Putting the stage back
    // sooner could let the avatar complete after all.
    test::Step();
    GameCenter::curGameStage = stage;
    test::Advance(1);
    EXPECT_TRUE(login->isDummy());
    EXPECT_FALSE(called);

    const test::LogCapture log;
    login->StartAsyncCreate({});
    const Ref<CreatePlayer> creation = CreatePlayer::CreateDummy(Record(13, 0, 0));
    creation->StartAsyncCreate({});
    ASSERT_TRUE(test::StepUntil([&] { return creation->inited(); }));
    // The avatar is initialised by now, so this second start is refused and logged with its id.
    creation->StartAsyncCreate({});
    EXPECT_TRUE(log.Has("You can only start create other player in dummy: 13"));
}

}  // namespace
