#pragma once

#include <optional>
#include <unordered_map>

#include "assets/i_resource.h"

namespace engine {
class CubeMap;
class Sprite;
class Texture2D;
}  // namespace engine

/// A package of sprites, 2D textures and cube maps, indexed by name at the first look-up after loading.
///
/// A look-up while loading, or of a name the package lacks, is logged and gives none; the empty name gives the first
/// of the kind in package order.
class IResourceTexture final : public IResource {
public:
    std::shared_ptr<IResourceInstance> CreateInstance(InstanceCallBack action) override;

    engine::Ref<engine::Sprite> GetSprite(const std::string& spName);
    engine::Ref<engine::Texture2D> GetTexture(const std::string& texname);
    engine::Ref<engine::CubeMap> GetCubeMap(const std::string& cubename);
    engine::Ref<engine::Sprite> Sprite() { return GetSprite({}); }
    engine::Ref<engine::Texture2D> Texture() { return GetTexture({}); }
    engine::Ref<engine::CubeMap> Cubemap() { return GetCubeMap({}); }

protected:
    void OnDestroy() override;

private:
    template <class T>
    using Map = std::unordered_map<std::string, engine::Ref<T>>;

    template <class T>
    engine::Ref<T> GetFirstObject();
    template <class T>
    engine::Ref<T> Find(const std::optional<Map<T>>& map, const std::string& name, std::string_view word);
    void BuildMaps();

    std::optional<Map<engine::Sprite>> sprites;
    std::optional<Map<engine::Texture2D>> textures;
    std::optional<Map<engine::CubeMap>> cubeMaps;
};

/// A handle on a texture package; its look-ups go to the resource.
class ITexture final : public IResourceInstance {
public:
    engine::Ref<engine::Sprite> GetSprite(const std::string& sprname) const;
    engine::Ref<engine::Texture2D> GetTexture(const std::string& texname) const;
    engine::Ref<engine::Sprite> sprite() const { return GetSprite({}); }
    engine::Ref<engine::Texture2D> texture() const { return GetTexture({}); }
    engine::Ref<engine::CubeMap> cubemap() const;

private:
    std::shared_ptr<IResourceTexture> resourceTex() const;
};
