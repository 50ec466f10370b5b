/*
 * Converts the table of package dependencies to a stored asset and back, and answers lookups in
 * it. Store and LoadManifest must agree on the layout: each key is a package, each value its list
 * of names.
 */
#include "engine/packages/manifest.h"

#include "engine/packages/asset_kind.h"

namespace engine {
namespace {

/// The settings are a record with one list of names for each package.
Ref<Object> LoadManifest(AssetLoad& load) {
    const Value& stored = load.stored.settings;
    Manifest::Table dependencies;
    for (std::size_t i = 0; i < stored.Keys().size(); ++i) {
        // Indexing creates the entry, so a package with an empty list is kept too.
        Stored<std::vector<std::string>>::Load(dependencies[stored.Keys()[i]], stored.At(i), load.context);
    }
    return MakeAsset<Manifest>(std::move(dependencies));
}

const AssetKind manifestKind{"manifest", &LoadManifest};

}  // namespace

const std::vector<std::string>& Manifest::DirectDependencies(std::string_view package) const {
    // Static, because the caller receives a reference that must outlast this call.
    static const std::vector<std::string> none;
    const auto found = dependencies.find(package);
    return found == dependencies.end() ? none : found->second;
}

StoredAsset Manifest::Store(const Table& dependencies) {
    Value settings = Value::Record();
    for (const auto& [package, needed] : dependencies) {
        settings.Set(package, Value::List({needed.begin(), needed.end()}));
    }
    // Takes the name from the registered kind, so that what is written finds its loader again.
    return {std::string(manifestKind.name), "Manifest", std::move(settings), {}};
}

}  // namespace engine
