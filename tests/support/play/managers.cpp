/*
 * Sets up the statics that a fight or script test relies on. StartManagers sets the key for the
 * frame lengths, then creates the network, scene, ability and player managers, the last from a
 * record with just an id and a camp. StartScripts writes a main script into the test's content and
 * steps frames until the Lua engine is up.
 */
#include "support/play/managers.h"

#include <filesystem>
#include <fstream>

#include "behaviour/ability/ability_mng.h"
#include "engine/core/scene_object.h"
#include "engine/device/settings.h"
#include "game/game_center.h"
#include "game/scene/scene_mng.h"
#include "game/scripting/lua_engine.h"
#include "net/net_msg_mng.h"
#include "protocol/messages/pt_usr_info_b102.h"
#include "support/engine/harness.h"
#include "world/player/main_player_info.h"
#include "world/player/main_player_mng.h"

namespace test {

std::shared_ptr<MainPlayerInfo> StartManagers(std::uint64_t id, std::uint32_t camp) {
    engine::Settings::Set("pswCode", std::int64_t{12345});
    NetMsgMng::CreateNew("127.0.0.1", NetMsgMng::kDefaultPort);
    GameCenter::sceneMng = SceneMng::CreateNew();
    GameCenter::sceneMng->EnterSucceed(true);
    GameCenter::abilityMng = AbilityMng::CreateNew();
    pt_usr_info_b102 record;
    record.id = id;
    record.camp = camp;
    const auto player = std::make_shared<MainPlayerInfo>(record);
    GameCenter::mainPlayerMng = MainPlayerMng::CreateNew(player);
    return player;
}

engine::Ref<LuaEngine> StartScripts(const TestContent& content, const std::string& script) {
    const std::filesystem::path main = content.Path("Lua/Main.lua");
    std::filesystem::create_directories(main.parent_path());
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // host exists.
    std::ofstream(main) << "function Main() end\nHeroMgr = {}\n" << script;
    const engine::Ref<LuaEngine> host = engine::SceneObject::Create("LuaHostBase")->AddComponent<LuaEngine>();
    return StepUntil([] { return static_cast<bool>(LuaEngine::Instance()); }) ? host : nullptr;
}

}  // namespace test
