/*
 * Builds trees of scene objects from stored records, for templates and scenes alike, and provides
 * the class lookup and field loading that other data assets share. A TreeLoader first creates the
 * objects with their properties and components, noting each component's record, and Finish then
 * fills in the fields. References are resolved inside the tree or passed to the outside context.
 * Errors gather the path to the faulty place as they travel up.
 */
#include "engine/packages/object_tree.h"

#include <fmt/core.h>

#include <algorithm>

#include "engine/core/class_info.h"
#include "engine/core/layers.h"
#include "engine/core/transform.h"
#include "engine/packages/asset_kind.h"
#include "engine/packages/importer.h"

namespace engine {
namespace {

constexpr std::string_view kClassKey = "class";

/// Reads the member if it is there.
template <class T>
T Member(const Value& record, std::string_view key, T value) {
    try {
        if (const Value* member = record.Find(key)) detail::LoadPlain(value, *member);
    } catch (const FieldError& error) {
        throw error.Inside(key);
    }
    return value;
}

const std::vector<Value>& ListMember(const Value& record, std::string_view key) {
    const Value& member = record[key];
    // Null counts as an empty list; any other value that is not a list is refused.
    if (!member.IsNull() && !member.IsList()) throw FieldError("expected a list", std::string(key));
    return member.Items();
}

// Refuses unknown keys, so a misspelt member is reported instead of silently ignored.
void CheckKeys(const Value& record, std::initializer_list<std::string_view> known) {
    if (!record.IsRecord()) throw FieldError("expected a record");
    for (const std::string& key : record.Keys()) {
        if (std::find(known.begin(), known.end(), key) == known.end()) throw FieldError("unknown field", key);
    }
}

/// By name or by number.
int LayerOf(const Value& value) {
    const std::int64_t layer = value.IsText() ? Layers::NameToLayer(value.AsText()) : value.AsInteger(-1);
    // Checked before the cast: 4294967296 would otherwise shrink to layer 0.
    if (layer < 0 || layer >= Layers::kCount) throw FieldError("unknown layer", "layer");
    return static_cast<int>(layer);
}

/// Builds all objects and components first and sets the stored fields afterwards, so that those may point anywhere.
class TreeLoader final : public LoadContext {
public:
    TreeLoader(const std::string& name, LoadContext& outside)
        : root(SceneObject::CreateDormant(name).Get()), outside(outside) {}

    ~TreeLoader() override {
        // The root is still set only if loading threw before the end; the half-built tree then
        // goes with the loader.
        if (root) DestroyNow(root);
    }

    // The path serves error messages and starts with the root's name, unlike reference paths,
    // which leave that out.
    void BuildRoot(const Value& record) { Build(*root, record, Member(record, "name", root->Name())); }

    void BuildChildren(const std::vector<Value>& records) { BuildChildren(*root, records, ""); }

    Ref<SceneObject> Finish() {
        for (const StoredComponent& stored : components) {
            try {
                LoadStoredFields(*stored.component, *stored.record, *this);
            } catch (const FieldError& error) {
                // Puts the class inside the object's path, so the message leads to the component
                // at fault.
                throw error.Inside((*stored.record)[kClassKey].AsText()).Inside(stored.objectPath);
            }
        }
        // Clears the member before finishing, so the destructor leaves the finished tree alone.
        return std::exchange(root, nullptr)->FinishAsTemplate();
    }

    Object* Resolve(const Value& reference, bool (*fits)(const Object*), const std::type_info& kind) override {
        const std::string& path = reference.AsText();
        // Anything with a "#" names an asset and goes outside, as does a value that is no text.
        // The rest, such as "Frame/Leaf", is looked up from the root.
        if (!reference.IsText() || path.find('#') != std::string::npos) return outside.Resolve(reference, fits, kind);

        const Ref<Transform> found = root->GetTransform().Find(path);
        if (!found) throw FieldError(fmt::format("there is no object \"{}\"", path));
        return &found->Owner();
    }

private:
    // Points into the caller's settings, which must therefore stay alive and unchanged until
    // Finish.
    struct StoredComponent {
        Component* component;
        const Value* record;
        std::string objectPath;
    };

