// The whole client played for a long time at a fixed step, each frame drawn headless: round after round through the
// city's screens, a dungeon fight, the main line to its result, the unlimited mode with its camp and the field. The
// resident memory at the end may be at most 5% above what it was after the first round.
//
// It is long, so the program's own list leaves it out; CTest runs it as `play/soak`. MIREL_SOAK_SECONDS sets the game
// time to play, after which the round under way is finished; without it, two rounds are played. Each round's figures
// go to standard output.

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/device/input.h"
#include "engine/lua/lua_vm.h"
#include "engine/packages/package.h"
#include "engine/render/camera.h"
#include "game/game_center.h"
#include "game/scripting/lua_engine.h"
#include "net/msg_hander.h"
#include "play_client.h"
#include "protocol/messages/pt_cast_shenqi_skill_f11a.h"
#include "sample_fight.h"
#include "sample_modes.h"
#include "ui/ui_manager.h"
#include "world/artifact/pet.h"
#include "world/main_player/main_general_player.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using sample::SampleModes;
using sample::SampleWorld;
using test::PlayClient;

constexpr float kStep = 1.0f / 30;
/// Frames in `seconds` of game time.
constexpr int Frames(float seconds) {
    return static_cast<int>(seconds / kStep + 0.5f);
}

bool Runs(const std::string& state) {
    return PlayClient::RootState() == state;
}

bool Shown(const Ref<SceneObject>& object) {
    return object && object->ActiveInHierarchy();
}

