#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/packages/version_list.h"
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

/// The entries of a version list, in the order of its lines. `badLines` gets the lines that are no entry.
std::vector<VersionAsset> ParseVersionAssets(std::string_view text,
                                             std::vector<engine::VersionList::BadLine>* badLines = nullptr);

/// The same by name; a later line with a name replaces the earlier one in its place.
VersionAssetMap ReadVersionAssets(std::string_view text, std::vector<engine::VersionList::BadLine>* badLines = nullptr);

/// Why a list cannot be used, or nothing: a line that is no entry, or no entry at all.
std::optional<std::string> ListProblem(const std::vector<engine::VersionList::BadLine>& badLines,
                                       const VersionAssetMap& list);

/// What follows the last "/".
std::string FileNameOf(std::string_view path);

/// Each segment of a "/" path percent-encoded for an address, so that spaces, "#", "?", "%" and Chinese reach the
/// server as they are.
std::string EncodePath(std::string_view path);
