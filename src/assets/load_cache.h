#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "assets/asset_mng.h"

namespace engine {
class Material;
class Texture;
}  // namespace engine

/// The textures and materials of one loader by name, with the number of objects that use each, shared between the
/// objects that the loader assembles. A package goes back to the asset cache when its last user lets go.
class LoadCache {
public:
    enum class AssetType { texture, material };

    /// One package and its users.
    struct Asset {
        bool loaded() const { return assetRef && assetRef->Loaded(); }

        int ref_cnt = 0;
        std::shared_ptr<AssetMng::AssetResRef> assetRef;
    };

    using Map = std::unordered_map<std::string, std::shared_ptr<Asset>>;

    LoadCache();
    ~LoadCache();
    LoadCache(const LoadCache&) = delete;

    bool HasLoaded(const std::string& _name, AssetType item) const;
    /// Counts one more user when the name is filed; loaders ask before every load and load only on false.
    bool LoadedOrLoading(const std::string& _name, AssetType item);
    /// Requests `_mainPath` + `_name` + ".texture" with one user; `callback` runs when the load has ended.
    void LoadTexture(const std::string& _name, const std::string& _mainPath, bool async, engine::Action callback);
    void LoadMaterial(const std::string& _name, const std::string& _mainPath, bool async, engine::Action callback);
    /// Either of the two by kind.
    void Load(AssetType item, const std::string& name, const std::string& mainPath, bool async,
              engine::Action callback);
    /// False while the load has not ended. The package goes when the count reaches 0, or at once with `force`.
    bool UnLoadTexture(const std::string& _name, bool force);
    bool UnLoadMaterial(const std::string& _name, bool force);

    engine::Ref<engine::Texture> GetTexture(const std::string& _name) const;
    engine::Ref<engine::Material> GetMaterial(const std::string& _name) const;
    /// True once the load has ended, even when it gave nothing.
    bool TryGetTexture(const std::string& _name, engine::Ref<engine::Texture>& texture) const;
    bool TryGetMaterial(const std::string& _name, engine::Ref<engine::Material>& material) const;

    int RefCount(const std::string& _name, AssetType item) const;
    const Map& Table(AssetType item) const { return item == AssetType::texture ? textureRefDic : materialRefDic; }

private:
    Map* Of(AssetType item);
    const Map* Of(AssetType item) const { return const_cast<LoadCache*>(this)->Of(item); }
    bool UnLoad(AssetType item, const std::string& name, bool force);
    engine::Ref<engine::Object> Get(AssetType item, const std::string& name) const;

    Map textureRefDic;
    Map materialRefDic;
    /// Loads that end after the cache is gone let their packages go at once.
    std::shared_ptr<bool> alive;
};
