/*
 * Loads the scene objects a caller names, in two phases. LoadConfig picks the preloaded
 * configurations and works out which names are new since the last run; LoadResources then loads
 * the missing textures, the missing materials and the object packages, binds them together and
 * drops the packages no longer named. The phases hand over through `needLoadList` and
 * `curConfigList`, so LoadConfig must have finished before LoadResources starts. `lastConfigList`
 * carries the outcome to the next run and decides what UnLoadUseness keeps. Waiting is done by
 * routines that check pending counters once a frame.
 */
#include "assets/load_util.h"

#include <algorithm>
#include <filesystem>

#include "assets/asset_mng.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/value.h"
#include "engine/packages/package_requests.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "foundation/utils/utils.h"
#include "platform/sdk/sdk.h"

namespace {

// Works byte by byte. The parameter is unsigned char because tolower is undefined for negative
// values, which bytes above 127 become where char is signed.
std::string Lower(std::string text) {
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

void AppendOnce(std::vector<std::string>& list, const std::string& name) {
    if (std::ranges::find(list, name) == list.end()) list.push_back(name);
}

void ReportMissingPackage(const std::string& name) {
    SDK::Instance().EngToSdk(28, engine::Value("null"));
    engine::Log::Error("预制 " + name + " 资源为空!");
}

}  // namespace

// ---- configurations ----

void LoadUtil::PreLoadAllConfig(std::function<void()> finish) {
    namespace fs = std::filesystem;
    // By file name; of two files of one name the first path in sorted order wins.
    std::map<std::string, fs::path> files;
    // File system errors land here instead of being thrown. An error ends the walk, and the files
    // found up to then are still loaded.
    std::error_code error;
    const fs::path folder = fs::path(mainPath) / "Config";
    std::vector<fs::path> found;
    if (fs::is_directory(folder, error)) {
        for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
            if (it->is_regular_file(error) && it->path().extension() == ".assetbundle") found.push_back(it->path());
        }
    }
    std::ranges::sort(found);
    for (const fs::path& path : found) {
        // The name is the file name without folder or extension: of Config/a/x.assetbundle and
        // Config/b/x.assetbundle, the first is loaded as "x" and the second is reported and left
        // out.
        const std::string name = path.stem().string();
        if (!files.emplace(name, path).second) {
            engine::Log::Error("Two configurations are named " + name + ": " + path.string() + " is left out");
        }
    }
    AssetMng* cache = AssetMng::Instance();
    if (files.empty() || !cache) {
        if (!cache && !files.empty()) engine::Log::Error("No asset cache to preload the configurations of " + mainPath);
        // `finish` runs even when there is nothing to load or no cache to load with, so a caller
        // waiting for it is not left hanging.
        if (finish) finish();
        return;
    }
    const auto answered = std::make_shared<std::size_t>(0);
    // Fixed before the first request, so an answer that arrives inside LoadAsset cannot make the
    // count look complete too early.
    const std::size_t total = files.size();
    const engine::Ref<LoadUtil> self = this;
    for (const auto& file : files) {
        // A copy, not a structured binding: a lambda may not capture one under every compiler that builds this.
        const auto name = file.first;
        cache->LoadAsset(
            file.second.string(),
            [self, name, answered, total, finish](const std::shared_ptr<AssetMng::AssetResRef>& reference) {
                const auto config = reference->GetAsset<SceneConfigData>();
                if (self && config) {
                    // The relationship data is initialised before the configuration is filed, so
                    // what Config returns has been through InitData.
                    if (config->sceneAsset) config->sceneAsset->gameObjectRelationship.InitData();
                    self->configRefDic[name] = config;
                }
                // Counts every answer, including one without a configuration or one that comes
                // after `self` has gone; otherwise a single bad file would keep `finish` from
                // running.
                if (++*answered == total && finish) finish();
            },
            true);
    }
}

engine::Ref<SceneConfigData> LoadUtil::Config(const std::string& name) const {
    const auto found = configRefDic.find(name);
    return found == configRefDic.end() ? nullptr : found->second;
}

