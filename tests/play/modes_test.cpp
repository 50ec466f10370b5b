// The whole client in the stage modes against the stand-in server: the main line from its first destination through
// the waves and the boss to its result, the unlimited mode with its campsite, and a dungeon with the squad.

#include <gmock/gmock.h>

#include "engine/core/scene_object.h"
#include "game/game_center.h"
#include "game/stage/game_stage.h"
#include "play_client.h"
#include "protocol/messages/pt_action_d002.h"
#include "protocol/messages/pt_action_int_d003.h"
#include "sample_fight.h"
#include "sample_modes.h"
#include "behaviour/command/command_mng.h"
#include "behaviour/fight/entourage_auto_fight_fsm.h"
#include "world/mercenary/main_entourage.h"
#include "world/smart_actor.h"
#include "world/monster/monster.h"
#include "config/config_mng.h"
#include "engine/navigation/navigation.h"
#include "engine/navigation/navigation_surface.h"
#include "engine/core/object.h"
#include "behaviour/query/game_stage_utility.h"
#include "behaviour/ability/ability_instance.h"
#include "world/world_utils.h"

namespace {

using sample::SampleModes;
using sample::SampleWorld;
using test::PlayClient;

bool Runs(const std::string& state) {
    return PlayClient::RootState() == state;
}

class PlayModes : public testing::Test {
protected:
    PlayModes()
        : fight(sample::AddSampleFight(play.server, play.world)),
          modes(sample::AddSampleModes(play.server, play.world)) {
        modes->Populate();
        fight->OnDeath([modes = modes](std::uint64_t id) { modes->Died(id); });
    }

    /// Runs frames, the server's clock along with the client's, until `done`.
    bool Run(const std::function<bool()>& done, int frames = 3000) {
        return play.StepUntil(
            [&] {
                fight->Advance(0.02f);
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
    std::shared_ptr<sample::SampleFight> fight;
    std::shared_ptr<SampleModes> modes;
};

TEST_F(PlayModes, Explore) {
    EnterCity();
    {
        std::vector<engine::Vector3> corners;
        fmt::print("city path {} corners {}\n", engine::Navigation::FindPath({200, 0, 200}, {201, 0, 202}, corners), corners.size());
        fmt::print("city nearest {} {}\n", engine::Navigation::NearestPoint({200, 0, 200}, 5).has_value(), engine::Navigation::NearestPoint({-200, 0, 200}, 5).has_value());
        fmt::print("surfaces {}\n", engine::AllObjectsOf<engine::NavigationSurface>().size());
    }
    play.world->OrderScene(SampleModes::kMainLineScene);
    Run([&] { return modes->MainResults() > 0; }, 8000);
    for (const auto& [action, data] : Actions()) fmt::print("action {} {}\n", action, data);
    for (const auto id : play.Received()) if (id != 0xc001) fmt::print("{:x} ", id);
    fmt::print("\nwave {} squad {}\n", modes->Wave(), GameCenter::curMainEntourageDic.Count());
    for (const auto& actor : GameCenter::curGameStage->GetObjects<SmartActor>()) {
        const auto p = actor->GetTransform().Position();
        fmt::print("{} type {} at {} {} {} dummy {} active {}\n", actor->Owner().Name(), static_cast<int>(actor->typeID),
                   p.x, p.y, p.z, actor->isDummy(), actor->Owner().ActiveInHierarchy());
    }
    {
        std::vector<engine::Vector3> corners;
        fmt::print("path {} corners {}\n", engine::Navigation::FindPath({200, 0, 200}, {201, 0, 202}, corners), corners.size());
        fmt::print("startpath {}\n", GameStageUtility::StartPath({200, 0, 200}, {201.25f, 0, 202.75f}, 24).has_value());
    }
    for (const auto& monster : GameCenter::curGameStage->GetObjects<Monster>()) {
        fmt::print("monster camp {} anim {} showing {} dead {} rel {} scenetype {} maincamp {}\n", monster->Camp(),
                   monster->MonsterAnimCurState(), monster->IsShowing(), monster->isDead(),
                   static_cast<int>(ConfigMng::Instance().GetRelationType(1, monster->Camp(), SceneType::MAIN)),
                   static_cast<int>(GameCenter::curGameStage->GetSceneType()), GameCenter::curMainPlayer->Camp());
    }
    for (const auto& mercenary : GameCenter::curMainEntourageDic.Values()) {
        fmt::print("merc camp {}\n", mercenary->Camp());
        const auto p = mercenary->GetTransform().Position();
        fmt::print("merc {} at {} {} {} state {} fight {} ev {}\n", mercenary->Owner().Name(), p.x, p.y, p.z,
                   static_cast<int>(mercenary->CurFSMState()), mercenary->aiFithtFSM && mercenary->aiFithtFSM->Enabled(),
                   mercenary->aiFithtFSM ? static_cast<int>(mercenary->aiFithtFSM->CurEventType()) : -1);
        const auto& ai = *mercenary->aiFithtFSM;
        fmt::print("  normal {} list {} instance {} target {} command {} dead {}\n", bool(ai.entourageNormalAbility),
                   ai.entourageDefaultAbilityList.size(), bool(ai.instance), bool(ai.thisTarget),
                   ai.commandMng && ai.commandMng->HasCommand(), mercenary->isDead());
        const auto mob = GameStageUtility::GetAllCanAttackMob(GameCenter::curGameStage.Get(), RelationType::AUTOMATEDATTACKS,
                                                             SkillAiType{}, mercenary.Get());
        fmt::print("  mob {} enemy {} restcd {} target type {}\n", bool(mob), mob && Utils::IsEnemy(engine::Ref<engine::SceneObject>(&mob->Owner())),
                   ai.entourageNormalAbility->RestCD(), static_cast<int>(ai.entourageNormalAbility->ThisSkillTargetType()));
    }
    for (const auto& entry : play.log.entries) fmt::print("{}\n", entry.text);
}

}  // namespace
