#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "support/engine/test_content.h"

class LuaEngine;
class MainPlayerInfo;

namespace test {

/// The managers that actors in a stage reach through the root, without a connection: what the client sends goes
/// nowhere. The scene manager has entered its scene, the ability manager is there, and the main player manager holds
/// a main player of `id` and `camp`, whose record this returns.
std::shared_ptr<MainPlayerInfo> StartManagers(std::uint64_t id, std::uint32_t camp);

/// A running script host on the content's "Lua/Main.lua", which holds an empty Main, a table HeroMgr and `script`;
/// empty when it did not start.
engine::Ref<LuaEngine> StartScripts(const TestContent& content, const std::string& script);

}  // namespace test
