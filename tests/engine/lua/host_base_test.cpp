/*
 * Starts a script host that wants a socket library and a remote debugger, and checks that it logs
 * one error for each and still runs Main from a source held in memory.
 */
#include <gtest/gtest.h>

#include "engine/core/class_info.h"
#include "engine/core/scene_object.h"
#include "engine/lua/lua_file_source.h"
#include "engine/lua/lua_host_base.h"
#include "support/engine/harness.h"

namespace {

using namespace engine;

class MainOnly : public LuaFileSource {
public:
    std::optional<std::string> ReadFile(const std::string& fileName, bool& decode) override {
        // The text is already plain Lua, so nothing has to be decoded.
        decode = false;
        // Other files count as absent, so the host has to start with Main.lua alone.
        if (fileName != "Main.lua") return std::nullopt;
        return "function Main() print('main ran') end";
    }
    std::string FindFileError(const std::string& fileName) const override { return "no " + fileName; }
};

/// Asks for both extras, which this layer does not have.
class AskingHost : public LuaHostBase {
protected:
    LuaFileSource& InitLoader() override { return source; }
    Extras WantedExtras() const override { return {.socketLibrary = true, .remoteDebugger = true}; }

private:
    MainOnly source;
};

}  // namespace

MIREL_REGISTER(AskingHost);

namespace {

TEST(LuaHostBase, AHostThatAsksForASocketLibraryOrADebuggerIsToldAndRunsWithout) {
    const test::LogCapture log;
    const Ref<AskingHost> host = SceneObject::Create("Host")->AddComponent<AskingHost>();
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"The scripts' socket library is not part of this client",
                                                      "The remote script debugger is not part of this client"}));
    EXPECT_TRUE(log.Has("main ran"));
    EXPECT_TRUE(host->IsRunning());
    // Takes the host away and lets a frame pass without it.
    DestroyNow(&host->Owner());
    test::Step();
}

}  // namespace