/// The resident memory of this process in bytes, after the allocator has handed back what it holds unused.
std::size_t Resident() {
    malloc_trim(0);
    std::ifstream statm("/proc/self/statm");
    std::size_t size = 0;
    std::size_t resident = 0;
    statm >> size >> resident;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

/// What lives after a round, to find what grows.
struct Census {
    std::size_t resident = 0;
    std::size_t objects = 0;
    std::size_t sceneObjects = 0;
    std::size_t components = 0;
    std::size_t handlers = 0;
    std::size_t packages = 0;
    float luaKilobytes = 0;
    /// What Lua holds after a full collection: what its scripts still reach.
    float luaLiveKilobytes = 0;

    static Census Take() {
        Census census;
        census.objects = engine::AllObjectsOf<engine::Object>().size();
        census.sceneObjects = engine::AllObjectsOf<SceneObject>().size();
        census.components = engine::AllObjectsOf<engine::Component>().size();
        census.handlers = MsgHander::HandlerCount();
        census.packages = engine::Package::AllOpen().size();
        engine::LuaVm& vm = LuaEngine::Instance()->Vm();
        census.luaKilobytes = vm.MemoryKilobytes();
        vm.Load("collectgarbage('collect')", "=soak").Call();
        census.luaLiveKilobytes = vm.MemoryKilobytes();
        census.resident = Resident();
        return census;
    }

    std::string Line(int round, float seconds) const {
        return fmt::format(
            "round {:3} at {:7.0f} s: resident {:7.1f} MiB, objects {}, scene objects {}, components {}, handlers {}, "
            "packages {}, Lua {:.0f} KiB ({:.0f} KiB live)",
            round, seconds, static_cast<double>(resident) / (1 << 20), objects, sceneObjects, components, handlers,
            packages, luaKilobytes, luaLiveKilobytes);
    }
};

class Soak : public testing::Test {
protected:
    Soak()
        : play(kStep),
          fight(sample::AddSampleFight(play.server, play.world)),
          modes(sample::AddSampleModes(play.server, play.world)) {
        // The stand-in server as its program sets it up.
        play.world->Populate();
        modes->Populate();
        fight->OnDeath([modes = modes](std::uint64_t id) { modes->Died(id); });
    }

    /// Runs frames, the server's clocks along with the client's and its walkers stepping every two seconds, until
    /// `done`; at most `seconds` of game time.
    bool Run(const std::function<bool()>& done, float seconds) {
        return play.StepUntil(
            [&] {
                fight->Advance(kStep);
                modes->Advance(kStep);
                if (++frames % Frames(2) == 0) play.world->Wander(static_cast<std::uint32_t>(frames / Frames(2)));
                return done();
            },
            Frames(seconds));
    }
    void Wait(float seconds) {
        Run([] { return false; }, seconds);
    }
    float Seconds() const { return static_cast<float>(frames) * kStep; }

    template <class T>
    static T Eval(const std::string& expression) {
        return LuaEngine::Instance()->Vm().Load("return " + expression, "=soak").Call<T>();
    }
    static void Do(const std::string& chunk) { LuaEngine::Instance()->Vm().Load(chunk, "=soak").Call<void>(); }

    /// Asks the scripts for a scene as the menu's entries do, and runs until it stands with the squad awake.
    void Fly(const std::string& opener, std::uint32_t scene, bool squad = true) {
        Do(opener + "()");
        ASSERT_TRUE(Run([&] { return play.world->Scene() == scene && Runs("runDungeon"); }, 30)) << opener;
        if (squad) {
            ASSERT_TRUE(Run([&] { return modes->Awake() == 3; }, 30)) << "the squad never awoke in " << scene;
        }
    }

    /// The city with each of the menu's screens opened from the menu's list and closed again.
    void City() {
        ASSERT_TRUE(Run([] { return Runs("runCity") && Shown(SceneObject::Find("CityPanel/MenuButton")); }, 60));
        Do("Menu.OpenList()");
        ASSERT_TRUE(Run([] { return Shown(SceneObject::Find("MenuPanel/Card/Entries")); }, 10));
        const auto entries = Eval<std::vector<std::string>>("Menu.names");
        ASSERT_GE(entries.size(), 8u);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            // The modes' entries leave the city; the rounds fly there themselves.
            if (entries[i].find("Main line") != std::string::npos ||
                entries[i].find("Unlimited") != std::string::npos || entries[i].find("Dungeon") != std::string::npos) {
                continue;
            }
            if (i > 0) {
                Do("Menu.OpenList()");
                ASSERT_TRUE(Run([] { return Shown(SceneObject::Find("MenuPanel/Card/Entries")); }, 10));
            }
            Do(fmt::format("Menu.Choose({})", i + 1));
            ASSERT_TRUE(Run([] { return Eval<bool>("Menu.screen ~= nil"); }, 10)) << entries[i];
            Wait(1.5f);
            Do("Menu.CloseScreen()");
            Wait(0.5f);
        }
    }

    /// Taps the skill bar's button of `skill` and waits until the server has the cast.
    bool Cast(std::uint32_t skill) {
        Ref<SceneObject> button;
        if (!Run([&] { return Shown(button = SceneObject::Find("SkillBar/Bar/Skill" + std::to_string(skill))); }, 10)) {
            return false;
        }
        const std::size_t casts = play.Received(0xf11a).size();
        const engine::Vector2 tap = UIManager::uiCamera->WorldToScreenPoint(button->GetTransform().Position()).XY();
        engine::Input::InjectTouch(0, engine::TouchPhase::Began, tap);
        Wait(kStep);
        engine::Input::InjectTouch(0, engine::TouchPhase::Ended, tap);
        return Run([&] { return play.Received(0xf11a).size() > casts; }, 3);
    }

    /// A dungeon with two fresh beasts, which the player and his squad fight down.
    void Dungeon(int round) {
        const auto first = static_cast<std::uint32_t>(800'000 + 2 * round);
        for (std::uint32_t i = 0; i < 2; ++i) {
            play.world->AddMonster(SampleWorld::kDungeonScene,
                                   SampleWorld::Monster(first + i, 198 + 4.0f * static_cast<float>(i), 203));
        }
        ASSERT_NO_FATAL_FAILURE(Fly("Modes.Dungeon", SampleWorld::kDungeonScene));
        EXPECT_TRUE(Cast(1001)) << "the skill bar";
        ASSERT_TRUE(Run([&] { return fight->Health(first) == 0 && fight->Health(first + 1) == 0; }, 120))
            << "the beasts of round " << round << " stand";
        // The corpses leave the world.
        Wait(sample::SampleFight::kCorpseSeconds + 2);
    }

    void MainLine() {
        ASSERT_NO_FATAL_FAILURE(Fly("Modes.MainLine", SampleModes::kMainLineScene));
        const int results = modes->MainResults();
        ASSERT_TRUE(Run([&] { return modes->MainResults() > results; }, 400)) << "wave " << modes->Wave();
        ASSERT_TRUE(Run([] { return Shown(SceneObject::Find("ResultPanel/Card/Title")); }, 10)) << "the result";
        Wait(2);
    }

    void Unlimited() {
        ASSERT_NO_FATAL_FAILURE(Fly("Modes.Unlimited", SampleModes::kUnlimitedScene));
        const auto camp = [] {
            const auto player = GameCenter::curMainPlayer.As<MainGeneralPlayer>();
            return player && Shown(player->HuoDuiObjCache) && Shown(player->CampObjCache) && player->PetCache &&
                   Shown(player->PetCache->AssertObj);
        };
        ASSERT_TRUE(Run(camp, 30)) << "the camp never appeared";
        const int results = modes->UnlimitedResults();
        ASSERT_TRUE(Run([&] { return modes->UnlimitedResults() > results; }, 200)) << "the warden stands";
        ASSERT_TRUE(Run(camp, 30)) << "no camp after the fight";
        Wait(2);
    }

    void Field() {
        const std::size_t reports = play.Received(0xb005).size();
        play.world->OrderScene(SampleWorld::kFieldScene);
        ASSERT_TRUE(Run([&] { return Runs("runDungeon") && play.Received(0xb005).size() > reports; }, 30));
        // The walkers make their rounds and greet.
        Wait(20);
    }

    /// One round through every mode, ending in the city.
    void Round(int round) {
        ASSERT_NO_FATAL_FAILURE(City());
        ASSERT_NO_FATAL_FAILURE(Dungeon(round));
        ASSERT_NO_FATAL_FAILURE(MainLine());
        ASSERT_NO_FATAL_FAILURE(Unlimited());
        ASSERT_NO_FATAL_FAILURE(Field());
        Do("Modes.City()");
        ASSERT_TRUE(Run([] { return Runs("runCity"); }, 30));
        Wait(5);
    }

    /// The errors logged so far, less the automatic fight's retries while an attack's answer is on its way, the
    /// answer to a mercenary's cast that comes after its wait has ended, and the shadow's package, which the fight's
    /// content brings; then forgets the log and what the server received, which would grow with the run. The sample's
    /// skills set no time-out, so a mercenary waits for an answer only until its fight's next step, ten frames on;
    /// frames at a fixed step can get there before the server's answer when the machine is busy.
    std::vector<std::string> TakeErrors() {
        std::vector<std::string> errors = play.log.Errors();
        std::erase_if(errors, [](const std::string& text) {
            return text.starts_with("Catch:2222") || text.starts_with("找不到等待技能") ||
                   text.find("Shadow/shadow.object") != std::string::npos;
        });
        play.log.entries.clear();
        play.server.ClearLog();
        return errors;
    }

    PlayClient play;
    std::shared_ptr<sample::SampleFight> fight;
    std::shared_ptr<SampleModes> modes;
    long frames = 0;
};

TEST_F(Soak, DISABLED_RoundsThroughEveryModeKeepTheResidentMemoryWithinFivePercentOfTheFirstRound) {
    const char* const asked = std::getenv("MIREL_SOAK_SECONDS");
    const float length = asked ? std::strtof(asked, nullptr) : 0;
    const int minimumRounds = 2;

    ASSERT_TRUE(play.TapLogin());
    ASSERT_TRUE(Run([] { return Runs("runCity"); }, 100)) << "the root stands in " << PlayClient::RootState();
    Wait(1);
    // What stands before the first round; the goal is measured from the end of the first, once everything has loaded.
    fmt::print("{}\n", Census::Take().Line(0, Seconds()));

    std::vector<Census> censuses;
    for (int round = 1; round <= minimumRounds || Seconds() < length; ++round) {
        ASSERT_NO_FATAL_FAILURE(Round(round)) << "round " << round;
        EXPECT_THAT(TakeErrors(), testing::IsEmpty()) << "round " << round;
        censuses.push_back(Census::Take());
        fmt::print("{}\n", censuses.back().Line(round, Seconds()));
        std::fflush(stdout);
    }

    const Census& first = censuses.front();
    const Census& last = censuses.back();
    EXPECT_LE(static_cast<double>(last.resident), 1.05 * static_cast<double>(first.resident))
        << fmt::format("{:.1f} MiB after the first round, {:.1f} MiB after {} rounds and {:.0f} s",
                       static_cast<double>(first.resident) / (1 << 20), static_cast<double>(last.resident) / (1 << 20),
                       censuses.size(), Seconds());
}

}  // namespace
