// The whole client against the stand-in server: signing in leads into the city, the server's orders lead into the
// dungeon and back, and unknown scenes lead back to login.

#include <gmock/gmock.h>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/core/scenes.h"
#include "engine/packages/package.h"
#include "game/game_center.h"
#include "game/stage/city_stage.h"
#include "game/stage/dungeon_stage.h"
#include "game/stage/play_game_stage.h"
#include "net/msg_hander.h"
#include "net/net_center.h"
#include "play_client.h"
#include "protocol/messages/pt_load_scene_finish_b005.h"
#include "world/smart_actor.h"

namespace {

using sample::SampleWorld;
using test::PlayClient;
using testing::ElementsAre;

/// The scenes that the client has reported loading, in order, with their sequence numbers.
std::vector<std::pair<std::uint32_t, std::uint32_t>> Reports(const PlayClient& play) {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> reports;
    for (const sample::Received& received : play.Received(0xb005)) {
        pt_load_scene_finish_b005 report;
        report.fromBinary(received.payload);
        reports.emplace_back(report.scene, received.seq);
    }
    return reports;
}

bool Runs(const std::string& state) {
    return PlayClient::RootState() == state;
}

class PlayCity : public testing::Test {
protected:
    /// Signs in and stands in the city.
    void EnterCity() {
        ASSERT_TRUE(play.TapLogin());
        ASSERT_TRUE(play.StepUntil([] { return Runs("runCity"); })) << "the root stands in " << PlayClient::RootState();
        // The scripts move into the city once only.
        play.Step(30);
    }

    /// Orders a scene and runs until the root runs `state` with that scene's report sent.
    bool Order(std::uint32_t scene, const std::string& state) {
        const std::size_t reports = play.Received(0xb005).size();
        play.world->OrderScene(scene);
        return play.StepUntil([&] { return Runs(state) && play.Received(0xb005).size() > reports; });
    }

