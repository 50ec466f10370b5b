#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/transform.h"

// Operations on a tree of scene objects. Unlike the engine's own lookups, these take at most one component from each
// object, and count an object as active only if all its ancestors are.

namespace Utils {

enum class Direction { Down, Up };

/// Visits the object and then its descendants, depth first, or its ancestors, until `stopsAt` gives true; and gives
/// that object. The visitor may change the tree.
engine::Ref<engine::SceneObject> Walk(const engine::Ref<engine::SceneObject>& start, Direction direction,
                                      const std::function<bool(engine::SceneObject&)>& stopsAt);

/// Visits the object and all its descendants; nothing for an empty one.
void ForEachInTree(const engine::Ref<engine::SceneObject>& root,
                   const std::function<void(engine::SceneObject&)>& visit);

/// Activating reaches all descendants; deactivating touches the object alone.
void SetActiveRecursively(const engine::Ref<engine::SceneObject>& object, bool active);
void SetLayerRecursively(const engine::Ref<engine::SceneObject>& object, int layer);

/// The first object of the tree that has this name or has this path below it; the root for the empty name.
engine::Ref<engine::Transform> FindChild(const engine::Ref<engine::Transform>& root, std::string_view name);

template <class T>
engine::Ref<T> AddUniqueComponent(const engine::Ref<engine::SceneObject>& object) {
    return object->GetOrAddComponent<T>();
}

template <class T>
engine::Found<T> FindComponent(const engine::Ref<engine::SceneObject>& start, Direction direction,
                               bool includeInactive) {
    const auto holder = Walk(start, direction, [=](engine::SceneObject& object) {
        return (includeInactive || object.ActiveInHierarchy()) && object.GetComponent<T>();
    });
    return holder ? holder->template GetComponent<T>() : nullptr;
}

/// On the object or the nearest ancestor, active or not.
template <class T>
engine::Found<T> GetComponentInParent(const engine::Ref<engine::SceneObject>& object) {
    return FindComponent<T>(object, Direction::Up, true);
}

}  // namespace Utils

namespace EngineExtends {

template <class T>
std::vector<engine::Found<T>> GetComponentsInChildrenFast(const engine::Ref<engine::SceneObject>& root,
                                                          bool includeInactive) {
    std::vector<engine::Found<T>> found;
    Utils::ForEachInTree(root, [&](engine::SceneObject& object) {
        if (!includeInactive && !object.ActiveInHierarchy()) return;
        if (const auto component = object.GetComponent<T>()) found.push_back(component);
    });
    return found;
}

template <class T>
engine::Found<T> GetComponentInChildrenFast(const engine::Ref<engine::SceneObject>& root, bool includeInactive) {
    return Utils::FindComponent<T>(root, Utils::Direction::Down, includeInactive);
}

template <class T>
engine::Found<T> GetComponentInChildrenFast(const engine::Component& component, bool includeInactive) {
    return GetComponentInChildrenFast<T>(&component.Owner(), includeInactive);
}

template <class T>
engine::Found<T> GetComponentInParentFast(const engine::Ref<engine::SceneObject>& object, bool includeInactive) {
    return Utils::FindComponent<T>(object, Utils::Direction::Up, includeInactive);
}

/// With `create`, a missing one is added.
template <class T>
engine::Ref<T> GetComponent(const engine::Ref<engine::SceneObject>& object, bool create) {
    return create ? object->GetOrAddComponent<T>() : object->GetComponent<T>();
}

template <class T>
engine::Ref<T> GetComponent(const engine::Component& component, bool create) {
    return GetComponent<T>(&component.Owner(), create);
}

inline void SetMaskLayer(const engine::Ref<engine::SceneObject>& object, int layer) {
    Utils::SetLayerRecursively(object, layer);
}

}  // namespace EngineExtends

namespace Helper {

/// Of the whole tree, active or not.
template <class T>
std::vector<engine::Found<T>> GetAllComponents(const engine::Ref<engine::SceneObject>& root) {
    return EngineExtends::GetComponentsInChildrenFast<T>(root, true);
}

/// Appends the same to a list.
template <class T>
void ProcessChild(const engine::Ref<engine::SceneObject>& root, std::vector<engine::Found<T>>& list) {
    for (const engine::Found<T>& component : GetAllComponents<T>(root)) list.push_back(component);
}

}  // namespace Helper
