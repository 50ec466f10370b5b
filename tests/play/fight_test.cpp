// A fight in the sample's dungeon, played through the whole client against the stand-in server: the skill bar's
// buttons cast the player's skills, and the server's results show as numbers, projectiles, buffs, hit reactions,
// lightning and deaths, while the beasts strike back; an own mercenary's skill with showLight darkens the scene.

#include <gmock/gmock.h>

#include "behaviour/ability/ability_instance.h"
#include "behaviour/ability/ability_mng.h"
#include "behaviour/ability/buff_info.h"
#include "behaviour/ability/damage_mesh_text.h"
#include "behaviour/ability/damage_mgr.h"
#include "engine/animation/clip_player.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/device/input.h"
#include "engine/render/camera.h"
#include "engine/render/drawing.h"
#include "game/game_center.h"
#include "game/scene/scene_mng.h"
#include "game/stage/dungeon_stage.h"
#include "play_client.h"
#include "presentation/effects/lightning_emitter.h"
#include "protocol/messages/pt_cast_shenqi_skill_f11a.h"
#include "protocol/messages/pt_scene_skill_c005.h"
#include "sample_fight.h"
#include "sample_modes.h"
#include "support/engine/pixels.h"
#include "ui/ui_manager.h"
#include "world/data/actor_info.h"
#include "world/mercenary/main_entourage.h"
#include "world/monster/monster.h"
#include "world/monster/monster_info.h"
#include "world/smart_actor.h"

namespace {

using engine::Ref;
using sample::SampleWorld;
using test::PlayClient;

constexpr std::uint64_t kNear = 301;
constexpr std::uint64_t kRight = 302;
constexpr std::uint64_t kLeft = 303;
// Another player, who fights beside the main player.
constexpr std::uint64_t kFriend = 7001;
// The fixed step of the harness's client.
constexpr float kStep = 0.02f;

class PlayFight : public testing::Test {
protected:
    PlayFight() {
        fight->OnDeath([this](std::uint64_t id) {
            const std::scoped_lock lock(mutex);
            deaths.push_back(id);
        });
        // Tough beasts, so that only the test decides who dies.
        for (const auto& [id, x, z] :
             {std::tuple{kNear, 200.0f, 197.0f}, {kRight, 202.5f, 196.0f}, {kLeft, 197.5f, 196.0f}}) {
            auto beast = SampleWorld::Monster(static_cast<std::uint32_t>(id), x, z);
            beast.hp = 400;
            beast.property_list = {{10002, beast.hp}};
            play.world->AddMonster(SampleWorld::kDungeonScene, beast);
        }
        play.world->AddPlayer(SampleWorld::kDungeonScene, SampleWorld::Player(kFriend, 201.5f, 199));
    }

    /// Signs in and stands in the city.
    void SignIn() {
        ASSERT_TRUE(play.TapLogin());
        ASSERT_TRUE(RunUntil([] { return PlayClient::RootState() == "runCity"; }, 3000));
        Run(30);
    }
    void EnterDungeon() {
        play.world->OrderScene(SampleWorld::kDungeonScene);
        ASSERT_TRUE(RunUntil([] { return PlayClient::RootState() == "runDungeon"; }, 3000));
    }
    void Enter() {
        SignIn();
        EnterDungeon();
    }

    /// Frames, with the fight's clock kept in step with the client's.
    bool RunUntil(const std::function<bool()>& done, int frames = 600) {
        for (int frame = 0; frame < frames && !done(); ++frame) Run();
        return done();
    }
    void Run(int frames = 1) {
        for (int frame = 0; frame < frames; ++frame) {
            play.client->RunFrame();
            fight->Advance(kStep);
        }
    }

