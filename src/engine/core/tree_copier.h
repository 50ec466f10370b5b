#pragma once

#include <unordered_map>

#include "engine/core/fields.h"
#include "engine/core/transform.h"

namespace engine {

/// Makes one copy of a tree of objects, for Instantiate and for scene loads. Only the core calls it.
class TreeCopier final : public CopyContext {
public:
    /// Builds the copy, dormant, with its stored fields set and its inner references remapped.
    explicit TreeCopier(const SceneObject& source);

    Object* Counterpart(Object* original) const override;

    /// Puts the copy into the scene, still without hooks, so that it can be placed.
    SceneObject& Insert(Transform* parent);
    /// Runs the hooks of an inserted copy.
    void Activate();
    /// Instead of both: makes the copy's children root objects of the scene, and drops the rest.
    std::vector<Ref<SceneObject>> InsertChildrenAsRoots();
    static void Activate(const std::vector<Ref<SceneObject>>& roots);

private:
    SceneObject* CopyStructure(const SceneObject& source, Transform* parent);
    static void TellAttached(SceneObject& tree);

    std::unordered_map<const Object*, Object*> counterparts;
    std::vector<const Component*> originals;
    SceneObject* root;
};

}  // namespace engine
