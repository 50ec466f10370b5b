// The whole client in the stage modes against the stand-in server, each mode opened by the scripts as the city's menu
// opens it: the main line from its first destination through the waves and the boss to its result, the unlimited
// mode with its campsite and pet, a dungeon where the squad fights beside the player, and a mercenary whose render
// quality changes after its equipment was combined.

#include <gmock/gmock.h>

#include "engine/canvas/text/text.h"
#include "engine/core/scene_object.h"
#include "engine/core/scenes.h"
#include "engine/lua/lua_vm.h"
#include "engine/render/drawing.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "game/game_center.h"
#include "game/modes/main_stage_mng.h"
#include "game/modes/main_un_limit_mng.h"
#include "game/scripting/lua_engine.h"
#include "game/stage/game_stage.h"
#include "platform/system_setting_mng.h"
#include "play_client.h"
#include "presentation/effects/fx_ctrl.h"
#include "presentation/render/smart_actor_renderer_ctrl.h"
#include "protocol/messages/pt_action_d002.h"
#include "protocol/messages/pt_action_int_d003.h"
#include "protocol/messages/pt_req_entourage_create_model_f03b.h"
#include "protocol/messages/pt_scene_skill_c005.h"
#include "sample_fight.h"
#include "sample_modes.h"
#include "support/engine/pixels.h"
#include "world/artifact/pet.h"
#include "world/main_player/huo_dui_pos.h"
#include "world/main_player/main_battle_player.h"
#include "world/main_player/main_general_player.h"
#include "world/mercenary/entourage_mng.h"
#include "world/mercenary/main_entourage.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vector3;
using sample::SampleModes;
using sample::SampleWorld;
using test::PlayClient;
using testing::ElementsAre;
using testing::Pair;

constexpr std::uint64_t kSquad[] = {101, 102, 103};

bool Runs(const std::string& state) {
    return PlayClient::RootState() == state;
}

bool Shown(const Ref<SceneObject>& object) {
    return object && object->ActiveInHierarchy();
}

float FlatDistance(Vector3 a, Vector3 b) {
    return engine::Length(Vector3{a.x - b.x, 0, a.z - b.z});
}

/// Pixels of about this colour in the rows from `fromTop` to `toTop`, as fractions of the height from the top.
int CountNear(const engine::Bitmap& picture, engine::Color32 colour, int tolerance, float fromTop = 0,
              float toTop = 1) {
    int count = 0;
    const int height = picture.Height();
    for (int y = 0; y < height; ++y) {
        const float top = 1 - static_cast<float>(y) / static_cast<float>(height);
        if (top < fromTop || top > toTop) continue;
        for (int x = 0; x < picture.Width(); ++x) {
            const auto p = picture.At(x, y);
            if (std::abs(p.r - colour.r) <= tolerance && std::abs(p.g - colour.g) <= tolerance &&
                std::abs(p.b - colour.b) <= tolerance) {
                ++count;
            }
        }
    }
    return count;
}

class PlayModes : public testing::Test {
protected:
    PlayModes()
        : fight(sample::AddSampleFight(play.server, play.world)),
          modes(sample::AddSampleModes(play.server, play.world)) {
        modes->Populate();
        fight->OnDeath([modes = modes](std::uint64_t id) { modes->Died(id); });
    }

    /// Runs frames, the server's clocks along with the client's, until `done`.
    bool Run(const std::function<bool()>& done, int frames = 3000) {
        return play.StepUntil(
            [&] {
                fight->Advance(0.02f);
                modes->Advance(0.02f);
                return done();
            },
            frames);
    }
    void Wait(int frames) {
        Run([] { return false; }, frames);
    }

