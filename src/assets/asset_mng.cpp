/*
 * Loads the main asset of a package by path and shares it among counted references. A request
 * joins a load in progress, is served from the cache, or takes a pooled entry that is opened at
 * once or queued until OnUpdate finds a free slot. However a load ends, OnLoadComplete stores the
 * result and calls the waiting callbacks. Destroying the last reference sends the entry to the
 * idle set or disposes of it immediately, and disposal returns it to the pool. An entry and its
 * references own each other, so Destroy, Dispose or DetachAll has to cut that tie.
 */
#include "assets/asset_mng.h"

#include <algorithm>

#include <fmt/core.h>

#include "assets/effect_load_util.h"
#include "assets/platform_path_mng.h"
#include "assets/scene_load_util.h"
#include "engine/core/class_info.h"
#include "engine/core/frame.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/packages/package_requests.h"
#include "foundation/pools/object_pool.h"

namespace {

void Report(const std::string& logged, const std::string& reported) {
    engine::Log::Error(logged);
    // The hook is optional and is empty after a restart; the log gets its line either way.
    if (AssetMng::reportFailure) AssetMng::reportFailure(reported);
}

void ReportOpenFailure(const std::string& path) {
    Report(fmt::format("加载asb失败 {}", path), "Download Error 6:" + path + " 加载asb失败");
}

void ReportEmpty(const std::string& path) {
    Report(fmt::format("asb资源为空 {}", path), "Download Error 5:" + path + " asb资源为空");
}

/// The hook points into the root of the run that set it.
void Forget() {
    AssetMng::reportFailure = nullptr;
}

const engine::Frame::System forget{engine::Frame::Phase::Restart, &Forget};

}  // namespace

// ---- references and entries ----

bool AssetMng::AssetResRef::Loaded() const {
    return res && res->loaded;
}

engine::Ref<engine::Object> AssetMng::AssetResRef::asset() const {
    return res ? res->obj : nullptr;
}

void AssetMng::AssetResRef::Destroy(bool DestroyImmediate) {
    // Taking res out first makes a second call skip this block. Dropping onComplete means that a
    // reference destroyed while its load runs is never called back.
    if (const auto entry = std::move(res)) {
        res = nullptr;
        onComplete = nullptr;
        entry->DestroyInstance(*this, DestroyImmediate);
    }
    destroyed = true;
}

std::shared_ptr<AssetMng::AssetResRef> AssetMng::AssetResource::CreateInstance(LoadCallback callback) {
    auto reference = std::make_shared<AssetResRef>();
    // The reference owns the entry and the instances list owns the reference. This circle keeps
    // both alive until the reference is destroyed or the entry is detached or disposed of.
    reference->res = shared_from_this();
    reference->onComplete = std::move(callback);
    instances.push_back(reference);
    if (loaded && reference->onComplete) {
        // The callback is moved out before the call, so it runs once, and it may destroy its own
        // reference without deleting the function that is running.
        const LoadCallback call = std::move(reference->onComplete);
        reference->onComplete = nullptr;
        call(reference);
    }
    return reference;
}

void AssetMng::AssetResource::DestroyInstance(const AssetResRef& reference, bool DestroyImmediate) {
    const auto self = shared_from_this();
    const auto found = std::ranges::find_if(instances, [&](const auto& held) { return held.get() == &reference; });
    if (found == instances.end()) return;
    instances.erase(found);
    // Without an AssetMng, as after its OnDestroy, there is no cache to leave and nothing more to
    // do.
    if (instances.empty() && AssetMng::Instance()) AssetMng::Instance()->UnloadRes(self, DestroyImmediate);
}

void AssetMng::AssetResource::OnLoadComplete(const engine::Ref<engine::Package>& package,
                                             const engine::Ref<engine::Object>& asset) {
    const auto self = shared_from_this();
    createRequest = nullptr;
    obj = asset;
    assetBundle = package;
    // Set before the callbacks run, so that a reference created inside one of them is answered by
    // CreateInstance at once. It would not be in the copy taken below.
    loaded = true;
    // A callback may destroy other references of this entry; those still waiting are called all the same.
    const auto waiting = instances;
    for (const auto& reference : waiting) {
        if (!reference->onComplete) continue;
        const LoadCallback call = std::move(reference->onComplete);
        reference->onComplete = nullptr;
        call(reference);
    }
}

