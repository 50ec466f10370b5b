/*
 * Splits loading between a worker and the thread that asks. The worker reads, decodes or prepares
 * into a block that it shares with the request, and touches neither the request nor the package's
 * slots. Result takes that block over, waits for the job and does the rest; the job's callback
 * calls Result too, so the work is finished before the request completes.
 */
#include "engine/packages/package_requests.h"

#include <optional>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/packages/asset_kind.h"

namespace engine {
namespace {

/// Nothing for a faulty asset: it is prepared again when it is built, and its fault is reported there.
std::any TryPrepare(const StoredAsset& stored) {
    // A kind that is unknown or has no prepare step also gives nothing.
    const AssetKind* kind = AssetKind::Find(stored.kind);
    try {
        return kind && kind->prepare ? kind->prepare(stored) : std::any();
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace

void LogOpenFailure(const std::string& path, const std::string& reason) {
    if (Files::Exists(path)) {
        Log::Error("The package {} cannot be opened: {}", path, reason);
    } else {
        Log::Warning("The package {} cannot be opened: {}", path, reason);
    }
}

struct PackageRequest::Reading {
    std::optional<PackageFile> file;
    std::string error = "the package was not read";
};

void PackageRequest::Start(std::string path) {
    reading = std::make_shared<Reading>();
    this->path = path;
    const auto read = [path = std::move(path), result = reading] {
        try {
            result->file = PackageFile::Decode(Files::Read(path));
        } catch (const std::exception& error) {
            result->error = error.what();
        }
    };
    // Holding `self` keeps the request alive until the callback has run, even if the caller has
    // dropped it.
    job = Workers::Run(read, [this, self = shared_from_this()] {
        Result();
        Complete(reason);
    });
}

Ref<Package> PackageRequest::Result() {
    // The move leaves `reading` null, so only the first call opens the package or logs the
    // failure; later ones return what it left.
    if (const std::shared_ptr<Reading> result = std::move(reading)) {
        job.Wait();
        if (result->file) {
            package = Package::Open(std::move(*result->file));
        } else {
            reason = result->error;
            LogOpenFailure(path, reason);
        }
    }
    return package;
}

void AssetsRequest::Start(Package& source) {
    package = &source;
    prepared = std::make_shared<std::vector<std::any>>(source.slots.size());

    std::vector<std::size_t> wanted;
    for (std::size_t index = 0; index < source.slots.size(); ++index) {
        if (!source.slots[index].asset) wanted.push_back(index);
    }
    const auto prepare = [file = source.file, wanted = std::move(wanted), results = prepared] {
        for (const std::size_t index : wanted) (*results)[index] = TryPrepare(file->assets[index]);
    };
    job = Workers::Run(prepare, [this, self = shared_from_this()] {
        Result();
        Complete();
    });
}

const std::vector<Ref<Object>>& AssetsRequest::Result() {
    // Taken over even when the package is gone, so a later call goes straight to the list.
    const std::shared_ptr<std::vector<std::any>> results = std::move(prepared);
    if (results && package) {
        job.Wait();
        for (std::size_t index = 0; index < results->size(); ++index) {
            Package::Slot& slot = package->slots[index];
            // The asset may have been made by a Load while the worker ran; that one stays, and the
            // prepared data is dropped.
            if (!slot.asset) slot.prepared = std::move((*results)[index]);
        }
        assets = package->LoadAll();
    }
    return assets;
}

}  // namespace engine
