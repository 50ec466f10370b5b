/*
 * Builds the template of a model, a tree of records with names, placements and components, and
 * then applies the user's settings to it. DescribeModel checks the settings first, lets
 * ModelDescriber turn the flat node list into nested objects, and last amends single objects that
 * the settings name by path. Materials, the holder and the default clip take effect while the tree
 * is built, the object settings only once it is complete. References to meshes and clips use the
 * same name functions as the importer, so the two must stay in step.
 */
#include "engine/model/model_template.h"

#include <algorithm>

namespace engine {
namespace {

Value ListOf(Vector3 v) {
    return Value::List({v.x, v.y, v.z});
}

Value& ListMember(Value& record, std::string_view key) {
    if (!record.Find(key)) record.Set(key, Value::List());
    return *record.Find(key);
}

Value* FindItem(Value& list, std::string_view key, const Value& wanted) {
    const auto matches = [&](const Value& item) { return item[key] == wanted; };
    const auto found = std::find_if(list.Items().begin(), list.Items().end(), matches);
    return found == list.Items().end() ? nullptr : &*found;
}

// Follows a path one name at a time: for "hips/leg" it finds "hips" among the root's children and
// then looks for "leg" in that child. An empty path means the root itself; a name that is not
// found gives null.
Value* FindObject(Value& root, std::string_view path) {
    if (path.empty()) return &root;
    const size_t slash = path.find('/');
    Value* child = FindItem(ListMember(root, "children"), "name", path.substr(0, slash));
    return child && slash != std::string_view::npos ? FindObject(*child, path.substr(slash + 1)) : child;
}

/// A component of a class that the object already has only changes that one's fields.
void AddComponents(Value& object, const Value& components) {
    Value& list = ListMember(object, "components");
    // New components wait here so that FindItem sees only what the object had before. Two
    // additions of one class that the object lacks are therefore both appended, and the second
    // does not overwrite the first.
    Value added = Value::List();
    for (const Value& component : components.Items()) {
        Value* existing = FindItem(list, "class", component["class"]);
        if (!existing) added.Append(component);
        for (size_t i = 0; existing && i < component.Keys().size(); ++i)
            existing->Set(component.Keys()[i], component.At(i));
    }
    for (Value& component : added.Items()) list.Append(std::move(component));
}

// Lists of components are merged by class and lists of children are appended; any other value
// replaces what the object had under that key.
void Amend(Value& object, const Value& additions) {
    if (!additions.IsRecord()) throw FieldError("expected a record");
    for (size_t i = 0; i < additions.Size(); ++i) {
        const std::string& key = additions.Keys()[i];
        const Value& value = additions.At(i);
        if (key == "components" && value.IsList()) {
            AddComponents(object, value);
        } else if (key == "children" && value.IsList()) {
            for (const Value& child : value.Items()) ListMember(object, key).Append(child);
        } else {
            object.Set(key, value);
        }
    }
}

struct ModelDescriber {
    // With a holder, the tree gets one more level: the root, then the holder, then the model's top
    // nodes. The clip player sits on the object directly above those nodes in both cases, because
    // the tracks' paths start at them.
    Value Root() const {
        Value top = Value::Record({{"name", settings.holder.empty() ? name : settings.holder}});
        top.Set("children", ChildrenOf(-1));
        if (!model.clips.empty()) top.Set("components", Value::List({Player()}));
        if (settings.holder.empty()) return top;
        return Value::Record({{"name", name}, {"children", Value::List({std::move(top)})}});
    }

    Value ChildrenOf(int parent) const {
        Value children = Value::List();
        // A child comes after its parent in the list, so the search can start right behind it; for
        // -1 it starts at 0.
        for (int index = parent + 1; index < static_cast<int>(model.nodes.size()); ++index) {
            const ModelNode& node = model.nodes[index];
            if (node.parent != parent) continue;
            const Quaternion& turn = node.rotation;
            Value object = Value::Record({{"name", node.name},
                                          {"position", ListOf(node.position)},
                                          {"rotation", Value::List({turn.x, turn.y, turn.z, turn.w})},
                                          {"scale", ListOf(node.scale)}});
            if (node.mesh >= 0) object.Set("components", RendererOf(node));
            object.Set("children", ChildrenOf(index));
            children.Append(std::move(object));
        }
        return children;
    }

