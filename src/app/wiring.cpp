/*
 * Fills the static hooks through which the debug, camera, fitting and Lua code reach the UI, the
 * game root and the Lua host. The hooks are installed first, then the application folder is
 * mounted, and last the update list address is passed on if it comes from the settings. The
 * lambdas capture nothing and look their objects up when called, so they may be installed before
 * those objects exist.
 */
#include "app/wiring.h"

#include "behaviour/ability/damage_mgr.h"
#include "engine/core/scene_object.h"
#include "engine/device/application.h"
#include "engine/device/settings.h"
#include "engine/lua/lua_host_base.h"
#include "engine/packages/resources.h"
#include "foundation/debug/debug_render.h"
#include "foundation/debug/game_sys.h"
#include "game/game_center.h"
#include "game/scripting/lua_engine.h"
#include "presentation/camera/camera_mng.h"
#include "presentation/fitting/camera_rect_adaptive.h"
#include "script/lua_binder.h"
#include "ui/ui_manager.h"

void StartApplication() {
    DebugRender::mainCamera = [] {
        // The camera manager may be absent, and the hook then gives null.
        const engine::Ref<CameraMng>& cameras = GameCenter::cameraMng;
        return cameras ? cameras->mainCamera : nullptr;
    };
    CameraMng::isClickInUI = &UIManager::IsClickInUI;
    CameraMng::uiCamera = [] { return UIManager::uiCamera; };
    DebugRender::uiCamera = [] { return UIManager::uiCamera; };
    CameraRectAdaptive::uiScreenSize = [] {
        return engine::ScreenSize{UIManager::ScreenWidth(), UIManager::ScreenHeight()};
    };
    // An object without a Game component gives no value, which is different from a pattern of
    // false.
    GameSys::developmentPatternOf = [](engine::SceneObject& object) -> std::optional<bool> {
        const engine::Ref<Game> root = object.GetComponent<Game>();
        return root ? std::optional<bool>(root->isDevelopmentPattern) : std::nullopt;
    };
    engine::LuaHostBase::bindStep = &LuaBinder::BindAll;
    DamageMgr::uiCamera = [] { return UIManager::uiCamera; };
    DebugRender::luaKilobytes = [] {
        const engine::Ref<LuaEngine>& host = LuaEngine::Instance();
        // The memory count is asked for only while the host runs; otherwise there is no value, not
        // 0.
        return host && host->IsRunning() ? std::optional<double>(host->GetLuaMemCount()) : std::nullopt;
    };
    engine::Resources::Mount(engine::Application::AppFolder());
    // Only a platform's SDK reports the address of the update list; elsewhere it is a setting, known from the start.
    if (!engine::Settings::GetBool("isPlatform")) GameCenter::OnMd5UrlInited(engine::Settings::GetString("updateUrl"));
}