    /// Signs in, stands in the city, and opens a mode through the scripts' opener; runs until its squad is awake.
    void Open(const std::string& opener, std::uint32_t scene, const std::function<void()>& inCity = {}) {
        ASSERT_TRUE(play.TapLogin());
        ASSERT_TRUE(Run([] { return Runs("runCity"); })) << "the root stands in " << PlayClient::RootState();
        Wait(30);
        if (inCity) inCity();
        const engine::LuaFunctionRef open = LuaEngine::Instance()->GetLuaFunction(opener);
        ASSERT_TRUE(open) << opener;
        open.Call();
        ASSERT_TRUE(Run([&] { return play.world->Scene() == scene && Runs("runDungeon"); }, 900));
        ASSERT_TRUE(Run([&] { return modes->Awake() == std::size(kSquad); }, 900)) << "the squad never awoke";
    }

    /// The actions that the client has reported, with their data (-1 for those without), from `first` on.
    std::vector<std::pair<int, std::int64_t>> Actions(std::initializer_list<int> only) const {
        std::vector<std::pair<int, std::int64_t>> actions;
        for (const sample::Received& received : play.server.Log()) {
            std::pair<int, std::int64_t> action{0, -1};
            if (received.id == 0xd002) {
                pt_action_d002 plain;
                plain.fromBinary(received.payload);
                action.first = plain.action;
            } else if (received.id == 0xd003) {
                pt_action_int_d003 withData;
                withData.fromBinary(received.payload);
                action = {withData.action, static_cast<std::int64_t>(withData.data)};
            } else {
                continue;
            }
            if (std::ranges::find(only, action.first) != only.end()) actions.push_back(action);
        }
        return actions;
    }

    static Ref<MainEntourage> Mercenary(std::uint64_t item) {
        const Ref<InteractiveObject> registered =
            GameCenter::curGameStage->GetObject(ObjectType::Entourage, SampleModes::kSceneIdBase + item);
        return registered ? Ref<MainEntourage>(dynamic_cast<MainEntourage*>(registered.Get())) : nullptr;
    }

    /// The errors logged, less those that an automatic fight logs when a mercenary tries again while the answer to its
    /// last normal attack is on its way.
    std::vector<std::string> UnexpectedErrors() const {
        std::vector<std::string> errors = play.log.Errors();
        std::erase_if(errors, [](const std::string& text) { return text.starts_with("Catch:2222"); });
        return errors;
    }

    /// Reads the frame that was drawn last and keeps it as a picture when pictures are asked for.
    static engine::Bitmap Picture(std::string_view name) {
        engine::Bitmap picture = engine::Drawing::ReadScreen();
        test::SavePicture(picture, name);
        return picture;
    }

    PlayClient play;
    std::shared_ptr<sample::SampleFight> fight;
    std::shared_ptr<SampleModes> modes;
};

