#pragma once

#include "engine/core/operation.h"
#include "engine/io/workers.h"
#include "engine/packages/package.h"

// Both requests complete on the main thread, in a later frame. Asking for the result earlier finishes the work at once,
// but the request still counts as done, and calls back, only when that frame comes.

namespace engine {

/// A package that is being opened. It fails with the reason when the file is missing or damaged.
class PackageRequest final : public Operation {
public:
    /// None after a failure, which is logged with the path and its reason, and once the package is unloaded.
    Ref<Package> Result();

private:
    friend class Package;
    struct Reading;

    void Start(std::string path);

    Job job;
    /// The worker's share; null once it has been taken over.
    std::shared_ptr<Reading> reading;
    Ref<Package> package;
    std::string path;
    std::string reason;
};

/// Logs why a package file could not be opened: as a warning when there is no such file, which may be meant, and
/// else as an error.
void LogOpenFailure(const std::string& path, const std::string& reason);

/// All the assets of a package, while they are being loaded.
class AssetsRequest final : public Operation {
public:
    /// Empty when the package was unloaded before the work ended.
    const std::vector<Ref<Object>>& Result();

private:
    friend class Package;

    void Start(Package& source);

    Job job;
    /// The worker's share, one for each stored asset; null once it has been taken over.
    std::shared_ptr<std::vector<std::any>> prepared;
    Ref<Package> package;
    std::vector<Ref<Object>> assets;
};

}  // namespace engine