engine::Ref<engine::SceneObject> LoadUtil::FinalObject(const std::string& name) const {
    const auto* found = finalObjDic.Find(name);
    return found ? *found : nullptr;
}

void LoadUtil::LoadConfig(std::vector<std::string> _wholeNeedNames, engine::Action _callBack) {
    StartRoutine(LoadConfigRoutine(std::move(_wholeNeedNames), std::move(_callBack)));
}

// The names and the callback are taken by value because the routine outlives the call that starts
// it; references would dangle after the first suspension.
engine::Routine LoadUtil::LoadConfigRoutine(std::vector<std::string> names, engine::Action callBack) {
    curConfigList.clear();
    CompareMain(names, &lastConfigList, needLoadList);
    co_await engine::NextFrame{};
    for (const std::string& name : names) {
        // A name without a preloaded configuration is passed over silently here, though it may
        // still stand in `needLoadList`.
        if (const auto config = Config(name)) curConfigList.push_back(config);
    }
    if (callBack) callBack();
}

// Collects the names in `_newData` that no old configuration bears, each once and in order: with A
// and B old and B, C, C new, `_needload` becomes just C. A null `_oldData` makes all names new.
void LoadUtil::CompareMain(const std::vector<std::string>& _newData, const ConfigList* _oldData,
                           std::vector<std::string>& _needload) {
    _needload.clear();
    std::vector<std::string> old;
    if (_oldData) {
        for (const auto& config : *_oldData) {
            if (config) old.push_back(config->Name);
        }
    }
    for (const std::string& name : _newData) {
        if (std::ranges::find(old, name) == old.end()) AppendOnce(_needload, name);
    }
}

// Joins the texture and material lists without repeats: a, b and b, c give a, b, c. Each name is
// thus requested once a run, however many configurations share it. The result is a new asset that
// the caller must destroy.
engine::Ref<SceneConfigData> LoadUtil::MergeNeed(const ConfigList& _data) {
    const auto merged = engine::MakeAsset<SceneConfigData>();
    for (const auto& config : _data) {
        if (!config) continue;
        for (const std::string& texture : config->textureDataList) AppendOnce(merged->textureDataList, texture);
        for (const std::string& material : config->materialDataList) AppendOnce(merged->materialDataList, material);
    }
    return merged;
}

// A name whose load has not ended counts as missing and is listed; Download then finds it filed
// and adds a user instead of loading it twice. The caller owns the result.
engine::Ref<SceneConfigData> LoadUtil::GetNeedLoad(const SceneConfigData& _newData) const {
    const auto need = engine::MakeAsset<SceneConfigData>();
    need->Name = _newData.Name;
    need->instanceID = _newData.instanceID;
    for (const std::string& texture : _newData.textureDataList) {
        if (!m_loadCache.HasLoaded(texture, LoadCache::AssetType::texture)) need->textureDataList.push_back(texture);
    }
    for (const std::string& material : _newData.materialDataList) {
        if (!m_loadCache.HasLoaded(material, LoadCache::AssetType::material)) {
            need->materialDataList.push_back(material);
        }
    }
    return need;
}

void LoadUtil::CompareChilds(const ConfigList& _newData, engine::Ref<SceneConfigData>& _needload) {
    const auto merged = MergeNeed(_newData);
    _needload = GetNeedLoad(*merged);
    // Only the merged list is temporary. `_needload` is overwritten without being destroyed, so
    // the caller has to dispose of an earlier value first.
    engine::DestroyNow(merged);
}

// ---- the second phase ----

void LoadUtil::LoadResources(std::vector<std::string> _wholeNeedNames, engine::Action _callBack, bool _asyncBind) {
    StartRoutine(LoadResourcesRoutine(std::move(_wholeNeedNames), std::move(_callBack), _asyncBind));
}

