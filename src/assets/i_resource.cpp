/*
 * Hands out handles on packages, sharing one resource per name, and serves them once the package
 * is loaded. A request goes from IResourceManager::CreatePrefab or CreateTexture to the resource
 * found or made for the name, whose InitInstance records the handle. A blocking resource loads and
 * completes the handle inside that call; an asynchronous one queues it and joins waitLoadRes,
 * which Update steps through each frame. Handle and resource hold each other until the handle is
 * destroyed or the run's state is dropped. When a loaded resource loses its last handle, it
 * releases the package and leaves the manager.
 */
#include "assets/i_resource.h"

#include <algorithm>
#include <unordered_map>

#include <fmt/core.h>

#include "assets/ab_manager.h"
#include "assets/i_prefab.h"
#include "assets/i_texture.h"
#include "assets/shader_manager.h"
#include "engine/core/frame.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/texture.h"
#include "foundation/dispatch/behaviour_dispatcher.h"

// ---- IResourceInstance ----

void IResourceInstance::SetResource(std::shared_ptr<IResource> resource, InstanceCallBack callBack) {
    m_Resource = std::move(resource);
    createComplete = false;
    createCallBack.Add(std::move(callBack));
}

std::string IResourceInstance::GetResourceName() const {
    return m_Resource ? m_Resource->Name : std::string();
}

void IResourceInstance::Destroy() {
    DestroyInstance();
}

void IResourceInstance::DestroyInstance() {
    if (destroyed) return;
    // Raised first, so a destroy callback that destroys the handle again returns at once.
    destroyed = true;
    createCallBack.Clear();
    // The resource's list may hold the last owning reference; this one keeps the handle alive
    // through the erase and the callbacks.
    const auto self = shared_from_this();
    if (m_Resource) m_Resource->DestroyInstance(*this);
    if (destroyCallBack) {
        const auto callBacks = std::move(destroyCallBack);
        destroyCallBack.Clear();
        callBacks(self);
    }
}

void IResourceInstance::OnLoadComplete() {
    // Set before the callbacks run, so they see Complete() as true.
    createComplete = true;
    CallCreateCallBack();
}

void IResourceInstance::CallCreateCallBack() {
    if (!createCallBack) return;
    const auto self = shared_from_this();
    // Taken off the member before the calls: a callback added meanwhile lands in the emptied
    // member and is not part of this pass.
    const auto callBacks = std::move(createCallBack);
    createCallBack.Clear();
    callBacks(self);
}

// ---- IResource ----

std::shared_ptr<IResource> IResource::Create(std::string resName, IResourceType type, bool async) {
    std::shared_ptr<IResource> resource;
    switch (type) {
        case IResourceType::Empty:
            resource = std::make_shared<IResourceEmpty>();
            break;
        case IResourceType::Texture:
            resource = std::make_shared<IResourceTexture>();
            break;
        case IResourceType::Prefab:
            resource = std::make_shared<IResourcePrefab>();
            break;
        default:
            resource = std::make_shared<IResource>();
    }
    resource->Type = type;
    resource->Name = std::move(resName);
    resource->ABLoadAsync = async;
    return resource;
}

std::shared_ptr<IResourceInstance> IResource::CreateInstance(InstanceCallBack action) {
    auto instance = std::make_shared<IResourceInstance>();
    InitInstance(instance, std::move(action));
    return instance;
}

std::shared_ptr<IResourceInstance> IResourceEmpty::CreateInstance(InstanceCallBack action) {
    auto instance = std::make_shared<IPrefab>();
    InitInstance(instance, std::move(action));
    return instance;
}

std::shared_ptr<IResourceInstance> IResourcePrefab::CreateInstance(InstanceCallBack action) {
    auto instance = std::make_shared<IPrefab>();
    InitInstance(instance, std::move(action));
    return instance;
}

