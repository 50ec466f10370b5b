#pragma once

#include <map>
#include <vector>

#include "engine/core/asset.h"
#include "engine/packages/stored_asset.h"

namespace engine {

/// Says which packages must be open before a package's assets are loaded. It is the only asset of its own package, and
/// knows the packages beside and below that one by their paths from there.
class Manifest final : public Asset {
public:
    using Table = std::map<std::string, std::vector<std::string>, std::less<>>;

    explicit Manifest(Table dependencies) : dependencies(std::move(dependencies)) {}

    /// Empty for a package that is not listed.
    const std::vector<std::string>& DirectDependencies(std::string_view package) const;

    /// What the packer writes.
    static StoredAsset Store(const Table& dependencies);

private:
    Table dependencies;
};

}  // namespace engine
