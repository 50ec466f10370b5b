/*
 * Turns effect packages into ready templates and answers requests by effect name. A request is
 * served from the filed templates, joins a load already waiting under that name, or starts one.
 * The blocking and the routine load keep the same order: the effect's package, its textures, its
 * materials, the material dependencies, and last the template with its relations. The scene steps
 * hand a whole preload list to the base loader instead.
 */
#include "assets/effect_load_util.h"

#include "assets/asset_mng.h"
#include "engine/core/class_info.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/packages/package.h"

void EffectLoadUtil::OnCreate() {
    instance = this;
    mainPath = AssetMng::GetPathWithoutExtension("FXEffect/");
}

void EffectLoadUtil::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void EffectLoadUtil::StartLoadConfig(const std::string&, int, engine::Action _callBack) {
    // Templates can die while their names stay filed, and GetSingleEffect would hand out such an
    // entry as none instead of loading again. The names are gathered first so that the table is
    // not changed during the walk.
    std::vector<std::string> gone;
    for (const auto& [name, effect] : finalObjDic) {
        if (!effect) gone.push_back(name);
    }
    for (const std::string& name : gone) finalObjDic.Remove(name);

    const auto preload = effectPreloadList ? effectPreloadList() : std::nullopt;
    if (!preload) {
        if (_callBack) _callBack();
        return;
    }
    if (trimEffectPools) trimEffectPools(*preload);
    LoadConfig(*preload, std::move(_callBack));
}

void EffectLoadUtil::StartLoadResources(const std::string&, int, engine::Action _callBack) {
    const auto preload = effectPreloadList ? effectPreloadList() : std::nullopt;
    if (!preload) {
        if (_callBack) _callBack();
        return;
    }
    LoadResources(*preload, std::move(_callBack), false);
}

void EffectLoadUtil::TryBindSceneRelation(const ConfigList& _data) {
    for (const auto& config : ConfigList(_data)) TryBindSceneRelation(config);
}

// Makes the template from its package unless a live one is filed, then binds its relations; a
// template that is already there is bound again but not copied again.
void EffectLoadUtil::TryBindSceneRelation(const engine::Ref<SceneConfigData>& _data) {
    if (!_data) return;
    const std::string& name = _data->Name;
    const auto* filed = finalObjDic.Find(name);
    if (!filed || !*filed) {
        const auto* package = prefabAssetBundleRefDic.Find(name);
        // A package unloaded earlier stays filed as a dead reference. It is dropped here and then
        // counts as not found, which leads to the error below.
        if (package && !*package) {
            prefabAssetBundleRefDic.Remove(name);
            package = nullptr;
        }
        if (package) {
            const engine::Ref<engine::Package> source = *package;
            const auto assets = source->LoadAll();
            const auto templ = assets.empty() ? nullptr : assets.front().As<engine::SceneObject>();
            if (templ) {
                const auto effect = engine::Instantiate(*templ, {10000, 10000, 10000}, engine::Quaternion::identity);
                effect->SetName(name);
                effect->SetActive(false);
                finalObjDic.Set(name, effect);
                if (prepareTemplate) prepareTemplate(effect);
            }
            // The objects already made from it stay; the entry stays, as a package that no longer exists.
            source->Unload(false);
        } else {
            engine::Log::Error(
                "找不到名为 " + name +
                " 的预制资源，请检查！如果前面没有其他加载报错，有可能是配置表和资源名称的大小写不匹配的问题！");
        }
    }
    // Looked up again because the branch above may have filed a template since; when it could not,
    // this stops before the binding.
    filed = finalObjDic.Find(name);
    if (!filed || !*filed) {
        engine::Log::Error("找不到名为 " + name + "的预制，请检查");
        return;
    }
    if (_data->sceneAsset) {
        ProcessGameObjectRelation(*filed, &_data->sceneAsset->gameObjectRelationship);
        if (finalObjCacheTrans) (*filed)->GetTransform().SetParent(finalObjCacheTrans);
    } else {
        engine::Log::Error("配置文件有问题，请检查!");
    }
}

