/*
 * Turns version list text into assets, and offers path helpers for file names and download
 * addresses. ReadVersionAssets keys the result of ParseVersionAssets by asset name, and the bad
 * lines handed out on the way let ListProblem judge the list as a whole.
 */
#include "game/update/version_asset.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/packages/version_list.h"

std::vector<VersionAsset> ParseVersionAssets(std::string_view text,
                                             std::vector<engine::VersionList::BadLine>* badLines) {
    engine::VersionList::Parsed parsed = engine::VersionList::Parse(text);
    if (badLines) *badLines = std::move(parsed.badLines);

    std::vector<VersionAsset> assets;
    assets.reserve(parsed.entries.size());
    for (engine::VersionList::Entry& entry : parsed.entries) {
        // Must run before the name is moved below. "a/b/c.png" gives "a/b/"; without a slash, npos
        // + 1 wraps to 0 and the folder is empty.
        std::string subDir = entry.name.substr(0, entry.name.rfind('/') + 1);
        assets.push_back(
            {std::move(entry.line), std::move(subDir), std::move(entry.name), std::move(entry.md5), entry.size});
    }
    return assets;
}

VersionAssetMap ReadVersionAssets(std::string_view text, std::vector<engine::VersionList::BadLine>* badLines) {
    VersionAssetMap map;
    for (VersionAsset& asset : ParseVersionAssets(text, badLines)) {
        const std::string name = asset.assetName;
        map.Set(name, std::move(asset));
    }
    return map;
}

std::optional<std::string> ListProblem(const std::vector<engine::VersionList::BadLine>& badLines,
                                       const VersionAssetMap& list) {
    if (!badLines.empty()) {
        constexpr std::size_t kShownBytes = 80;
        const engine::VersionList::BadLine& first = badLines.front();
        // The cut backs off UTF-8 continuation bytes so that no character is split: with a
        // three-byte character at bytes 79 to 81, it moves from 80 to 79.
        std::size_t cut = std::min(first.line.size(), kShownBytes);
        while (cut < first.line.size() && cut > 0 && (first.line[cut] & 0xC0) == 0x80) --cut;
        const std::string shown = first.line.substr(0, cut) + (cut < first.line.size() ? "…" : "");
        return fmt::format("line {} is no entry: \"{}\"", first.number, shown);
    }
    if (list.Empty()) return "it lists no file";
    return std::nullopt;
}

std::string FileNameOf(std::string_view path) {
    return std::string(path.substr(path.rfind('/') + 1));
}

// Slashes stay, so folders survive; a percent sign becomes %25, so an already encoded path would
// be encoded twice.
std::string EncodePath(std::string_view path) {
    constexpr std::string_view kUnreserved = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~/";
    std::string encoded;
    encoded.reserve(path.size());
    for (const char c : path) {
        if (kUnreserved.find(c) != std::string_view::npos) {
            encoded += c;
        } else {
            encoded += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        }
    }
    return encoded;
}
