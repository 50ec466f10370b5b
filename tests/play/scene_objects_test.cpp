// The server's scene messages against the whole client in the city: players and monsters come as placeholders, load
// one by one, and hide, move and go as the server says.

#include <gmock/gmock.h>

#include "engine/core/scene_object.h"
#include "game/game_center.h"
#include "game/stage/play_game_stage.h"
#include "play_client.h"
#include "world/monster/monster.h"
#include "world/player/other_player.h"
#include "world/smart_actor.h"

namespace {

using engine::Ref;
using sample::SampleWorld;
using test::PlayClient;

class PlayScene : public testing::Test {
protected:
    PlayScene() {
        EXPECT_TRUE(play.TapLogin());
        EXPECT_TRUE(play.StepUntil([] { return PlayClient::RootState() == "runCity"; }));
        play.Step(30);
        stage = GameCenter::curGameStage.As<PlayGameStage>();
        // The display passes wait for the main player, whom the stage does not build yet; a stand-in takes his place.
        if (stage && !stage->curMainPlayer) {
            stage->curMainPlayer = engine::SceneObject::Create("MainPlayer")->AddComponent<SmartActor>();
            stage->curMainPlayer->GetTransform().SetPosition({200, 0, 200});
        }
    }

    /// The errors of the run, but for the shadow's package, which the fight's content brings.
    std::vector<std::string> Errors() const {
        std::vector<std::string> errors = play.log.Errors();
        std::erase_if(errors, [](const std::string& text) { return text.find("Shadow/shadow.object") != text.npos; });
        return errors;
    }

    static std::string NameOf(ObjectType type, std::uint64_t id) {
        const Ref<InteractiveObject> object =
            GameCenter::curGameStage ? GameCenter::curGameStage->GetObject(type, id) : nullptr;
        return object ? object->Owner().Name() : std::string();
    }

    static bool Shown(ObjectType type, std::uint64_t id) {
        const Ref<InteractiveObject> object =
            GameCenter::curGameStage ? GameCenter::curGameStage->GetObject(type, id) : nullptr;
        return object && !object->isDummy() && object->Owner().ActiveInHierarchy();
    }

