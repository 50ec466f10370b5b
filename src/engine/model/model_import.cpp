// A glTF file goes into a package as it is. Beside it the packer puts a template, and a small entry for each mesh and
// clip that says where in the file to find it.

#include "engine/animation/animation_clip.h"
#include "engine/model/gltf_reader.h"
#include "engine/model/model_template.h"
#include "engine/packages/asset_kind.h"
#include "engine/packages/importer.h"
#include "engine/packages/object_tree.h"
#include "engine/render/mesh.h"

namespace engine {
namespace {

constexpr std::string_view kModelKind = "model";
constexpr std::string_view kMeshKind = "mesh";
constexpr std::string_view kClipKind = "clip";

class Model final : public Asset {
public:
    explicit Model(ModelData contents) : data(std::move(contents)) {}

    const ModelData data;
};

/// The settings of a stored mesh or clip.
struct ModelEntry {
    static void Describe(Fields<ModelEntry>& fields) {
        fields.Add("model", &ModelEntry::model).Add("index", &ModelEntry::index).Add("fields", &ModelEntry::fields);
    }

    // Takes the list to look in as a pointer to member, so meshes and clips share the check. A
    // missing model or an index past the end throws, and the loaders can use the result at once.
    template <class T>
    const T& In(const std::vector<T> ModelData::*list) const {
        if (!model || index >= (model->data.*list).size()) throw FieldError("its model is missing or damaged");
        return (model->data.*list)[index];
    }

    Ref<Model> model;
    size_t index = 0;
    Value fields;
};

// Turns one file into a template, an entry for each mesh and clip, and the file itself. For the
// name "hero", a mesh "body" is stored as "hero/body" with the reference "#hero.gltf" and its
// index. That index still fits after loading because PrepareModel reads the same bytes with the
// same reader, in the same order.
void ImportModel(Import& import) {
    const ModelData model = ReadGltf(import.bytes);
    ModelSettings settings;
    LoadContext context;
    if (!import.settings.IsNull()) FieldsOf<ModelSettings>().Load(&settings, import.settings, context);

    const std::string fileName = import.name + ".gltf";
    const auto add = [&](std::string_view kind, std::string name, size_t index, const Value& fields) {
        const Value entry = Value::Record({{"model", '#' + fileName}, {"index", index}, {"fields", fields}});
        import.assets.push_back({std::string(kind), std::move(name), entry, {}});
    };
    import.assets.push_back({std::string(kTemplateKind), import.name, DescribeModel(import.name, model, settings), {}});
    for (size_t i = 0; i < model.meshes.size(); ++i) add(kMeshKind, MeshAssetName(import.name, model.meshes[i]), i, {});
    // DescribeModel must have run before this loop: it refuses clip settings that are not records
    // or that name a clip the model lacks.
    for (size_t i = 0; i < model.clips.size(); ++i) {
        add(kClipKind, ClipAssetName(import.name, model.clips[i]), i, settings.clips[model.clips[i].name]);
    }
    import.assets.push_back({std::string(kModelKind), fileName, {}, import.bytes});
}

// What this returns has to be a ModelData, because LoadModel casts it back to exactly that type.
std::any PrepareModel(const StoredAsset& stored) {
    return ReadGltf(stored.bytes);
}

Ref<Object> LoadModel(AssetLoad& load) {
    return MakeAsset<Model>(std::any_cast<ModelData>(std::move(load.prepared)));
}

Ref<Object> LoadMesh(AssetLoad& load) {
    ModelEntry entry;
    load.LoadSettings(entry);
    return MakeAsset<Mesh>(entry.In(&ModelData::meshes).data);
}

Ref<Object> LoadClip(AssetLoad& load) {
    ModelEntry entry;
    load.LoadSettings(entry);
    const Ref<AnimationClip> clip = MakeAsset<AnimationClip>(entry.In(&ModelData::clips).tracks);
    // The tracks are in place by now, and the fields from the import settings are laid over the
    // finished clip.
    if (!entry.fields.IsNull()) FieldsOf<AnimationClip>().Load(clip.Get(), entry.fields, load.context);
    return clip;
}

const AssetKind modelKind{kModelKind, &LoadModel, &PrepareModel};
const AssetKind meshKind{kMeshKind, &LoadMesh};
const AssetKind clipKind{kClipKind, &LoadClip};
const Importer modelImporters[] = {{".glb", &ImportModel}, {".gltf", &ImportModel}};

}  // namespace
}  // namespace engine
