#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/packages/stored_asset.h"

namespace engine {

/// One source file on its way into a package.
struct Import {
    /// The file's name without the importer's suffix; for a built-in resource, its whole path.
    std::string name;
    std::string bytes;
    /// A JSON file's own contents. Any other file has those of "hero.png.json" beside it, else those of
    /// "default.png.json", else null.
    Value settings;
    /// The bytes of another source file, by its path from this file's folder. Throws when it is missing.
    std::function<std::string(std::string_view path)> readFile;

    /// What the file gives, its main asset first. They refer to each other as "#name".
    std::vector<StoredAsset> assets;
};

/// Tells the packer what to make of the source files with one suffix; the longest suffix that fits wins. Defining one
/// at namespace scope registers it:
///
///     const Importer shaderImporter{".shader", "shader"};
///     const Importer modelImporter{".glb", &ImportModel};
///
/// The same sources must give the same assets. An importer throws when its source is faulty.
class Importer {
public:
    Importer(std::string_view suffix, std::function<void(Import&)> run);
    /// Stores the file as it is, as one asset of this kind.
    Importer(std::string_view suffix, std::string_view kind);
    Importer(const Importer&) = delete;

    /// Null for a file that nothing imports.
    static const Importer* For(std::string_view fileName);

    std::string_view suffix;
    std::function<void(Import&)> run;
};

}  // namespace engine
