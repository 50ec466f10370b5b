#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/callback.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace ABManager {
class ABInfo;
}
namespace engine {
class SceneObject;
}

class IResource;
class IPrefab;
class ITexture;

enum class IResourceType { Empty, Texture, Prefab };

/// A holder's handle on a resource. It is complete once the content is there, and its holder must `Destroy` it.
class IResourceInstance : public std::enable_shared_from_this<IResourceInstance> {
public:
    using InstanceCallBack = engine::Callback<void(const std::shared_ptr<IResourceInstance>&)>;

    virtual ~IResourceInstance() = default;

    void SetResource(std::shared_ptr<IResource> resource, InstanceCallBack callBack);
    /// Tells the resource and calls the destroy callbacks, once.
    virtual void Destroy();
    const std::shared_ptr<IResource>& GetResource() const { return m_Resource; }
    std::string GetResourceName() const;
    /// Serves the handle: marks it complete and calls the create callbacks once.
    virtual void OnLoadComplete();

    void AddCreateCallBack(InstanceCallBack callBack) { createCallBack.Add(std::move(callBack)); }
    void RemoveCreateCallBack(const InstanceCallBack& callBack) { createCallBack.Remove(callBack); }
    void ClearCreateCallBack() { createCallBack.Clear(); }
    void AddDestroyCallBack(InstanceCallBack callBack) { destroyCallBack.Add(std::move(callBack)); }
    void RemoveDestroyCallBack(const InstanceCallBack& callBack) { destroyCallBack.Remove(callBack); }
    void ClearDestroyCallBack() { destroyCallBack.Clear(); }

    bool Complete() const { return createComplete; }
    bool Destroyed() const { return destroyed; }

protected:
    /// What every kind's `Destroy` ends with.
    void DestroyInstance();
    void CallCreateCallBack();

    bool createComplete = false;

private:
    bool destroyed = false;
    std::shared_ptr<IResource> m_Resource;
    engine::Event<const std::shared_ptr<IResourceInstance>&> createCallBack;
    engine::Event<const std::shared_ptr<IResourceInstance>&> destroyCallBack;
};

/// One package of one kind, with the handles on it. It loads the package, serves the handles when the content is
/// there, and lets the package go when its last handle is destroyed after the load.
///
/// The first request fixes the mode: an asynchronous resource serves even blocking requests from the per-frame step,
/// and a blocking one serves even asynchronous requests inside the call.
class IResource : public std::enable_shared_from_this<IResource> {
public:
    using InstanceCallBack = IResourceInstance::InstanceCallBack;

    static std::shared_ptr<IResource> Create(std::string resName, IResourceType type, bool async);
    virtual ~IResource() = default;

    virtual std::shared_ptr<IResourceInstance> CreateInstance(InstanceCallBack action);
    void DestroyInstance(const IResourceInstance& instance);
    /// The per-frame step: serves the waiting handles once loaded, else advances the load.
    void OnUpdate();
    /// Destroys a loaded resource without handles; tells whether it did.
    bool TryForceDestroy();
    /// The first asset of the kind's class in the package; none while loading or when there is none.
    engine::Ref<engine::Object> resObject();
    /// Finishes the load at once and serves this one handle; the others wait for the per-frame step.
    void ServeNow(const std::shared_ptr<IResourceInstance>& instance);

    int RefCount() const { return static_cast<int>(instances.size()); }
    int LoadingCount() const { return static_cast<int>(waitLoadInstances.size()); }
    bool Unloaded() const { return Loaded && !abInfo; }
    const std::shared_ptr<ABManager::ABInfo>& AbInfo() const { return abInfo; }
    /// Lets go of the handles when the run ends; they and the resource hold each other.
    void ForgetInstances() {
        instances.clear();
        waitLoadInstances.clear();
    }

    bool ABLoadAsync = false;
    std::string Name;
    IResourceType Type = IResourceType::Empty;
    bool Loaded = false;

protected:
    void InitInstance(const std::shared_ptr<IResourceInstance>& instance, InstanceCallBack action);
    virtual void OnDestroy();
    virtual void OnLoadComplete();
    virtual bool NeedDestroy() const { return Loaded && instances.empty(); }
    const std::type_info* assetType() const;

private:
    void LoadResource();

    std::shared_ptr<ABManager::ABInfo> abInfo;
    std::vector<std::shared_ptr<IResourceInstance>> instances;
    std::vector<std::shared_ptr<IResourceInstance>> waitLoadInstances;
    engine::Ref<engine::Object> cacheObj;
    bool destroyedOnce = false;
};

/// The resource behind the handles without a package; their objects are empty and named "empty".
class IResourceEmpty final : public IResource {
public:
    std::shared_ptr<IResourceInstance> CreateInstance(InstanceCallBack action) override;
};

/// A package whose first template is what its handles build.
class IResourcePrefab final : public IResource {
public:
    std::shared_ptr<IResourceInstance> CreateInstance(InstanceCallBack action) override;
};

/// Keeps one resource per package name, finishes the asynchronous loads once a frame, and owns the empty resource,
/// the hidden root of cached templates and the preloaded handles.
namespace IResourceManager {

using InstanceCallBack = IResourceInstance::InstanceCallBack;

/// Starts the package manager and then the UI; only the first call counts.
void Init();
bool Inited();

/// None, and no handle made, when the name's resource is of another kind (the empty name's is a template's). A none or
/// empty name gives a handle on the empty resource.
std::shared_ptr<IPrefab> CreatePrefab(const std::string& resName, bool async, InstanceCallBack callBack = nullptr);
std::shared_ptr<ITexture> CreateTexture(const std::string& resName, bool async, InstanceCallBack callBack = nullptr);

/// `resType` 1 is a texture package, 2 a template, built under the hidden root; others do nothing.
void PreLoadResource(const std::string& name, int resType);
std::shared_ptr<IPrefab> GetPreLoadPrefab(const std::string& resName);
/// A copy of the template "uires/prefab/{name}.pakx", without a parent and named `name`.
engine::Ref<engine::SceneObject> GetPrefabGameObject(const std::string& name);

/// Only while the name still maps to this resource.
void RemoveResource(const IResource& resource);
void AddLoadingResource(const std::shared_ptr<IResource>& resource);
void RemoveLoadingResource(const IResource& resource);

std::shared_ptr<IResource> GetResource(const std::string& name);
const std::shared_ptr<IResource>& EmptyResource();
const std::shared_ptr<IPrefab>& PrefabCacheRoot();
int LoadingResourceCount();

/// Set by the root component: starts the UI once the resources are ready, with the UI manager's `Initialize`.
inline std::function<void()> initializeUI;

}  // namespace IResourceManager