void AssetMng::AssetResource::Dispose() {
    const auto self = shared_from_this();
    loaded = false;
    path.clear();
    obj = nullptr;
    // While references still exist, the package closes but its loaded assets stay, as holders may
    // be using them. With no references the assets go too.
    if (assetBundle) assetBundle->Unload(instances.empty());
    assetBundle = nullptr;
    // Holders keep their reference objects, but asset() gives null and Loaded() gives false from
    // here on.
    for (const auto& reference : instances) reference->res = nullptr;
    instances.clear();
    createRequest = nullptr;
    unusedTime = 0;
    // The release comes last, after the state of this use is wiped, because the pool hands the
    // same object out for another path.
    Pool<AssetResource>::Release(self);
}

// ---- the cache ----

std::string AssetMng::GetPathWithoutExtension(std::string_view path) {
    return PlatformPathMng::GetFilePath(PlatformPathMng::SubPathByPlatform(path));
}

std::string AssetMng::GetPathWithExtension(std::string_view path) {
    // The extension is added before the platform mapping, so "ui/a" is mapped as
    // "ui/a.assetbundle".
    return GetPathWithoutExtension(std::string(path) + ".assetbundle");
}

void AssetMng::OnCreate() {
    instance = this;
    if (!GetTransform().Parent()) Owner().KeepAcrossScenes();
}

void AssetMng::OnDestroy() {
    // Another instance may have registered itself since, and must stay registered.
    if (instance == this) instance = nullptr;
    DetachAll();
}

void AssetMng::DetachAll() {
    const auto detach = [](const std::shared_ptr<AssetResource>& entry) {
        // Breaks the ownership circle between entries and references, which would otherwise keep
        // both alive. With createRequest cleared, a completion that arrives later no longer
        // matches and is ignored. An entry can be in two of the containers; the second pass then
        // finds nothing left to do.
        for (const auto& reference : entry->instances) reference->res = nullptr;
        entry->instances.clear();
        entry->createRequest = nullptr;
    };
    for (const auto& [path, entry] : cache) detach(entry);
    for (const auto& [path, entry] : processingDownloads) detach(entry);
    for (const auto& entry : waitRemoveRes) detach(entry);
    for (const auto& entry : pendingDownloads) detach(entry);
}

bool AssetMng::Init() {
    // A repeated call must not create a second holder object.
    if (withLoaders) return true;
    Owner().GetOrAddComponent<SceneLoadUtil>();
    const engine::Ref<engine::SceneObject> holder = engine::SceneObject::Create("EffectAssetFinalObjCache");
    holder->GetTransform().SetParent(&GetTransform(), engine::Keep::Local);
    holder->GetTransform().SetLocalPosition(engine::Vector3::zero);
    finalObjCache = &holder->GetTransform();
    Owner().GetOrAddComponent<EffectLoadUtil>()->finalObjCacheTrans = finalObjCache;
    withLoaders = this;
    return true;
}

std::shared_ptr<AssetMng::AssetResRef> AssetMng::LoadAsset(const std::string& resPath, LoadCallback _onComplete,
                                                           bool async) {
    // The path is used unchanged both as the cache key and as the file to open, so the platform
    // mapping has to be done by the caller.
    return Download(resPath, std::move(_onComplete), async);
}

std::shared_ptr<AssetMng::AssetResRef> AssetMng::Download(const std::string& shortURL, LoadCallback onComplete,
                                                          bool async) {
    // Without a callback nothing is loaded and the caller gets null.
    if (!onComplete) {
        engine::Log::Error("The _onComplete can not be null");
        return nullptr;
    }
    return async ? DownloadAsync(shortURL, std::move(onComplete)) : DownloadBlock(shortURL, std::move(onComplete));
}

// Takes the callback by reference because a miss must leave it intact for the load that follows.
// On a hit it runs before this method returns, so the callback cannot rely on the caller already
// having the reference.
std::shared_ptr<AssetMng::AssetResRef> AssetMng::FromCache(const std::string& resPath, LoadCallback& onComplete) {
    const auto found = cache.find(resPath);
    if (found == cache.end()) return nullptr;
    const std::shared_ptr<AssetResource> entry = found->second;
    waitRemoveRes.Remove(entry);
    // The object is also null when the load itself failed, since failed entries are cached too.
    // Such an entry is dropped below, and the null result makes the caller load the path afresh.
    if (entry->obj) {
        auto reference = entry->CreateInstance(nullptr);
        onComplete(reference);
        return reference;
    }
    const std::string text = "wwwcatch缓存中存在,但实际对象已经被销毁 , " + resPath;
    Report(text, text);
    cache.erase(found);
    entry->Dispose();
    return nullptr;
}