    PlayClient play;
    Ref<PlayGameStage> stage;
};

TEST_F(PlayScene, TwelvePlayersAndThreeMonstersComeAsPlaceholdersAndTheFirstTenPlayersShow) {
    ASSERT_TRUE(stage);
    for (std::uint64_t id = 1; id <= 12; ++id) {
        play.world->AddPlayer(SampleWorld::kCityScene,
                              SampleWorld::Player(5000 + id, 192 + static_cast<float>(id), 196));
    }
    for (std::uint32_t id = 1; id <= 3; ++id) {
        play.world->AddMonster(SampleWorld::kCityScene, SampleWorld::Monster(id, 196 + 3.0f * id, 206));
    }
    // The client does not report its entry yet (action 11047), so the server shows the scene by itself.
    play.world->Reveal();
    ASSERT_TRUE(play.StepUntil([] { return !NameOf(ObjectType::MOB, 3).empty(); }, 300));
    for (std::uint64_t id = 5001; id <= 5012; ++id) {
        EXPECT_THAT(NameOf(ObjectType::Player, id), testing::AnyOf("Dummy OPC[" + std::to_string(id) + "]",
                                                                   "Other Player [" + std::to_string(id) + "]"));
    }

    // Monsters load one every 10th frame, players one every 30th: all are there after a few seconds.
    EXPECT_TRUE(play.StepUntil(
        [] {
            for (std::uint64_t id = 5001; id <= 5010; ++id) {
                if (!Shown(ObjectType::Player, id)) return false;
            }
            return Shown(ObjectType::MOB, 1) && Shown(ObjectType::MOB, 2) && Shown(ObjectType::MOB, 3);
        },
        1500));
    for (std::uint32_t id = 1; id <= 3; ++id)
        EXPECT_EQ(NameOf(ObjectType::MOB, id), "Monster[" + std::to_string(id) + "]");
    EXPECT_EQ(NameOf(ObjectType::Player, 5001), "Other Player [5001]");
    play.Step(120);
    EXPECT_FALSE(Shown(ObjectType::Player, 5011)) << "only ten other players are shown";
    EXPECT_FALSE(Shown(ObjectType::Player, 5012));

    // Hiding one of the ten makes room for the eleventh.
    play.world->Hide(5003);
    EXPECT_TRUE(play.StepUntil([] { return Shown(ObjectType::Player, 5011); }, 600));
    EXPECT_FALSE(Shown(ObjectType::Player, 5003));
    EXPECT_EQ(NameOf(ObjectType::Player, 5003), "Other Player [5003]") << "hidden, but still registered";
    EXPECT_FALSE(Shown(ObjectType::Player, 5012));
    EXPECT_THAT(Errors(), testing::IsEmpty());
}

TEST_F(PlayScene, AHiddenPlayerComesBackWhereHeWalkedAndARemovedOneGoesHalfASecondLater) {
    ASSERT_TRUE(stage);
    play.world->AddPlayer(SampleWorld::kCityScene, SampleWorld::Player(7001, 195, 200));
    play.world->Reveal();
    ASSERT_TRUE(play.StepUntil([] { return Shown(ObjectType::Player, 7001); }, 600));

    play.world->Hide(7001);
    ASSERT_TRUE(play.StepUntil([] { return !Shown(ObjectType::Player, 7001); }, 300));
    EXPECT_FALSE(NameOf(ObjectType::Player, 7001).empty());
    play.world->Move(7001, {{195, 0, 200}, {190, 0, 204}});
    play.world->Show(7001);
    ASSERT_TRUE(play.StepUntil([] { return Shown(ObjectType::Player, 7001); }, 300));
    const Ref<InteractiveObject> player = GameCenter::curGameStage->GetObject(ObjectType::Player, 7001);
    EXPECT_NEAR(player->GetTransform().Position().x, 190, 0.01);
    EXPECT_NEAR(player->GetTransform().Position().z, 204, 0.01);

    // Removed, then back within half a second: a visible player again.
    play.world->Remove(7001);
    play.Step(5);
    play.world->AddPlayer(SampleWorld::kCityScene, SampleWorld::Player(7001, 195, 200));
    EXPECT_TRUE(play.StepUntil([] { return Shown(ObjectType::Player, 7001); }, 600));
    play.Step(60);
    EXPECT_TRUE(Shown(ObjectType::Player, 7001)) << "the old one's removal does not take the new one";
    EXPECT_THAT(Errors(), testing::IsEmpty());
}

TEST_F(PlayScene, AMoveFromAFarFirstPointPutsThePlayerThereAndANearOneLeavesHimWhereHeStands) {
    ASSERT_TRUE(stage);
    play.world->AddPlayer(SampleWorld::kCityScene, SampleWorld::Player(7101, 195, 200));
    play.world->Reveal();
    ASSERT_TRUE(play.StepUntil([] { return Shown(ObjectType::Player, 7101); }, 600));
    const Ref<InteractiveObject> player = GameCenter::curGameStage->GetObject(ObjectType::Player, 7101);
    const auto x = [&] { return player->GetTransform().Position().x; };
    ASSERT_NEAR(x(), 195, 0.01);

    // 2.0 off is close enough to walk on from where he stands; 2.5 off is too far, and he is first put on the first
    // point, with the line that reports it. The paths run along z, so walking keeps his x.
    const auto caught = [&] { return play.log.Count("捕获移动异常"); };
    play.world->Move(7101, {{197, 0, 200}, {197, 0, 200.5f}});
    ASSERT_TRUE(play.StepUntil([&] { return x() > 195.5f; }, 300));
    EXPECT_EQ(caught(), 0);
    play.Step(60);
    const float before = x();
    play.world->Move(7101, {{before + 2.5f, 0, 200}, {before + 2.5f, 0, 200.5f}});
    ASSERT_TRUE(play.StepUntil([&] { return caught() == 1; }, 300));
    EXPECT_NEAR(x(), before + 2.5f, 0.05f);
}

TEST_F(PlayScene, ATrapGoesWhenItsTimeIsUp) {
    ASSERT_TRUE(stage);
    play.world->AddTrap(SampleWorld::kCityScene, {0, 4, 77, 1, 0, 203, 0, 197});
    play.world->Reveal();
    ASSERT_TRUE(play.StepUntil([] { return !NameOf(ObjectType::Trap, 77).empty(); }, 300));
    // The thorn patch lasts 3 s from its record's creation.
    play.Step(140);
    EXPECT_FALSE(NameOf(ObjectType::Trap, 77).empty());
    EXPECT_TRUE(play.StepUntil([] { return NameOf(ObjectType::Trap, 77).empty(); }, 30));
}

}  // namespace
