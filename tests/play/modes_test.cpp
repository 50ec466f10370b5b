// The whole client in the stage modes against the stand-in server: the main line from its first destination through
// the waves and the boss to its result, the unlimited mode with its campsite, and a dungeon with the squad.

#include <gmock/gmock.h>

#include "engine/core/scene_object.h"
#include "game/game_center.h"
#include "game/stage/game_stage.h"
#include "play_client.h"
#include "protocol/messages/pt_action_d002.h"
#include "protocol/messages/pt_action_int_d003.h"
#include "sample_modes.h"
#include "world/mercenary/main_entourage.h"

namespace {

using sample::SampleModes;
using sample::SampleWorld;
using test::PlayClient;

bool Runs(const std::string& state) {
    return PlayClient::RootState() == state;
}

class PlayModes : public testing::Test {
protected:
    PlayModes() : modes(sample::AddSampleModes(play.server, play.world)) { modes->Populate(); }

    /// Runs frames, the server's clock along with the client's, until `done`.
    bool Run(const std::function<bool()>& done, int frames = 3000) {
        return play.StepUntil(
            [&] {
                modes->Advance(0.02f);
                return done();
            },
            frames);
    }

    void EnterCity() {
        ASSERT_TRUE(play.TapLogin());
        ASSERT_TRUE(Run([] { return Runs("runCity"); })) << "the root stands in " << PlayClient::RootState();
        Run([] { return false; }, 30);
    }

    /// The actions that the client has reported, with their data (-1 for those without).
    std::vector<std::pair<int, std::int64_t>> Actions() const {
        std::vector<std::pair<int, std::int64_t>> actions;
        for (const sample::Received& received : play.server.Log()) {
            if (received.id == 0xd002) {
                pt_action_d002 action;
                action.fromBinary(received.payload);
                actions.emplace_back(action.action, -1);
            } else if (received.id == 0xd003) {
                pt_action_int_d003 action;
                action.fromBinary(received.payload);
                actions.emplace_back(action.action, static_cast<std::int64_t>(action.data));
            }
        }
        return actions;
    }

    PlayClient play;
    std::shared_ptr<SampleModes> modes;
};

TEST_F(PlayModes, Explore) {
    EnterCity();
    play.world->OrderScene(SampleModes::kMainLineScene);
    Run([&] { return false; }, 1500);
    for (const auto& [action, data] : Actions()) fmt::print("action {} {}\n", action, data);
    for (const auto id : play.Received()) fmt::print("{:x} ", id);
    fmt::print("\nwave {} squad {}\n", modes->Wave(), GameCenter::curMainEntourageDic.Count());
    for (const auto& entry : play.log.entries) fmt::print("{}\n", entry.text);
}

}  // namespace
