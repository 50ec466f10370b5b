#include "engine/packages/asset_kind.h"

#include <map>

namespace engine {
namespace {

/// Filled before main() and only read afterwards, so workers need no lock.
std::map<std::string_view, const AssetKind*>& Kinds() {
    static auto* const kinds = new std::map<std::string_view, const AssetKind*>;
    return *kinds;
}

}  // namespace

AssetKind::AssetKind(std::string_view name, Load load, Prepare prepare) : name(name), load(load), prepare(prepare) {
    Kinds().emplace(name, this);
}

const AssetKind* AssetKind::Find(std::string_view name) {
    const auto found = Kinds().find(name);
    return found == Kinds().end() ? nullptr : found->second;
}

}  // namespace engine