    /// Taps the skill bar's button of `skill` and waits until the server has the cast.
    bool Cast(std::uint32_t skill) {
        const std::string path = "SkillBar/Bar/Skill" + std::to_string(skill);
        Ref<engine::SceneObject> button;
        if (!RunUntil([&] { return bool(button = engine::SceneObject::Find(path)); }, 300)) return false;
        const std::size_t casts = play.Received(0xf11a).size();
        const engine::Vector2 tap = UIManager::uiCamera->WorldToScreenPoint(button->GetTransform().Position()).XY();
        engine::Input::InjectTouch(0, engine::TouchPhase::Began, tap);
        Run();
        engine::Input::InjectTouch(0, engine::TouchPhase::Ended, tap);
        if (!RunUntil([&] { return play.Received(0xf11a).size() > casts; }, 100)) return false;
        pt_cast_shenqi_skill_f11a cast;
        cast.fromBinary(play.Received(0xf11a).back().payload);
        return cast.skill == skill;
    }

    static Ref<SmartActor> Actor(ObjectType type, std::uint64_t id) {
        return GameCenter::curGameStage ? GameCenter::curGameStage->GetObject(type, id).As<SmartActor>() : nullptr;
    }
    static Ref<SmartActor> Beast(std::uint64_t id) { return Actor(ObjectType::MOB, id); }
    static std::shared_ptr<ActorInfo> Record(std::uint64_t id) {
        return GameCenter::sceneMng ? GameCenter::sceneMng->GetMobInfo(id) : nullptr;
    }
    static bool Shown(ObjectType type, std::uint64_t id) {
        const Ref<SmartActor> actor = Actor(type, id);
        return actor && !actor->isDummy() && actor->Owner().ActiveInHierarchy();
    }
    static bool Shown(std::uint64_t id) { return Shown(ObjectType::MOB, id); }
    static bool Plays(ObjectType type, std::uint64_t id, std::string_view clip) {
        const Ref<SmartActor> actor = Actor(type, id);
        if (!actor) return false;
        const Ref<engine::ClipPlayer> player = actor->Owner().GetComponentInChildren<engine::ClipPlayer>();
        return player && player->IsPlaying(clip);
    }
    static bool Plays(std::uint64_t id, std::string_view clip) { return Plays(ObjectType::MOB, id, clip); }
    /// The damage numbers on screen.
    static std::vector<std::string> Numbers() {
        std::vector<std::string> shown;
        if (!DamageMgr::Instance) return shown;
        for (const Ref<DamageMeshText>& text : DamageMgr::Instance->used) {
            if (text && text->Owner().ActiveInHierarchy() && !text->text().empty()) shown.push_back(text->text());
        }
        return shown;
    }
    static int Bolts() {
        int bolts = 0;
        for (const Ref<LightningEmitter>& emitter : engine::AllObjectsOf<LightningEmitter>()) {
            if (emitter->Owner().ActiveInHierarchy() && emitter->Target1 && emitter->Target2) ++bolts;
        }
        return bolts;
    }
    /// The pixels of this frame that differ clearly from `before`.
    static int Changed(const engine::Bitmap& before, const engine::Bitmap& after) {
        int changed = 0;
        for (int y = 0; y < after.Height(); ++y) {
            for (int x = 0; x < after.Width(); ++x) {
                const engine::Color32 a = before.At(x, y);
                const engine::Color32 b = after.At(x, y);
                if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60) ++changed;
            }
        }
        return changed;
    }
    /// The mean brightness of a patch of ground at the screen's lower left, away from the actors and the skill bar.
    static float Ground(const engine::Bitmap& picture) {
        float sum = 0;
        int count = 0;
        for (int y = 60; y < 200; ++y) {
            for (int x = 10; x < 110; ++x) {
                const engine::Color32 pixel = picture.At(x, y);
                sum += static_cast<float>(pixel.r + pixel.g + pixel.b);
                ++count;
            }
        }
        return sum / static_cast<float>(count);
    }
    static engine::Bitmap Picture(std::string_view name) {
        engine::Bitmap picture = engine::Drawing::ReadScreen();
        test::SavePicture(picture, name);
        return picture;
    }

    std::vector<std::string> Errors() const {
        std::vector<std::string> errors = play.log.Errors();
        std::erase_if(errors, [](const std::string& text) { return text.find("Shadow/shadow.object") != text.npos; });
        return errors;
    }

    PlayClient play;
    std::shared_ptr<sample::SampleFight> fight = sample::AddSampleFight(play.server, play.world);
    std::mutex mutex;
    std::vector<std::uint64_t> deaths;
};

