#pragma once

#include <memory>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/callback.h"
#include "engine/math/color.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine
class IResourceInstance;
class ITexture;

/// Shows a sprite of a texture package in the UI image of its object. It lets the texture go while the object is
/// hidden and loads it again when the object is shown.
///
/// It holds at most two handles: the one on show, and the one loading to replace it.
class TextureLoader : public engine::Behaviour {
public:
    static void Describe(engine::Fields<TextureLoader>& fields);

    /// The object's loader, added when it has none; none, with an error, for no object.
    static engine::Ref<TextureLoader> Get(const engine::Ref<engine::SceneObject>& obj);
    static engine::Ref<TextureLoader> Get(const engine::Ref<engine::Component>& obj);

    /// The empty `_texName` shows the first sprite; the empty path clears.
    void SetTexturePath(const std::string& _path, const std::string& _texName, bool async);
    void Clear();
    /// Called once, after the next sprite is shown.
    void SetLoadedCallBack(engine::Action callBack) { this->callBack = std::move(callBack); }
    void SetNativeSize(bool nativeSize);

    const std::shared_ptr<ITexture>& texture() const { return textureHandle; }
    const std::string& PathName() const { return pathName; }

    bool reloadOnEnable = true;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    /// Also for a loader whose object was never shown, such as one of a blocking load.
    void OnRelease() override;

    void InitImage();
    void Load();
    /// The create callback of each handle asked for.
    void CallBack(const std::shared_ptr<IResourceInstance>& instance);
    void Show();
    void CallOnce();
    void DestroyTex();

    std::string pathName;
    std::string textureName;
    engine::Ref<engine::Sprite> initSprite;
    bool nativeSize = false;
    engine::Ref<engine::Image> image;
    engine::Color color = engine::Color::white;
    engine::Action callBack;
    std::shared_ptr<ITexture> textureHandle;
    std::shared_ptr<ITexture> oldTexture;
    bool asyncLoad = true;
    /// A blocking resource serves inside the request, before the handle is stored.
    bool requesting = false;
};
