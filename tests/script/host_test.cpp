#include <gmock/gmock.h>

#include "engine/core/scenes.h"
#include "engine/device/application.h"
#include "engine/io/files.h"
#include "engine/lua/lua_vm.h"
#include "engine/packages/resources.h"
#include "engine/packages/text_asset.h"
#include "game/scripting/lua_engine.h"
#include "game/scripting/lua_file_loader.h"
#include "net/msg_hander.h"
#include "script/lua_binder.h"
#include "support/engine/lua_state.h"
#include "support/engine/test_content.h"

namespace {

using namespace engine;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

class Host : public testing::Test {
protected:
    Host() {
        Application::SetDataFolder(data.Path());
        LuaHostBase::bindStep = &LuaBinder::BindAll;
    }

    std::filesystem::path Write(const std::string& name, std::string_view bytes) {
        return data.Write("assetbundles_android/Lua/" + name, bytes);
    }

    Ref<LuaEngine> Start(std::string_view mainFile) {
        Write("Main.lua", mainFile);
        const Ref<SceneObject> holder = SceneObject::Create("LuaHostBase");
        holder->KeepAcrossScenes();
        return holder->AddComponent<LuaEngine>();
    }

    /// The messages since the last call.
    std::vector<std::string> Printed() {
        std::vector<std::string> lines;
        for (const auto& entry : std::exchange(log.entries, {})) {
            if (entry.kind == LogKind::Message) lines.push_back(entry.text);
        }
        return lines;
    }

    const test::Restore<decltype(LuaHostBase::bindStep)> keepsTheBinding{LuaHostBase::bindStep};
    test::TempDir data;
    test::LogCapture log;
};

std::string Bytecode(std::string_view result) {
    return test::LuaState().Eval<std::string>(fmt::format("string.dump(function() return '{}' end)", result));
}

TEST_F(Host, RunsFromTheBindStepToTheQuit) {
    LuaHostBase::bindStep = [](LuaVm& vm) {
        LuaBinder::BindAll(vm);
        vm.BeginModule().Function("HasInstance", [] { return bool(LuaEngine::Instance()); });
    };
    const Ref<LuaEngine> host = Start(R"(
        print("first line", type(System.Action))
        function Main()
            print("Main", HasInstance())
            function OnSceneLoaded() print("too late") end
            Routine.Start(function() Routine.WaitFrame() print("waited") end)
        end
        function OnLevelWasLoaded(index, name) print("level", index, name) end
        function OnApplicationQuit() print("quit") end
        function OnSceneStartLoad(id) print("start", id) end
    )");
    EXPECT_TRUE(log.Has("OnSceneLoaded does not exist"));
    EXPECT_THAT(Printed(),
                ElementsAre(StartsWith("Register lua type cost time: "), "first line\tfunction", "Main\tfalse"));
    EXPECT_EQ(LuaEngine::Instance(), host);
    EXPECT_GT(host->GetLuaMemCount(), 0);

    Scenes::SetSource([](const std::string&) {
        return SceneContent{SceneObject::CreateDormant("City").Get()->FinishAsTemplate(), 2};
    });
    Scenes::Load("City");
    test::Step(3);
    host->SceneLoaded();
    EXPECT_THAT(Printed(), testing::UnorderedElementsAre("level\t2\tCity", "waited"));

    Application::EndRun();
    host->StartLoadScene(1);
    test::Step();
    DestroyNow(host);
    EXPECT_THAT(log.Errors(), testing::IsEmpty());
    EXPECT_THAT(Printed(), ElementsAre("quit"));
}

TEST_F(Host, EachForwarderReachesItsFunction) {
    const Ref<LuaEngine> host = Start(R"(
        for name in ([[OnApplicationFocus OnApplicationPause OnNetConnectStateChange OnNetReConnectStateChange
                       OnNetReconnecting OnSceneStartLoad OnSceneLoaded OnObjMobUseSkill]]):gmatch("%w+") do
            _G[name] = function(...) print(name, ...) end
        end
        function OnObjUseSkill(id, pos) print(type(id), id, pos) end
        DungeonMgr = {Gold = function(factor) return 7 * factor end}
    )");
    Printed();
    Application::onFocus(true);
    Application::onPause(false);
    host->OnConnectStateChange(true);
    host->OnReConnectStateChange(false);
    host->Reconnecting(2);
    host->StartLoadScene(1001);
    host->SceneLoaded();
    host->ObjUseSkill(UINT64_MAX, 4);
    host->ObjMobUseSkill(9);
    EXPECT_THAT(Printed(),
                ElementsAre("OnApplicationFocus\ttrue", "OnApplicationPause\tfalse", "OnNetConnectStateChange\ttrue",
                            "OnNetReConnectStateChange\tfalse", "OnNetReconnecting\t2", "OnSceneStartLoad\t1001",
                            "OnSceneLoaded", "string\t18446744073709551615\t4", "OnObjMobUseSkill\t9"));

    EXPECT_EQ(host->GetLuaFunction("DungeonMgr.Gold").Call<int>(2), 14);
    EXPECT_FALSE(host->GetLuaFunction("DungeonMgr.Gold.More"));
    EXPECT_FALSE(host->GetTable("OnSceneLoaded"));
    EXPECT_EQ(log.Count("does not exist"), 2);
}

TEST_F(Host, ABodyArrivesByteForByteAlsoAfterAnError) {
    const Ref<LuaEngine> host = Start(R"(
        function Main() error("no start") end
        function OnReceiveProcMsg(body)
            if #body == 7 then error("bad body") end
            print(body:byte(1, -1))
        end
    )");
    ASSERT_EQ(LuaEngine::Instance(), host);
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("no start")));
    MsgHander::Init();
    MsgHander::PutCmd({0xA1, 0x0A, 0, 0, 0, 0});  // no payload
    MsgHander::PutCmd({0xA1, 0x0A, 0, 0, 0, 0, 1});
    MsgHander::PutCmd({0xA1, 0x0A, 0, 0, 0, 0, 0, 0xFF});  // not for the scripts
    MsgHander::PutCmd({0xA1, 0x0A, 0xFF, 0, 0, 0, 1, 0, 0xFF, 0});
    const int height = host->Vm().StackHeight();
    Printed();
    MsgHander::Update();
    EXPECT_THAT(log.Errors(), ElementsAre(AllOf(HasSubstr("Main.lua:4: bad body"), HasSubstr("stack traceback:"))));
    EXPECT_THAT(Printed(), ElementsAre("161\t10\t255\t0\t0\t0\t1\t0\t255\t0"));
    EXPECT_EQ(host->Vm().StackHeight(), height);

    DestroyNow(host);
    MsgHander::PutCmd({0xA1, 0x0A, 0, 0, 0, 0, 1});
    MsgHander::Update();
    EXPECT_THAT(Printed(), testing::IsEmpty());
}

