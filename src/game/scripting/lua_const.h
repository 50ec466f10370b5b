#pragma once

#include <string>

/// The script folders and the switches of the host. LuaFileLoader has a folder of its own and uses none of these.
namespace LuaConst {

inline constexpr const char* osDir = "assetbundles_android";

// In the application's own folder.
std::string luaDir();
std::string bindingDir();

// In the data folder.
std::string luaResDir();
std::string luaResDir1();
std::string zbsDir();

/// What the script host asks for besides the standard libraries: no socket library and no remote debugger.
inline constexpr bool openLuaSocket = false;
inline constexpr bool openLuaDebugger = false;

}  // namespace LuaConst
