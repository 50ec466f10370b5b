/*
 * Packs a source tree into a content folder and, when one is asked for, an application folder.
 * Pack checks the folders, lets a Packer build the results in memory, stages them beside their
 * targets and commits them last. Build imports the packages, checks them by loading, and fills one
 * map from name to bytes, from which the version list, the archives and the written folder are
 * made. Faults gather in one shared object that Build consults at fixed points, so a run can
 * report several at once; warnings go straight to a callback and stop nothing.
 */
#include "pack/packer.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstring>
#include <optional>

#include "engine/io/json.h"
#include "engine/io/zip.h"
#include "engine/packages/object_tree.h"
#include "engine/packages/resources.h"
#include "engine/packages/sound_names.h"
#include "engine/packages/version_list.h"
#include "pack/links.h"
#include "pack/output.h"

namespace pack {
namespace {

const std::string kLooseFolder = "files";
const std::string kSoundSources = "sounds";
// Ends in a slash, unlike the two source folders above, because file names are appended to it
// directly.
const std::string kSoundFolder = "Sound/";
const std::string kSettingsFile = "settings.json";
const std::string kDescriptionFile(engine::Resources::kDescriptionFile);
const std::string kListFile(engine::VersionList::kFileName);
/// The script that the client runs first.
const std::string kMainScript = kLooseFolder + "/Lua/Main.lua";

/// The client counts each archive as an eighth of its progress, and takes fewer for an unfinished extraction.
constexpr std::size_t kArchiveCount = 8;

// Build must run once, before Content and Application, which only read what it has filled in. A
// second run would find its own names taken and report them as clashes.
class Packer {
public:
    // Keeps a reference to the options, so they must outlive the packer.
    explicit Packer(const Options& options) : options(options), sources(options.source, faults) {}

    /// Reads and checks everything, and makes the content.
    void Build() {
        // Filled while the description is read, but compared only after the import, once the
        // built-in scenes are known. Without a description it stays empty and CheckScenes has
        // nothing to report.
        std::vector<std::string> scenes;
        ReadJson(kSettingsFile, [&](const engine::Value& json) { CheckSettings(json); });
        ReadJson(kDescriptionFile, [&](const engine::Value& json) {
            scenes = engine::Resources::ApplyDescription(json);
            if (scenes.empty())
                Warn(kDescriptionFile, "scenes: there is none, so the client has no scene to start with");
        });
        WarnOfMissingFiles();
        WarnOfTextsWithoutFont();

        std::vector<SourcePackage> packages = sources.ImportPackages();
        // The built-in resources go last, so that the checks see them beside the other packages
        // and back() can take them out again afterwards.
        packages.push_back(sources.ImportResources());
        // A file that could not be read would turn up again as the fault of all that refer to it.
        faults.ThrowIfAny();

        CheckByLoading(packages, faults);
        const engine::PackageFile manifest = MakeManifest(packages, faults);
        // Must come after the manifest is made and before CheckScenes, which searches `resources`.
        // Once it is popped, the loop below adds only the packages that belong in the content
        // folder.
        resources = std::move(packages.back().file);
        packages.pop_back();
        CheckScenes(scenes);
        faults.ThrowIfAny();

        for (const SourcePackage& package : packages) AddPackage(package.file);
        AddPackage(manifest);
        AddLooseFiles();
        // Has to follow the other additions, since it lists what the content holds at that moment.
        AddVersionList();
        faults.ThrowIfAny();
    }

    const Folder& Content() const { return content; }

    // Needs a Build that has succeeded: content.at throws when the version list is absent. The two
    // JSON files are copied byte for byte, and left out when the source has none.
    Folder Application() const {
        Folder application;
        for (const std::string& name : {kSettingsFile, kDescriptionFile}) {
            if (sources.Has(name)) application[name] = sources.Read(name);
        }
        std::string builtIn = resources.Encode();
        // Comes before the move, after which the size could no longer be told.
        Report(resources, builtIn);
        application[std::string(engine::Resources::kPackageFile)] = std::move(builtIn);
        application[options.platformFolder + '/' + kListFile] = content.at(kListFile);

        // Numbers start at 1, so the default platform folder gives assetbundles_android1.zip to
        // assetbundles_android8.zip. An empty share still gets its archive, which keeps the count
        // fixed.
        std::size_t number = 0;
        for (const std::vector<engine::ZipFile>& share : ArchiveShares()) {
            application[fmt::format("{}{}.zip", options.platformFolder, ++number)] = engine::MakeZip(share);
        }
        return application;
    }

private:
    void Warn(const std::string& file, const std::string& reason) const {
        if (options.warning) options.warning(fmt::format("{}: {}", file, reason));
    }

