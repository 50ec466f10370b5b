#pragma once

#include <any>
#include <string_view>

#include "engine/core/fields.h"
#include "engine/packages/stored_asset.h"

namespace engine {

/// What the loader of a kind is handed.
struct AssetLoad {
    const StoredAsset& stored;
    /// What the kind's `prepare` gave; the loader may move from it.
    std::any prepared;
    /// Resolves references to other assets.
    LoadContext& context;

    /// Sets the described fields of an asset or a plain record from the stored settings.
    template <class T>
    void LoadSettings(T& record) const {
        if (!stored.settings.IsNull()) FieldsOf<T>().Load(&record, stored.settings, context);
    }
};

/// Turns stored assets of one kind into live ones. Defining one at namespace scope registers it:
///
///     const AssetKind textureKind{"texture", &LoadTexture, &DecodeTexture};
///
/// Both functions throw when the asset is faulty, and must not trust it. They also run in the packer, which checks
/// sources by loading them and has no GL context.
struct AssetKind {
    /// On the main thread. The package names the asset afterwards.
    using Load = Ref<Object> (*)(AssetLoad& load);
    /// The slow part that touches no engine object, such as decoding; on any thread.
    using Prepare = std::any (*)(const StoredAsset& stored);

    AssetKind(std::string_view name, Load load, Prepare prepare = nullptr);
    AssetKind(const AssetKind&) = delete;

    /// Null for an unknown name.
    static const AssetKind* Find(std::string_view name);

    std::string_view name;
    Load load;
    Prepare prepare;
};

}  // namespace engine
