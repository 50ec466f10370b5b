#pragma once

#include <memory>
#include <string>

#include "assets/asset_mng.h"

/// Turns model names and table ids into package paths for the asset cache, and reads the built-in resources.
///
/// Every model load is asynchronous and answers the cache's reference, or none when there is no cache.
namespace exResources {

enum class ResourceType { TEXT, OTHER };

using LoadCallback = AssetMng::LoadCallback;
using Reference = std::shared_ptr<AssetMng::AssetResRef>;

/// Calls `_result` with the built-in resource, or none, before it returns; answers none.
Reference GetRes(const std::string& _name, const engine::Callback<void(const engine::Ref<engine::Object>&)>& _result,
                 bool isScriptObj = false);
/// "Prefab/ObjectText/" or "Prefab/other/" and the name, from the built-in resources.
engine::Ref<engine::Object> GetResource(ResourceType _type, const std::string& _name);

Reference GetResFromBundle(const std::string& _name, LoadCallback _onComplete);
Reference GetEntourage(const std::string& _url, LoadCallback _onComplete);
Reference GetPet(const std::string& _url, LoadCallback _onComplete);
Reference GetMob(const std::string& _url, LoadCallback _onComplete);
Reference GetSceneItem(const std::string& _name, LoadCallback _onComplete);
Reference GetMount(const std::string& _modelName, LoadCallback _onComplete);
/// "Shadow/" and the name, with ".object" in place of the usual extension.
Reference GetShadow(const std::string& _name, LoadCallback _onComplete);
/// The model of a character row; an unknown id is logged and calls back with none.
Reference GetRace(int _id, LoadCallback _onComplete);
/// The drop model of an item row; an unknown id is logged and calls back with none.
Reference GetDropItem(int _id, LoadCallback _onComplete);

}  // namespace exResources
