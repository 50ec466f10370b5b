// A server that stops answering in the city: the client closes the connection, the scripts reconnect, and the city's
// stage takes the scene back without loading it again.

#include <gmock/gmock.h>

#include "engine/core/scene_object.h"
#include "game/game_center.h"
#include "game/stage/play_game_stage.h"
#include "net/net_center.h"
#include "play_client.h"
#include "world/smart_actor.h"

namespace {

using engine::Ref;
using sample::SampleWorld;
using test::PlayClient;

TEST(PlayReconnect, AServerThatHangsInTheCityIsLeftAndTheCityTakenBackOnceItAcceptsAgain) {
    PlayClient play;
    ASSERT_TRUE(play.TapLogin());
    ASSERT_TRUE(play.StepUntil([] { return PlayClient::RootState() == "runCity"; }));
    play.Step(30);
    const Ref<PlayGameStage> stage = GameCenter::curGameStage.As<PlayGameStage>();
    ASSERT_TRUE(stage);
    // The display passes wait for the main player, whom the stage does not build yet; a stand-in takes his place.
    stage->curMainPlayer = engine::SceneObject::Create("MainPlayer")->AddComponent<SmartActor>();
    play.world->AddPlayer(SampleWorld::kCityScene, SampleWorld::Player(6001, 196, 200));
    play.world->Reveal();
    ASSERT_TRUE(play.StepUntil([] { return bool(GameCenter::curGameStage->GetObject(ObjectType::Player, 6001)); }));
    const std::size_t cityLoads = play.log.Count("level CityStage loaded");

    // Four pings go unanswered; the fifth closes the connection instead.
    play.server.SetSilent(true);
    ASSERT_TRUE(play.StepUntil([] { return !NetCenter::Connected(); }, 800));
    play.server.SetRefusing(true);
    play.server.SetSilent(false);
    ASSERT_TRUE(play.StepUntil([&] { return play.log.Has("reconnecting, 1"); }, 200));
    EXPECT_FALSE(GameCenter::curGameStage->GetObject(ObjectType::Player, 6001)) << "the other players go";
    const int lost = play.LogIndex("connected false");
    const int reconnection = play.LogIndex("reconnection true");
    EXPECT_GE(lost, 0);
    EXPECT_LT(lost, reconnection);
    EXPECT_LT(reconnection, play.LogIndex("reconnecting, 1"));

    // While the server refuses, the scripts are asked again, and told when 30 s have passed.
    EXPECT_TRUE(play.StepUntil([&] { return play.log.Has("reconnecting, 3"); }, 1700));
    EXPECT_GE(play.log.Count("reconnecting, 1"), 2);
    EXPECT_EQ(play.log.Count("reconnecting, 2"), 0);

    const std::size_t reports = play.Received(0xb005).size();
    play.server.SetRefusing(false);
    ASSERT_TRUE(play.StepUntil([&] { return play.Received(0xb005).size() > reports; }, 600));
    EXPECT_TRUE(play.log.Has("reconnecting, 2"));
    EXPECT_THAT(play.Received(0xa003), testing::SizeIs(1)) << "the scripts ask to be put back";
    EXPECT_TRUE(play.StepUntil([] { return PlayClient::RootState() == "runCity"; }, 300));
    play.Step(30);
    EXPECT_EQ(GameCenter::curGameStage, Ref<GameStage>(stage)) << "the same stage";
    EXPECT_EQ(play.log.Count("level CityStage loaded"), cityLoads) << "and no scene load";
    EXPECT_EQ(play.log.Count("reconnection false"), 1);
    EXPECT_EQ(play.world->Scene(), SampleWorld::kCityScene);
}

}  // namespace