TEST_F(Host, AMissingEntryFileIsSurvivedButAFailedBindStepIsNot) {
    const Ref<LuaEngine> host = SceneObject::Create()->AddComponent<LuaEngine>();
    EXPECT_TRUE(log.Has("Not Find Lua File Main.lua"));
    EXPECT_EQ(LuaEngine::Instance(), host);
    DestroyNow(host);

    LuaHostBase::bindStep = [](LuaVm& vm) { vm.Library("NoModuleIsOpen"); };
    Start("print('loaded')");
    EXPECT_FALSE(log.Has("loaded"));
    EXPECT_FALSE(LuaEngine::Instance());
}

TEST_F(Host, AModuleIsLookedForInFourPlaces) {
    const test::TestContent content(
        test::TestContent::Sources{{"resources/Lua/Binding/a/b.luac.bytes", "return 'resource'"}});
    Resources::Mount(content.AppFolder());
    const std::pair<std::string, std::filesystem::path> places[] = {
        {"source", Write("a/b.lua", "return 'source'")},
        {"compiled", Write("a/b.luac", "return 'compiled'")},
        {"binding", Write("Binding/a/b.luac", "return 'binding'")},
    };
    Write("Binding/a/c.lua", "return 'never'");
    const Ref<LuaEngine> host = Start("function Load(name) package.loaded[name] = nil return require(name) end");
    const LuaFunctionRef load = host->GetLuaFunction("Load");

    for (const auto& [expected, path] : places) {
        bool decode = false;
        EXPECT_TRUE(LuaFileLoader::Instance().ReadFile("a/b.lua", decode));
        EXPECT_EQ(decode, expected != "source");
        EXPECT_EQ(load.Call<std::string>("a.b"), expected);
        Files::Remove(path);
    }
    const Ref<TextAsset> resource = Resources::Load<TextAsset>("Lua/Binding/a/b.luac");
    ASSERT_TRUE(resource);
    EXPECT_EQ(load.Call<std::string>("a.b"), "resource");
    EXPECT_FALSE(resource) << "unloaded once it has been read";
    EXPECT_THAT([&] { load.Call("a.c"); }, testing::ThrowsMessage<LuaError>(HasSubstr("Not Find Lua File a/c")));
}

TEST_F(Host, ACompiledChunkIsRefusedWholeOrDamagedWithoutACrash) {
    const std::string compiled = Bytecode("compiled");
    std::string damaged = compiled;
    for (std::size_t at = 5; at < damaged.size(); at += 7) damaged[at] = static_cast<char>(~damaged[at]);
    Write("a/whole.luac", compiled);
    Write("a/damaged.luac", damaged);
    Write("Main.luac", compiled);
    const Ref<SceneObject> holder = SceneObject::Create("LuaHostBase");
    holder->KeepAcrossScenes();
    const Ref<LuaEngine> host = holder->AddComponent<LuaEngine>();
    EXPECT_TRUE(log.Has("the script Main.lua is a compiled chunk, which is not loaded: only script text is"));
    DestroyNow(host);

    const Ref<LuaEngine> second = Start(R"(
        function Load(name)
            local ok, problem = pcall(require, name)
            local chunk, loadProblem = loadfile(name)
            return tostring(ok) .. " " .. problem .. " | " .. tostring(chunk) .. " " .. loadProblem
        end
    )");
    const LuaFunctionRef load = second->GetLuaFunction("Load");
    for (const std::string name : {"a/whole", "a/damaged"}) {
        EXPECT_EQ(
            load.Call<std::string>(name),
            fmt::format("false the script {0} is a compiled chunk, which is not loaded: only script text is | nil "
                        "the script {0} is a compiled chunk, which is not loaded: only script text is",
                        name));
    }
}

TEST_F(Host, NoNameLeadsOutOfTheScriptFolders) {
    Write("inside.lua", "return 1");
    const std::string outside = data.Write("outside.lua", "print('escaped')");
    const Ref<LuaEngine> host = Start(R"(
        function Try(outside)
            assert(dofile("inside") == 1 and loadfile("inside.lua")() == 1 and require("ffi"))
            package.path = outside
            for _, name in ipairs({"../../outside", "..\0/x", outside, "outside"}) do
                assert(not pcall(require, name) and not pcall(dofile, name) and not loadfile(name), name)
            end
        end
    )");
    host->GetLuaFunction("Try").Call(outside);
    EXPECT_FALSE(log.Has("escaped"));
}

}  // namespace
