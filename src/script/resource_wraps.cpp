// Handles on loaded packages, the loaders of textures and atlas sprites, and the helper that tells of a destruction.

#include "assets/atlas_manager.h"
#include "assets/i_prefab.h"
#include "assets/object_helper.h"
#include "assets/texture_loader.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/scene_object.h"
#include "engine/render/material.h"
#include "script/wrap.h"
#include "ui/widgets/graphics/polygon_image.h"

namespace {

/// A handle that a script made with New has no resource to build from or to be served by.
template <class Handle>
void OnLoadComplete(Handle& self) {
    // The test runs before the member call, so a handle without a resource ends in a script error
    // with nothing done to it. The template serves both IResourceInstance and IPrefab, which keeps
    // the rule the same for the two classes.
    if (!self.GetResource()) throw engine::LuaError("this handle has no resource to load: it was made by New");
    self.OnLoadComplete();
}

// The test sits in this binding only: C++ code that calls IPrefab::OnCreateInstance does not pass
// through it.
void OnCreateInstance(IPrefab& self) {
    if (!self.GetResource()) throw engine::LuaError("this handle has no resource to build from: it was made by New");
    self.OnCreateInstance();
}

// Reads the position once and hands out its parts through the references, so the three numbers
// belong to the same reading and the script needs no vector object.
void GetPosition(IPrefab& self, float& x, float& y, float& z) {
    const engine::Vector3 position = self.GetPosition();
    x = position.x, y = position.y, z = position.z;
}

void GetScale(IPrefab& self, float& x, float& y, float& z) {
    const engine::Vector3 scale = self.GetScale();
    x = scale.x, y = scale.y, z = scale.z;
}

// Gives the raw quaternion, not angles. All four parts are needed to restore the rotation, and
// they fit the SetRotation overload bound with four floats, not the one with three.
void GetRotation(IPrefab& self, float& x, float& y, float& z, float& w) {
    const engine::Quaternion rotation = self.GetRotation();
    x = rotation.x, y = rotation.y, z = rotation.z, w = rotation.w;
}

// The member is static and works on the object passed in, so the handle is not used. It stands as
// the first parameter to let scripts call this as a method of a handle, like the rest of the
// class.
void SetLayerRecursively(IPrefab&, const engine::Ref<engine::SceneObject>& object, int layer) {
    IPrefab::SetLayerRecursively(object, layer);
}

}  // namespace

MIREL_WRAP(TextureLoader) {
    using engine::Component;
    using engine::Ref;
    using engine::SceneObject;
    // Get takes a component or a scene object, and the type of the argument decides which overload
    // runs. The two defaults fill the last parameters of SetTexturePath in order: null, then true.
    vm.Class<TextureLoader, engine::Behaviour>("TextureLoader")
        .Function<Pick<Ref<TextureLoader>(const Ref<Component>&)>(&TextureLoader::Get)>("Get")
        .Function<Pick<Ref<TextureLoader>(const Ref<SceneObject>&)>(&TextureLoader::Get)>("Get")
        .Function<&TextureLoader::SetTexturePath>("SetTexturePath", {.defaults = {nullptr, true}})
        .Function<&TextureLoader::SetLoadedCallBack>("SetLoadedCallBack")
        .Function<&TextureLoader::SetNativeSize>("SetNativeSize")
        .Function<&TextureLoader::Clear>("Clear")
        .Variable<&TextureLoader::reloadOnEnable>("reloadOnEnable");
}

