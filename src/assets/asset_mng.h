#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "assets/idle_set.h"
#include "engine/core/behaviour.h"
#include "engine/core/callback.h"
#include "engine/core/frame.h"

namespace engine {
class Package;
class PackageRequest;
class SceneObject;
class Transform;
}  // namespace engine

/// Loads single package files by full path, without dependencies, and answers each one's main asset: the first asset
/// that it holds. One entry is kept per path, with the references that holders took on it.
///
/// At most 20 loads run at once and the rest queue in request order. An entry goes 15 s after its last reference, one
/// a frame. Failures are logged, reported to the server, and still answered. Here a "download" reads from the device.
class AssetMng : public engine::Behaviour {
public:
    class AssetResource;
    class AssetResRef;
    using LoadCallback = engine::Callback<void(const std::shared_ptr<AssetResRef>&)>;

    /// One holder's reference to an entry; the holder reads the asset from its callback on and destroys it when done.
    class AssetResRef {
    public:
        bool Loaded() const;
        bool Destroyed() const { return destroyed; }
        /// None before the load ends, after a failure, and once the entry was disposed.
        engine::Ref<engine::Object> asset() const;
        template <class T>
        engine::Ref<T> GetAsset() const {
            return asset().template As<T>();
        }
        void Destroy(bool DestroyImmediate = false);

    private:
        friend class AssetResource;
        friend class AssetMng;

        std::shared_ptr<AssetResource> res;
        bool destroyed = false;
        LoadCallback onComplete;
    };

    /// The entry of one path; pooled.
    class AssetResource : public std::enable_shared_from_this<AssetResource> {
    public:
        int RefCount() const { return static_cast<int>(instances.size()); }
        /// Calls back at once when the entry has loaded.
        std::shared_ptr<AssetResRef> CreateInstance(LoadCallback callback);
        void DestroyInstance(const AssetResRef& reference, bool DestroyImmediate);
        /// Ends the load: stores the results, then calls every reference's callback once, in order.
        void OnLoadComplete(const engine::Ref<engine::Package>& package, const engine::Ref<engine::Object>& asset);
        /// Closes the package and gives the entry back to the pool; the references left answer no asset.
        void Dispose();

        std::string path;
        engine::Ref<engine::Object> obj;
        engine::Ref<engine::Package> assetBundle;
        bool loaded = false;
        std::shared_ptr<engine::PackageRequest> createRequest;
        float unusedTime = 0;
        std::vector<std::shared_ptr<AssetResRef>> instances;
    };

    static constexpr int maxDownloads = 20;
    static constexpr float delayDisposeTime = 15;

    /// Set when the component wakes.
    static AssetMng* Instance() { return instance.Get(); }

    /// The content path of a package name, and the same with ".assetbundle" appended.
    static std::string GetPathWithoutExtension(std::string_view path);
    static std::string GetPathWithExtension(std::string_view path);

    /// Adds the scene and effect loaders; answers true.
    bool Init();

    /// None, with an error, when `_onComplete` is none. A cached path with its asset alive calls back inside the call.
    std::shared_ptr<AssetResRef> LoadAsset(const std::string& resPath, LoadCallback _onComplete, bool async);
    /// False when the path is not cached.
    bool UnloadRes(const std::string& resPath, bool DestroyImmediate);
    /// Every cached entry becomes idle and goes 15 s later.
    void ClearAllCache();

    using EffectCallback = engine::Callback<void(const engine::Ref<engine::SceneObject>&)>;
    /// A fresh copy of an effect's template, from the effect loader.
    static void GetEffectInstance(const std::string& _effctName, EffectCallback _callback, bool async, bool _active);
    /// The effect's template itself, from the effect loader.
    static void GetEffectAssetObject(const std::string& _effctName, EffectCallback _callback, bool async);

    int DownloadThreads() const { return downloadThreads; }
    int PendingCount() const { return static_cast<int>(pendingDownloads.size()); }
    int ProcessingCount() const { return static_cast<int>(processingDownloads.size()); }
    int CacheCount() const { return static_cast<int>(cache.size()); }
    int IdleCount() const { return waitRemoveRes.Count(); }
    engine::Ref<engine::Transform> FinalObjCache() const { return finalObjCache; }

    ~AssetMng() override { DetachAll(); }

    /// Set by the root component: sends a failure report of type 2 to the game server.
    static inline std::function<void(const std::string&)> reportFailure;

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

    std::shared_ptr<AssetResRef> Download(const std::string& shortURL, LoadCallback onComplete, bool async);
    std::shared_ptr<AssetResRef> DownloadAsync(const std::string& resPath, LoadCallback onComplete);
    std::shared_ptr<AssetResRef> DownloadBlock(const std::string& resPath, LoadCallback onComplete);
    /// Serves a cached entry, or disposes it when its asset is gone and gives null.
    std::shared_ptr<AssetResRef> FromCache(const std::string& resPath, LoadCallback& onComplete);
    void StartLoad(const std::shared_ptr<AssetResource>& entry);
    void OnOpened(const std::shared_ptr<AssetResource>& entry);
    /// Finishes a queued or running load inside the call.
    void AsyncToBlock(const std::shared_ptr<AssetResource>& entry);
    void UnloadRes(const std::shared_ptr<AssetResource>& entry, bool DestroyImmediate);
    /// Reads the main asset of an opened package, reporting what failed.
    engine::Ref<engine::Object> MainAsset(const std::shared_ptr<AssetResource>& entry);
    void EraseFromCache(const std::shared_ptr<AssetResource>& entry);
    void EraseFromProcessing(const std::shared_ptr<AssetResource>& entry);
    /// Entries and references hold each other; this parts them when the cache goes.
    void DetachAll();

    static inline engine::Ref<AssetMng> instance;
    static inline bool initialized = false;
    /// A new run of the engine makes its own holders again.
    static void Forget() { initialized = false; }
    static const engine::Frame::System forget;

    std::unordered_map<std::string, std::shared_ptr<AssetResource>> cache{64};
    std::unordered_map<std::string, std::shared_ptr<AssetResource>> processingDownloads{8};
    std::deque<std::shared_ptr<AssetResource>> pendingDownloads;
    IdleSet<AssetResource> waitRemoveRes{64};
    int downloadThreads = 0;
    engine::Ref<engine::Transform> finalObjCache;
};
