/*
 * Copies a tree of objects in two passes and then brings it into the scene in stages. The
 * constructor builds the objects and components and then fills their fields, mapping references
 * through `counterparts`. Insert links the copy and tells its components that they are attached,
 * which leaves the caller room to place it before Activate lets the hooks run. For a whole scene,
 * InsertChildrenAsRoots and the static Activate take the place of these two.
 */
#include "engine/core/tree_copier.h"

#include "engine/core/class_info.h"
#include "engine/core/log.h"

namespace engine {

TreeCopier::TreeCopier(const SceneObject& source) {
    if (source.IsDestroyed()) detail::ThrowNullReference();
    root = CopyStructure(source, nullptr);
    // Waits until the whole structure stands, because a field may refer to a component or child
    // that is created later than its holder.
    for (const Component* original : originals) {
        auto& copy = static_cast<Component&>(*counterparts.at(original));
        copy.CopyBuiltInFields(*original);
        ClassInfo::Of(copy)->Copy(copy, *original, *this);
    }
}

SceneObject* TreeCopier::CopyStructure(const SceneObject& source, Transform* parent) {
    auto* copy = new SceneObject(source.name);
    copy->tag = source.tag;
    copy->layer = source.layer;
    copy->activeSelf = source.activeSelf;
    counterparts.emplace(&source, copy);

    for (const Component* original : source.components) {
        const ClassInfo* type = ClassInfo::Of(*original);
        if (!type || !type->create) {
            Log::Error("{} of '{}' is not registered and cannot be copied", ClassNameOf(*original), source.name);
            // An object cannot do without a transform, as the linking below shows, so a plain one
            // with default placement fills in.
            if (original == source.transform) copy->Insert(new Transform);
            continue;
        }
        auto* component = static_cast<Component*>(type->create());
        copy->Insert(component);
        counterparts.emplace(original, component);
        originals.push_back(original);
    }
    copy->transform->Link(parent);
    for (const Transform* child : source.transform->children) CopyStructure(child->Owner(), copy->transform);
    return copy;
}

Object* TreeCopier::Counterpart(Object* original) const {
    const auto found = counterparts.find(original);
    // What lies outside the copied tree, or was skipped, has no counterpart, so references to it
    // keep pointing to the original.
    return found == counterparts.end() ? original : found->second;
}

void TreeCopier::TellAttached(SceneObject& tree) {
    for (Component* component : tree.ComponentsOfTree()) {
        if (!component->IsDestroyed()) Log::Guarded([&] { component->OnAttached(); });
    }
}

SceneObject& TreeCopier::Insert(Transform* parent) {
    // Set before Link, which leaves the root of a dormant tree out of the scene's list.
    root->home = SceneObject::Home::Scene;
    root->transform->Link(parent);
    // Below an object that is being destroyed the copy goes with it, and must take no timed calls meanwhile.
    if (parent && parent->Owner().dying) root->RetireTree();
    TellAttached(*root);
    return *root;
}

void TreeCopier::Activate() {
    if (Transform* parent = root->transform->parent) parent->TellChildrenChanged();
    root->RefreshActivity();
}

std::vector<Ref<SceneObject>> TreeCopier::InsertChildrenAsRoots() {
    std::vector<Ref<SceneObject>> roots;
    // Takes the children off the root first, so that disposing of it below does not reach them.
    for (Transform* child : std::exchange(root->transform->children, {})) {
        child->Owner().home = SceneObject::Home::Scene;
        child->Link(nullptr);
        roots.emplace_back(&child->Owner());
    }
    root->Dispose();
    // A loop of its own, so that all the roots are in the scene before the first component hears
    // of it.
    for (const Ref<SceneObject>& object : roots) TellAttached(*object);
    return roots;
}

void TreeCopier::Activate(const std::vector<Ref<SceneObject>>& roots) {
    std::vector<Component*> affected;
    for (const Ref<SceneObject>& object : roots) object->SpreadActivity(affected);
    // Starts once activity has spread through all the roots, so that no component is synced while
    // others still wait for theirs.
    for (Component* component : affected) component->SyncActivity();
}

Ref<SceneObject> Instantiate(const SceneObject& source, const Ref<Transform>& parent) {
    TreeCopier copier(source);
    // Held as a Ref because the hooks that Activate runs may destroy the copy.
    const Ref<SceneObject> copy = &copier.Insert(parent.Get());
    copier.Activate();
    return copy;
}

Ref<SceneObject> Instantiate(const SceneObject& source, Vector3 position, Quaternion rotation,
                             const Ref<Transform>& parent) {
    TreeCopier copier(source);
    const Ref<SceneObject> copy = &copier.Insert(parent.Get());
    // Placed between Insert and Activate, so that the hooks already find the copy in its final
    // place.
    copy->GetTransform().SetPosition(position);
    copy->GetTransform().SetRotation(rotation);
    copier.Activate();
    return copy;
}

Ref<Component> InstantiateComponent(const Component& source, const Ref<Transform>& parent) {
    TreeCopier copier(source.Owner());
    Object* counterpart = copier.Counterpart(const_cast<Component*>(&source));
    // Getting the source itself back means that it was skipped, and the result is null. The lookup
    // comes before Insert, whose hooks may already destroy the component.
    const Ref<Component> copy = counterpart == &source ? nullptr : static_cast<Component*>(counterpart);
    copier.Insert(parent.Get());
    copier.Activate();
    return copy;
}

}  // namespace engine
