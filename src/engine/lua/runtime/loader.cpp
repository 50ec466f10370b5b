#include <fmt/core.h>

#include <algorithm>
#include <lua.hpp>

#include "engine/lua/lua_file_source.h"
#include "engine/lua/runtime/libraries.h"
#include "engine/lua/runtime/state.h"

namespace engine::lua {
namespace {

// Only the loader of `package.preload` is kept from Lua's own.
constexpr std::string_view kInstall = R"(
local native, error = ..., error
package.loaders = {package.loaders[1], native.SearchModule}
package.path, package.cpath, package.loadlib = "", "", nil
loadfile = native.LoadFile

function dofile(name)
    local chunk, problem = native.LoadFile(name)
    if not chunk then error(problem, 0) end
    return chunk()
end
)";

std::optional<std::string> Read(const std::string& fileName) {
    bool decode = false;
    LuaFileSource* source = LuaFileSource::Current();
    return source ? source->ReadFile(fileName, decode) : std::nullopt;
}

std::string NotFound(const std::string& fileName) {
    const LuaFileSource* source = LuaFileSource::Current();
    return source ? source->FindFileError(fileName) : "no file source to read " + fileName + " from";
}

int LoadFile(LuaStack& stack) {
    const auto fileName = stack.Get<std::string>(1);
    try {
        PushFile(stack, fileName);
        return 1;
    } catch (const LuaError& error) {
        stack.PushNil();
        stack.PushText(error.what());
        return 2;
    }
}

/// Gives `require` the module's chunk, or a line for its error message.
int SearchModule(LuaStack& stack) {
    auto fileName = stack.Get<std::string>(1);
    std::replace(fileName.begin(), fileName.end(), '.', '/');
    if (const std::optional<std::string> chunk = Read(fileName)) {
        PushChunk(stack, *chunk, "@" + fileName);
    } else {
        stack.PushText("\n\t" + NotFound(fileName));
    }
    return 1;
}

}  // namespace

void PushChunk(LuaStack& stack, std::string_view chunk, const std::string& chunkName) {
    // Compiled chunks go unchecked into the interpreter, and damaged ones crash it; a file may arrive damaged, or
    // from elsewhere, so only script text is loaded.
    if (chunk.starts_with(LUA_SIGNATURE[0])) {
        const std::string_view name = std::string_view(chunkName).substr(chunkName.starts_with('@') ? 1 : 0);
        throw LuaError(
            fmt::format("the script {} is a compiled chunk, which is not loaded: only script text is", name));
    }
    if (luaL_loadbufferx(stack.Thread(), chunk.data(), chunk.size(), chunkName.c_str(), "t") == 0) return;
    const std::string problem(stack.Text(-1));
    stack.Pop();
    throw LuaError(problem);
}

void PushFile(LuaStack& stack, const std::string& fileName) {
    const std::optional<std::string> chunk = Read(fileName);
    if (!chunk) throw LuaError(NotFound(fileName));
    PushChunk(stack, *chunk, "@" + fileName);
}

void OpenLoader(LuaVm& vm, State& state) {
    ClassRecord& hidden = state.classes.Create("loader");
    Registration<void>(state, hidden).Native("LoadFile", &LoadFile).Native("SearchModule", &SearchModule);
    vm.Load(kInstall, "[loader]").Call(state.classes.TableOf(hidden));
}

}  // namespace engine::lua