    void CheckSettings(const engine::Value& settings) const {
        if (!options.settingsFault) return;
        // The throw lands in the faults.Try of ReadJson, which was given the file's path, so no
        // path is added here.
        if (const std::optional<std::string> fault = options.settingsFault(settings)) throw std::runtime_error(*fault);
    }

    /// The client refuses to start from an application folder without these, and does nothing without its script.
    void WarnOfMissingFiles() const {
        if (!sources.Has(kMainScript)) Warn(kMainScript, "there is no such file, so the client has no script to run");
        if (!sources.Has(kDescriptionFile)) {
            Warn(kDescriptionFile,
                 "there is no such file, so the client cannot start and knows only the built-in layers");
        }
        if (!options.application.empty() && !sources.Has(kSettingsFile)) {
            Warn(kSettingsFile,
                 "there is no such file, so the application folder gets none and the client cannot start");
        }
    }

    /// A text without a font draws nothing, which is seldom what is meant.
    void WarnOfTextsWithoutFont() const {
        for (const std::string& folder : {std::string("packages"), std::string("resources")}) {
            for (const std::string& path : sources.List(folder)) {
                const bool isTemplate = path.ends_with(".template.json");
                if (!isTemplate && !path.ends_with(".scene.json")) continue;
                engine::Value tree;
                try {
                    tree = engine::Json::Parse(sources.Read(path));
                } catch (const std::exception&) {
                    continue;  // the import reports it
                }
                if (isTemplate) {
                    // For "packages/ui/Panel.template.json" this gives "Panel.template.json"; the
                    // suffix is cut off below, and "Panel" becomes the root of the paths in the
                    // warnings.
                    const std::string name = path.substr(path.rfind('/') + 1);
                    WarnOfTextsWithoutFont(path, tree, name.substr(0, name.size() - std::strlen(".template.json")));
                } else if (tree.IsRecord() && tree["objects"].IsList()) {
                    // A scene can hold several root objects, each with its own name, whereas a
                    // template file is itself the root.
                    for (const engine::Value& object : tree["objects"].Items()) {
                        WarnOfTextsWithoutFont(path, object, object.IsRecord() ? object["name"].AsText() : "");
                    }
                }
            }
        }
    }

    // Walks an object and then its children, with `path` holding the names from the root down. A
    // Text without a font on the child "Title" of "Panel" is reported as "Panel/Title.Text.font".
    // Values of another shape are passed over, since this only warns.
    void WarnOfTextsWithoutFont(const std::string& file, const engine::Value& object, const std::string& path) const {
        if (!object.IsRecord()) return;
        if (const engine::Value& components = object["components"]; components.IsList()) {
            for (const engine::Value& component : components.Items()) {
                if (component.IsRecord() && component["class"].AsText() == "Text" && component["font"].IsNull()) {
                    Warn(file, fmt::format("{}.Text.font: there is none, so the text draws nothing", path));
                }
            }
        }
        if (const engine::Value& children = object["children"]; children.IsList()) {
            for (const engine::Value& child : children.Items()) {
                WarnOfTextsWithoutFont(file, child, path + '/' + (child.IsRecord() ? child["name"].AsText() : ""));
            }
        }
    }

    template <class F>
    void ReadJson(const std::string& path, F use) {
        // A missing file is no fault here; whether it deserves a warning is left to
        // WarnOfMissingFiles.
        if (sources.Has(path)) faults.Try(path, [&] { use(engine::Json::Parse(sources.Read(path))); });
    }

    void CheckScenes(const std::vector<std::string>& scenes) {
        for (const std::string& scene : scenes) {
            // Kind and name must both match, so a built-in template with the scene's name does not
            // count.
            const auto isScene = [&](const engine::StoredAsset& asset) {
                return asset.kind == engine::kSceneKind && asset.name == scene;
            };
            if (std::none_of(resources.assets.begin(), resources.assets.end(), isScene)) {
                faults.Add(kDescriptionFile, fmt::format("scenes: there is no built-in scene \"{}\"", scene));
            }
        }
    }

    void AddPackage(const engine::PackageFile& package) {
        std::string bytes = package.Encode();
        Report(package, bytes);
        // A package is made from a whole folder, so its own name serves as the origin in a fault.
        Add(package.name, std::move(bytes), package.name);
    }

    void Report(const engine::PackageFile& package, const std::string& bytes) const {
        if (options.progress) {
            options.progress(fmt::format("{}: {} assets, {} bytes", package.name, package.assets.size(), bytes.size()));
        }
    }

    void AddLooseFiles() {
        for (const std::string& path : sources.List(kLooseFolder)) {
            // Cuts off the folder and its slash: "files/Lua/Main.lua" is added as "Lua/Main.lua".
            Add(path.substr(kLooseFolder.size() + 1), sources.Read(path), path);
        }
        for (const std::string& path : sources.List(kSoundSources)) {
            // If two sources convert to one name, Add keeps the first and reports the second under
            // its source path.
            const std::string name = engine::ConvertChsToAscii(path.substr(kSoundSources.size() + 1));
            Add(kSoundFolder + name, sources.Read(path), path);
        }
    }

