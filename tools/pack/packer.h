#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/value.h"

/// Makes a content folder, and an application folder, from a source tree; docs/content.md describes all three.
namespace pack {

struct Options {
    std::filesystem::path source;
    /// Replaced as a whole, like `application`.
    std::filesystem::path content;
    /// Empty for none.
    std::filesystem::path application;
    /// What the client calls its content folder; the application's archives are named after it.
    std::string platformFolder = "assetbundles_android";
    /// Gets one line for each package.
    std::function<void(const std::string&)> progress;
    /// Gets one line, with the file and the field, for each thing that packs but will not do what is meant.
    std::function<void(const std::string&)> warning;
    /// What the client would refuse in the contents of `settings.json`: none when it takes them.
    std::function<std::optional<std::string>(const engine::Value&)> settingsFault;
};

/// Why `name` cannot be a platform folder, which is one plain name: none when it can.
std::optional<std::string> PlatformFolderFault(std::string_view name);

/// The same sources give the same bytes. Throws an exception with one line for each fault, and then leaves earlier
/// output as it was. The sources are checked by loading them, so this runs on the engine's main thread.
void Pack(const Options& options);

}  // namespace pack
