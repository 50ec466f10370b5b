/*
 * Keeps one counted entry per texture or material name and turns the first request for a name into
 * a load through the asset cache. An entry is filed before its load starts and gets its `assetRef`
 * when the load ends, so a null `assetRef` means "still loading" to the look-ups and to UnLoad.
 * Both kinds share the same code, with Of choosing the table.
 */
#include "assets/load_cache.h"

#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "foundation/pools/object_pool.h"

LoadCache::LoadCache() : alive(std::make_shared<bool>(true)) {}

// The flag is cleared before the packages are let go, so a load that ends during this loop already
// sees the cache as gone.
LoadCache::~LoadCache() {
    *alive = false;
    for (Map* map : {&textureRefDic, &materialRefDic}) {
        for (const auto& [name, entry] : *map) {
            if (entry->assetRef) entry->assetRef->Destroy();
        }
    }
}

LoadCache::Map* LoadCache::Of(AssetType item) {
    switch (item) {
        case AssetType::texture:
            return &textureRefDic;
        case AssetType::material:
            return &materialRefDic;
    }
    // Reached only by a value outside the enumeration; Load, HasLoaded and RefCount test for it,
    // while UnLoad and Get dereference the result directly.
    return nullptr;
}

bool LoadCache::HasLoaded(const std::string& _name, AssetType item) const {
    const Map* map = Of(item);
    if (!map) return false;
    const auto found = map->find(_name);
    return found != map->end() && found->second->assetRef;
}

bool LoadCache::LoadedOrLoading(const std::string& _name, AssetType item) {
    Map* map = Of(item);
    if (!map) return false;
    const auto found = map->find(_name);
    if (found == map->end()) return false;
    ++found->second->ref_cnt;
    return true;
}

void LoadCache::LoadTexture(const std::string& _name, const std::string& _mainPath, bool async,
                            engine::Action callback) {
    Load(AssetType::texture, _name, _mainPath, async, std::move(callback));
}

void LoadCache::LoadMaterial(const std::string& _name, const std::string& _mainPath, bool async,
                             engine::Action callback) {
    Load(AssetType::material, _name, _mainPath, async, std::move(callback));
}

void LoadCache::Load(AssetType item, const std::string& name, const std::string& mainPath, bool async,
                     engine::Action callback) {
    Map* const found = Of(item);
    if (!found) return;
    Map& map = *found;
    const std::string path = mainPath + name + (item == AssetType::texture ? ".texture" : ".material");
    if (map.contains(name)) {
        // Filed already: one more user, as if it had been asked for first.
        ++map[name]->ref_cnt;
        if (callback) callback();
        return;
    }
    const std::shared_ptr<Asset> entry = Pool<Asset>::Get();
    // Pooled entries are reused, so both fields are set afresh before the entry is filed.
    entry->ref_cnt = 1;
    entry->assetRef = nullptr;
    map.emplace(name, entry);
    AssetMng* cache = AssetMng::Instance();
    if (!cache) {
        engine::Log::Error("No asset cache to load " + path);
        return;
    }
    // The callback holds the flag weakly: it reads false while the destructor runs and is expired
    // afterwards. In both cases the new reference is destroyed and `callback` is not run.
    const std::weak_ptr<bool> owner = alive;
    cache->LoadAsset(
        path,
        [entry, owner, callback](const std::shared_ptr<AssetMng::AssetResRef>& reference) {
            if (owner.expired() || !*owner.lock()) return reference->Destroy();
            entry->assetRef = reference;
            if (callback) callback();
        },
        async);
}

bool LoadCache::UnLoadTexture(const std::string& _name, bool force) {
    return UnLoad(AssetType::texture, _name, force);
}

bool LoadCache::UnLoadMaterial(const std::string& _name, bool force) {
    return UnLoad(AssetType::material, _name, force);
}

bool LoadCache::UnLoad(AssetType item, const std::string& name, bool force) {
    Map& map = *Of(item);
    const auto found = map.find(name);
    if (found == map.end() || !found->second->assetRef) return false;
    // This copy keeps the entry alive past the erase, so that it can be reset and handed to the
    // pool.
    const std::shared_ptr<Asset> entry = found->second;
    // With `force` the count is not even lowered. Otherwise a count of 3 becomes 2 and the package
    // stays, while a count of 1 becomes 0 and falls through to the release.
    if (!force && --entry->ref_cnt >= 1) return true;
    entry->assetRef->Destroy(false);
    map.erase(found);
    entry->assetRef = nullptr;
    entry->ref_cnt = 0;
    Pool<Asset>::Release(entry);
    return true;
}

engine::Ref<engine::Object> LoadCache::Get(AssetType item, const std::string& name) const {
    const Map& map = *Of(item);
    const auto found = map.find(name);
    if (found == map.end() || !found->second->assetRef) return nullptr;
    return found->second->assetRef->asset();
}

engine::Ref<engine::Texture> LoadCache::GetTexture(const std::string& _name) const {
    return Get(AssetType::texture, _name).As<engine::Texture>();
}

engine::Ref<engine::Material> LoadCache::GetMaterial(const std::string& _name) const {
    return Get(AssetType::material, _name).As<engine::Material>();
}

bool LoadCache::TryGetTexture(const std::string& _name, engine::Ref<engine::Texture>& texture) const {
    // The result can be true with a null `texture`, when the load ended without a usable asset;
    // callers must test both.
    texture = GetTexture(_name);
    return HasLoaded(_name, AssetType::texture);
}

bool LoadCache::TryGetMaterial(const std::string& _name, engine::Ref<engine::Material>& material) const {
    material = GetMaterial(_name);
    return HasLoaded(_name, AssetType::material);
}

int LoadCache::RefCount(const std::string& _name, AssetType item) const {
    const Map* map = Of(item);
    const auto found = map ? map->find(_name) : Map::const_iterator();
    return map && found != map->end() ? found->second->ref_cnt : 0;
}
