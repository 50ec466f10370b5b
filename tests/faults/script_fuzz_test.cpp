// Every function, getter and setter that the client registers for the scripts, called from a script in the running
// client with wrong and extreme arguments: nil, wrong types, NaN, infinities, huge numbers, long texts and texts with
// NUL, destroyed objects, callbacks that fail. Each call is a result or a script error; none crashes.

#include <gmock/gmock.h>
#include <unistd.h>

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/lua/lua_ref.h"
#include "engine/lua/lua_vm.h"
#include "fault_run.h"
#include "game/scripting/lua_engine.h"
#include "play_client.h"
#include "script_fuzz.lua.h"
#include "support/script/bound_state.h"

namespace {

using engine::LuaTableRef;
using test::FaultRun;
using test::PlayClient;

/// The globals that the binding adds to a state that has only its libraries.
std::vector<std::string> TreeRoots() {
    const auto globals = [](test::LuaState& lua) {
        return lua.Eval<std::vector<std::string>>(
            "(function() local names = {} for k in pairs(_G) do names[#names + 1] = tostring(k) end "
            "table.sort(names) return names end)()");
    };
    test::LuaState plain;
    test::BoundState bound;
    const std::vector<std::string> before = globals(plain);
    std::vector<std::string> roots;
    for (const std::string& name : globals(bound)) {
        if (!std::binary_search(before.begin(), before.end(), name)) roots.push_back(name);
    }
    return roots;
}

/// Runs in a folder of its own, so that a relative path that a call writes lands there.
class ScratchFolder {
public:
    ScratchFolder() : previous(std::filesystem::current_path()) { std::filesystem::current_path(dir.Path()); }
    ~ScratchFolder() { std::filesystem::current_path(previous); }
    const std::filesystem::path& Path() const { return dir.Path(); }

private:
    test::TempDir dir;
    std::filesystem::path previous;
};

class ScriptFuzz : public testing::TestWithParam<std::string> {};

TEST_P(ScriptFuzz, EveryRegisteredFunctionAndSetterTakesWrongAndExtremeArguments) {
    const FaultRun run(3);
    test::Watchdog watchdog("the script fuzzer", 120);
    const std::vector<std::string> roots = TreeRoots();
    ASSERT_GT(roots.size(), 30u);

    // The stage, its objects and the managers differ from state to state.
    PlayClient play;
    if (GetParam() == "login") {
        ASSERT_TRUE(play.StepUntil([] { return bool(engine::SceneObject::Find("LoginPanel/Card/EnterButton")); }));
    } else {
        ASSERT_TRUE(play.TapLogin());
        ASSERT_TRUE(play.StepUntil([] { return PlayClient::RootState() == "runCity"; }));
        if (GetParam() == "dungeon") {
            play.world->Populate();
            play.world->OrderScene(sample::SampleWorld::kDungeonScene);
            ASSERT_TRUE(play.StepUntil([] { return PlayClient::RootState() == "runDungeon"; }));
        }
    }
    play.Step(30);

    const ScratchFolder scratch;
    engine::LuaVm& vm = LuaEngine::Instance()->Vm();
    const LuaTableRef fuzz = vm.Load(test::kScriptFuzzer, "fuzz").Call<LuaTableRef>();
    const std::vector<std::string> skip = {
        // They end the run.
        "Engine.Application.Quit",
        "SDK.ExitApp",
    };
    LuaTableRef skipped = vm.CreateTable();
    for (const std::string& name : skip) skipped.Set(name, true);
    const int members =
        fuzz.Get<engine::LuaFunctionRef>("Start").Call<int>(run.seed, roots, skipped, scratch.Path().string());
    EXPECT_GT(members, 1000);
    if (std::getenv("MIREL_FUZZ_LIST")) {
        vm.Load("return function(F) for _, c in ipairs(F.calls) do print(c.kind, c.name) end end", "list")
            .Call<engine::LuaFunctionRef>()
            .Call(fuzz);
    }

    const engine::LuaFunctionRef next = fuzz.Get<engine::LuaFunctionRef>("Next");
    for (bool more = true; more;) {
        watchdog.Beat("calling " + fuzz.Get<std::string>("current"));
        more = next.Call<bool>(20, run.rounds);
        play.Step();
    }
    const int errors = fuzz.Get<int>("errors");
    const int results = fuzz.Get<int>("results");
    EXPECT_GT(errors, 0);
    EXPECT_GT(results, 0);
    std::printf("%d members: %d results, %d script errors\n", members, results, errors);

    // The client goes on.
    play.Step(60);
    ASSERT_TRUE(LuaEngine::Instance());
    EXPECT_EQ(LuaEngine::Instance()->Vm().Load("return 6 * 7", "check").Call<int>(), 42);
}

INSTANTIATE_TEST_SUITE_P(In, ScriptFuzz, testing::Values("login", "city", "dungeon"));

}  // namespace
