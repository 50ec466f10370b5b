#pragma once

#include "engine/canvas/layout/alignment.h"
#include "engine/core/behaviour.h"
#include "ui/ui_merge_rect.h"

namespace engine {
class LayoutElement;
class RectTransform;
}  // namespace engine

/// Sizes its rectangle, or its layout element, to the box of its children, after it has given each child its preferred
/// height (or, without `matchHeight`, its preferred width).
class ChildSizeFillter : public engine::Behaviour {
public:
    static void Describe(engine::Fields<ChildSizeFillter>& fields);

    /// Resizes the child on one axis and gives its corner at `v` as the new size has it.
    static engine::Vector3 GetVertexPos(engine::RectTransform& child, engine::Vector2 v, bool matchHeight);
    UIMergeRect::Corners GetChildrenRect();
    /// Writes a size only when it differs by more than 1.
    void UpdateSize();

    engine::RectOffset offset;
    bool matchHeight = true;

private:
    void OnCreate() override;
    void LookUp();

    engine::Ref<engine::LayoutElement> layoutElement;
    engine::Ref<engine::RectTransform> rectTransform;
};
