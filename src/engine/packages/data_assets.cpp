// The kinds of asset that are nothing but data: texts, and instances of the asset classes that describe their fields.

#include <fmt/core.h>

#include "engine/core/class_info.h"
#include "engine/packages/asset_kind.h"
#include "engine/packages/importer.h"
#include "engine/packages/object_tree.h"
#include "engine/packages/text_asset.h"

namespace engine {
namespace {

Ref<Object> LoadData(AssetLoad& load) {
    const ClassInfo& type = StoredClass(load.stored.settings);
    std::unique_ptr<Object> object(type.create());
    if (!dynamic_cast<Asset*>(object.get())) throw FieldError(fmt::format("\"{}\" is no asset", type.name), "class");

    const Ref<Object> asset = object.release();
    LoadStoredFields(*asset, load.stored.settings, load.context);
    return asset;
}

Ref<Object> LoadText(AssetLoad& load) {
    return MakeAsset<TextAsset>(load.stored.bytes);
}

const AssetKind dataKind{kDataKind, &LoadData};
const Importer dataImporter{".data.json", kDataKind};

const AssetKind textKind{"text", &LoadText};
const Importer textImporters[] = {{".txt", "text"}, {".bytes", "text"}, {".lua", "text"}};

}  // namespace
}  // namespace engine
