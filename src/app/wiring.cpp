#include "app/wiring.h"

#include "engine/device/application.h"
#include "engine/lua/lua_host_base.h"
#include "engine/packages/resources.h"
#include "script/lua_binder.h"

void StartApplication() {
    // TODO: set DebugRender::mainCamera (GameCenter::cameraMng), DebugRender::uiCamera (UIManager::uiCamera),
    // DebugRender::luaKilobytes (LuaEngine::GetLuaMemCount) and GameSys::developmentPatternOf (GameCenter).
    // TODO: set ComponentPool::finalObjCacheTrans (EffectLoadUtil::finalObjCacheTrans).
    engine::LuaHostBase::bindStep = &LuaBinder::BindAll;
    engine::Resources::Mount(engine::Application::AppFolder());
}