engine::Routine LoadUtil::LoadResourcesRoutine(std::vector<std::string> names, engine::Action callBack,
                                               bool asyncBind) {
    // Cleared at the start so that a signal left from an earlier run does not end the wait further
    // down.
    if (asyncBind) canAsyncBind = false;
    failedNames.clear();
    // Nothing is new, so the objects are initialised from what is held already. `needLoadData` was
    // set to null at the end of the previous run, which makes the texture and material step below
    // fall away.
    if (needLoadList.empty()) {
        for (const std::string& name : names) InitFinalObject(name);
    } else if (!curConfigList.empty()) {
        if (needLoadData) engine::DestroyNow(needLoadData);
        CompareChilds(curConfigList, needLoadData);
    } else {
        engine::Log::Error("本次资源加载任务没有找到配置文件，直接跳过！");
    }

    if (const engine::Ref<SceneConfigData> need = needLoadData) {
        for (const std::string& texture : std::vector(need->textureDataList)) DownloadTexture(texture, true);
        while (texturePendings > 0) co_await engine::NextFrame{};
        // Materials are requested only once the texture counter is back at 0, and properties are
        // set only after both waits, because BindMaterialDepend looks up textures and materials in
        // the cache and passes over those it cannot find.
        for (const std::string& material : std::vector(need->materialDataList)) DownloadMaterial(material, true);
        while (materialPendings > 0) co_await engine::NextFrame{};
        BindMaterialDepend(MergeMaterialAssetList(curConfigList));
    }

    if (!needLoadList.empty()) {
        // A copy, since `needLoadList` is a member that another LoadConfig may rewrite while this
        // routine is suspended.
        const std::vector<std::string> list = needLoadList;
        for (std::size_t i = 0; i < list.size(); ++i) DownloadFinalObject(mainPath, list, i);
        while (finalObjectPendings > 0) co_await engine::NextFrame{};
    }

    // In this mode the routine does not bind the scene relations itself; it waits until
    // `canAsyncBind` is set from outside it.
    if (asyncBind) {
        while (!canAsyncBind) co_await engine::NextFrame{};
    } else {
        TryBindSceneRelation(curConfigList);
    }

    DeleteMainAssetBundle(names);
    // Names in `failedNames` are kept out of the record, so the next CompareMain lists them as new
    // and they are tried again.
    lastConfigList.clear();
    for (const auto& config : curConfigList) {
        if (config && !failedNames.contains(config->Name)) lastConfigList.push_back(config);
    }
    if (needLoadData) engine::DestroyNow(needLoadData);
    needLoadData = nullptr;
    curConfigList.clear();
    if (callBack) callBack();
}

// ---- textures, materials and object packages ----

void LoadUtil::DownloadTexture(const std::string& name, bool async) {
    Download(LoadCache::AssetType::texture, name, async);
}

void LoadUtil::DownloadMaterial(const std::string& name, bool async) {
    Download(LoadCache::AssetType::material, name, async);
}

void LoadUtil::Download(LoadCache::AssetType item, const std::string& name, bool async) {
    // A name already filed just gains a user. It does not raise the pending counter, as no new
    // load would bring it down again.
    if (m_loadCache.LoadedOrLoading(name, item)) return;
    const bool texture = item == LoadCache::AssetType::texture;
    // Raised before the load is requested, because `done` may run before Load returns.
    ++(texture ? texturePendings : materialPendings);
    const engine::Ref<LoadUtil> self = this;
    const auto done = [self, texture] {
        if (self) --(texture ? self->texturePendings : self->materialPendings);
    };
    m_loadCache.Load(item, name, mainPath, async, done);
}

void LoadUtil::DownloadFinalObject(const std::string& _mainPath, const std::vector<std::string>& _list,
                                   std::size_t _index) {
    if (_index < _list.size()) StartRoutine(FinalObjectRoutine(_mainPath, _list[_index]));
}

void LoadUtil::DownloadSingleFinalObjectAsync(const std::string& name) {
    StartRoutine(FinalObjectRoutine(mainPath, name));
}

// Common end of the blocking and the asynchronous path. The package is filed under its name before
// InitFinalObject is called for that name.
bool LoadUtil::FileFinalObject(const std::string& name, const engine::Ref<engine::Package>& package) {
    if (!package) {
        ReportMissingPackage(name);
        OnFinalObjectMissing(name);
        return false;
    }
    prefabAssetBundleRefDic.Set(name, package);
    InitFinalObject(name);
    return true;
}