MIREL_WRAP(IPrefab) {
    // Names without the IPrefab prefix are the local functions above. OnCreateInstance and
    // OnLoadComplete must stay bound to those, because New lets a script make a handle with no
    // resource and the plain members would then run without the test. SetRotation is told apart by
    // its number of arguments, three or four. Reading tag uses the member itself, while assigning
    // it runs SetTag.
    vm.Class<IPrefab, IResourceInstance>("IPrefab")
        .Function<&IPrefab::Destroy>("Destroy")
        .Function<&IPrefab::DestroyGameObject>("DestroyGameObject")
        .Function<&IPrefab::GetComponent>("GetComponent")
        .Function<&GetPosition>("GetPosition")
        .Function<&GetRotation>("GetRotation")
        .Function<&GetScale>("GetScale")
        .Function<&IPrefab::GetTransform>("GetTransform")
        .Function<&OnCreateInstance>("OnCreateInstance")
        .Function<&OnLoadComplete<IPrefab>>("OnLoadComplete")
        .Function<&IPrefab::SetActive>("SetActive")
        .Function<&IPrefab::SetActiveRecursively>("SetActiveRecursively")
        .Function<&IPrefab::SetChildrenActive>("SetChildrenActive")
        .Function<&IPrefab::SetColor>("SetColor")
        .Function<&IPrefab::SetColorWithChildren>("SetColorWithChildren")
        .Function<&IPrefab::SetDirection>("SetDirection")
        .Function<&IPrefab::SetVectorWithChildren>("SetVectorWithChildren")
        .Function<&IPrefab::SetLayer>("SetLayer")
        .Function<&SetLayerRecursively>("SetLayerRecursively")
        .Function<&IPrefab::SetObjParent>("SetObjParent")
        .Function<&IPrefab::SetParent>("SetParent", {.defaults = {nullptr}})
        .Function<Pick<void(float, float, float)>(&IPrefab::SetPosition)>("SetPosition")
        .Function<Pick<void(float, float, float)>(&IPrefab::SetRotation)>("SetRotation")
        .Function<Pick<void(float, float, float, float)>(&IPrefab::SetRotation)>("SetRotation")
        .Function<Pick<void(float, float, float)>(&IPrefab::SetScale)>("SetScale")
        .Function<&IPrefab::SetWithParentLayer>("SetWithParentLayer")
        .Function<&IPrefab::GetUIComponent>("GetUIComponent")
        .Function<&IPrefab::GetUIAnimation>("GetUIAnimation")
        .New()
        .Variable<&IPrefab::needUpdateMaterial>("needUpdateMaterial")
        .Variable<&IPrefab::rectTransform>("rectTransform")
        .Variable<&IPrefab::selfTransform>("selfTransform")
        .Variable<&IPrefab::oldLayerName>("oldLayerName")
        .ReadOnly<&IPrefab::gameObject>("gameObject")
        .ReadOnly<&IPrefab::layer>("layer")
        .ReadOnly<&IPrefab::material>("material")
        .ReadOnly<&IPrefab::materials>("materials")
        .ReadOnly<&IPrefab::resource>("resource")
        .Variable<&IPrefab::tag, &IPrefab::SetTag>("tag");
}

MIREL_WRAP(AtlasManager) {
    using ImageRef = const engine::Ref<engine::Image>&;
    using PolygonRef = const engine::Ref<PolygonImage>&;
    using Text = const std::string&;
    // Bound as a library, so scripts call these without an instance. The LoadSprite overloads
    // differ only in the first parameter, an Image or a PolygonImage, as do those of ClearSprite.
    // A LoadSprite call without the last two arguments passes no callback and false.
    vm.Library("AtlasManager")
        .Function<&AtlasManager::PreLoad>("PreLoad")
        .Function<Pick<void(ImageRef, Text, Text, const engine::Action&, bool)>(&AtlasManager::LoadSprite)>(
            "LoadSprite", {.defaults = {nullptr, false}})
        .Function<Pick<void(PolygonRef, Text, Text, const engine::Action&, bool)>(&AtlasManager::LoadSprite)>(
            "LoadSprite", {.defaults = {nullptr, false}})
        .Function<Pick<void(ImageRef)>(&AtlasManager::ClearSprite)>("ClearSprite")
        .Function<Pick<void(PolygonRef)>(&AtlasManager::ClearSprite)>("ClearSprite");
}

MIREL_WRAP(IResourceInstance) {
    using Handle = IResourceInstance;
    // OnLoadComplete is the checked template again, since New is offered here too. Complete and
    // Destroyed can be read by scripts but not set.
    vm.Class<Handle>("IResourceInstance")
        .Function<&Handle::SetResource>("SetResource")
        .Function<&Handle::Destroy>("Destroy")
        .Function<&Handle::GetResource>("GetResource")
        .Function<&Handle::GetResourceName>("GetResourceName")
        .Function<&OnLoadComplete<Handle>>("OnLoadComplete")
        .Function<&Handle::AddCreateCallBack>("AddCreateCallBack")
        .Function<&Handle::RemoveCreateCallBack>("RemoveCreateCallBack")
        .Function<&Handle::ClearCreateCallBack>("ClearCreateCallBack")
        .Function<&Handle::AddDestroyCallBack>("AddDestroyCallBack")
        .Function<&Handle::RemoveDestroyCallBack>("RemoveDestroyCallBack")
        .Function<&Handle::ClearDestroyCallBack>("ClearDestroyCallBack")
        .New()
        .ReadOnly<&Handle::Complete>("Complete")
        .ReadOnly<&Handle::Destroyed>("Destroyed");
}

MIREL_WRAP(ObjectHelper) {
    // Scripts can read and assign sign. The isClone flag, which the C++ clone functions set on the
    // same component, is not bound here.
    vm.Class<ObjectHelper, engine::Behaviour>("ObjectHelper")
        .Function<&ObjectHelper::Get>("Get")
        .Function<&ObjectHelper::AddDestroyCallBack>("AddDestroyCallBack")
        .Variable<&ObjectHelper::sign>("sign");
}
