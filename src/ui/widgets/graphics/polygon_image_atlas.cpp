// The atlas manager's forms for the polygon image, which lives above it.

#include "assets/atlas_manager.h"
#include "engine/render/sprite.h"
#include "ui/widgets/graphics/polygon_image.h"

namespace AtlasManager {

void LoadSprite(const engine::Ref<PolygonImage>& img, const std::string& atlasName, const std::string& spriteName,
                const engine::Action& callback, bool setNativeSize) {
    if (!img) return;
    img->SetOverrideSprite(SpriteOf(atlasName, spriteName));
    if (setNativeSize) img->SetNativeSize();
    if (callback) callback();
}

void ClearSprite(const engine::Ref<PolygonImage>& img) {
    if (img) img->SetOverrideSprite(nullptr);
}

}  // namespace AtlasManager
