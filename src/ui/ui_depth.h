#pragma once

#include <vector>

#include "engine/core/behaviour.h"

namespace engine {
class Canvas;
class Renderer;
class Transform;
}  // namespace engine
class UIDepthOrder;

/// Gives an object inside a panel a sorting order relative to its panel's canvas: by a canvas of its own, or, for 3D
/// content such as particles, through its renderers.
class UIDepth : public engine::Behaviour {
public:
    static void Describe(engine::Fields<UIDepth>& fields);

    static engine::Ref<UIDepth> Get(const engine::Ref<engine::SceneObject>& object);
    void SetOrder(int order, bool isUI);
    /// Sorts the object and gives the order it used; 0, changing nothing, without a sorting canvas above.
    int RefreshOrder();
    /// The nearest canvas above the transform that overrides sorting or is a root.
    static engine::Ref<engine::Canvas> GetParentCanvas(const engine::Transform& transform);
    /// The object's renderer, then those of its children, depth first.
    static void GetRenders(const engine::Transform& transform, std::vector<engine::Ref<engine::Renderer>>& list);

    int order = 0;
    bool isUI = true;
    bool needClick = false;
    bool addCanvas = false;
    engine::Ref<UIDepthOrder> adjustOrder;

private:
    void OnCreate() override;
    void OnDestroy() override;
};

/// An extra offset for every UIDepth below it.
class UIDepthOrder : public engine::Behaviour {
public:
    static void Describe(engine::Fields<UIDepthOrder>& fields);

    int Order() const { return order; }
    /// Re-sorts the UIDepth objects below when the value changes.
    void SetOrder(int value);
    void Refresh();

    int order = 0;
};
