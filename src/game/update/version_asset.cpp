#include "game/update/version_asset.h"

#include "engine/packages/version_list.h"

std::vector<VersionAsset> ParseVersionAssets(std::string_view text, bool* damaged) {
    const engine::VersionList::Parsed parsed = engine::VersionList::Parse(text);
    if (damaged) *damaged = !parsed.badLines.empty();

    std::vector<VersionAsset> assets;
    for (const engine::VersionList::Entry& entry : parsed.entries) {
        assets.push_back(
            {entry.line, entry.name.substr(0, entry.name.rfind('/') + 1), entry.name, entry.md5, entry.size});
    }
    return assets;
}

std::string FileNameOf(std::string_view path) {
    return std::string(path.substr(path.rfind('/') + 1));
}
