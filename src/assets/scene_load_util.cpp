/*
 * Drives the two-phase load of the base class for scenes and binds what arrives.
 * StartLoadResources hands over the names, and the base class comes back through InitFinalObject
 * or OnFinalObjectMissing. From there either LoadingScene binds the scene or GiveUp records the
 * failure; both end by setting `canAsyncBind`, which the second phase waits for. Navigation maps
 * have a path of their own, from StartLoadMapConfig to BindMap, which needs no configuration
 * record.
 */
#include "assets/scene_load_util.h"

#include "assets/asset_mng.h"
#include "config/config_mng.h"
#include "engine/core/class_info.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/scenes.h"
#include "engine/core/transform.h"
#include "engine/packages/package_requests.h"

void SceneLoadUtil::OnCreate() {
    instance = this;
    mainPath = AssetMng::GetPathWithoutExtension("Scene/");
    if (!GetTransform().Parent()) Owner().KeepAcrossScenes();
}

void SceneLoadUtil::OnDestroy() {
    // An instance that has been replaced by a later one must not clear the later one's entry.
    if (instance == this) instance = nullptr;
}

void SceneLoadUtil::StartLoadConfig(const std::string& _sceneName, int /*_sceneIndex*/, engine::Action _callBack) {
    LoadConfig({_sceneName}, std::move(_callBack));
}

void SceneLoadUtil::StartLoadResources(const std::string& _sceneName, int _sceneIndex, engine::Action _callBack) {
    std::vector<std::string> names;
    // Without a row the scene is loaded alone, with no navigation map beside it.
    if (const auto row = ConfigMng::Instance().GetSceneRef(_sceneIndex)) names.push_back(row->replaceNavmesh);
    names.push_back(_sceneName);
    // Set before the load starts, because InitFinalObject and OnFinalObjectMissing compare against
    // it to tell the scene from its navigation map.
    loadingSceneName = _sceneName;
    LoadResources(std::move(names), std::move(_callBack), true);
}

void SceneLoadUtil::InitFinalObject(const std::string& _name) {
    // The test finds "nav" anywhere in the name: "nav_01" counts as a map and is not loaded as a
    // scene here, and so does "naval_base". If such a name is the awaited scene itself, the wait
    // has to be ended, since no LoadingScene will do it.
    if (_name.find("nav") == std::string::npos) {
        StartRoutine(LoadingScene(_name));
    } else if (_name == loadingSceneName) {
        GiveUp(_name, "The scene " + _name + " is named like a navigation map and is not loaded");
    }
}

void SceneLoadUtil::OnFinalObjectMissing(const std::string& _name) {
    if (_name == loadingSceneName) GiveUp(_name, "The scene " + _name + " has no package and stays unbound");
}

void SceneLoadUtil::GiveUp(const std::string& name, const std::string& why) {
    engine::Log::Error(why);
    MarkFailed(name);
    canAsyncBind = true;
}

// The name is taken by value because the routine goes on after the caller's string may be gone.
engine::Routine SceneLoadUtil::LoadingScene(std::string _name) {
    const auto load = engine::Scenes::Load(_name, engine::SceneMode::Additive);
    co_await load;
    if (load->Failed()) {
        GiveUp(_name, "The scene " + _name + " did not load: " + load->Error());
        co_return;
    }
    lastSceneNameList.push_back(_name);
    engine::Scenes::SetActive(_name);
    // The scene has to be loaded by now, since binding looks its root up by name. The flag follows
    // last, so that whoever waits for it finds the materials bound.
    TryBindSceneRelation(curConfigList);
    canAsyncBind = true;
}

void SceneLoadUtil::TryBindSceneRelation(const ConfigList& _data) {
    // The loop runs over a copy: LoadingScene passes the member `curConfigList` by reference, and
    // `onSceneBound` runs outside code that could change it.
    for (const auto& config : ConfigList(_data)) TryBindSceneRelation(config);
}

void SceneLoadUtil::TryBindSceneRelation(const engine::Ref<SceneConfigData>& _data) {
    if (!_data || !_data->sceneAsset) {
        engine::Log::Error("The SceneConfigData has some problem , please check it !");
        return;
    }
    const std::string& sceneName = _data->sceneAsset->sceneName;
    // The scene must contain an object with the scene's own name, or it stays unbound.
    const auto root = engine::SceneObject::Find(sceneName);
    if (!root) {
        engine::Log::Error(sceneName + " 场景对象为空!请美术检查资源名称以及配置文件！");
        return;
    }
    // After a reload another object may still be filed under this name; it is destroyed before the
    // new root takes its place. Binding the same root again leaves it alone.
    if (const auto* filed = finalObjDic.Find(sceneName); filed && *filed != root) {
        if (*filed) engine::DestroyNow(*filed);
    }
    finalObjDic.Set(sceneName, root);
    if (onSceneBound) onSceneBound(root);
    ProcessGameObjectRelation(root, &_data->sceneAsset->gameObjectRelationship);
}

void SceneLoadUtil::StartLoadMapConfig(const std::string& _sceneName, int _sceneIndex, engine::Action _callBack) {
    const auto row = ConfigMng::Instance().GetSceneRef(_sceneIndex);
    if (!row) {
        engine::Log::Error("场景 " + _sceneName + "的配置文件找不到！");
        // The callback runs on this failure too, so that the pipeline behind it goes on.
        if (_callBack) _callBack();
        return;
    }
    StartRoutine(LoadMapConfig(mainPath, row->replaceNavmesh, std::move(_callBack)));
}

void SceneLoadUtil::BindMap(const std::string& name) {
    if (const auto map = engine::SceneObject::Find(name)) {
        if (const auto* filed = finalObjDic.Find(name); filed && *filed && *filed != map) engine::DestroyNow(*filed);
        finalObjDic.Set(name, map);
    }
    if (initSector) initSector();
}

engine::Routine SceneLoadUtil::LoadMapConfig(std::string _mainPath, std::string _name, engine::Action _callBack) {
    // The package was filed by an earlier load, so only the scene is loaded again; opening the
    // package is skipped.
    if (prefabAssetBundleRefDic.Contains(_name)) {
        co_await engine::Scenes::Load(_name, engine::SceneMode::Additive);
        lastSceneNameList.push_back(_name);
        BindMap(_name);
        if (_callBack) _callBack();
        co_return;
    }
    const auto request = engine::Package::OpenAsync(_mainPath + _name + ".object");
    co_await std::shared_ptr<engine::Operation>(request);
    if (const auto package = request->Result()) {
        prefabAssetBundleRefDic.Set(_name, package);
        const auto load = engine::Scenes::Load(_name, engine::SceneMode::Additive);
        lastSceneNameList.push_back(_name);
        // The scene load is not awaited on this path, so its continuation may run when this
        // component is gone; the reference then tests false and nothing is bound.
        const engine::Ref<SceneLoadUtil> self = this;
        load->Then([self, _name] {
            if (self) self->BindMap(_name);
        });
    } else {
        engine::Log::Error(_name + " 资源为空!");
    }
    if (_callBack) _callBack();
}

MIREL_REGISTER(SceneLoadUtil);