    void AddVersionList() {
        std::string list;
        // The map is walked in name order, so equal content gives an equal list. The list is added
        // after the loop and thus has no line for itself.
        for (const auto& [name, bytes] : content) list += engine::VersionList::Line(name, bytes);
        Add(kListFile, std::move(list), kListFile);
    }

    // Everything enters `content` through here, which keeps its names listable and free of
    // clashes. A refused entry is reported under `origin`, and the one that came first stays.
    void Add(const std::string& name, std::string bytes, const std::string& origin) {
        if (!engine::VersionList::CanList(name)) {
            faults.Add(origin, "a name with a comma or a line break cannot be listed");
        } else if (IsTaken(name)) {
            faults.Add(origin, fmt::format("{} clashes with another file or folder of the content", name));
        } else {
            content[name] = std::move(bytes);
        }
    }

    /// Whether the name is that of a file or a folder, or one of its folders that of a file.
    bool IsTaken(const std::string& name) const {
        // Tests the folders of the name from the top: for "a/b/c" first "a", then "a/b".
        for (std::size_t slash = name.find('/'); slash != std::string::npos; slash = name.find('/', slash + 1)) {
            if (content.contains(name.substr(0, slash))) return true;
        }
        // Names that start with "a/" stand together in the sorted map, so the first one not less
        // than "a/" tells whether "a" is a folder. A search from "a" alone could stop at "a.txt",
        // as "." sorts before "/".
        const auto below = content.lower_bound(name + '/');
        return content.contains(name) || (below != content.end() && below->first.starts_with(name + '/'));
    }

    /// The content in runs of about equal size. The list comes last, since it marks the content as present.
    std::vector<std::vector<engine::ZipFile>> ArchiveShares() const {
        // Starting at 1 keeps the index below 8. Files of 4, 6 and 0 bytes give a total of 11 and
        // begin at 0, 4 and 10, so they go to shares 0, 2 and 7; with a total of 10 the last would
        // get 80 / 10 = 8, past the end.
        std::size_t total = 1;
        for (const auto& entry : content) total += entry.second.size();

        std::vector<std::vector<engine::ZipFile>> shares(kArchiveCount);
        std::size_t before = 0;
        for (const auto& [name, bytes] : content) {
            // The share follows from the bytes before a file, so no file is split, and a large one
            // can leave the shares after it empty. The list's bytes are counted too, though it is
            // placed later.
            if (name != kListFile) shares[before * kArchiveCount / total].push_back({name, bytes});
            before += bytes.size();
        }
        shares.back().push_back({kListFile, content.at(kListFile)});
        return shares;
    }

    const Options& options;
    // Declared before `sources`, which is built with a reference to it and records import faults
    // in it.
    Faults faults;
    SourceTree sources;
    engine::PackageFile resources;
    Folder content;
};

void CheckFolders(const Options& options) {
    if (const std::optional<std::string> fault = PlatformFolderFault(options.platformFolder)) {
        throw std::runtime_error("--platform-folder: " + *fault);
    }
    if (!std::filesystem::is_directory(options.source)) {
        throw std::runtime_error(fmt::format("{}: there is no such folder", options.source.string()));
    }
    const std::filesystem::path& application = options.application;
    // Output folders are replaced as a whole, so an overlap could take the sources, or the other
    // output, away with the old folder.
    if (Overlap(options.source, options.content) ||
        (!application.empty() && (Overlap(application, options.source) || Overlap(application, options.content)))) {
        throw std::runtime_error("the source and output folders must not lie inside each other");
    }
}

}  // namespace

std::optional<std::string> PlatformFolderFault(std::string_view name) {
    // The name is joined to the application folder as it stands, and is the stem of the archives' names too.
    if (name.empty() || name == "." || name == "..") return fmt::format("\"{}\" is no folder's name", name);
    // The length is given because the set contains a null character, at which a view made from the
    // bare literal would end.
    if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) {
        return fmt::format("\"{}\" is more than one plain name", name);
    }
    return std::nullopt;
}

void Pack(const Options& options) {
    CheckFolders(options);
    Packer packer(options);
    packer.Build();

    // Both folders are staged before either is committed, so a failure while the application
    // folder is made leaves both targets as they were.
    StagedFolder content(options.content, packer.Content(), kListFile);
    std::optional<StagedFolder> application;
    if (!options.application.empty()) {
        application.emplace(options.application, packer.Application(), engine::Resources::kPackageFile);
    }
    content.Commit();
    if (application) application->Commit();
}

}  // namespace pack