    /// The components that draw the node's mesh.
    Value RendererOf(const ModelNode& node) const {
        const ModelMesh& mesh = model.meshes[node.mesh];
        const std::string reference = '#' + MeshAssetName(name, mesh);
        Value materials = Value::List();
        for (const std::string& material : mesh.materials) {
            const Value* chosen = settings.materials.Find(material);
            // An entry in the settings wins even if it is null, which leaves the sub-mesh without
            // a material. With no entry, the file's name becomes a reference, so "Steel" gives
            // "#Steel", and an empty name gives null.
            materials.Append(chosen ? *chosen : material.empty() ? Value() : Value('#' + material));
        }
        if (node.bones.empty()) {
            return Value::List({Value::Record({{"class", "MeshFilter"}, {"mesh", reference}}),
                                Value::Record({{"class", "MeshRenderer"}, {"materials", materials}})});
        }

        Value bones = Value::List();
        // Bone paths count from the template's root, so they must include the holder: "hips" under
        // a holder "body" becomes "body/hips".
        const std::string prefix = settings.holder.empty() ? "" : settings.holder + '/';
        for (const int bone : node.bones) bones.Append(prefix + model.nodes[bone].path);
        return Value::List({Value::Record(
            {{"class", "SkinnedMeshRenderer"}, {"mesh", reference}, {"materials", materials}, {"bones", bones}})});
    }

    Value Player() const {
        Value player = Value::Record({{"class", "ClipPlayer"}});
        for (const ModelClip& clip : model.clips) {
            const std::string reference = '#' + ClipAssetName(name, clip);
            ListMember(player, "clips").Append(reference);
            if (clip.name == settings.defaultClip) player.Set("defaultClip", reference);
        }
        return player;
    }

    const std::string& name;
    const ModelData& model;
    const ModelSettings& settings;
};

// Compares with the names that the reader handed out, so a repeated clip must be named with its
// number, as in "walk 1".
void CheckClipName(const ModelData& model, const std::string& name, std::string field) {
    const auto matches = [&](const ModelClip& clip) { return clip.name == name; };
    if (std::none_of(model.clips.begin(), model.clips.end(), matches)) {
        throw FieldError("the model has no clip \"" + name + '"', std::move(field));
    }
}

/// The settings that hold entries by name; what an entry holds is checked where it is used.
void CheckByName(const Value& settings, const std::string& field, bool (Value::*fits)() const, const char* expected) {
    if (settings.IsNull()) return;
    if (!settings.IsRecord()) throw FieldError("expected an object of entries by name", field);
    for (std::size_t i = 0; i < settings.Size(); ++i) {
        const Value& entry = settings.At(i);
        // Null is allowed for materials alone, where RendererOf takes it as a choice of no
        // material.
        if (!(entry.*fits)() && !(field == "materials" && entry.IsNull())) {
            throw FieldError(expected, field + '.' + settings.Keys()[i]);
        }
    }
}

}  // namespace

std::string MeshAssetName(const std::string& modelName, const ModelMesh& mesh) {
    return modelName + '/' + mesh.name;
}

std::string ClipAssetName(const std::string& modelName, const ModelClip& clip) {
    return modelName + '/' + clip.name;
}

void ModelSettings::Describe(Fields<ModelSettings>& fields) {
    fields.Add("objects", &ModelSettings::objects)
        .Add("materials", &ModelSettings::materials)
        .Add("clips", &ModelSettings::clips)
        .Add("defaultClip", &ModelSettings::defaultClip)
        .Add("holder", &ModelSettings::holder);
}

Value DescribeModel(const std::string& name, const ModelData& model, const ModelSettings& settings) {
    CheckByName(settings.objects, "objects", &Value::IsRecord, "expected an object");
    CheckByName(settings.materials, "materials", &Value::IsText, "expected a reference or null");
    CheckByName(settings.clips, "clips", &Value::IsRecord, "expected an object");
    for (const std::string& clip : settings.clips.Keys()) CheckClipName(model, clip, "clips");
    if (!settings.defaultClip.empty()) CheckClipName(model, settings.defaultClip, "defaultClip");

    // The full name is needed while the tree is built, as it goes into the references. Afterwards
    // the root keeps only the last part: "props/lamp" becomes "lamp", and without a slash npos + 1
    // is 0, which keeps the whole name.
    Value root = ModelDescriber{name, model, settings}.Root();
    // A built-in resource's name is its whole path.
    root.Set("name", name.substr(name.rfind('/') + 1));
    // Entries change the same tree one after another, so a path can reach a child that an earlier
    // entry added. An error is passed on with the object's path and "objects" around it, to show
    // which setting is at fault.
    for (const std::string& path : settings.objects.Keys()) {
        try {
            Value* object = FindObject(root, path);
            if (!object) throw FieldError("the model has no such object");
            Amend(*object, settings.objects[path]);
        } catch (const FieldError& error) {
            throw error.Inside(path).Inside("objects");
        }
    }
    return root;
}

}  // namespace engine
