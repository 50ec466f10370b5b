/*
 * Puts the script folder paths together anew on every call, from the application's own folder or
 * its data folder.
 */
#include "game/scripting/lua_const.h"

#include <fmt/core.h>

#include "engine/device/application.h"

namespace LuaConst {

std::string luaDir() {
    return engine::Application::AppFolder() + "/Lua";
}

std::string bindingDir() {
    return engine::Application::AppFolder() + "/Binding/Lua";
}

std::string luaResDir() {
    return fmt::format("{0}/{1}/Lua", engine::Application::DataFolder(), osDir);
}

std::string luaResDir1() {
    return fmt::format("{0}/{1}/Binding/Lua", engine::Application::DataFolder(), osDir);
}

// Ends in a slash, unlike the other paths here.
std::string zbsDir() {
    return luaResDir() + "/mobdebug/";
}

}  // namespace LuaConst