TEST_F(PlayFight, TheSkillBarCastsAndTheServersResultsShowAsNumbersProjectilesBuffsHitsLightningAndDeath) {
    Enter();
    ASSERT_TRUE(RunUntil([] { return Shown(kNear) && Shown(kRight) && Shown(kLeft); }, 900));
    Run(30);
    const engine::Bitmap calm = Picture("fight_calm");

    // A cut: the server takes 24 off the nearest beast, which the client shows in three numbers at their times.
    ASSERT_TRUE(Cast(1001));
    ASSERT_TRUE(RunUntil([] { return Record(kNear) && Record(kNear)->CurHP() == 376; }, 100));
    ASSERT_TRUE(RunUntil([] { return !Numbers().empty(); }, 100));
    EXPECT_THAT(Numbers(), testing::Each(testing::AnyOf("7", "10")));
    EXPECT_GT(Changed(calm, Picture("fight_cut")), 30) << "the number and the effect are drawn";
    EXPECT_TRUE(RunUntil([] { return Numbers().empty(); }, 200)) << "the numbers go after their time";

    // A seeking ember: the server's projectile flies in the dungeon until the server deletes it.
    const Ref<DungeonStage> stage = GameCenter::curGameStage.As<DungeonStage>();
    ASSERT_TRUE(stage);
    ASSERT_TRUE(Cast(1002));
    ASSERT_TRUE(RunUntil([&] { return !stage->AbilityBallisticCurveDic().Empty(); }, 100));
    EXPECT_THAT(play.Received(0xf11a), testing::SizeIs(2));
    EXPECT_TRUE(RunUntil([&] { return stage->AbilityBallisticCurveDic().Empty(); }, 200));

    // The stunning blow: the beast stands dazed under the stun's effect until the server takes the buff off.
    ASSERT_TRUE(Cast(1008));
    ASSERT_TRUE(RunUntil([] { return Record(kNear)->GetBuffInfo(101) != nullptr; }, 100));
    EXPECT_TRUE(RunUntil([] { return Plays(kNear, "stun"); }, 50));
    Picture("fight_stun");
    EXPECT_TRUE(RunUntil([] { return Record(kNear)->GetBuffInfo(101) == nullptr; }, 200));
    EXPECT_TRUE(RunUntil([] { return !Plays(kNear, "stun"); }, 50));

    // The chain spark of another player at the player's side: he plays his cast, and bolts leap from him to the
    // first beast and on from beast to beast.
    ASSERT_TRUE(RunUntil([] { return Shown(ObjectType::Player, kFriend); }, 600));
    const engine::Bitmap beforeBolts = Picture("fight_before_bolts");
    fight->CastBy(kFriend, 1007);
    ASSERT_TRUE(RunUntil([] { return Bolts() >= 2; }, 100));
    EXPECT_TRUE(Plays(ObjectType::Player, kFriend, "skill1"));
    Run(2);
    EXPECT_GT(Changed(beforeBolts, Picture("fight_lightning")), 100);
    EXPECT_TRUE(RunUntil([] { return Bolts() == 0; }, 150)) << "the bolts last a second";

    // The beasts strike back at the player, each playing its slam; a killed one falls and is gone once its corpse has
    // lain.
    EXPECT_TRUE(RunUntil(
        [] {
            return std::ranges::any_of(std::array{kNear, kRight, kLeft},
                                       [](std::uint64_t id) { return Plays(id, "attack1") || Plays(id, "attack2"); });
        },
        300));
    EXPECT_LT(fight->Health(SampleWorld::kPlayerID), sample::SampleFight::kPlayerHealth);
    fight->Kill(kLeft);
    ASSERT_TRUE(RunUntil([] { return Record(kLeft) && !Record(kLeft)->IsAlive(); }, 100));
    EXPECT_TRUE(RunUntil([] { return Plays(kLeft, "die"); }, 50));
    Picture("fight_death");
    EXPECT_EQ(deaths, std::vector<std::uint64_t>{kLeft});
    EXPECT_TRUE(RunUntil([] { return !Beast(kLeft); }, 400));
    EXPECT_TRUE(Shown(kNear));

    // The other player's shockwave knocks every beast about him down and away from him.
    const auto away = [] {
        const engine::Vector3 at = Beast(kRight)->GetTransform().Position();
        const engine::Vector3 from = Actor(ObjectType::Player, kFriend)->GetTransform().Position();
        return std::hypot(at.x - from.x, at.z - from.z);
    };
    const float before = away();
    fight->CastBy(kFriend, 1004);
    EXPECT_TRUE(RunUntil([] { return Plays(ObjectType::Player, kFriend, "skill2"); }, 50));
    EXPECT_TRUE(RunUntil([] { return Plays(kRight, "kickdown"); }, 100));
    Picture("fight_knock");
    EXPECT_TRUE(RunUntil([&] { return away() > before + 3; }, 100)) << away() << " from " << before;
    EXPECT_TRUE(RunUntil([] { return !Plays(kRight, "kickdown"); }, 100));

    // The player's own shockwave knocks down too.
    ASSERT_TRUE(Cast(1004));
    EXPECT_TRUE(RunUntil([] { return Plays(kRight, "kickdown"); }, 100));

    EXPECT_THAT(Errors(), testing::IsEmpty());
}