std::shared_ptr<AssetMng::AssetResRef> AssetMng::DownloadAsync(const std::string& resPath, LoadCallback onComplete) {
    // Loads in progress are looked up first, so a second request for the same path shares the
    // entry instead of opening the file twice.
    if (const auto found = processingDownloads.find(resPath); found != processingDownloads.end()) {
        return found->second->CreateInstance(std::move(onComplete));
    }
    if (auto cached = FromCache(resPath, onComplete)) return cached;

    const std::shared_ptr<AssetResource> entry = Pool<AssetResource>::Get();
    entry->path = resPath;
    auto reference = entry->CreateInstance(std::move(onComplete));
    // Filed before the load starts, because the completion takes the entry out of this map again.
    processingDownloads.emplace(resPath, entry);
    if (downloadThreads < maxDownloads) {
        StartLoad(entry);
    } else {
        pendingDownloads.push_back(entry);
    }
    return reference;
}

std::shared_ptr<AssetMng::AssetResRef> AssetMng::DownloadBlock(const std::string& resPath, LoadCallback onComplete) {
    if (const auto found = processingDownloads.find(resPath); found != processingDownloads.end()) {
        const std::shared_ptr<AssetResource> entry = found->second;
        // The new reference is added before the load is forced, so its callback runs together with
        // those of the earlier waiters, all before this method returns.
        auto reference = entry->CreateInstance(std::move(onComplete));
        AsyncToBlock(entry);
        return reference;
    }
    if (auto cached = FromCache(resPath, onComplete)) return cached;

    const std::shared_ptr<AssetResource> entry = Pool<AssetResource>::Get();
    entry->path = resPath;
    auto reference = entry->CreateInstance(std::move(onComplete));
    const engine::Ref<engine::Package> package = engine::Package::Open(resPath);
    // MainAsset reads the package from the entry, so it has to be stored there first.
    entry->assetBundle = package;
    const engine::Ref<engine::Object> asset = MainAsset(entry);
    // The entry is cached before the callbacks run. One of them may destroy the last reference,
    // and UnloadRes acts only on entries that it finds in the cache.
    cache[resPath] = entry;
    entry->OnLoadComplete(package, asset);
    return reference;
}

engine::Ref<engine::Object> AssetMng::MainAsset(const std::shared_ptr<AssetResource>& entry) {
    if (!entry->assetBundle) {
        ReportOpenFailure(entry->path);
        // The load still completes with a null asset: callbacks run for a failure as well, and
        // have to check asset().
        return nullptr;
    }
    const auto assets = entry->assetBundle->LoadAll();
    if (assets.empty()) {
        ReportEmpty(entry->path);
        return nullptr;
    }
    return assets.front();
}

void AssetMng::StartLoad(const std::shared_ptr<AssetResource>& entry) {
    const auto request = engine::Package::OpenAsync(entry->path);
    // The request is stored before Then is called, since the completion recognises its load by
    // comparing it with createRequest.
    entry->createRequest = request;
    ++downloadThreads;
    const engine::Ref<AssetMng> self = this;
    const std::weak_ptr<AssetResource> weak = entry;
    // Weakly, since the request keeps its own completion: a load cut off by the end of the run frees both.
    const std::weak_ptr<engine::PackageRequest> weakRequest = request;
    request->Then([self, weak, weakRequest] {
        const auto waiting = weak.lock();
        // An entry whose load already ended, or that went back to the pool meanwhile, is no longer this load's.
        if (!self || !waiting || waiting->createRequest != weakRequest.lock()) return;
        self->OnOpened(waiting);
    });
}

void AssetMng::OnOpened(const std::shared_ptr<AssetResource>& entry) {
    const auto request = entry->createRequest;
    --downloadThreads;
    EraseFromProcessing(entry);
    entry->assetBundle = request->Result();
    engine::Ref<engine::Object> asset;
    // The references were all destroyed while the open was running. Nobody wants the result, so
    // the package is closed together with its assets.
    if (entry->assetBundle && entry->instances.empty()) {
        entry->assetBundle->Unload(true);
        entry->assetBundle = nullptr;
    } else {
        asset = MainAsset(entry);
    }
    if (entry->instances.empty()) {
        // Returning here keeps the unwanted entry out of the cache.
        entry->createRequest = nullptr;
        return;
    }
    cache[entry->path] = entry;
    entry->OnLoadComplete(entry->assetBundle, asset);
}