TEST_F(PlayModes, TheMainLineLeadsTheSquadThroughItsWavesAndTheBossToTheResultAndThenFliesBackToTheStart) {
    ASSERT_NO_FATAL_FAILURE(Open("Modes.MainLine", SampleModes::kMainLineScene));
    std::vector<std::pair<std::uint64_t, std::uint32_t>> asked;
    for (const sample::Received& received : play.Received(0xf03b)) {
        pt_req_entourage_create_model_f03b request;
        request.fromBinary(received.payload);
        asked.emplace_back(request.id, request.create_type);
    }
    EXPECT_THAT(asked, testing::UnorderedElementsAre(Pair(101, 0), Pair(102, 0), Pair(103, 0)));
    ASSERT_TRUE(Run([] { return Mercenary(101) && Mercenary(102) && Mercenary(103); }, 300));
    EXPECT_EQ(GameCenter::entourageMng->unfinisedNum, 0);
    for (const std::uint64_t item : kSquad) EXPECT_TRUE(Mercenary(item)->headTextCtrl) << "its bars";
    const auto battler = GameCenter::curMainPlayer.As<MainBattlePlayer>();
    ASSERT_TRUE(battler);

    // Nobody touches anything: the squad walks and fights every wave, and the boss, by itself. The sage falls in the
    // second wave and is revived once the boss has been won.
    ASSERT_TRUE(Run([&] { return modes->Wave() == 2 && !modes->Alive().empty(); }, 3000));
    fight->Kill(SampleModes::kSceneIdBase + 103);
    ASSERT_TRUE(Run([] { return !Mercenary(103); }, 300)) << "the dead leave the squad's map a second later";
    ASSERT_TRUE(Run([&] { return modes->MainResults() == 1; }, 9000)) << "wave " << modes->Wave();
    ASSERT_TRUE(Run([&] { return play.log.Has("Mirel sample: Victory"); }, 600));
    Wait(30);
    const engine::Bitmap result = Picture("modes_main_line_result");

    EXPECT_EQ(play.log.Count("Mirel sample: wave down"), static_cast<int>(SampleModes::kWaves))
        << "once for each plain wave; the boss ends in the result instead";
    EXPECT_EQ(play.log.Count("Mirel sample: Victory"), 1);
    const auto reports = Actions({20001, 20002});
    ASSERT_GE(reports.size(), SampleModes::kWaves + 2);
    EXPECT_THAT(std::vector(reports.end() - 2, reports.end()), ElementsAre(Pair(20001, 1), Pair(20002, -1)))
        << "the boss is asked for once the waves are through, and fought once the squad stands before it";
    using Action = std::pair<int, std::int64_t>;
    EXPECT_EQ(std::ranges::count(reports, Action{20002, -1}), 1);
    // A report may repeat while the party waits; the server answers the first and ignores those while a wave lives.
    EXPECT_GE(std::ranges::count(reports, Action{20001, 0}), static_cast<std::ptrdiff_t>(SampleModes::kWaves));
    EXPECT_GT(play.Received(0xc005).size(), 6u) << "the mercenaries cast without any input";
    for (const sample::Received& received : play.Received(0xc005)) {
        pt_scene_skill_c005 cast;
        cast.fromBinary(received.payload);
        EXPECT_THAT(cast.oid, testing::AnyOf(SampleModes::kSceneIdBase + 101, SampleModes::kSceneIdBase + 102,
                                             SampleModes::kSceneIdBase + 103));
    }

    // The scripts' result callback put the group at the result's place and showed the result.
    EXPECT_EQ(battler->CurFSMState(), MainBattlePlayer::EventType::AI_RESULT);
    EXPECT_LT(FlatDistance(battler->GetTransform().Position(), {201, 0, 201}), 0.5f);
    const auto title = SceneObject::Find("ResultPanel/Card/Title");
    ASSERT_TRUE(Shown(title));
    EXPECT_EQ(title->GetComponent<engine::Text>()->GetText(), "Victory");
    EXPECT_GT(CountNear(result, {0xf0, 0x8a, 0x5d, 255}, 12, 0, 0.3f), 200) << "the ember title at the top";
    EXPECT_THAT(Actions({20091}), ElementsAre(Pair(20091, 103)));
    pt_req_entourage_create_model_f03b rebuilt;
    rebuilt.fromBinary(play.Received(0xf03b).back().payload);
    EXPECT_EQ(rebuilt.id, 103u);
    EXPECT_EQ(rebuilt.create_type, 1u) << "a revived mercenary asks to be created again";
    ASSERT_TRUE(Run([] { return Mercenary(103) && !Mercenary(103)->isDead(); }, 300));
    for (const std::uint64_t item : kSquad) {
        ASSERT_TRUE(Mercenary(item));
        EXPECT_FALSE(Mercenary(item)->isDead());
    }

    // A new round flies the group to the route's start, without a walk, and the first wave follows.
    Vector3 before = battler->GetTransform().Position();
    bool jumped = false;
    ASSERT_TRUE(Run(
        [&] {
            const Vector3 now = battler->GetTransform().Position();
            if (FlatDistance(before, now) > 3 && FlatDistance(now, {194, 0, 194}) < 0.1f) jumped = true;
            before = now;
            return modes->MainLineState() == SampleModes::MainLine::Wave && modes->Wave() == 1;
        },
        900));
    EXPECT_TRUE(jumped);
    EXPECT_THAT(Actions({20089}), ElementsAre(Pair(20089, -1)));
    EXPECT_THAT(UnexpectedErrors(), testing::IsEmpty());
}