TEST_F(PlayFight, AnOwnMercenarysSkillWithShowLightDarkensTheSceneAndSlowsTimeUntilItsShowIsOver) {
    const auto modes = sample::AddSampleModes(play.server, play.world);
    static constexpr std::uint64_t kItem = 101;
    modes->SetSquad(SampleWorld::kDungeonScene, {{kItem, 1, 1}});
    SignIn();
    EnterDungeon();
    const auto mercenary = [] {
        const Ref<MainEntourage>* found = GameCenter::curMainEntourageDic.Find(kItem);
        return found ? *found : Ref<MainEntourage>();
    };
    ASSERT_TRUE(RunUntil([&] { return mercenary() && !mercenary()->isDummy() && Shown(kNear); }, 1500));
    Run(30);
    const engine::Bitmap calm = Picture("fight_light_calm");

    // The mercenary casts the stunning blow at a beast: the server has its request, the scene darkens about it and
    // time runs at 0.3.
    mercenary()->UseAbility(std::make_shared<AbilityInstance>(1008, Ref<SmartActor>(mercenary()), Beast(kNear), 1));
    ASSERT_TRUE(RunUntil([] { return engine::Time::Scale() < 0.5f; }, 10));
    EXPECT_FLOAT_EQ(engine::Time::Scale(), 0.3f);
    ASSERT_TRUE(RunUntil([&] { return !play.Received(0xc005).empty(); }, 10));
    const auto casts = play.Received(0xc005);
    pt_scene_skill_c005 cast;
    cast.fromBinary(casts.back().payload);
    EXPECT_EQ(cast.skill, 1008u);
    EXPECT_EQ(cast.oid, sample::SampleFight::kEntourageBase + kItem);
    EXPECT_GT(casts.back().seq, 1'000'000u);
    // The server's answer carries the request's number, which confirms the cast.
    EXPECT_TRUE(RunUntil([] { return GameCenter::abilityMng->waitServerConfirmAbilityDic.empty(); }, 20));
    EXPECT_TRUE(RunUntil([] { return Record(kNear)->GetBuffInfo(101) != nullptr; }, 20));

    // The darkness rises and falls again while the show lasts.
    float darkest = Ground(calm);
    for (int frame = 0; frame < 30; ++frame) {
        Run();
        darkest = std::min(darkest, Ground(engine::Drawing::ReadScreen()));
        if (frame == 25) Picture("fight_light");
    }
    EXPECT_LT(darkest, Ground(calm) * 0.6f) << "the ground darkens";

    // 0.8 s of unscaled time later time runs as before, and the ground has its light back.
    EXPECT_TRUE(RunUntil([] { return engine::Time::Scale() == 1; }, 60));
    Run(30);
    EXPECT_NEAR(Ground(Picture("fight_light_after")), Ground(calm), Ground(calm) * 0.1f);
    EXPECT_THAT(Errors(), testing::IsEmpty());
}

}  // namespace