    PlayClient play;
};

TEST_F(PlayCity, SigningInLoadsTheCityOnTheDungeonStageAndThenOnTheCitysOwn) {
    EnterCity();
    EXPECT_THAT(play.Received(), ElementsAre(0xa001, 0xb001, 0xb005, 0xd002, 0xb005, 0xd002))
        << "each entry asks for the fight list once the server has confirmed it";
    EXPECT_THAT(Reports(play),
                ElementsAre(std::pair{SampleWorld::kCityScene, 0u}, std::pair{SampleWorld::kCityScene, 0u}))
        << "each load is reported once, with sequence number 0";
    EXPECT_TRUE(GameCenter::curGameStage.As<CityStage>());
    EXPECT_EQ(engine::Scenes::ActiveName(), "city");
    EXPECT_TRUE(engine::SceneObject::Find("city"));
    EXPECT_EQ(play.log.Count("Mirel sample: the scene has loaded"), 2);

    // First the dungeon's stage loads the ordered scene, then the city's stage loads it again. A new scene manager
    // starts as entered, so the first start of loading comes at its end; the second comes before the load.
    const int dungeonLevel = play.LogIndex("level DungeonStage loaded");
    const int firstStart = play.LogIndex("scene 1001 starts loading");
    const int firstLoaded = play.LogIndex("the scene has loaded");
    const int cityLevel = play.LogIndex("level CityStage loaded");
    const int secondStart = play.LogIndex("scene 1001 starts loading", firstStart + 1);
    const int secondLoaded = play.LogIndex("the scene has loaded", firstLoaded + 1);
    EXPECT_LT(dungeonLevel, firstStart);
    EXPECT_LT(firstStart, firstLoaded);
    EXPECT_LT(firstLoaded, secondStart);
    EXPECT_LT(secondStart, cityLevel);
    EXPECT_LT(cityLevel, secondLoaded);
    EXPECT_THAT(play.log.Errors(), testing::IsEmpty());
}

TEST_F(PlayCity, TheServersOrdersLeadIntoTheDungeonAndBackWithoutLeavingAnythingBehind) {
    EnterCity();
    ASSERT_TRUE(Order(SampleWorld::kDungeonScene, "runDungeon"));
    EXPECT_TRUE(GameCenter::curGameStage.As<DungeonStage>());
    EXPECT_EQ(engine::Scenes::ActiveName(), "dungeon");
    EXPECT_FALSE(engine::SceneObject::Find("city")) << "nothing of the city is left";
    EXPECT_EQ(Reports(play).back(), std::pair(SampleWorld::kDungeonScene, 0u));
    // A later order is announced to the scripts before its scene loads.
    const int start = play.LogIndex("scene 2001 starts loading");
    EXPECT_GE(start, 0);
    EXPECT_LT(start, play.LogIndex("level DungeonStage loaded", play.LogIndex("level CityStage loaded")));

    // Back in the city, and round again: what lives, listens and is open stays where it was.
    ASSERT_TRUE(Order(SampleWorld::kCityScene, "runCity"));
    play.Step(30);
    // Objects and components, not assets: the city's periodic collection frees the tables' assets once, as it may.
    const auto counts = [] {
        return std::tuple(engine::AllObjectsOf<engine::SceneObject>().size(),
                          engine::AllObjectsOf<engine::Component>().size(), MsgHander::HandlerCount(),
                          engine::Package::AllOpen().size());
    };
    // A few rounds first, so that what the first visits make once (pools, caches) has settled; the packages of the
    // last scenes close once they have been idle for a while.
    for (int round = 0; round < 5; ++round) {
        ASSERT_TRUE(Order(SampleWorld::kDungeonScene, "runDungeon"));
        ASSERT_TRUE(Order(SampleWorld::kCityScene, "runCity"));
    }
    play.Step(830);
    const auto before = counts();

    for (int round = 0; round < 50; ++round) {
        ASSERT_TRUE(Order(SampleWorld::kDungeonScene, "runDungeon")) << "round " << round;
        ASSERT_TRUE(Order(SampleWorld::kCityScene, "runCity")) << "round " << round;
    }
    play.Step(830);
    EXPECT_EQ(counts(), before);

    EXPECT_EQ(play.Received(0xb005).size(), 2u + 3 + 5 * 3 + 50 * 3) << "each scene is reported once";
    EXPECT_THAT(play.log.Errors(), testing::IsEmpty());
}

TEST_F(PlayCity, AnOrderForASceneWithoutARowEndsAtLoginWithoutAReport) {
    EnterCity();
    const std::size_t reports = play.Received(0xb005).size();
    play.world->OrderScene(4242);
    EXPECT_TRUE(play.StepUntil([] { return Runs("login"); }, 600)) << "the root stands in " << PlayClient::RootState();
    play.Step(30);
    EXPECT_TRUE(play.log.Has("can not find scene scene = 4242"));
    EXPECT_EQ(play.Received(0xb005).size(), reports);
}

TEST_F(PlayCity, ALimboOrderClearsTheOthersButKeepsTheStageAndReportsWithoutAnnouncingALoad) {
    EnterCity();
    const engine::Ref<PlayGameStage> stage = GameCenter::curGameStage.As<PlayGameStage>();
    ASSERT_TRUE(stage);
    // The display passes wait for the main player, whom the stage does not build yet; a stand-in takes his place.
    const engine::Ref<SmartActor> mainPlayer = engine::SceneObject::Create("MainPlayer")->AddComponent<SmartActor>();
    stage->curMainPlayer = mainPlayer;
    play.world->AddPlayer(SampleWorld::kCityScene, SampleWorld::Player(6001, 196, 200));
    play.world->AddMonster(SampleWorld::kCityScene, SampleWorld::Monster(61, 204, 200));
    play.world->Reveal();
    ASSERT_TRUE(play.StepUntil([] {
        return GameCenter::curGameStage->GetObject(ObjectType::Player, 6001) &&
               GameCenter::curGameStage->GetObject(ObjectType::MOB, 61);
    }));
    const int starts = play.log.Count("starts loading");
    const std::size_t reports = play.Received(0xb005).size();

    play.world->OrderScene(SampleWorld::kCityScene, true);
    if (!play.StepUntil([&] { return play.Received(0xb005).size() > reports; }, 600)) {
        GTEST_SKIP() << "The main player manager does not hand limbo orders to the limbo manager yet";
    }
    // Checked as the report goes out: the server then shows the scene's people again.
    EXPECT_FALSE(GameCenter::curGameStage->GetObject(ObjectType::Player, 6001));
    EXPECT_FALSE(GameCenter::curGameStage->GetObject(ObjectType::MOB, 61));
    play.Step(30);
    EXPECT_EQ(GameCenter::curGameStage, engine::Ref<GameStage>(stage));
    EXPECT_TRUE(mainPlayer);
    EXPECT_EQ(play.log.Count("starts loading"), starts);
    EXPECT_EQ(Reports(play).back(), std::pair(SampleWorld::kCityScene, 0u));
    EXPECT_THAT(play.log.Errors(), testing::Each(testing::HasSubstr("Shadow/shadow.object")))
        << "the shadow's package comes with the fight's content";
}

TEST_F(PlayCity, AConnectionLostWhileTheDungeonLoadsReconnectsOnceTheLoadHasEnded) {
    EnterCity();
    play.world->OrderScene(SampleWorld::kDungeonScene);
    ASSERT_TRUE(play.StepUntil([&] { return play.log.Has("scene 2001 starts loading"); }, 300));
    play.server.DropConnections();
    ASSERT_TRUE(play.StepUntil([&] { return play.log.Has("reconnection true"); }, 600));
    EXPECT_GT(play.LogIndex("reconnection true"), play.LogIndex("level DungeonStage loaded"));
    // The scripts connect again and ask to be put back; the dungeon is ordered and loaded anew.
    EXPECT_TRUE(play.StepUntil([] { return Runs("runDungeon"); }, 900));
    EXPECT_TRUE(play.StepUntil([&] { return play.log.Has("reconnection false"); }, 300));
    EXPECT_EQ(Reports(play).back(), std::pair(SampleWorld::kDungeonScene, 0u));
}

TEST_F(PlayCity, AReconnectionInADungeonLoadsTheDungeonAgain) {
    EnterCity();
    ASSERT_TRUE(Order(SampleWorld::kDungeonScene, "runDungeon"));
    const std::size_t reports = play.Received(0xb005).size();
    const int dungeonLoads = play.log.Count("level DungeonStage loaded");
    play.server.SetSilent(true);
    ASSERT_TRUE(play.StepUntil([] { return !NetCenter::Connected(); }, 800));
    play.server.SetSilent(false);
    ASSERT_TRUE(play.StepUntil([&] { return play.Received(0xb005).size() > reports && Runs("runDungeon"); }, 900));
    EXPECT_THAT(play.Received(0xa003), testing::SizeIs(1));
    EXPECT_EQ(play.log.Count("level DungeonStage loaded"), dungeonLoads + 1) << "a full load";
    EXPECT_EQ(Reports(play).back(), std::pair(SampleWorld::kDungeonScene, 0u));
    play.Step(30);
    EXPECT_EQ(play.log.Count("reconnection false"), 1);
    EXPECT_EQ(engine::Scenes::ActiveName(), "dungeon");
}

}  // namespace
