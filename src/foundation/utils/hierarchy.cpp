/*
 * Walks a scene tree with a stack of its own instead of recursion, down through the children or up
 * through the parents. The other tree operations pass `Walk` a callback: one that never stops
 * visits everything, one that returns true ends the search.
 */
#include "foundation/utils/hierarchy.h"

using engine::Ref;
using engine::SceneObject;
using engine::Transform;

namespace Utils {

Ref<SceneObject> Walk(const Ref<SceneObject>& start, Direction direction,
                      const std::function<bool(SceneObject&)>& stopsAt) {
    std::vector<Ref<SceneObject>> waiting{start};
    while (!waiting.empty()) {
        const Ref<SceneObject> object = std::move(waiting.back());
        waiting.pop_back();
        // The callback runs before the children are read, so the walk sees changes that it makes
        // to them.
        if (object && stopsAt(*object)) return object;
        if (!object) continue;

        const Transform& transform = object->GetTransform();
        if (direction == Direction::Down) {
            // Pushed last to first so that the first child is popped next: A with children B and
            // C, and D under B, gives A, B, D, C.
            for (int i = transform.ChildCount(); i-- > 0;) waiting.emplace_back(&transform.Child(i).Owner());
        } else if (transform.Parent()) {
            waiting.emplace_back(&transform.Parent()->Owner());
        }
    }
    return nullptr;
}

void ForEachInTree(const Ref<SceneObject>& root, const std::function<void(SceneObject&)>& visit) {
    Walk(root, Direction::Down, [&](SceneObject& object) {
        visit(object);
        return false;
    });
}

void SetActiveRecursively(const Ref<SceneObject>& object, bool active) {
    if (active) {
        ForEachInTree(object, [](SceneObject& each) { each.SetActive(true); });
    } else if (object) {
        // Only the top object is switched off, and the flags below stay as they are; switching on
        // sets every one.
        object->SetActive(false);
    }
}

void SetLayerRecursively(const Ref<SceneObject>& object, int layer) {
    ForEachInTree(object, [layer](SceneObject& each) { each.SetLayer(layer); });
}

Ref<Transform> FindChild(const Ref<Transform>& root, std::string_view name) {
    if (!root) return nullptr;
    Ref<Transform> found;
    Walk(&root->Owner(), Direction::Down, [&](SceneObject& object) {
        // `found` carries the match out, since `Walk` returns the object whose search succeeded,
        // not what it found.
        found = object.GetTransform().Find(object.Name() == name ? std::string_view() : name);
        return found != nullptr;
    });
    return found;
}

}  // namespace Utils
