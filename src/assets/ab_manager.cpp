/*
 * Keeps one counted record per package name and drives it from opening through reading to closing.
 * CheckABInfo finds or creates a record, requests its dependencies through itself and adds a
 * holder; RemoveABInfo takes a holder off and parks an unheld record in the idle set, from which
 * OnUpdate closes it later. Asynchronous loads advance only when IsLoading is called, directly or
 * through the accessors, while blocking requests are driven to the end by FinishNow. Records, idle
 * set and manifest live in one State that a restart replaces, and the count of opens in flight is
 * shared by all records.
 */
#include "assets/ab_manager.h"

#include "engine/core/frame.h"

#include <algorithm>
#include <unordered_map>

#include <fmt/core.h>

#include "assets/idle_set.h"
#include "assets/platform_path_mng.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/device/application.h"
#include "engine/io/files.h"
#include "engine/packages/manifest.h"
#include "engine/packages/package_requests.h"
#include "foundation/dispatch/behaviour_dispatcher.h"

namespace ABManager {
namespace {

constexpr std::string_view kPrefix = "uires/";

struct State {
    std::unordered_map<std::string, std::shared_ptr<ABInfo>> dicABInfo{64};
    IdleSet<ABInfo> waitRmAB{32};
    std::string resRootPath;
    engine::Ref<engine::Manifest> abMainfest;
    bool isInit = false;
    /// The packages whose dependencies are being requested, to keep a circle in the manifest from recursing.
    std::vector<std::string> resolving;
};

State& state() {
    static State instance;
    return instance;
}

/// The records of a run, its folder and its manifest go with it; the next run initialises again.
void Forget() {
    state() = State{};
}

const engine::Frame::System forget{engine::Frame::Phase::Restart, &Forget};

std::string GetAssetBundleAbstractFilePath(std::string_view path) {
    return state().resRootPath + std::string(path);
}

std::string WithoutPrefix(std::string name) {
    // Removes the prefix wherever it occurs, not just at the front, because manifest names are
    // looked up without it.
    for (std::size_t at; (at = name.find(kPrefix)) != std::string::npos;) name.erase(at, kPrefix.size());
    return name;
}

std::vector<std::shared_ptr<ABInfo>> GetDependsABInfo(const std::string& assetBundleName, bool asyncLoad) {
    std::vector<std::shared_ptr<ABInfo>> found;
    State& s = state();
    if (!s.abMainfest) return found;
    for (const std::string& dependency : s.abMainfest->DirectDependencies(WithoutPrefix(assetBundleName))) {
        // Manifest names get the prefix back, since records are filed under the prefixed name: for
        // "uires/a" the lookup uses "a", and a dependency "b" is requested as "uires/b".
        const std::string name = std::string(kPrefix) + dependency;
        if (std::ranges::find(s.resolving, name) != s.resolving.end()) {
            engine::Log::Error(
                fmt::format("The manifest has {} depend on {}, which depends on it: left out", assetBundleName, name));
            continue;
        }
        // The request makes this record a holder of the dependency, which Unload later gives back.
        // A package that two records depend on thus counts 2.
        found.push_back(CheckABInfo(name, asyncLoad));
    }
    return found;
}

void OnUpdate() {
    State& s = state();
    const std::shared_ptr<ABInfo> info = s.waitRmAB.TakeExpired(delayUnloadTime);
    if (!info) return;
    const auto filed = s.dicABInfo.find(info->ResName());
    // The name may be filed for another record by now, so the entry is erased only if it is this
    // one. This has to come before Unload, which clears the name.
    if (filed != s.dicABInfo.end() && filed->second == info) s.dicABInfo.erase(filed);
    info->Unload(true);
}

}  // namespace

ABInfo::~ABInfo() {
    // A record destroyed with its open still in flight, as on a restart, gives its slot back here.
    if (createRequest) --totalAsyncLoadCount;
}

bool ABInfo::IsLoading() {
    // Even if this attempt gets through, the answer is true; the next poll sees the outcome.
    if (waitDependsOrAsync) {
        StartLoad();
        return true;
    }
    if (createRequest) {
        if (!createRequest->IsDone()) return true;
        TakeOpened();
        // Reading in advance is started only for a record with holders. Without any, the assets
        // are read when resObject first needs them.
        if (ab && refCount > 0) loadRequest = ab->LoadAllAsync();
    }
    if (loadRequest) {
        if (!loadRequest->IsDone()) return true;
        TakeRead();
    }
    return false;
}

void ABInfo::TakeOpened() {
    const auto request = std::move(createRequest);
    --totalAsyncLoadCount;
    ab = request->Result();
}

void ABInfo::TakeRead() {
    const auto request = std::move(loadRequest);
    resObjs = request->Result();
}

void ABInfo::StartLoad() {
    // Every dependency is polled, so that finished opens give their slots back even behind one that still waits.
    waitDependsOrAsync = false;
    for (const auto& dependency : dependencies) {
        if (dependency->IsLoading()) waitDependsOrAsync = true;
    }
    // The package itself is opened only after no dependency is loading any more. An empty name
    // marks an unloaded record, which must not open again.
    if (waitDependsOrAsync || resName.empty()) return;

    if (asyncLoad) {
        if (createRequest || ab) return;
        // With 30 opens in flight the record only marks itself as waiting and holds no slot; the
        // next IsLoading call tries again.
        if (totalAsyncLoadCount >= maxAsyncLoads) {
            waitDependsOrAsync = true;
            return;
        }
        createRequest = engine::Package::OpenAsync(GetAssetBundleAbstractFilePath(resName));
        ++totalAsyncLoadCount;
    } else if (createRequest) {
        // A blocking load takes over the open already in flight instead of opening the file a
        // second time.
        TakeOpened();
    } else if (!ab) {
        ab = engine::Package::Open(GetAssetBundleAbstractFilePath(resName));
    }
}

void ABInfo::AsyncToBlock() {
    if (!asyncLoad) return;
    asyncLoad = false;
    // An open package needs no more work, as its own open began only after its dependencies were
    // through loading.
    if (ab) return;
    for (const auto& dependency : dependencies) dependency->AsyncToBlock();
    StartLoad();
}

void ABInfo::FinishNow() {
    for (const auto& dependency : dependencies) dependency->FinishNow();
    // A record whose open has already failed neither waits nor has a request, so it is not opened
    // again here. Clearing asyncLoad sends StartLoad down its blocking branch, which ignores the
    // slot limit.
    if (!ab && (waitDependsOrAsync || createRequest)) {
        asyncLoad = false;
        StartLoad();
    }
    if (loadRequest) TakeRead();
}

engine::Ref<engine::Package> ABInfo::assetBundle() {
    return IsLoading() ? nullptr : ab;
}

const std::vector<engine::Ref<engine::Object>>* ABInfo::resObject() {
    if (IsLoading() || !ab) return nullptr;
    if (!resObjs) resObjs = ab->LoadAll();
    // The pointer leads into this record, and Unload resets the list behind it, so callers must
    // not keep it beyond that.
    return &*resObjs;
}

engine::Ref<engine::Object> ABInfo::GetResObject(const std::type_info* type, std::string_view name) {
    const auto* assets = resObject();
    if (!assets) return nullptr;
    for (const auto& asset : *assets) {
        if (!asset) continue;
        if (!name.empty() && asset->Name() != name) continue;
        const engine::Object& object = *asset.Get();
        // typeid through a reference gives the actual class, so an asset of a derived class does
        // not match its base.
        if (type && typeid(object) != *type) continue;
        return asset;
    }
    return nullptr;
}

void ABInfo::Unload(bool unloadAllLoadedObjects) {
    // From here on StartLoad can no longer open anything for this record.
    resName.clear();
    const auto held = std::move(dependencies);
    dependencies.clear();
    // Dependencies left without holders only enter the idle set, so they are still open while this
    // package closes below, and are closed in later frames.
    for (const auto& dependency : held) RemoveABInfo(dependency);
    waitDependsOrAsync = false;

    // A load in flight is finished here, so that its slot comes back and what it opened is closed.
    if (createRequest) TakeOpened();
    // The finished read fills resObjs, so that the loop below also covers assets that were still
    // being read.
    if (loadRequest) TakeRead();

    if (unloadAllLoadedObjects && resObjs) {
        for (const auto& asset : *resObjs) {
            if (!asset) continue;
            const engine::Object& object = *asset.Get();
            if (typeid(object) == typeid(engine::SceneObject)) engine::DestroyNow(asset);
        }
    }
    resObjs.reset();
    if (ab) ab->Unload(unloadAllLoadedObjects);
    ab = nullptr;
}

bool Inited() {
    return state().isInit;
}

void Initialize() {
    State& s = state();
    if (s.isInit) return;
    s.isInit = true;
    s.resRootPath =
        fmt::format("{}{}{}{}", engine::Application::DataFolder(), "/", PlatformPathMng::GetPlatformString(), "/");

    std::string error;
    const std::string path = GetAssetBundleAbstractFilePath("uires/uires");
    // The manifest asset stays in use after its package is closed, hence the false passed to
    // Unload.
    if (const engine::Ref<engine::Package> package = engine::Package::Open(path, &error)) {
        s.abMainfest = package->Load<engine::Manifest>();
        package->Unload(false);
    }
    if (!s.abMainfest) {
        engine::Log::Error(fmt::format("No manifest in {}: packages are opened without their dependencies ({})", path,
                                       error.empty() ? "no manifest asset" : error));
    }
    BehaviourDispatcher::Instance()->AddUpdateCallback(&OnUpdate);
}

std::shared_ptr<ABInfo> CheckABInfo(const std::string& resName, bool asyncLoad) {
    State& s = state();
    std::shared_ptr<ABInfo> info;
    if (const auto filed = s.dicABInfo.find(resName); filed != s.dicABInfo.end()) {
        info = filed->second;
        // A record that is wanted again must leave the idle set, or OnUpdate would close it under
        // its new holder.
        s.waitRmAB.Remove(info);
        if (!asyncLoad && info->asyncLoad && info->refCount > 0) info->AsyncToBlock();
    } else {
        info = std::make_shared<ABInfo>(resName, asyncLoad);
        // The name is on the stack just while its dependencies are requested. If a needs b and b
        // needs a, the request for b finds a here and leaves it out; a is not in dicABInfo yet, so
        // that lookup could not stop the recursion.
        s.resolving.push_back(resName);
        info->dependencies = GetDependsABInfo(resName, asyncLoad);
        s.resolving.pop_back();
        info->StartLoad();
        s.dicABInfo.emplace(resName, info);
    }
    if (!asyncLoad) info->FinishNow();
    // New and found records alike gain one holder, even when the open failed, so each call needs
    // one matching RemoveABInfo.
    info->RetainRef();
    return info;
}

bool Exists(const std::string& resName) {
    return engine::Files::Exists(GetAssetBundleAbstractFilePath(resName));
}

void RemoveABInfo(const std::shared_ptr<ABInfo>& info) {
    if (!info) return;
    info->ReleaseRef();
    // Going from 2 holders to 1 ends here; going from 1 to 0 stamps the record and parks it.
    if (!info->UnUsed()) return;
    // Each release at 0 or below starts the idle time anew, also for a record that is idle already.
    info->unusedTime = engine::Time::Now();
    state().waitRmAB.AddStamped(info);
}

std::shared_ptr<ABInfo> Find(const std::string& resName) {
    const auto filed = state().dicABInfo.find(resName);
    return filed == state().dicABInfo.end() ? nullptr : filed->second;
}

int IdleCount() {
    return state().waitRmAB.Count();
}

}  // namespace ABManager