// On a blocking resource the create callback runs in here, before CreateInstance has returned the
// handle, so a callback must take the handle from its argument.
void IResource::InitInstance(const std::shared_ptr<IResourceInstance>& instance, InstanceCallBack action) {
    const auto self = shared_from_this();
    instance->SetResource(self, std::move(action));
    // Recorded before the load, because LoadResource can reach OnLoadComplete, which destroys a
    // loaded resource that has no handles.
    instances.push_back(instance);
    if (ABLoadAsync) {
        waitLoadInstances.push_back(instance);
    } else {
        LoadResource();
        // LoadResource serves queued handles only, and this one is not queued.
        if (!instance->Destroyed() && !instance->Complete()) instance->OnLoadComplete();
    }
    // The first waiting handle registers the resource for Update. A second one makes the size 2
    // and registers nothing; a blocking resource stays at 0.
    if (waitLoadInstances.size() == 1) IResourceManager::AddLoadingResource(self);
}

// While the load is unfinished NeedDestroy is false, so a resource abandoned midway stays until
// OnLoadComplete finds it without handles. A queued handle also remains in waitLoadInstances,
// where serving skips it as destroyed.
void IResource::DestroyInstance(const IResourceInstance& instance) {
    const auto self = shared_from_this();
    const auto found = std::ranges::find_if(instances, [&](const auto& held) { return held.get() == &instance; });
    if (found == instances.end()) return;
    instances.erase(found);
    if (NeedDestroy()) OnDestroy();
}

void IResource::OnUpdate() {
    if (Loaded) {
        OnLoadComplete();
    } else {
        LoadResource();
    }
}

bool IResource::TryForceDestroy() {
    if (!NeedDestroy()) return false;
    OnDestroy();
    return true;
}

// Advances the load by one step. In asynchronous mode the first call only requests the package,
// further calls return while it is loading, and the next one sets Loaded and serves, so handles
// wait for at least two steps.
void IResource::LoadResource() {
    if (!abInfo) {
        if (Name.empty()) {
            Loaded = true;
            return;
        }
        abInfo = ABManager::CheckABInfo(Name, ABLoadAsync);
        if (ABLoadAsync) return;
    } else if (abInfo->IsLoading()) {
        return;
    }
    Loaded = true;
    OnLoadComplete();
}

void IResource::OnLoadComplete() {
    const auto self = shared_from_this();
    if (NeedDestroy()) return OnDestroy();
    if (waitLoadInstances.empty()) return;
    // A copy, since create callbacks may queue new handles or destroy the resource, which clears
    // the queue during the loop.
    const std::vector<std::shared_ptr<IResourceInstance>> serving = waitLoadInstances;
    for (const auto& instance : serving) {
        // Completing runs the scripts' create callbacks; one that raises leaves the other handles served.
        if (!instance->Complete() && !instance->Destroyed()) engine::Log::Guarded([&] { instance->OnLoadComplete(); });
    }
    // Only what was served leaves the queue. If A's callback requests C while A and B are served,
    // the queue goes from A, B, C to C, which a later step completes. A template handle still
    // waiting for its parent leaves too and is built later.
    std::erase_if(waitLoadInstances, [&](const auto& waiting) { return std::ranges::count(serving, waiting) > 0; });
}

void IResource::ServeNow(const std::shared_ptr<IResourceInstance>& instance) {
    const auto self = shared_from_this();
    if (!Loaded) {
        if (!abInfo && !Name.empty()) abInfo = ABManager::CheckABInfo(Name, false);
        if (abInfo) {
            abInfo->AsyncToBlock();
            abInfo->FinishNow();
        }
        // With this set, the next OnUpdate serves the remaining queued handles without touching
        // the load.
        Loaded = true;
    }
    std::erase(waitLoadInstances, instance);
    if (!instance->Complete() && !instance->Destroyed()) instance->OnLoadComplete();
}

void IResource::OnDestroy() {
    if (destroyedOnce) return;
    destroyedOnce = true;
    // Leaving the manager below may drop the last other references to this resource.
    const auto self = shared_from_this();
    if (abInfo) {
        ABManager::RemoveABInfo(abInfo);
        abInfo = nullptr;
    }
    cacheObj = nullptr;
    waitLoadInstances.clear();
    IResourceManager::RemoveLoadingResource(*this);
    // Once off the map, a later request for the name makes a new resource.
    IResourceManager::RemoveResource(*this);
}

const std::type_info* IResource::assetType() const {
    switch (Type) {
        case IResourceType::Texture:
            return &typeid(engine::Texture2D);
        case IResourceType::Prefab:
            return &typeid(engine::SceneObject);
        default:
            return &typeid(engine::Object);
    }
}

