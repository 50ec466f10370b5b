#pragma once

#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/object.h"

namespace engine {
class AssetsRequest;
class Manifest;
class Package;
class PackageRequest;
}  // namespace engine

/// What a holder that counts its users offers.
class IRefCounter {
public:
    virtual ~IRefCounter() = default;
    virtual int RefCount() const = 0;
    virtual void RetainRef() = 0;
    /// Leaves the idle set alone.
    virtual void ReleaseRef() = 0;
    virtual bool UnUsed() const = 0;
};

/// Opens the packages below "uires/" with the packages that the manifest says they need first, counts their holders,
/// and closes a package once it has been idle for 10 s, one a frame.
///
/// At most 30 packages open on workers at once; the rest wait and try again whenever they are polled.
namespace ABManager {

class ABInfo;

/// The record of one package.
class ABInfo final : public IRefCounter, public std::enable_shared_from_this<ABInfo> {
public:
    ABInfo(std::string name, bool async) : resName(std::move(name)), asyncLoad(async) {}
    ~ABInfo() override;

    /// Advances the load, and tells whether it is still under way.
    bool IsLoading();
    /// None while loading, and when the file did not open.
    engine::Ref<engine::Package> assetBundle();
    /// All the package's assets, main asset first; none while loading or without a package. After a blocking open
    /// they are read on first access.
    const std::vector<engine::Ref<engine::Object>>* resObject();
    /// The first asset of exactly this kind (any kind for null) and this name (any for the empty one).
    engine::Ref<engine::Object> GetResObject(const std::type_info* type, std::string_view name);
    template <class T>
    engine::Ref<T> GetResObject(std::string_view name) {
        return GetResObject(&typeid(T), name).template As<T>();
    }

    /// Also retries a load that waits.
    void StartLoad();
    /// Makes the load blocking for good, its dependencies' first, and opens what is not open yet.
    void AsyncToBlock();
    /// Also finishes the opens and asset reads that are in flight here and in the dependencies, whatever the counts.
    void FinishNow();
    /// Closes the package and lets go of the dependencies. With `unloadAllLoadedObjects` the assets go too.
    void Unload(bool unloadAllLoadedObjects);

    int RefCount() const override { return refCount; }
    void RetainRef() override { ++refCount; }
    void ReleaseRef() override { --refCount; }
    bool UnUsed() const override { return refCount <= 0; }

    const std::string& ResName() const { return resName; }
    bool AsyncLoad() const { return asyncLoad; }
    const std::vector<std::shared_ptr<ABInfo>>& Dependencies() const { return dependencies; }

    /// Asynchronous opens in flight over all records.
    static int TotalAsyncLoadCount() { return totalAsyncLoadCount; }

    /// Game time at which the count last dropped to 0 or below.
    float unusedTime = 0;

private:
    friend std::shared_ptr<ABInfo> CheckABInfo(const std::string&, bool);

    /// Counts an open out once and takes its package.
    void TakeOpened();
    void TakeRead();

    std::string resName;
    bool asyncLoad;
    std::vector<std::shared_ptr<ABInfo>> dependencies;
    /// A dependency is still loading, or every slot for opens was taken.
    bool waitDependsOrAsync = false;
    engine::Ref<engine::Package> ab;
    std::shared_ptr<engine::PackageRequest> createRequest;
    std::shared_ptr<engine::AssetsRequest> loadRequest;
    std::optional<std::vector<engine::Ref<engine::Object>>> resObjs;
    int refCount = 0;

    static inline int totalAsyncLoadCount = 0;
};

inline constexpr float delayUnloadTime = 10;
inline constexpr int maxAsyncLoads = 30;

bool Inited();
/// Reads the manifest and starts the per-frame unload step; only the first call counts. No package may be asked for
/// before.
void Initialize();

/// Adds a holder and gives the record, which may still be loading. A blocking request returns with the assets
/// readable.
std::shared_ptr<ABInfo> CheckABInfo(const std::string& resName, bool asyncLoad);
/// Takes a holder off; a record without any waits in the idle set.
void RemoveABInfo(const std::shared_ptr<ABInfo>& info);
/// Whether the content holds the package's file, so that a package that a game may leave out is asked for only then.
bool Exists(const std::string& resName);

/// The record of a package that has not been unloaded; for diagnostics and tests.
std::shared_ptr<ABInfo> Find(const std::string& resName);
int IdleCount();

}  // namespace ABManager
