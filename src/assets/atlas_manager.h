#pragma once

#include <memory>
#include <string>

#include "engine/core/callback.h"
#include "engine/core/ref.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine
class ITexture;
class PolygonImage;

/// The sprite atlases by package name, one handle each for the whole run, for setting sprites on UI images.
namespace AtlasManager {

/// Files the atlas once its asynchronous load is served; an atlas filed already keeps its handle.
void PreLoad(const std::string& atlasName);
/// Sets the image's override sprite, loading the atlas at once when it is not filed or still loading.
void LoadSprite(const engine::Ref<engine::Image>& img, const std::string& atlasName, const std::string& spriteName,
                const engine::Action& callback = nullptr, bool setNativeSize = false);
void ClearSprite(const engine::Ref<engine::Image>& img);
// The same for the widgets' polygon image, defined beside it.
void LoadSprite(const engine::Ref<PolygonImage>& img, const std::string& atlasName, const std::string& spriteName,
                const engine::Action& callback = nullptr, bool setNativeSize = false);
void ClearSprite(const engine::Ref<PolygonImage>& img);

/// The atlas's sprite of that name, loading the atlas at once when it is not filed or still loading; none without it.
engine::Ref<engine::Sprite> SpriteOf(const std::string& atlasName, const std::string& spriteName);

/// The filed handle, or none.
std::shared_ptr<ITexture> Find(const std::string& atlasName);

}  // namespace AtlasManager
