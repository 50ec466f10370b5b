/*
 * Builds a package path from a name, or from the model name in a config row, and passes it to the
 * asset cache as an asynchronous load. The functions named after kinds of models share one path
 * rule through a common helper; shadows differ in folder and extension. Built-in resources bypass
 * the cache and are read inside the call, so they give no reference to destroy.
 */
#include "assets/ex_resources.h"

#include "config/config_mng.h"
#include "engine/core/log.h"
#include "engine/packages/resources.h"

namespace exResources {
namespace {

// Without a cache the callback is dropped uncalled, so a caller that waits for it must also check
// the returned reference.
Reference Load(const std::string& path, LoadCallback onComplete) {
    AssetMng* cache = AssetMng::Instance();
    return cache ? cache->LoadAsset(path, std::move(onComplete), true) : nullptr;
}

Reference LoadModel(const std::string& name, LoadCallback onComplete) {
    return Load(AssetMng::GetPathWithExtension(name), std::move(onComplete));
}

// Gives the callback a null reference, not a reference without an asset, so callbacks must test
// the pointer before they read from it.
Reference Unknown(const std::string& message, const LoadCallback& onComplete) {
    engine::Log::Error(message);
    if (onComplete) onComplete(nullptr);
    return nullptr;
}

}  // namespace

Reference GetRes(const std::string& _name, const engine::Callback<void(const engine::Ref<engine::Object>&)>& _result,
                 bool /*isScriptObj*/) {
    const engine::Ref<engine::Object> asset = engine::Resources::Load(_name);
    if (_result) _result(asset);
    return nullptr;
}

engine::Ref<engine::Object> GetResource(ResourceType _type, const std::string& _name) {
    switch (_type) {
        case ResourceType::TEXT:
            return engine::Resources::Load("Prefab/ObjectText/" + _name);
        case ResourceType::OTHER:
            return engine::Resources::Load("Prefab/other/" + _name);
    }
    return nullptr;
}

Reference GetResFromBundle(const std::string& _name, LoadCallback _onComplete) {
    return LoadModel(_name, std::move(_onComplete));
}
Reference GetEntourage(const std::string& _url, LoadCallback _onComplete) {
    return LoadModel(_url, std::move(_onComplete));
}
Reference GetPet(const std::string& _url, LoadCallback _onComplete) {
    return LoadModel(_url, std::move(_onComplete));
}
Reference GetMob(const std::string& _url, LoadCallback _onComplete) {
    return LoadModel(_url, std::move(_onComplete));
}
Reference GetSceneItem(const std::string& _name, LoadCallback _onComplete) {
    return LoadModel(_name, std::move(_onComplete));
}
Reference GetMount(const std::string& _modelName, LoadCallback _onComplete) {
    return LoadModel(_modelName, std::move(_onComplete));
}

Reference GetShadow(const std::string& _name, LoadCallback _onComplete) {
    // The name "a" gives the content path of "Shadow/a" followed by ".object"; the extension is
    // appended here because the path helper adds none.
    return Load(AssetMng::GetPathWithoutExtension("Shadow/" + _name) + ".object", std::move(_onComplete));
}

Reference GetRace(int _id, LoadCallback _onComplete) {
    const auto row = ConfigMng::Instance().GetPlayerConfig(_id);
    if (!row) return Unknown("Unknown raceID " + std::to_string(_id), _onComplete);
    return LoadModel(row->res_name, std::move(_onComplete));
}

Reference GetDropItem(int _id, LoadCallback _onComplete) {
    const auto row = ConfigMng::Instance().GetEquipmentRef(_id);
    if (!row) return Unknown("Unknown type " + std::to_string(_id), _onComplete);
    return LoadModel(row->dropModel, std::move(_onComplete));
}

}  // namespace exResources
