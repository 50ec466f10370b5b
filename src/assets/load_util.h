#pragma once

#include <functional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "assets/load_cache.h"
#include "config/scene_config_data.h"
#include "engine/core/behaviour.h"
#include "engine/core/routine.h"
#include "foundation/containers/ordered_map.h"

namespace engine {
class Package;
}

/// What the scene and effect loaders share. A loader assembles named final objects, each from its configuration, an
/// object package "{name}.object" and texture and material packages that other final objects share.
///
/// A load runs in two phases: the configurations, then what the last load did not have already. Afterwards the
/// materials are bound to the objects, and what the new set no longer names is dropped.
class LoadUtil : public engine::Behaviour {
public:
    using ShaderPropertyType = ::ShaderPropertyType;
    using ConfigList = std::vector<engine::Ref<SceneConfigData>>;

    const std::string& MainPath() const { return mainPath; }
    LoadCache& loadCache() { return m_loadCache; }
    /// Every texture and material of the last load.
    engine::Ref<SceneConfigData> LastConfigList() const { return MergeNeed(lastConfigList); }

    /// Loads every configuration below the folder "Config"; `finish` runs once all have been answered.
    void PreLoadAllConfig(std::function<void()> finish);
    /// The second phase; `_asyncBind` leaves the binding to the derived class, which sets `canAsyncBind`.
    void LoadResources(std::vector<std::string> _wholeNeedNames, engine::Action _callBack, bool _asyncBind);
    /// Gives the objects of a hierarchy their materials from the load cache, by slot.
    void ProcessGameObjectRelation(const engine::Ref<engine::SceneObject>& _prefab,
                                   const GameObjectRelationship* _relationship);
    /// Lets go of the textures and materials that the last load does not use.
    virtual void UnLoadUseness();

    /// One record with every texture and material of the list, each once, in first-seen order.
    static engine::Ref<SceneConfigData> MergeNeed(const ConfigList& _data);
    /// Switches the object and makes all its direct children active.
    static engine::Ref<engine::SceneObject> SetActive(const engine::Ref<engine::SceneObject>& _obj, bool _active);

    /// A configuration that the preload filed, or none.
    engine::Ref<SceneConfigData> Config(const std::string& name) const;
    engine::Ref<engine::SceneObject> FinalObject(const std::string& name) const;
    bool HasObjectPackage(const std::string& name) const { return prefabAssetBundleRefDic.Contains(name); }
    const std::vector<std::string>& NeedLoadList() const { return needLoadList; }
    const ConfigList& LastConfigs() const { return lastConfigList; }
    int Pendings() const { return materialPendings + texturePendings + finalObjectPendings; }

    bool canAsyncBind = true;

protected:
    void LoadConfig(std::vector<std::string> _wholeNeedNames, engine::Action _callBack);
    static void CompareMain(const std::vector<std::string>& _newData, const ConfigList* _oldData,
                            std::vector<std::string>& _needload);
    void CompareChilds(const ConfigList& _newData, engine::Ref<SceneConfigData>& _needload);

    virtual void DeleteMainAssetBundle(const std::vector<std::string>& _loadList);
    void DownloadTexture(const std::string& name, bool async);
    void DownloadMaterial(const std::string& name, bool async);
    void DownloadFinalObject(const std::string& _mainPath, const std::vector<std::string>& _list, std::size_t _index);
    void DownloadSingleFinalObjectAsync(const std::string& name);
    void DownloadSingleFinalObject(const std::string& name);
    void BindMaterialDepend(const std::vector<MaterialAsset>& _materialAssetList);
    static std::vector<MaterialAsset> MergeMaterialAssetList(const ConfigList& _configList);

    /// Makes a final object ready once its package has loaded.
    virtual void InitFinalObject(const std::string& /*_name*/) {}
    /// Binds the configurations of a finished load to their objects.
    virtual void TryBindSceneRelation(const ConfigList& /*_data*/) {}
    /// An object package that did not load; the scene loader ends its wait for the binding there.
    virtual void OnFinalObjectMissing(const std::string& /*_name*/) {}

    /// Keeps the package's final object out of the next `lastConfigList`, so that the next load fetches it again.
    void MarkFailed(const std::string& name) { failedNames.insert(name); }

    std::string mainPath;
    LoadCache m_loadCache;
    OrderedMap<std::string, engine::Ref<engine::SceneObject>> finalObjDic;
    ConfigList lastConfigList;
    ConfigList curConfigList;
    engine::Ref<SceneConfigData> needLoadData;
    std::vector<std::string> needLoadList;
    std::unordered_map<std::string, engine::Ref<SceneConfigData>> configRefDic;
    /// A filed package may be closed already: a bound effect keeps only its objects.
    OrderedMap<std::string, engine::Ref<engine::Package>> prefabAssetBundleRefDic;
    int materialPendings = 0;
    int texturePendings = 0;
    int finalObjectPendings = 0;
    std::set<std::string> waitFinalObject;

private:
    engine::Ref<SceneConfigData> GetNeedLoad(const SceneConfigData& _newData) const;
    /// A texture or material that the load cache does not hold yet, counted in its kind's pendings.
    void Download(LoadCache::AssetType item, const std::string& name, bool async);
    engine::Routine LoadConfigRoutine(std::vector<std::string> names, engine::Action callBack);
    engine::Routine LoadResourcesRoutine(std::vector<std::string> names, engine::Action callBack, bool asyncBind);
    engine::Routine FinalObjectRoutine(std::string path, std::string name);
    /// After a package loaded or failed; gives whether it was filed.
    bool FileFinalObject(const std::string& name, const engine::Ref<engine::Package>& package);

    std::unordered_set<std::string> failedNames;
};
