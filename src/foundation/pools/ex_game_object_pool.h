#pragma once

#include "engine/core/component.h"
#include "foundation/pools/fixed_pool.h"

/// A fixed number of copies of a template. It can be a stored field of a component.
class exGameObjectPool : public FixedPool<engine::Ref<engine::SceneObject>> {
public:
    using Instance = engine::Ref<engine::SceneObject>;

    static void Describe(engine::Fields<exGameObjectPool>& fields);

    /// Makes all copies at once, at the origin. Without a template the slots stay empty.
    void Init();
    void Init(Instance newPrefab, int newSize);

    using FixedPool::Request;
    /// Keeps the copy's z.
    Instance Request(engine::Vector2 position);
    Instance Request(engine::Vector3 position, engine::Quaternion rotation);

    /// The same three, giving a component of the copy.
    template <class T, class... Placement>
    engine::Found<T> Request(Placement... placement) {
        const Instance instance = Request(placement...);
        return instance ? instance->GetComponent<T>() : nullptr;
    }

    /// Destroys the copies, lent out or not. The pool needs Init again.
    void Clear();

    Instance prefab;
    int size = 0;
};
