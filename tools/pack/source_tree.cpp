/*
 * Reads a source tree and turns its files into packages of assets. ImportPackages and
 * ImportResources list the files, drop those that only serve others, and pass each package's share
 * to ImportFiles, which runs the importer of each file and puts the assets in order. While
 * importers run, `inputs` collects the files they draw on, so that files without an importer can
 * be told from ones that nothing uses. Most problems are added to the shared Faults and the work
 * goes on, so the caller must check it before relying on the packages.
 */
#include "pack/source_tree.h"

#include <fmt/core.h>
#include <strings.h>

#include <algorithm>
#include <map>

#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/packages/importer.h"
#include "engine/packages/object_tree.h"
#include "engine/packages/resources.h"

namespace pack {
namespace {

namespace fs = std::filesystem;

const std::string kPackagesFolder = "packages";
const std::string kResourcesFolder = "resources";

// Keeps a file's assets together, so that sorting moves whole files and leaves the order within
// each alone.
struct ImportedFile {
    std::string path;
    /// Never empty.
    std::vector<engine::StoredAsset> assets;
};

/// A file or folder whose name begins with "_" only serves the import of other files.
bool IsInputOnly(const std::string& path) {
    // Tests the whole path, so "packages/ui/_parts/a.png" matches as well as "packages/ui/_a.png",
    // while "packages/ui/my_a.png" does not.
    return path.find("/_") != std::string::npos;
}

/// The client takes a package's first asset for its main one. So templates and data come before what they are made of,
/// and within each group, what is named like the package comes first.
void PutMainAssetFirst(std::vector<ImportedFile>& files, const std::string& packageName) {
    const std::string stem = fs::path(packageName).stem().string();
    const auto rank = [&](const ImportedFile& file) {
        const engine::StoredAsset& asset = file.assets.front();
        const bool isPart = asset.kind != engine::kTemplateKind && asset.kind != engine::kDataKind;
        // False sorts before true. In package "shop", a template "Shop" ranks (false, false), a
        // template "Item" (false, true) and an asset of another kind named "shop" (true, false),
        // which gives just that order.
        return std::pair(isPart, strcasecmp(asset.name.c_str(), stem.c_str()) != 0);
    };
    // Stable, so files of equal rank keep their path order and the same sources give the same
    // package.
    std::stable_sort(files.begin(), files.end(), [&](const auto& a, const auto& b) { return rank(a) < rank(b); });
}

}  // namespace

bool SourceTree::Has(const std::string& path) const {
    return engine::Files::Exists(root / path);
}

std::string SourceTree::Read(const std::string& path) const {
    return engine::Files::Read(root / path);
}

std::vector<std::string> SourceTree::List(const std::string& folder) const {
    std::vector<std::string> paths;
    const fs::path start = root / folder;
    // A folder that does not exist counts as empty, so the parts of a source tree are optional
    // here.
    if (!fs::is_directory(start)) return paths;

    for (const auto& entry : fs::recursive_directory_iterator(start, fs::directory_options::follow_directory_symlink)) {
        std::string path = (folder / entry.path().lexically_relative(start)).generic_string();
        // The whole path is tested, so files inside a hidden folder are left out too.
        if (!entry.is_directory() && path.find("/.") == std::string::npos) paths.push_back(std::move(path));
    }
    // Directory iteration has no fixed order; callers rely on this one for repeatable output.
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::vector<SourcePackage> SourceTree::ImportPackages() {
    std::map<std::string, std::vector<std::string>> folders;
    for (const std::string& path : List(kPackagesFolder)) {
        // The direct parent folder decides the package: "packages/ui/b.png" goes to "ui" and
        // "packages/ui/shop/a.png" to "ui/shop", which are separate packages.
        if (!IsInputOnly(path)) folders[path.substr(0, path.rfind('/'))].push_back(path);
    }

    std::vector<SourcePackage> packages;
    for (const auto& [folder, files] : folders) {
        if (folder == kPackagesFolder) {
            faults.Add(files.front(), "it lies in no package's folder");
            // Without this, the substr below would start at 9 in a string of 8 characters and
            // throw.
            continue;
        }
        const std::string name = folder.substr(kPackagesFolder.size() + 1);
        if (name == engine::Resources::kPackageName || name.find('#') != std::string::npos) {
            faults.Add(folder, "references could not name this package");
        }
        packages.push_back(ImportFiles(name, folder, files));
    }
    return packages;
}

SourcePackage SourceTree::ImportResources() {
    std::vector<std::string> files = List(kResourcesFolder);
    std::erase_if(files, IsInputOnly);
    return ImportFiles(std::string(engine::Resources::kPackageName), kResourcesFolder, files);
}

SourcePackage SourceTree::ImportFiles(const std::string& name, const std::string& folder,
                                      const std::vector<std::string>& files) {
    std::vector<ImportedFile> imported;
    for (const std::string& path : files) {
        // Each file gets its own Try, so one that fails does not keep the others from being
        // imported.
        faults.Try(path, [&] {
            std::vector<engine::StoredAsset> assets = ImportFile(path, path.substr(folder.size() + 1));
            if (!assets.empty()) imported.push_back({path, std::move(assets)});
        });
    }
    // Has to follow the loop above, since importing is what fills `inputs`.
    for (const std::string& path : files) {
        if (!engine::Importer::For(path) && !inputs.contains(path)) faults.Add(path, "nothing uses this file");
    }
    // A reference chooses among assets of one name by their kind, so two of one kind could not be told apart.
    std::map<std::pair<std::string, std::string>, std::string> firstOrigins;
    for (const ImportedFile& file : imported) {
        for (const engine::StoredAsset& asset : file.assets) {
            // Keeps the first file in path order, so the fault falls on the later one. This runs
            // before the sort below, which would change who comes first.
            const auto [first, isNew] = firstOrigins.try_emplace({asset.kind, asset.name}, file.path);
            if (!isNew && first->second != file.path) {
                faults.Add(file.path,
                           fmt::format("{}: {} gives another {} of this name", asset.name, first->second, asset.kind));
            }
        }
    }
    PutMainAssetFirst(imported, name);

    // An asset and its origin share an index, so the two lists must grow together.
    SourcePackage package{{name, {}}, {}, {}};
    for (ImportedFile& file : imported) {
        for (engine::StoredAsset& asset : file.assets) {
            package.file.assets.push_back(std::move(asset));
            package.origins.push_back(file.path);
        }
    }
    return package;
}

std::vector<engine::StoredAsset> SourceTree::ImportFile(const std::string& path, const std::string& name) {
    const engine::Importer* importer = engine::Importer::For(name);
    // No fault is raised here; ImportFiles decides that, as the file may be an input of another.
    if (!importer) return {};

    engine::Import source;
    source.name = name.substr(0, name.size() - importer->suffix.size());
    source.settings = SettingsOf(path, importer->suffix);
    source.bytes = Read(path);
    source.readFile = [&](std::string_view relative) {
        // Taken from the importing file's folder and normalized, so "../_common/a.png" in
        // "packages/ui" becomes "packages/_common/a.png", the form that List gives and `inputs` is
        // searched for.
        const std::string input = (fs::path(path).parent_path() / relative).lexically_normal().generic_string();
        inputs.insert(input);
        return Read(input);
    };
    importer->run(source);
    return std::move(source.assets);
}

engine::Value SourceTree::SettingsOf(const std::string& path, std::string_view suffix) {
    // Such a file is itself the JSON to parse, so it has no settings file beside it.
    if (suffix.ends_with(".json")) return engine::Json::Parse(Read(path));

    const std::string own = path + ".json";
    const std::string shared = fmt::format("{}/default{}.json", path.substr(0, path.rfind('/')), suffix);
    // For "ui/a.png" these are "ui/a.png.json" and "ui/default.png.json". Both count as used even
    // if only one is read, so a default that every file overrides is not reported.
    inputs.insert({own, shared});

    // One file is taken whole; the two are not merged.
    const std::string& chosen = Has(own) ? own : shared;
    engine::Value settings;
    if (Has(chosen)) faults.Try(chosen, [&] { settings = engine::Json::Parse(Read(chosen)); });
    return settings;
}

}  // namespace pack
