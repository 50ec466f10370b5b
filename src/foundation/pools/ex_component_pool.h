#pragma once

#include <concepts>
#include <memory>
#include <vector>

#include "engine/core/callback.h"
#include "foundation/pools/pool_object.h"

class BehaviourDispatcher;

/// What every exComponentPool does, whatever the class of its elements.
class ComponentPool {
public:
    using Element = std::shared_ptr<PoolObject>;

    /// Where `Destroy(false)` parks the template; the effect loader sets it. Without an answer the template stays as
    /// an inactive root object.
    static inline engine::Callback<engine::Ref<engine::Transform>()> finalObjCacheTrans;

    ComponentPool(const ComponentPool&) = delete;
    ComponentPool& operator=(const ComponentPool&) = delete;

    /// Takes over the template and the holder, and from now on makes one instance every fifth frame until it has
    /// `newSize`. The template and the instances of an earlier setup are destroyed at once.
    void Init(engine::Ref<engine::SceneObject> newPrefab, int newSize, engine::Ref<engine::Transform> holder);

    /// Parks the element under the holder. One that is idle already is not listed again.
    void Return(Element element);

    /// Despawns and takes back all that are lent out.
    void CollectAllBack();

    /// Destroys the idle elements beyond the pool's size.
    void Tick();

    /// Whether nothing is lent out and the last return is a minute ago.
    bool CheckNeedDestroy() const;

    /// Destroys all instances and the holder.
    void Destroy(bool destroyPrefab);

    int IdleCount() const { return static_cast<int>(insideData.size()); }
    /// Whether the element waits on this pool's idle list.
    bool IsIdle(const PoolObject& element) const { return element.place == PoolObject::Place::Idle; }
    int LentCount() const { return static_cast<int>(outsideData.size()); }
    /// The element lent out with this instance, if any.
    Element LentFor(const engine::SceneObject& instance) const;

protected:
    explicit ComponentPool(Element (*makeElement)());
    ~ComponentPool();

    Element Lend();
    Element Lend(engine::Vector2 position);
    Element Lend(engine::Vector3 position);
    Element Lend(engine::Vector3 localPosition, engine::Quaternion localRotation,
                 const engine::Ref<engine::Transform>& parent);

private:
    bool Add();
    void Update();
    void Forget(const Element& element);
    void Park(const Element& element);
    static engine::Ref<engine::SceneObject> TakeLastInstance(std::vector<Element>& list);

    Element (*makeElement)();
    engine::Ref<engine::Transform> poolTrasfrom;
    engine::Ref<engine::SceneObject> prefab;
    int size = 0;
    std::vector<Element> insideData;
    std::vector<Element> outsideData;
    float lastReturnTime = 0;
    int frame = 0;

    /// Expires with the pool. A pool may end inside the very frame that is about to update it.
    std::shared_ptr<ComponentPool> lifetime;
    engine::Ref<BehaviourDispatcher> dispatcher;
};

/// Lends out copies of a template, each wrapped in a T, and updates those that are out.
template <std::derived_from<PoolObject> T>
class exComponentPool : public ComponentPool {
public:
    exComponentPool() : ComponentPool([]() -> Element { return std::make_shared<T>(); }) {}

    /// An element with its instance active; null when none is idle and there is no template.
    std::shared_ptr<T> Request() { return std::static_pointer_cast<T>(Lend()); }

    /// Keeps the instance's z.
    std::shared_ptr<T> Request(engine::Vector2 position) { return std::static_pointer_cast<T>(Lend(position)); }

    /// Makes the instance a root object.
    std::shared_ptr<T> Request(engine::Vector3 position) { return std::static_pointer_cast<T>(Lend(position)); }

    std::shared_ptr<T> Request(engine::Vector3 localPosition, engine::Quaternion localRotation,
                               const engine::Ref<engine::Transform>& parent) {
        return std::static_pointer_cast<T>(Lend(localPosition, localRotation, parent));
    }
};