engine::Routine LoadUtil::FinalObjectRoutine(std::string path, std::string name) {
    if (prefabAssetBundleRefDic.Contains(name)) {
        InitFinalObject(name);
        co_return;
    }
    // Another routine has this name under way and will file it, so this one neither opens the
    // package again nor adds to the pending count.
    if (waitFinalObject.contains(name)) co_return;
    ++finalObjectPendings;
    waitFinalObject.insert(name);
    const auto request = engine::Package::OpenAsync(path + name + ".object");
    co_await std::shared_ptr<engine::Operation>(request);
    // The waiting mark and the counter are cleared whether or not a package came, so a failed open
    // cannot stall LoadResourcesRoutine and the name can be requested again.
    waitFinalObject.erase(name);
    --finalObjectPendings;
    FileFinalObject(name, request->Result());
}

void LoadUtil::DownloadSingleFinalObject(const std::string& name) {
    // Leaves the work to the running asynchronous request instead of opening the same package a
    // second time.
    if (waitFinalObject.contains(name)) return;
    if (prefabAssetBundleRefDic.Contains(name)) return InitFinalObject(name);
    FileFinalObject(name, engine::Package::Open(mainPath + name + ".object"));
}

// ---- binding ----

void LoadUtil::ProcessGameObjectRelation(const engine::Ref<engine::SceneObject>& _prefab,
                                         const GameObjectRelationship* _relationship) {
    if (!_prefab || !_relationship) return;
    const auto renderer = _prefab->GetComponent<engine::Renderer>();
    if (!_relationship->matNames.empty() && renderer) {
        // Slots are changed in this list and written back together. Names match slots by position:
        // with three names and two slots, both slots are handled, the third name is reported and
        // the loop ends. Slots beyond the names, or whose material is not found, keep what they
        // had.
        std::vector<engine::Ref<engine::Material>> materials = renderer->SharedMaterials();
        for (std::size_t i = 0; i < _relationship->matNames.size(); ++i) {
            const std::string& name = _relationship->matNames[i];
            if (i >= materials.size()) {
                engine::Log::Error(_prefab->Name() + "的配置文件记录的材质数量与实际材质数量不符合，请美术检查资源！");
                break;
            }
            engine::Ref<engine::Material> material;
            if (m_loadCache.TryGetMaterial(name, material)) {
                materials[i] = material;
                if (material && material->GetShader()) {
                    // The shader is looked up again by name and replaced by the one found; if none
                    // is found, the material keeps its own.
                    if (const auto shader = engine::Shader::Find(material->GetShader()->Name())) {
                        material->SetShader(shader);
                    }
                }
            } else {
                engine::Log::Error(_prefab->Name() + " , can't find material that names " + name +
                                   " , please check it ! ");
            }
        }
        renderer->SetSharedMaterials(std::move(materials));
    }
    const auto children = _prefab->GetTransform().Children();
    // Children are paired with records by position, so their order must match the configuration.
    // The shorter list sets the limit, and what is left over on either side is not visited.
    const std::size_t count = std::min(children.size(), _relationship->childRelationList.size());
    for (std::size_t k = 0; k < count; ++k) {
        ProcessGameObjectRelation(&children[k]->Owner(), &_relationship->childRelationList[k]);
    }
}

// Names are compared without regard to case and the first record wins: of "Wood" and "wood", in
// that order, only "Wood" is kept.
std::vector<MaterialAsset> LoadUtil::MergeMaterialAssetList(const ConfigList& _configList) {
    std::vector<MaterialAsset> merged;
    std::unordered_set<std::string> seen;
    for (const auto& config : _configList) {
        if (!config) continue;
        for (const MaterialAsset& record : config->materialAssetList) {
            if (seen.insert(Lower(record.matName)).second) merged.push_back(record);
        }
    }
    return merged;
}