void EffectLoadUtil::GetSingleEffect(const std::string& _effectName, EffectCallback _callBack, bool async) {
    if (_effectName.empty()) return;
    if (const auto* filed = finalObjDic.Find(_effectName)) {
        if (_callBack) _callBack(*filed);
        return;
    }
    // A request for an effect that is loading only joins the wait. Even one with async false is
    // then answered when that load ends, not inside the call.
    if (const auto waiting = waitingAction.find(_effectName); waiting != waitingAction.end()) {
        if (_callBack) waiting->second.Add(std::move(_callBack));
        return;
    }
    const bool hasCallBack = static_cast<bool>(_callBack);
    // Filed before the load starts, because the blocking load runs done inside the call and done
    // looks the callbacks up here.
    if (hasCallBack) waitingAction[_effectName].Add(std::move(_callBack));
    const engine::Ref<EffectLoadUtil> self = this;
    const engine::Action done = [self, _effectName, hasCallBack] {
        if (!self || !hasCallBack) return;
        const auto waiting = self->waitingAction.find(_effectName);
        if (waiting == self->waitingAction.end()) return;
        // Taken out and erased before the calls, so a callback that asks for the same effect again
        // does not add itself to the event being run.
        const auto callBacks = std::move(waiting->second);
        self->waitingAction.erase(waiting);
        callBacks(self->FinalObject(_effectName));
    };
    if (async) {
        LoadSingleEffectAsync(_effectName, done);
    } else {
        LoadSingleEffect(_effectName, done);
    }
}

void EffectLoadUtil::GetSingleEffectGameObj(const std::string& _effectName, EffectCallback _callBack, bool async,
                                            bool _active) {
    GetSingleEffect(
        _effectName,
        [_callBack, _active](const engine::Ref<engine::SceneObject>& effect) {
            if (!_callBack) return;
            if (!effect) return _callBack(nullptr);
            const auto copy = engine::Instantiate(*effect);
            if (_active) LoadUtil::SetActive(copy, true);
            _callBack(copy);
        },
        async);
}

void EffectLoadUtil::DestroySingleEffect(const std::string& _effectName, bool unloadRes) {
    const auto* filed = finalObjDic.Find(_effectName);
    // An effect without a filed template is left as it is, its textures and materials included.
    if (!filed) return;
    if (*filed) engine::Destroy(*filed);
    finalObjDic.Remove(_effectName);
    if (const auto* package = prefabAssetBundleRefDic.Find(_effectName)) {
        if (*package) (*package)->Unload(true);
        prefabAssetBundleRefDic.Remove(_effectName);
    }
    if (!unloadRes) return;
    if (const auto config = Config(_effectName)) {
        for (const std::string& texture : config->textureDataList) m_loadCache.UnLoadTexture(texture, false);
        for (const std::string& material : config->materialDataList) m_loadCache.UnLoadMaterial(material, false);
    }
}

void EffectLoadUtil::LoadSingleEffect(const std::string& _name, engine::Action _callBack) {
    if (const auto config = Config(_name)) {
        DownloadSingleFinalObject(_name);
        for (const std::string& texture : std::vector(config->textureDataList)) DownloadTexture(texture, false);
        for (const std::string& material : std::vector(config->materialDataList)) DownloadMaterial(material, false);
        BindMaterialDepend(config->materialAssetList);
        TryBindSceneRelation(config);
    } else {
        engine::Log::Error("can't find config data that names " + _name);
    }
    // Comes after a missing config too: it answers the waiting requests and removes their entry,
    // which would otherwise swallow later requests for this name.
    if (_callBack) _callBack();
}

void EffectLoadUtil::LoadSingleEffectAsync(const std::string& _name, engine::Action _callBack) {
    StartRoutine(LoadSingleEffectRoutine(_name, std::move(_callBack)));
}

void EffectLoadUtil::LoadSingleEffect_(const std::string& _name, engine::Action _callBack, bool /*async*/) {
    LoadSingleEffectAsync(_name, std::move(_callBack));
}

// The name is taken by value because the routine goes on over later frames, when the caller's
// string may be gone.
engine::Routine EffectLoadUtil::LoadSingleEffectRoutine(std::string _name, engine::Action _callBack) {
    const auto config = Config(_name);
    if (!config) {
        engine::Log::Error("can't find config data that names " + _name);
        if (_callBack) _callBack();
        co_return;
    }
    // Each kind must have arrived before the next begins. The counters are the loader's, not this
    // effect's, so a wait may also cover other downloads of that kind.
    DownloadSingleFinalObjectAsync(_name);
    while (finalObjectPendings > 0) co_await engine::NextFrame{};
    for (const std::string& texture : std::vector(config->textureDataList)) DownloadTexture(texture, true);
    while (texturePendings > 0) co_await engine::NextFrame{};
    for (const std::string& material : std::vector(config->materialDataList)) DownloadMaterial(material, true);
    while (materialPendings > 0) co_await engine::NextFrame{};
    BindMaterialDepend(config->materialAssetList);
    TryBindSceneRelation(config);
    if (_callBack) _callBack();
}

MIREL_REGISTER(EffectLoadUtil);
