/*
 * Verifies packed assets by loading them and turns the dependencies found on the way into the
 * manifest package. CheckByLoading has to run first, because it fills the dependency sets that
 * MakeManifest reads. Both add what they find to the shared fault list and carry on, so the caller
 * must check that list before using the result.
 */
#include "pack/links.h"

#include <fmt/core.h>

#include "engine/packages/manifest.h"
#include "engine/packages/resources.h"

namespace pack {
namespace {

const std::string kManifestFolder = "uires/";
const std::string kManifestPackage = kManifestFolder + "uires";

/// Whether a chain of dependencies leads from the package back to itself.
bool IsInCircle(const std::string& package, const engine::Manifest::Table& table) {
    // The start is not entered here, so it is found only if some dependency leads back to it. With
    // a -> b -> a the set becomes {b, a} and a is in a circle; a package c that merely refers to a
    // is not. Entering each name once also ends the walk inside circles.
    std::set<std::string> reached;
    std::vector<std::string> waiting{package};
    while (!waiting.empty()) {
        const auto found = table.find(waiting.back());
        waiting.pop_back();
        if (found == table.end()) continue;
        for (const std::string& dependency : found->second) {
            if (reached.insert(dependency).second) waiting.push_back(dependency);
        }
    }
    return reached.contains(package);
}

}  // namespace

void CheckByLoading(std::vector<SourcePackage>& packages, Faults& faults) {
    std::vector<engine::Ref<engine::Package>> open;
    // All packages are opened before the first check, so an asset may refer to a package that
    // comes later in the list.
    for (const SourcePackage& package : packages) open.push_back(engine::Package::Open(package.file));

    for (std::size_t i = 0; i < packages.size(); ++i) {
        SourcePackage& package = packages[i];
        for (std::size_t asset = 0; asset < package.origins.size(); ++asset) {
            // Each asset is tried on its own, so a broken one is reported under its source and the
            // next is still checked.
            faults.Try(package.origins[asset], [&] {
                for (std::string& name : open[i]->Check(asset)) package.dependencies.insert(std::move(name));
            });
        }
    }
    for (const engine::Ref<engine::Package>& package : open) package->Unload(true);
}

engine::PackageFile MakeManifest(const std::vector<SourcePackage>& packages, Faults& faults) {
    engine::Manifest::Table table;
    for (const SourcePackage& package : packages) {
        const std::string& name = package.file.name;
        if (!name.starts_with(kManifestFolder)) continue;

        // The entry is made even if the package depends on nothing, so the manifest lists it with
        // an empty list.
        std::vector<std::string>& listed = table[name.substr(kManifestFolder.size())];
        for (const std::string& dependency : package.dependencies) {
            if (dependency.starts_with(kManifestFolder)) {
                listed.push_back(dependency.substr(kManifestFolder.size()));
            } else if (dependency != engine::Resources::kPackageName) {
                faults.Add(name, fmt::format("it refers to {}, which is not in {}", dependency, kManifestFolder));
            }
        }
    }
    for (const auto& entry : table) {
        if (IsInCircle(entry.first, table)) faults.Add(kManifestFolder + entry.first, "its dependencies form a circle");
    }
    return {kManifestPackage, {engine::Manifest::Store(table)}};
}

}  // namespace pack