engine::Ref<engine::Object> IResource::resObject() {
    // Looked up on first use and kept until OnDestroy. A lookup that finds nothing caches nothing,
    // so the next call asks the package again.
    if (!cacheObj && abInfo) cacheObj = abInfo->GetResObject(assetType(), "");
    return cacheObj;
}

// ---- IResourceManager ----

namespace IResourceManager {
namespace {

struct State {
    std::unordered_map<std::string, std::shared_ptr<IResource>> resources;
    std::vector<std::shared_ptr<IResource>> waitLoadRes;
    std::shared_ptr<IResource> emptyRes;
    std::shared_ptr<IPrefab> prefabCacheRoot;
    // A handle kept here holds its resource's count above zero, so the package stays loaded until
    // that handle is destroyed.
    std::unordered_map<std::string, std::shared_ptr<IResourceInstance>> preLoadResources;
    bool inited = false;

    // Handles and resources own each other, so dropping the maps alone would free neither;
    // emptying the resources' lists breaks the cycle. The empty resource needs its own call
    // because it is not in the map.
    ~State() {
        for (const auto& [name, resource] : resources) resource->ForgetInstances();
        for (const auto& resource : waitLoadRes) resource->ForgetInstances();
        if (emptyRes) emptyRes->ForgetInstances();
    }
};

State& state() {
    static State instance;
    return instance;
}

/// What a run loaded and cached goes with it; the next one initialises again.
void Forget() {
    // The old state is destroyed on return, when state() already holds a fresh one.
    const State old = std::exchange(state(), State{});
}

const engine::Frame::System forget{engine::Frame::Phase::Restart, &Forget};

/// Whether the resource's handles are of the kind asked for: the empty resource makes template handles too.
bool MakesKind(const IResource& resource, IResourceType resType) {
    const auto made = resource.Type == IResourceType::Empty ? IResourceType::Prefab : resource.Type;
    return made == resType;
}

/// None when the name's resource makes another kind of handle: no handle is made then, since nobody could hold and
/// destroy it.
std::shared_ptr<IResourceInstance> CreateInstance(const std::string& resName, IResourceType resType, bool async,
                                                  InstanceCallBack callBack) {
    State& s = state();
    std::shared_ptr<IResource> resource;
    if (resName.empty()) {
        if (!s.emptyRes) s.emptyRes = IResource::Create({}, IResourceType::Empty, false);
        resource = s.emptyRes;
    } else if (const auto found = s.resources.find(resName); found != s.resources.end()) {
        resource = found->second;
    } else {
        resource = IResource::Create(resName, resType, async);
        // Mapped before the handle is made: a blocking load runs callbacks inside CreateInstance,
        // and one that requests the same name must find this resource.
        s.resources.emplace(resName, resource);
    }
    // Fails only for the empty name or an existing entry: a name first requested as a template
    // gives none when requested as a texture.
    if (!MakesKind(*resource, resType)) return nullptr;
    return resource->CreateInstance(std::move(callBack));
}

void Update() {
    auto& list = state().waitLoadRes;
    for (std::size_t i = list.size(); i-- > 0;) {
        // A completion may have taken several resources off the list.
        if (i >= list.size()) break;
        // Held by value, since the step may take the resource off the list and the map.
        const std::shared_ptr<IResource> resource = list[i];
        resource->OnUpdate();
        // Serving may have removed or shifted entries, so the position must still hold this
        // resource; otherwise it is left for a later frame.
        if (resource->Loaded && resource->LoadingCount() == 0 && i < list.size() && list[i] == resource) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

}  // namespace

void Init() {
    State& s = state();
    if (s.inited) return;
    // Set first, so a nested call from anything started below returns at once.
    s.inited = true;
    ABManager::Initialize();
    ShaderManager::Init();
    s.emptyRes = IResource::Create({}, IResourceType::Empty, false);
    // Blocking and without a package, so the object is built inside the call and gameObject() is
    // usable on the next line.
    s.prefabCacheRoot = CreatePrefab({}, false);
    s.prefabCacheRoot->gameObject()->KeepAcrossScenes();
    s.prefabCacheRoot->gameObject()->SetName("ResGameObjectCache");
    s.prefabCacheRoot->SetPosition(10000, 0, 0);
    s.prefabCacheRoot->SetActive(false);
    // The UI layer sets this to its manager's start.
    if (initializeUI) initializeUI();
    BehaviourDispatcher::Instance()->AddUpdateCallback(&Update);
}

bool Inited() {
    return state().inited;
}

std::shared_ptr<IPrefab> CreatePrefab(const std::string& resName, bool async, InstanceCallBack callBack) {
    return std::dynamic_pointer_cast<IPrefab>(
        CreateInstance(resName, IResourceType::Prefab, async, std::move(callBack)));
}

std::shared_ptr<ITexture> CreateTexture(const std::string& resName, bool async, InstanceCallBack callBack) {
    return std::dynamic_pointer_cast<ITexture>(
        CreateInstance(resName, IResourceType::Texture, async, std::move(callBack)));
}

void PreLoadResource(const std::string& name, int resType) {
    State& s = state();
    // The name alone is the key, so a repeated request is ignored even with another resType.
    if (s.preLoadResources.contains(name)) return;
    std::shared_ptr<IResourceInstance> handle;
    if (resType == 1) {
        handle = CreateTexture(name, true);
    } else if (resType == 2) {
        auto prefab = CreatePrefab(name, true);
        if (prefab) prefab->SetParent(s.prefabCacheRoot, {});
        handle = prefab;
    }
    if (handle) s.preLoadResources.emplace(name, handle);
}

std::shared_ptr<IPrefab> GetPreLoadPrefab(const std::string& resName) {
    const auto found = state().preLoadResources.find(resName);
    return found == state().preLoadResources.end() ? nullptr : std::dynamic_pointer_cast<IPrefab>(found->second);
}

// The first call for a name loads the package and caches the template's handle; later calls only
// copy its object. For "shop" the key is "uires/prefab/shop.pakx", which a preload must have used
// in full to be found here.
engine::Ref<engine::SceneObject> GetPrefabGameObject(const std::string& name) {
    State& s = state();
    const std::string resName = fmt::format("uires/prefab/{}.pakx", name);
    std::shared_ptr<IPrefab> handle = GetPreLoadPrefab(resName);
    if (!handle) {
        handle = CreatePrefab(resName, false);
        if (!handle) return nullptr;
        handle->SetParent(s.prefabCacheRoot, {});
        s.preLoadResources.emplace(resName, handle);
    }
    // A preload may still be loading, and a blocking request on a resource first requested
    // asynchronously is only queued; both are finished here so that there is an object to copy.
    if (!handle->Complete() && handle->GetResource()) handle->GetResource()->ServeNow(handle);
    if (!handle->gameObject()) return nullptr;
    const engine::Ref<engine::SceneObject> copy = engine::Instantiate(*handle->gameObject());
    copy->SetName(name);
    return copy;
}

void RemoveResource(const IResource& resource) {
    auto& resources = state().resources;
    const auto found = resources.find(resource.Name);
    if (found != resources.end() && found->second.get() == &resource) resources.erase(found);
}

void AddLoadingResource(const std::shared_ptr<IResource>& resource) {
    state().waitLoadRes.push_back(resource);
}

void RemoveLoadingResource(const IResource& resource) {
    std::erase_if(state().waitLoadRes, [&](const auto& waiting) { return waiting.get() == &resource; });
}

std::shared_ptr<IResource> GetResource(const std::string& name) {
    // The empty name finds nothing, since its resource is kept in emptyRes.
    const auto found = state().resources.find(name);
    return found == state().resources.end() ? nullptr : found->second;
}

const std::shared_ptr<IResource>& EmptyResource() {
    return state().emptyRes;
}

const std::shared_ptr<IPrefab>& PrefabCacheRoot() {
    // Null until Init has made the root, and again after a restart until the next Init.
    return state().prefabCacheRoot;
}

int LoadingResourceCount() {
    // A resource finished by ServeNow still counts until Update takes it off the list or it is
    // destroyed.
    return static_cast<int>(state().waitLoadRes.size());
}

}  // namespace IResourceManager