    void Build(SceneObject& object, const Value& record, const std::string& path) {
        const std::vector<Value>* children = nullptr;
        try {
            CheckKeys(record,
                      {"name", "active", "tag", "layer", "position", "rotation", "scale", "components", "children"});
            SetProperties(object, record);
            for (const Value& component : ListMember(record, "components")) AddComponent(object, component, path);
            children = &ListMember(record, "children");
        } catch (const FieldError& error) {
            throw error.Inside(path);
        }
        // Outside the try block, because a child's error already carries its full path, such as
        // "Door/Frame"; catching it here would put "Door" in front again.
        BuildChildren(object, *children, path + '/');
    }

    void BuildChildren(SceneObject& parent, const std::vector<Value>& records, const std::string& pathPrefix) {
        for (const Value& record : records) {
            SceneObject& child = *SceneObject::CreateDormant(record["name"].AsText());
            // Attached before it is built, so that the stored position, rotation and scale count
            // from the parent.
            child.GetTransform().SetParent(&parent.GetTransform(), Keep::Local);
            // Set before Build, where a layer in the child's own record replaces it. Grandchildren
            // then inherit the result.
            child.SetLayer(parent.Layer());
            Build(child, record, pathPrefix + child.Name());
        }
    }

    static void SetProperties(SceneObject& object, const Value& record) {
        // Absent members keep what the object has already, here the name it was created with.
        object.SetName(Member(record, "name", object.Name()));
        object.SetTag(Member(record, "tag", object.Tag()));
        object.SetActive(Member(record, "active", true));
        if (const Value* layer = record.Find("layer")) object.SetLayer(LayerOf(*layer));

        Transform& transform = object.GetTransform();
        transform.SetLocalPosition(Member(record, "position", transform.LocalPosition()));
        transform.SetLocalRotation(Member(record, "rotation", transform.LocalRotation()));
        transform.SetLocalScale(Member(record, "scale", transform.LocalScale()));
    }

    void AddComponent(SceneObject& object, const Value& record, const std::string& path) {
        const ClassInfo& type = StoredClass(record);
        Component* component = object.AddComponent(type).Get();
        if (!component) throw FieldError(fmt::format("\"{}\" is no component", type.name), "components");
        components.push_back({component, &record, path});
    }

    /// Null once the tree is finished. A plain pointer, since every Ref to a tree then counts as one from inside.
    SceneObject* root;
    LoadContext& outside;
    std::vector<StoredComponent> components;
};

Ref<Object> LoadStoredTemplate(AssetLoad& load) {
    return LoadTemplate(load.stored.settings, load.stored.name, load.context);
}

Ref<Object> LoadStoredScene(AssetLoad& load) {
    CheckKeys(load.stored.settings, {"objects"});
    // The loader's root is a container that bears the scene's name; the stored objects become its
    // children.
    TreeLoader loader(load.stored.name, load.context);
    loader.BuildChildren(ListMember(load.stored.settings, "objects"));
    return loader.Finish();
}

/// A scene goes by its bare name, in whichever folder of the built-in resources it lies.
void ImportScene(Import& import) {
    // "Levels/Intro" becomes "Intro". Without a slash, rfind gives npos, and adding 1 wraps to 0,
    // which keeps the whole name.
    const std::string name = import.name.substr(import.name.rfind('/') + 1);
    import.assets.push_back({std::string(kSceneKind), name, import.settings, {}});
}

const AssetKind templateKind{kTemplateKind, &LoadStoredTemplate};
const Importer templateImporter{".template.json", kTemplateKind};

const AssetKind sceneKind{kSceneKind, &LoadStoredScene};
const Importer sceneImporter{".scene.json", &ImportScene};

}  // namespace

Ref<SceneObject> LoadTemplate(const Value& root, const std::string& name, LoadContext& context) {
    TreeLoader loader(name, context);
    loader.BuildRoot(root);
    return loader.Finish();
}

const ClassInfo& StoredClass(const Value& record) {
    const std::string& name = record[kClassKey].AsText();
    const ClassInfo* type = ClassInfo::Find(name);
    // A class that is registered but cannot be created is refused just like an unknown one.
    if (!type || !type->create) throw FieldError(fmt::format("unknown class \"{}\"", name), std::string(kClassKey));
    return *type;
}

void LoadStoredFields(Object& object, const Value& record, LoadContext& context) {
    // Works on a copy without the class name, which is no field of the object. The class is looked
    // up in the original record, which still has it.
    Value fields = record;
    fields.Erase(kClassKey);
    StoredClass(record).Load(object, fields, context);
}

}  // namespace engine
