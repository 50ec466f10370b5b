#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/packages/package_file.h"
#include "pack/faults.h"

namespace pack {

/// A package as its sources give it.
struct SourcePackage {
    engine::PackageFile file;
    /// The source file of each asset.
    std::vector<std::string> origins;
    /// The other packages that its assets refer to; known once it has been checked.
    std::set<std::string> dependencies;
};

/// Reads a source tree. All paths go from its root, with "/" between their parts.
class SourceTree {
public:
    SourceTree(std::filesystem::path root, Faults& faults) : root(std::move(root)), faults(faults) {}

    bool Has(const std::string& path) const;
    std::string Read(const std::string& path) const;
    /// The files at any depth below a folder, sorted, without the hidden ones.
    std::vector<std::string> List(const std::string& folder) const;

    /// One for each folder below "packages" that holds files, sorted by name.
    std::vector<SourcePackage> ImportPackages();
    /// All below "resources" as one package.
    SourcePackage ImportResources();

private:
    SourcePackage ImportFiles(const std::string& name, const std::string& folder,
                              const std::vector<std::string>& files);
    std::vector<engine::StoredAsset> ImportFile(const std::string& path, const std::string& name);
    engine::Value SettingsOf(const std::string& path, std::string_view suffix);

    std::filesystem::path root;
    Faults& faults;
    /// The files that have served the import of another.
    std::set<std::string> inputs;
};

}  // namespace pack
