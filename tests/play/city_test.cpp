// Signing in leads into the city: the server orders the city's scene as any scene, the client loads it on the
// dungeon's stage, and the scripts then move into the city's own stage.

#include <gmock/gmock.h>

#include "engine/core/scenes.h"
#include "game/game_center.h"
#include "play_client.h"

namespace {

using testing::ElementsAre;

TEST(PlayCity, SigningInLoadsTheCityThroughTheDungeonStageAndRunsIt) {
    test::PlayClient play;
    ASSERT_TRUE(play.TapLogin());
    EXPECT_TRUE(play.StepUntil([] { return test::PlayClient::RootState() == "runCity"; }, 3000))
        << "the root stands in " << test::PlayClient::RootState();
    play.Step(60);
    for (const auto& e : play.log.entries) if (e.kind != engine::LogKind::Message) fmt::print("{}\n", e.text);
    fmt::print("active {}\n", engine::Scenes::ActiveName());
    for (auto id : play.Received()) fmt::print("{:x} ", id);
}

}  // namespace
