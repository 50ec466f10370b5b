// Monsters whose models are late or never come, against the whole client in the city: a record that dies while its
// actor is still a placeholder, and a model package that is missing from the content.

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/scene_object.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "game/game_center.h"
#include "game/stage/play_game_stage.h"
#include "play_client.h"
#include "protocol/messages/pt_scene_skill_effect_c006.h"
#include "support/engine/test_content.h"
#include "world/data/actor_info.h"
#include "world/smart_actor.h"

namespace {

namespace fs = std::filesystem;

using engine::Ref;
using sample::SampleWorld;
using test::PlayClient;

/// A monster type whose row names a model package that the content does not hold.
constexpr std::uint32_t kMissingModelType = 9999;

/// Writes the sample's monster table again into the client's data folder: type 1 lies 2 s as a corpse, and a row of
/// kMissingModelType is added.
void PrepareMonsters(const fs::path& dataFolder) {
    const fs::path table = "packages/Config/MonsterConfig.pakx/MonsterConfig.data.json";
    engine::Value rows = engine::Json::Parse(engine::Files::Read(fs::path(MIREL_SAMPLE_FOLDER) / "source" / table));
    engine::Value* list = rows.Find("infoList");
    ASSERT_TRUE(list);
    const auto plain = std::find_if(list->Items().begin(), list->Items().end(),
                                    [](const engine::Value& row) { return row["id"].AsInteger() == 1; });
    ASSERT_NE(plain, list->Items().end()) << "the sample has no monster of type 1";
    plain->Set("corpse_remain_time", 2000);
    engine::Value missing = *plain;
    missing.Set("id", kMissingModelType);
    missing.Set("resName", "Monster/absent");
    list->Append(std::move(missing));
    const test::TestContent packed({{table.string(), engine::Json::Write(rows)}});
    fs::copy_file(packed.Path("Config/MonsterConfig.pakx"),
                  dataFolder / "assetbundles_android/Config/MonsterConfig.pakx", fs::copy_options::overwrite_existing);
}

class MonsterFlows : public testing::Test {
protected:
    MonsterFlows() {
        PrepareMonsters(play.dir.Path() / "data");
        EXPECT_TRUE(play.TapLogin());
        EXPECT_TRUE(play.StepUntil([] { return PlayClient::RootState() == "runCity"; }));
        play.Step(30);
        // The display passes wait for the main player, whom the stage does not build yet; a stand-in takes his place.
        const Ref<PlayGameStage> stage = GameCenter::curGameStage.As<PlayGameStage>();
        if (stage && !stage->curMainPlayer) {
            stage->curMainPlayer = engine::SceneObject::Create("MainPlayer")->AddComponent<SmartActor>();
            stage->curMainPlayer->GetTransform().SetPosition({200, 0, 200});
        }
    }

    static Ref<SmartActor> Mob(std::uint64_t id) {
        return GameCenter::curGameStage ? GameCenter::curGameStage->GetObject(ObjectType::MOB, id).As<SmartActor>()
                                        : Ref<SmartActor>();
    }

    /// The main player's hit that takes the monster's last health: a cast announced with sequence number 0.
    void Kill(std::uint64_t id) {
        pt_scene_skill_effect_c006 hit;
        hit.oid = SampleWorld::kPlayerID;
        hit.obj_sort = SampleWorld::kPlayerSort;
        hit.skill = 1001;
        hit.lev = 1;
        auto& effect = hit.effect_list.emplace_back();
        effect.target_id = id;
        effect.target_sort = SampleWorld::kMonsterSort;
        effect.demage = 60;
        effect.cur_hp = 0;
        play.server.Broadcast(hit);
    }

    PlayClient play;
};

TEST_F(MonsterFlows, AMonsterKilledAsAPlaceholderLiesThenSinksAndLeavesAndOneWithoutAModelStaysAPlaceholder) {
    ASSERT_TRUE(GameCenter::curGameStage);
    // The one without a model is first in line; the loads of the two behind it must not wait for it.
    play.world->AddMonster(SampleWorld::kCityScene, SampleWorld::Monster(1, 199, 206, kMissingModelType));
    play.world->AddMonster(SampleWorld::kCityScene, SampleWorld::Monster(2, 202, 206));
    play.world->AddMonster(SampleWorld::kCityScene, SampleWorld::Monster(3, 205, 206));
    play.world->Reveal();
    ASSERT_TRUE(play.StepUntil([] { return Mob(3) != nullptr; }, 300));

    // Loads start one every 10th frame, so the third's model is far from here when its record dies.
    Kill(3);
    ASSERT_TRUE(play.StepUntil([] { return !Mob(3)->actorInfo()->IsAlive(); }, 100));
    ASSERT_TRUE(Mob(3)->isDummy()) << "the model came before the hit: the flow was not tested";

    ASSERT_TRUE(play.StepUntil([] { return Mob(3) && !Mob(3)->isDummy(); }, 600));
    const Ref<SmartActor> corpse = Mob(3);
    EXPECT_EQ(corpse->Owner().Name(), "Monster[3]");
    const float ground = corpse->GetTransform().Position().y;
    // corpse_remain_time 2000: it lies for 2 s, then sinks 1 unit in 3 s and is gone.
    play.Step(95);
    EXPECT_FLOAT_EQ(corpse->GetTransform().Position().y, ground) << "still lying";
    play.Step(80);
    EXPECT_NEAR(corpse->GetTransform().Position().y, ground - 0.5f, 0.05f) << "half way down";
    ASSERT_TRUE(play.StepUntil([] { return Mob(3) == nullptr; }, 90)) << "still registered after 5 s";
    EXPECT_FALSE(corpse) << "destroyed";

    // The second loaded and shows; the first is still the placeholder that it was, and is left alone.
    ASSERT_TRUE(Mob(2));
    EXPECT_FALSE(Mob(2)->isDummy());
    EXPECT_TRUE(Mob(2)->Owner().ActiveInHierarchy());
    ASSERT_TRUE(Mob(1));
    EXPECT_TRUE(Mob(1)->isDummy());
    EXPECT_EQ(Mob(1)->Owner().Name(), "Dummy Monster[1]");
    EXPECT_TRUE(Mob(1)->actorInfo()->IsAlive());

    // Its load failed once and is not tried again, however many passes go by.
    const int failures = play.log.Count("Monster/absent");
    EXPECT_GE(failures, 1);
    play.Step(120);
    EXPECT_EQ(play.log.Count("Monster/absent"), failures);
    EXPECT_TRUE(Mob(1)->isDummy());
}

}  // namespace
