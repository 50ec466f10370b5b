/*
 * Answers look-ups of sprites, 2D textures and cube maps in a package. A call on an ITexture
 * handle goes to its IResourceTexture, which refuses while the package is loading, then files the
 * assets by name once and searches the map of the wanted kind. An empty name passes the maps by
 * and asks the package itself. The three maps are set up together, so one being engaged stands for
 * all.
 */
#include "assets/i_texture.h"

#include <fmt/core.h>

#include "assets/ab_manager.h"
#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

std::shared_ptr<IResourceInstance> IResourceTexture::CreateInstance(InstanceCallBack action) {
    auto instance = std::make_shared<ITexture>();
    InitInstance(instance, std::move(action));
    return instance;
}

void IResourceTexture::BuildMaps() {
    // An engaged `sprites` marks the maps as built, even when empty: without a package or asset
    // list the return below leaves three empty maps, and later calls do not try again.
    if (sprites) return;
    sprites.emplace();
    textures.emplace();
    cubeMaps.emplace();
    const auto* assets = AbInfo() ? AbInfo()->resObject() : nullptr;
    if (!assets) return;
    // Of two assets of one kind and name, the first is filed.
    for (const auto& asset : *assets) {
        if (!asset) continue;
        const engine::Object& object = *asset.Get();
        // The match is on the exact type, so an object of a class derived from one of the three
        // kinds is not filed.
        const auto& kind = typeid(object);
        if (kind == typeid(engine::Sprite)) {
            sprites->try_emplace(asset->Name(), asset.As<engine::Sprite>());
        } else if (kind == typeid(engine::Texture2D)) {
            textures->try_emplace(asset->Name(), asset.As<engine::Texture2D>());
        } else if (kind == typeid(engine::CubeMap)) {
            cubeMaps->try_emplace(asset->Name(), asset.As<engine::CubeMap>());
        }
    }
}

template <class T>
engine::Ref<T> IResourceTexture::GetFirstObject() {
    return AbInfo() ? AbInfo()->GetResObject<T>("") : nullptr;
}

// Dereferences `map` untested, so BuildMaps must have run first; the three getters see to that.
template <class T>
engine::Ref<T> IResourceTexture::Find(const std::optional<Map<T>>& map, const std::string& name,
                                      std::string_view word) {
    const auto found = map->find(name);
    if (found != map->end()) return found->second;
    engine::Log::Error(fmt::format("Not Find {} [{}] in Resource [{}]", word, name, Name));
    return nullptr;
}

namespace {

bool ReportLoading(const IResource& resource, const std::string& name, std::string_view word) {
    if (resource.Loaded) return false;
    engine::Log::Error(
        name.empty() ? fmt::format("{} is Loading, but you are trying to get {} in this Bundle", resource.Name, word)
                     : fmt::format("{} is Loading, but you are trying to get {} ({}) in this Bundle", resource.Name,
                                   word, name));
    return true;
}

}  // namespace

engine::Ref<engine::Sprite> IResourceTexture::GetSprite(const std::string& spName) {
    // This test has to precede BuildMaps, which would otherwise fix the maps for good from a
    // package that is not ready.
    if (ReportLoading(*this, spName, "Sprite")) return nullptr;
    BuildMaps();
    return spName.empty() ? GetFirstObject<engine::Sprite>() : Find(sprites, spName, "Sprite");
}

engine::Ref<engine::Texture2D> IResourceTexture::GetTexture(const std::string& texname) {
    if (ReportLoading(*this, texname, "Texture")) return nullptr;
    BuildMaps();
    return texname.empty() ? GetFirstObject<engine::Texture2D>() : Find(textures, texname, "Texture");
}

engine::Ref<engine::CubeMap> IResourceTexture::GetCubeMap(const std::string& cubename) {
    if (ReportLoading(*this, cubename, "CubeMap")) return nullptr;
    BuildMaps();
    return cubename.empty() ? GetFirstObject<engine::CubeMap>() : Find(cubeMaps, cubename, "CubeMap");
}

void IResourceTexture::OnDestroy() {
    // The maps are emptied but stay engaged, so BuildMaps will not fill them again on this object.
    if (sprites) sprites->clear();
    if (textures) textures->clear();
    if (cubeMaps) cubeMaps->clear();
    IResource::OnDestroy();
}

// Null when the handle has no resource or one of another kind; the look-ups below then give null
// without a log entry.
std::shared_ptr<IResourceTexture> ITexture::resourceTex() const {
    return std::dynamic_pointer_cast<IResourceTexture>(GetResource());
}

engine::Ref<engine::Sprite> ITexture::GetSprite(const std::string& sprname) const {
    const auto resource = resourceTex();
    return resource ? resource->GetSprite(sprname) : nullptr;
}

engine::Ref<engine::Texture2D> ITexture::GetTexture(const std::string& texname) const {
    const auto resource = resourceTex();
    return resource ? resource->GetTexture(texname) : nullptr;
}

engine::Ref<engine::CubeMap> ITexture::cubemap() const {
    const auto resource = resourceTex();
    return resource ? resource->Cubemap() : nullptr;
}