TEST_F(PlayModes, TheUnlimitedModeRestsAtCampWithItsPetFightsTheWardenAndReturnsToTheSameCamp) {
    ASSERT_NO_FATAL_FAILURE(Open("Modes.Unlimited", SampleModes::kUnlimitedScene));
    const auto player = GameCenter::curMainPlayer.As<MainGeneralPlayer>();
    ASSERT_TRUE(player);
    const auto campReady = [&] {
        return Shown(player->HuoDuiObjCache) && Shown(player->CampObjCache) && Shown(player->HarvestCache) &&
               player->PetCache && player->PetCache->AssertObj;
    };
    ASSERT_TRUE(Run(campReady, 900)) << "the camp never appeared";
    EXPECT_THAT(Actions({12131}), ElementsAre(Pair(12131, SampleModes::kArtifactItem)));
    // The squad takes its places round the fire.
    ASSERT_TRUE(Run(
        [&] {
            for (const std::uint64_t item : kSquad) {
                const Ref<MainEntourage> mercenary = Mercenary(item);
                if (!mercenary || mercenary->IsMoving()) return false;
            }
            return true;
        },
        600));
    Wait(60);
    const engine::Bitmap camp = Picture("modes_campsite");
    for (const std::uint64_t item : kSquad) {
        const Ref<engine::Transform> place = player->HuoDuiPosObj->GetPos(Mercenary(item)->Pos());
        ASSERT_TRUE(place);
        EXPECT_LT(FlatDistance(Mercenary(item)->GetTransform().Position(), place->Position()), 0.6f) << item;
    }
    EXPECT_TRUE(Shown(player->PetCache->AssertObj)) << "the pet flies round the camp";
    EXPECT_EQ(player->PetCache->AssertName(), "ActorBone/pet_crystal") << "a seven-star artifact's second model";
    EXPECT_GT(CountNear(camp, {0xf0, 0x8a, 0x5d, 255}, 40), 30) << "the camp fire's flame";

    // The fight: the camp goes, the warden comes once the party stands, and its death brings the result.
    ASSERT_TRUE(Run([&] { return !Shown(player->HuoDuiObjCache); }, 600));
    EXPECT_FALSE(Shown(player->CampObjCache));
    EXPECT_FALSE(Shown(player->HarvestCache));
    EXPECT_FALSE(Shown(player->PetCache->AssertObj));
    ASSERT_TRUE(Run([&] { return modes->UnlimitedResults() == 1; }, 3000));
    ASSERT_TRUE(Run([&] { return play.log.Has("Mirel sample: Warden down"); }, 300));
    EXPECT_THAT(Actions({20095}), ElementsAre(Pair(20095, -1)));
    EXPECT_EQ(play.log.Count("Mirel sample: Warden down"), 1);

    // Back at rest: the same camp objects, and the pet shown again.
    const Ref<SceneObject> fire = player->HuoDuiObjCache;
    const Ref<SceneObject> tent = player->CampObjCache;
    ASSERT_TRUE(Run(campReady, 600));
    EXPECT_EQ(player->HuoDuiObjCache, fire);
    EXPECT_EQ(player->CampObjCache, tent);
    EXPECT_TRUE(Shown(player->PetCache->AssertObj));
    Wait(60);
    Picture("modes_campsite_again");
    EXPECT_THAT(UnexpectedErrors(), testing::IsEmpty());
}

