#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/containers/ordered_map.h"

/// One file of a version list.
struct VersionAsset {
    enum class ActionType { NONE, ADD, DELETE, UPDATE };

    /// The line as it was read.
    std::string originStr;
    /// The name up to and including its last "/".
    std::string subDir;
    /// The path below the platform folder. It comes from outside, so check it before use.
    std::string assetName;
    std::string md5Value;
    std::int32_t assetSize = 0;
    ActionType actionType = ActionType::NONE;
};

/// By asset name.
using VersionAssetMap = OrderedMap<std::string, VersionAsset>;

/// The entries of a version list, in the order of its lines. `damaged` tells whether a line was left out because its
/// size is no 32-bit integer.
std::vector<VersionAsset> ParseVersionAssets(std::string_view text, bool* damaged = nullptr);

/// What follows the last "/".
std::string FileNameOf(std::string_view path);
