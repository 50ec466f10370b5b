/*
 * Builds, searches, switches and destroys trees of scene objects. The tree's links live in the
 * transforms, and each object keeps its own transform at the front of `components`. What a root's
 * `home` says holds for its whole tree: while it is Dormant, attached components get no hooks, and
 * FinishAsTemplate makes up for that. Activity changes and destruction both set their flags before
 * hooks run, because hooks can call back in here and change the tree.
 */
#include "engine/core/scene_object.h"

#include <algorithm>

#include "engine/core/class_info.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/scenes.h"
#include "engine/core/transform.h"

namespace engine {
namespace {

/// Depth first through the active objects, until `pick` gives one.
template <class Pick>
SceneObject* FindActive(const std::vector<Transform*>& level, const Pick& pick) {
    for (const Transform* transform : level) {
        if (!transform->Owner().ActiveInHierarchy()) continue;
        if (SceneObject* found = pick(transform->Owner())) return found;
        if (SceneObject* found = FindActive(transform->Children(), pick)) return found;
    }
    return nullptr;
}

}  // namespace

SceneObject::SceneObject(std::string objectName) : name(std::move(objectName)) {}

Ref<SceneObject> SceneObject::Create(std::string name) {
    const Ref<SceneObject> object = CreateDormant(std::move(name));
    object->home = Home::Scene;
    object->activeInHierarchy = true;
    object->transform->Link(nullptr);
    return object;
}

Ref<SceneObject> SceneObject::CreateDormant(std::string name) {
    auto* object = new SceneObject(std::move(name));
    object->Insert(new Transform);
    return object;
}

// The home changes before the hooks run, so a component that a hook adds is no longer treated as
// dormant and gets its own OnAttached from Attach; the list walked here was taken earlier and
// lacks it. The tree is collected only after the hooks, so that such additions are counted too.
Ref<SceneObject> SceneObject::FinishAsTemplate() {
    if (transform->parent || home != Home::Dormant) throw std::logic_error("only a dormant root can become a template");
    home = Home::Template;
    for (Component* component : ComponentsOfTree()) {
        if (!component->IsDestroyed()) Log::Guarded([&] { component->OnAttached(); });
    }
    std::vector<SceneObject*> tree;
    CollectTree(tree);
    for (SceneObject* object : tree) {
        object->CountRefs();
        for (Component* component : object->components) component->CountRefs();
    }
    return this;
}

bool SceneObject::IsDormant() const {
    return Root().home == Home::Dormant || Root().home == Home::Template;
}

Ref<SceneObject> SceneObject::Find(std::string_view path) {
    const bool rootsOnly = path.starts_with('/');
    if (rootsOnly) path.remove_prefix(1);
    const std::string_view first = path.substr(0, path.find('/'));
    // "/A/B/C" gives first "A" and rest "B/C". For plain "A" the min keeps the start at 1, the end
    // of the path, where 2 would make substr throw.
    const std::string_view rest = path.substr(std::min(first.size() + 1, path.size()));

    // A match on the first name alone does not end the search: if the rest of the path leads
    // nowhere or to an inactive object, the walk goes on to the next object of that name.
    return FindActive(Scenes::RootList(), [&](SceneObject& object) -> SceneObject* {
        if (object.name != first || (rootsOnly && object.transform->parent)) return nullptr;
        const Ref<Transform> found = object.transform->Find(rest);
        return found && found->Owner().activeInHierarchy ? &found->Owner() : nullptr;
    });
}

void SceneObject::SetLayer(int value) {
    if (value < 0 || value >= Layers::kCount) return Log::Error("'{}' cannot be put on layer {}", name, value);
    if (std::exchange(layer, value) == value) return;
    // Goes by index because a hook may add components, which can reallocate the vector and would
    // invalidate iterators.
    for (std::size_t i = 0; i < components.size(); ++i) components[i]->OnLayerChanged();
}

void SceneObject::SetActive(bool active) {
    if (std::exchange(activeSelf, active) != active) RefreshActivity();
}

void SceneObject::KeepAcrossScenes() {
    // The mark goes on the root, the only place where `home` counts. Dormant trees and templates
    // are left out, since overwriting their home would make them pass for scene objects.
    if (!IsDormant()) Root().home = Home::AllScenes;
}

Ref<Component> SceneObject::AddComponent(std::string_view className) {
    if (const ClassInfo* type = ClassInfo::Find(className)) return AddComponent(*type);
    Log::Error("There is no component class '{}'", className);
    return {};
}

Ref<Component> SceneObject::AddComponent(const ClassInfo& type) {
    // Owns the new object until it proves to be a component, so anything else is deleted on
    // return.
    std::unique_ptr<Object> created(type.create ? type.create() : nullptr);
    if (dynamic_cast<Component*>(created.get())) return Attach(static_cast<Component*>(created.release()));
    Log::Error("'{}' cannot be added to an object", type.name);
    return {};
}

Ref<Component> SceneObject::GetComponent(std::string_view className) const {
    const ClassInfo* type = ClassInfo::Find(className);
    if (!type) return {};
    const auto found = std::find_if(components.begin(), components.end(), type->isInstance);
    return found == components.end() ? nullptr : *found;
}

Ref<Component> SceneObject::GetComponent(std::string_view className, Reach reach, Inactive inactive) const {
    const ClassInfo* type = ClassInfo::Find(className);
    if (!type) return {};
    const auto visit = [](Component* component, void* context) {
        return static_cast<const ClassInfo*>(context)->isInstance(component);
    };
    return Search(reach, inactive, visit, const_cast<ClassInfo*>(type));
}

Component* SceneObject::Search(Reach reach, Inactive inactive, bool (*visit)(Component*, void*), void* context) const {
    const bool skipsInactive = inactive == Inactive::Skip;
    // An inactive object on the way up is passed over, but the climb goes on to its parent. For
    // the other reaches the starting object's own components are visited even when it is inactive.
    if (reach != Reach::Parents || !skipsInactive || activeInHierarchy) {
        for (Component* component : components) {
            if (visit(component, context)) return component;
        }
    }
    if (reach == Reach::Parents && transform->parent) {
        return transform->parent->Owner().Search(reach, inactive, visit, context);
    }
    if (reach == Reach::Children) {
        for (const Transform* child : transform->children) {
            // Tests the child's own switch, not activeInHierarchy, which is false throughout a
            // template and would hide all its children.
            if (skipsInactive && !child->Owner().activeSelf) continue;
            if (Component* found = child->Owner().Search(reach, inactive, visit, context)) return found;
        }
    }
    return nullptr;
}

Component* SceneObject::Attach(Component* component) {
    // A destroyed object takes nothing in: the component gets its owner and is buried at once,
    // without joining the list or getting OnAttached.
    if (IsDestroyed()) {
        component->ownerObject = this;
        component->beingDestroyed = true;
        component->Bury();
        return component;
    }
    // A transform of the class that the object has already would only lose what the present one stores.
    if (typeid(*component) == typeid(*transform) || typeid(*component) == typeid(Transform)) {
        delete component;
        return transform;
    }
    Insert(component);
    // A component added by a destroy hook counts as being destroyed from the start, like the rest
    // of the object.
    component->beingDestroyed = dying;
    if (Root().home != Home::Dormant) {
        Log::Guarded([&] { component->OnAttached(); });
        component->SyncActivity();
    }
    return component;
}

void SceneObject::Insert(Component* component) {
    component->ownerObject = this;
    auto* newTransform = dynamic_cast<Transform*>(component);
    if (newTransform && transform) {
        // The replacement takes over from the old transform while `transform` still points to it,
        // and then its slot, so the transform stays first in the list.
        newTransform->TakeOver(*transform);
        components.front() = newTransform;
    } else {
        components.push_back(component);
    }
    if (newTransform) transform = newTransform;
}

void SceneObject::RefreshActivity() {
    // All flags are set before the first hook runs, so that each hook sees the whole tree as it will be.
    std::vector<Component*> affected;
    SpreadActivity(affected);
    for (Component* component : affected) component->SyncActivity();
}

// Collects the components of the objects whose state changed, parents first. It stops at an object
// whose flag stays the same, since nothing below it can change either: when a parent is switched
// off above a child that is already off, the child's subtree is not entered.
void SceneObject::SpreadActivity(std::vector<Component*>& affected) {
    const bool placeIsActive = transform->parent ? transform->parent->Owner().activeInHierarchy : !IsDormant();
    const bool active = placeIsActive && activeSelf && !dying;
    if (std::exchange(activeInHierarchy, active) == active) return;
    affected.insert(affected.end(), components.begin(), components.end());
    for (Transform* child : transform->children) child->Owner().SpreadActivity(affected);
}

void SceneObject::CollectTree(std::vector<SceneObject*>& tree) {
    tree.push_back(this);
    for (Transform* child : transform->children) child->Owner().CollectTree(tree);
}

std::vector<Component*> SceneObject::ComponentsOfTree() {
    std::vector<Component*> all;
    const auto collect = [](Component* component, void* list) {
        static_cast<std::vector<Component*>*>(list)->push_back(component);
        return false;
    };
    Search(Reach::Children, Inactive::Include, collect, &all);
    return all;
}

SceneObject& SceneObject::Root() const {
    return transform->Root().Owner();
}

// Setting `dying` first makes a repeated call from a hook return at once, and makes
// RefreshActivity turn the whole tree inactive. The destroy hooks then run while the tree is still
// linked, and burying comes after them.
void SceneObject::Dispose() {
    if (std::exchange(dying, true)) return;
    RefreshActivity();
    RetireTree();
    // A hook may have destroyed an ancestor, and this tree with it.
    if (IsDestroyed()) return;

    // Read only now, as the hooks may have moved this tree below another parent.
    Transform* parent = transform->parent;
    transform->Unlink();
    BuryTree();
    if (parent) parent->TellChildrenChanged();
}

void SceneObject::RetireTree() {
    dying = true;
    // Walks a copy, since a hook may add components to the list. Those are not retired here, but
    // Attach has marked them and BuryTree reaches them.
    for (Component* component : std::vector(components)) {
        component->beingDestroyed = true;
        component->Retire();
    }
    std::vector<SceneObject*> children;
    for (Transform* child : transform->children) children.push_back(&child->Owner());
    for (SceneObject* child : children) {
        // A child that an earlier hook has moved elsewhere is spared; without this check its
        // destroy hooks would run although it lives on.
        if (child->transform->parent == transform) child->RetireTree();
    }
}

// Walks the tree as the hooks left it, so objects moved in meanwhile are marked and buried as
// well. Children go before their parent's components, and the object itself comes last.
void SceneObject::BuryTree() {
    dying = true;
    for (Transform* child : transform->children) child->Owner().BuryTree();
    for (Component* component : components) {
        component->beingDestroyed = true;
        component->Bury();
    }
    Bury();
}

// Each part of a template answers with the root, so the template is held or released as one.
// Objects in a scene and trees still dormant give null.
Object* SceneObject::CountedOwner() {
    return Root().home == Home::Template ? &Root() : nullptr;
}

// One reference to any object or component in the tree, however deep, is enough to make this false
// for the root.
bool SceneObject::IsUnused() const {
    const auto referenced = [](const Component* component) { return component->IsReferenced(); };
    const auto unused = [](const Transform* child) { return child->Owner().IsUnused(); };
    return !IsReferenced() && std::none_of(components.begin(), components.end(), referenced) &&
           std::all_of(transform->children.begin(), transform->children.end(), unused);
}

}  // namespace engine
