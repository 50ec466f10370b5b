#pragma once

#include <vector>

#include "engine/packages/stored_asset.h"

namespace engine {

/// A package as plain data, and its form on disk: a zip archive whose "index.json" lists the assets in order and names
/// the entries that hold their settings and bytes. Safe on any thread.
struct PackageFile {
    /// Throws an exception with the reason when the bytes are no sound package.
    static PackageFile Decode(std::string bytes);
    std::string Encode() const;

    /// What references call the package: its path in the content folder.
    std::string name;
    std::vector<StoredAsset> assets;
};

}  // namespace engine