TEST_F(PlayModes, InADungeonTheSquadFightsBesideThePlayerWithoutDestinationsOrAResult) {
    for (std::uint32_t i = 0; i < 2; ++i) {
        play.world->AddMonster(SampleWorld::kDungeonScene, SampleWorld::Monster(401 + i, 198 + 4.0f * i, 203));
    }
    ASSERT_NO_FATAL_FAILURE(Open("Modes.Dungeon", SampleWorld::kDungeonScene));
    ASSERT_TRUE(GameCenter::curMainPlayer.As<MainGeneralPlayer>());
    ASSERT_TRUE(Run([&] { return fight->Health(401) == 0 && fight->Health(402) == 0; }, 3000))
        << "the squad never beat the beasts";
    Wait(20);
    Picture("modes_dungeon_squad");
    std::set<std::uint64_t> casters;
    for (const sample::Received& received : play.Received(0xc005)) {
        pt_scene_skill_c005 cast;
        cast.fromBinary(received.payload);
        casters.insert(cast.oid);
    }
    EXPECT_FALSE(casters.empty());
    for (const std::uint64_t caster : casters) EXPECT_GT(caster, SampleModes::kSceneIdBase);
    // A plain dungeon leads nowhere and ends in no stage result.
    Wait(150);
    EXPECT_THAT(Actions({20001, 20002, 20095}), testing::IsEmpty());
    EXPECT_EQ(play.log.Count("wave down"), 0);
    EXPECT_THAT(UnexpectedErrors(), testing::IsEmpty());
}

TEST_F(PlayModes, AMercenaryWhoseQualityChangesKeepsItsCombinedEquipmentAndTakesTheTiersShader) {
    // The low tier is chosen before the squad loads: the combine's hand-off applies it.
    ASSERT_NO_FATAL_FAILURE(Open("Modes.Dungeon", SampleWorld::kDungeonScene, [] {
        ASSERT_TRUE(GameCenter::systemSettingMng);
        GameCenter::systemSettingMng->SetCurLuaRendererQuality(1);
    }));
    ASSERT_TRUE(Run([] { return Mercenary(101) && Mercenary(101)->inited(); }, 600));
    const Ref<MainEntourage> squire = Mercenary(101);
    SmartActorRendererCtrl* renderer = squire->GetSmartRendererCtrl();
    ASSERT_TRUE(renderer);
    ASSERT_TRUE(Run([&] { return renderer->CombinedMeshInfo().has_value(); }, 600)) << "the pieces never combined";
    // The shaders that the combined body draws with, the double-sided cape's own left out.
    const auto shaders = [&] {
        std::set<std::string> names;
        for (const Ref<engine::Material>& copy : renderer->SkinnedMeshRenderer()->MaterialCopies()) {
            if (copy && copy->Name().find("double") == std::string::npos && copy->GetShader()) {
                names.insert(copy->GetShader()->Name());
            }
        }
        return names;
    };
    Wait(5);
    EXPECT_THAT(shaders(), ElementsAre("Unlit/Transparent Cutout Characters_L"));
    ASSERT_TRUE(squire->fxCtrl);
    EXPECT_TRUE(Shown(squire->fxCtrl->shadowObj)) << "the low tier shows the ground shadow";
    const std::size_t combined = renderer->CombinedMeshInfo()->materials.size();
    EXPECT_GE(combined, 4u) << "the body, the helm, the armour and the cape";
    Picture("modes_squire_low");

    // The settings switch to the high tier while it stands: the same combined mesh, another shader, no shadow.
    int combines = 0;
    renderer->OnCombineSuceess.Add([&] { ++combines; });
    GameCenter::systemSettingMng->SetCurLuaRendererQuality(3);
    Wait(5);
    EXPECT_THAT(shaders(), ElementsAre("Unlit/Transparent Cutout Characters_H"));
    EXPECT_FALSE(Shown(squire->fxCtrl->shadowObj));
    EXPECT_EQ(combines, 0) << "a quality change does not combine again";
    EXPECT_EQ(renderer->CombinedMeshInfo()->materials.size(), combined);
    Picture("modes_squire_high");
    EXPECT_THAT(UnexpectedErrors(), testing::IsEmpty());
}

}  // namespace
