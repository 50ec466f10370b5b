/*
 * Keeps one texture handle per atlas name and sets sprites from it on images. A preload files its
 * handle only when its load is served; a sprite request takes the filed handle or makes one
 * itself, then forces a load still under way to finish before it reads the sprite. Both write to
 * the same table, where the first handle filed under a name wins and which is emptied when the
 * engine restarts.
 */
#include "assets/atlas_manager.h"

#include <unordered_map>

#include "assets/i_texture.h"
#include "engine/canvas/graphics/image.h"
#include "engine/core/frame.h"

namespace AtlasManager {
namespace {

std::unordered_map<std::string, std::shared_ptr<ITexture>>& s_atlasInfos() {
    static std::unordered_map<std::string, std::shared_ptr<ITexture>> table;
    return table;
}

/// The atlases that a run preloaded go with it.
void Forget() {
    s_atlasInfos().clear();
}

const engine::Frame::System forget{engine::Frame::Phase::Restart, &Forget};

}  // namespace

void PreLoad(const std::string& atlasName) {
    IResourceManager::CreateTexture(atlasName, true, [](const std::shared_ptr<IResourceInstance>& instance) {
        const auto handle = std::dynamic_pointer_cast<ITexture>(instance);
        if (!handle) return;
        // A sprite request may have filed the atlas while this load ran; the filed handle stays
        // and this surplus one is destroyed.
        if (!s_atlasInfos().try_emplace(handle->GetResourceName(), handle).second) handle->Destroy();
    });
}

void LoadSprite(const engine::Ref<engine::Image>& img, const std::string& atlasName, const std::string& spriteName,
                const engine::Action& callback, bool setNativeSize) {
    // Without an image nothing is loaded and the callback does not come.
    if (!img) return;
    img->SetOverrideSprite(SpriteOf(atlasName, spriteName));
    if (setNativeSize) img->SetNativeSize();
    if (callback) callback();
}

void ClearSprite(const engine::Ref<engine::Image>& img) {
    if (img) img->SetOverrideSprite(nullptr);
}

engine::Ref<engine::Sprite> SpriteOf(const std::string& atlasName, const std::string& spriteName) {
    std::shared_ptr<ITexture> handle = Find(atlasName);
    if (!handle) {
        handle = IResourceManager::CreateTexture(atlasName, false);
        if (handle) s_atlasInfos().try_emplace(atlasName, handle);
    }
    if (handle && !handle->Complete() && handle->GetResource()) handle->GetResource()->ServeNow(handle);
    return handle ? handle->GetSprite(spriteName) : nullptr;
}

std::shared_ptr<ITexture> Find(const std::string& atlasName) {
    const auto found = s_atlasInfos().find(atlasName);
    return found == s_atlasInfos().end() ? nullptr : found->second;
}

}  // namespace AtlasManager
