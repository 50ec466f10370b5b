/*
 * Requests a texture for a path and puts one of its sprites into the image once it is there.
 * SetTexturePath decides whether the current handle will do; if not, it moves that handle to
 * `oldTexture` and Load asks for a new one. CallBack receives the answer, releases the old handle
 * and calls Show, so the previous sprite stays visible while the next one loads. Hiding the object
 * releases the handles but keeps the path, from which OnEnable starts over.
 */
#include "assets/texture_loader.h"

#include "assets/i_texture.h"
#include "engine/canvas/graphics/image.h"
#include "engine/core/class_info.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

void TextureLoader::Describe(engine::Fields<TextureLoader>& fields) {
    fields.Add("reloadOnEnable", &TextureLoader::reloadOnEnable);
}

engine::Ref<TextureLoader> TextureLoader::Get(const engine::Ref<engine::SceneObject>& obj) {
    if (!obj) {
        engine::Log::Error("the Get gameObject is null in TextureLoader class Get() Function");
        return nullptr;
    }
    if (const auto found = obj->GetComponent<TextureLoader>()) return found;
    const auto added = obj->AddComponent<TextureLoader>();
    // Called here so that the image is known even if OnCreate has not run yet.
    added->InitImage();
    return added;
}

engine::Ref<TextureLoader> TextureLoader::Get(const engine::Ref<engine::Component>& obj) {
    return Get(obj ? engine::Ref<engine::SceneObject>(&obj->Owner()) : nullptr);
}

void TextureLoader::OnCreate() {
    // A second InitImage could take a sprite that this loader has put there for the image's
    // original one.
    if (!image) InitImage();
}

void TextureLoader::InitImage() {
    image = Owner().GetComponent<engine::Image>();
    if (!image) return;
    if (!image->GetSprite()) {
        // An image without a sprite is made invisible until one is loaded; `color` keeps its
        // white, which Show then applies.
        image->SetColor(engine::Color::clear);
    } else {
        color = image->GetColor();
        initSprite = image->GetSprite();
    }
}

void TextureLoader::SetTexturePath(const std::string& _path, const std::string& _texName, bool async) {
    asyncLoad = async;
    const bool live = textureHandle && !textureHandle->Destroyed();
    if (_path == pathName && _texName == textureName && live) return CallOnce();
    textureName = _texName;
    if (_path.empty()) return Clear();
    // Same package, other sprite: a complete handle shows it at once, while one still loading
    // shows it on arrival, because `textureName` is already updated.
    if (_path == pathName && live) {
        if (textureHandle->Complete()) Show();
        return;
    }
    // With A on show and B loading, a request for C destroys B and keeps A as `oldTexture` until C
    // arrives. With only A present, A itself becomes `oldTexture`.
    if (live && !textureHandle->Complete() && oldTexture) {
        // The handle on show stays the one to release; the one still loading is no longer wanted.
        textureHandle->Destroy();
    } else {
        oldTexture = textureHandle;
    }
    pathName = _path;
    Load();
}

void TextureLoader::Load() {
    if (pathName.empty()) return;
    // OnEnable empties `pathName` first, so a live handle for the same path can get here. It is
    // then `oldTexture` as well, and the comparison in CallBack keeps it from being destroyed.
    if (textureHandle && !textureHandle->Destroyed() && textureHandle->GetResourceName() == pathName) {
        if (textureHandle->Complete()) CallBack(textureHandle);
        return;
    }
    const engine::Ref<TextureLoader> self = this;
    requesting = true;
    auto handle = IResourceManager::CreateTexture(pathName, asyncLoad,
                                                  [self](const std::shared_ptr<IResourceInstance>& instance) {
                                                      // A loader that is gone lets the texture go.
                                                      if (self) {
                                                          self->CallBack(instance);
                                                      } else {
                                                          instance->Destroy();
                                                      }
                                                  });
    requesting = false;
    // A handle that was served inside the request is stored already; none means a package of another kind.
    if (!handle || !handle->Destroyed()) textureHandle = std::move(handle);
}

void TextureLoader::CallBack(const std::shared_ptr<IResourceInstance>& instance) {
    // During a blocking request Load has not received the handle yet, so it is stored here;
    // otherwise the check below would take it for an unwanted one.
    if (requesting) textureHandle = std::dynamic_pointer_cast<ITexture>(instance);
    if (oldTexture && oldTexture != instance) oldTexture->Destroy();
    oldTexture = nullptr;
    // An answer for a handle that has been replaced since is released and not shown.
    if (!textureHandle || textureHandle != instance) return instance->Destroy();
    Show();
}

void TextureLoader::Show() {
    if (image && textureHandle) {
        image->SetSprite(textureHandle->GetSprite(textureName));
        image->SetColor(color);
        if (nativeSize) image->SetNativeSize();
        image->SetEnabled(false);
        image->SetEnabled(true);
    }
    CallOnce();
}

void TextureLoader::CallOnce() {
    if (!callBack) return;
    // The member is emptied before the call, so a callback that sets another one through
    // SetLoadedCallBack does not lose it.
    const engine::Action call = std::move(callBack);
    callBack = nullptr;
    call();
}

void TextureLoader::DestroyTex() {
    // The members are emptied before the handles are destroyed, so code reached from Destroy finds
    // none of them here. `pathName` stays, since OnEnable needs it.
    const auto shown = std::move(textureHandle);
    const auto old = std::move(oldTexture);
    textureHandle = nullptr;
    oldTexture = nullptr;
    if (shown) shown->Destroy();
    if (old) old->Destroy();
    if (!image) return;
    if (initSprite) {
        image->SetSprite(initSprite);
    } else {
        image->SetSprite(nullptr);
        image->SetColor(engine::Color::clear);
    }
}

void TextureLoader::Clear() {
    // A waiting callback is dropped without being called.
    callBack = nullptr;
    pathName.clear();
    textureName.clear();
    DestroyTex();
}

void TextureLoader::SetNativeSize(bool value) {
    nativeSize = value;
    if (value && image) image->SetNativeSize();
}

void TextureLoader::OnEnable() {
    if (!reloadOnEnable || pathName.empty()) return;
    // Emptying `pathName` keeps SetTexturePath from treating the path as unchanged, so the request
    // goes through Load.
    const std::string path = std::exchange(pathName, {});
    SetTexturePath(path, textureName, true);
}

void TextureLoader::OnDisable() {
    // With `reloadOnEnable` off, the texture is held while the object is hidden.
    if (reloadOnEnable) DestroyTex();
}

void TextureLoader::OnRelease() {
    // Releases the handles as DestroyTex does, but leaves the image untouched.
    const auto shown = std::move(textureHandle);
    const auto old = std::move(oldTexture);
    textureHandle = nullptr;
    oldTexture = nullptr;
    if (shown) shown->Destroy();
    if (old) old->Destroy();
    callBack = nullptr;
    pathName.clear();
    textureName.clear();
}

MIREL_REGISTER(TextureLoader);