void AssetMng::AsyncToBlock(const std::shared_ptr<AssetResource>& entry) {
    if (entry->createRequest) {
        // The slot is given back here because the request's own completion will not do it:
        // OnLoadComplete clears createRequest, so the completion finds no match and returns before
        // OnOpened counts down.
        entry->assetBundle = entry->createRequest->Result();
        --downloadThreads;
    } else {
        // Still queued: it is opened here, and never started.
        std::erase(pendingDownloads, entry);
        entry->assetBundle = engine::Package::Open(entry->path);
    }
    const engine::Ref<engine::Object> asset = MainAsset(entry);
    EraseFromProcessing(entry);
    cache[entry->path] = entry;
    entry->OnLoadComplete(entry->assetBundle, asset);
}

void AssetMng::EraseFromCache(const std::shared_ptr<AssetResource>& entry) {
    const auto found = cache.find(entry->path);
    // After ClearAllCache the same path may belong to a newer entry, which must stay when the
    // older one expires.
    if (found != cache.end() && found->second == entry) cache.erase(found);
}

void AssetMng::EraseFromProcessing(const std::shared_ptr<AssetResource>& entry) {
    const auto found = processingDownloads.find(entry->path);
    if (found != processingDownloads.end() && found->second == entry) processingDownloads.erase(found);
}

bool AssetMng::UnloadRes(const std::string& resPath, bool DestroyImmediate) {
    const auto found = cache.find(resPath);
    if (found == cache.end()) return false;
    // A copy: the entry leaves the cache on the way, and a reference into it would go with it.
    const std::shared_ptr<AssetResource> entry = found->second;
    // The return value tells only that the path was cached. Existing references do not hold the
    // unload up; Dispose cuts them off.
    UnloadRes(entry, DestroyImmediate);
    return true;
}

void AssetMng::UnloadRes(const std::shared_ptr<AssetResource>& entry, bool DestroyImmediate) {
    const auto found = cache.find(entry->path);
    // An entry that is still loading, or that ClearAllCache took out, is left alone: OnOpened
    // deals with the first, the idle set with the second.
    if (found == cache.end() || found->second != entry) return;
    if (DestroyImmediate) {
        waitRemoveRes.Remove(entry);
        // Erased by iterator before Dispose, which clears the path and returns the entry to the
        // pool.
        cache.erase(found);
        entry->Dispose();
    } else {
        waitRemoveRes.Add(entry);
    }
}

void AssetMng::ClearAllCache() {
    const float now = engine::Time::Now();
    // Entries with live references are parked as well and are disposed of once their time is up.
    // Until then those references keep working, while a new request for the path loads it again.
    for (const auto& [path, entry] : cache) {
        entry->unusedTime = now;
        waitRemoveRes.AddStamped(entry);
    }
    cache.clear();
}

void AssetMng::OnUpdate() {
    // The number of free slots is taken once and counted down, as StartLoad raises downloadThreads
    // itself. With two slots free and five entries queued, two start now and three wait for a
    // later frame.
    for (int free = maxDownloads - downloadThreads; free > 0 && !pendingDownloads.empty(); --free) {
        const auto entry = pendingDownloads.front();
        pendingDownloads.pop_front();
        StartLoad(entry);
    }
    // At most one idle entry is disposed of per update, which spreads the cost after
    // ClearAllCache. It leaves the cache first, since the lookup needs the path that Dispose
    // clears.
    if (const auto idle = waitRemoveRes.TakeExpired(delayDisposeTime)) {
        EraseFromCache(idle);
        idle->Dispose();
    }
}

void AssetMng::GetEffectInstance(const std::string& _effctName, EffectCallback _callback, bool async, bool _active) {
    // Without an EffectLoadUtil, which Init adds, the request is dropped and _callback is not
    // called.
    if (EffectLoadUtil* effects = EffectLoadUtil::Instance()) {
        effects->GetSingleEffectGameObj(_effctName, std::move(_callback), async, _active);
    }
}

void AssetMng::GetEffectAssetObject(const std::string& _effctName, EffectCallback _callback, bool async) {
    if (EffectLoadUtil* effects = EffectLoadUtil::Instance()) {
        effects->GetSingleEffect(_effctName, std::move(_callback), async);
    }
}

MIREL_REGISTER(AssetMng);