void LoadUtil::BindMaterialDepend(const std::vector<MaterialAsset>& _materialAssetList) {
    for (const MaterialAsset& record : _materialAssetList) {
        // The cache is searched in lower case, while Download files names exactly as given, so a
        // material is found here only if it was listed in lower case.
        const std::string name = Lower(record.matName);
        engine::Ref<engine::Material> material;
        if (!m_loadCache.TryGetMaterial(name, material)) {
            Utils::DebugLogError(name + "找不到");
            continue;
        }
        const MaterialRelationship& relationship = record.materialRelationship;
        // A load that ended without a material, or a material whose own name differs from the
        // record by more than case, is passed over without a log entry.
        if (!material || Lower(material->Name()) != Lower(relationship.matName)) continue;
        for (const PropertyTexturePair& pair : relationship.propertyPairList) {
            switch (static_cast<ShaderPropertyType>(pair.type)) {
                case ShaderPropertyType::Color:
                    material->SetColor(pair.propertyName, pair.color);
                    break;
                case ShaderPropertyType::Vector:
                    material->SetVector(pair.propertyName, pair.v4);
                    break;
                case ShaderPropertyType::Float:
                case ShaderPropertyType::Range:
                    material->SetFloat(pair.propertyName, pair.value);
                    break;
                case ShaderPropertyType::TexEnv: {
                    engine::Ref<engine::Texture> texture;
                    // A texture whose load has not ended, or that is not filed, leaves the
                    // property as it was.
                    if (m_loadCache.TryGetTexture(pair.texName, texture))
                        material->SetTexture(pair.propertyName, texture);
                    break;
                }
                default:
                    break;
            }
        }
    }
}

// ---- unloading ----

void LoadUtil::UnLoadUseness() {
    // What the last finished run uses is kept, and the rest is unloaded whatever its user count. A
    // run still under way is not yet in `lastConfigList`, so calling this in the middle of one
    // would drop what it has just loaded.
    const auto merged = MergeNeed(lastConfigList);
    // Names are gathered first because UnLoad erases from the table being walked. Entries still
    // loading are listed too, but UnLoad refuses them and they stay.
    const auto unused = [](const LoadCache::Map& table, const std::vector<std::string>& kept) {
        std::vector<std::string> names;
        for (const auto& [name, entry] : table) {
            if (std::ranges::find(kept, name) == kept.end()) names.push_back(name);
        }
        return names;
    };
    for (const std::string& name : unused(m_loadCache.Table(LoadCache::AssetType::texture), merged->textureDataList)) {
        m_loadCache.UnLoadTexture(name, true);
    }
    for (const std::string& name :
         unused(m_loadCache.Table(LoadCache::AssetType::material), merged->materialDataList)) {
        m_loadCache.UnLoadMaterial(name, true);
    }
    engine::DestroyNow(merged);
}

void LoadUtil::DeleteMainAssetBundle(const std::vector<std::string>& _loadList) {
    // Gathered before anything is removed, so that the dictionary does not change while it is
    // being walked.
    std::vector<std::string> dropped;
    for (const auto& [name, package] : prefabAssetBundleRefDic) {
        if (std::ranges::find(_loadList, name) == _loadList.end()) dropped.push_back(name);
    }
    for (const std::string& name : dropped) {
        // A bound effect's package is closed already; its entry and object go all the same.
        if (const auto package = *prefabAssetBundleRefDic.Find(name)) package->Unload(true);
        prefabAssetBundleRefDic.Remove(name);
        if (const auto* object = finalObjDic.Find(name)) {
            if (*object) engine::Destroy(*object);
            finalObjDic.Remove(name);
        }
    }
}

engine::Ref<engine::SceneObject> LoadUtil::SetActive(const engine::Ref<engine::SceneObject>& _obj, bool _active) {
    if (!_obj) return nullptr;
    _obj->SetActive(_active);
    // Only direct children are touched, not deeper ones. The loop runs over a copy of the list, so
    // a change to the hierarchy during SetActive cannot upset it.
    for (engine::Transform* child : std::vector(_obj->GetTransform().Children())) child->Owner().SetActive(true);
    return _obj;
}
