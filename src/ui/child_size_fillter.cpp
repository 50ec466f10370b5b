/*
 * Fits a rectangle to the box around its active children plus a padding. `UpdateSize` drives the
 * work: it takes the box from `GetChildrenRect`, which asks `GetVertexPos` for two opposite
 * corners per child. Measuring is not read-only, since `GetVertexPos` also resizes the child. The
 * result goes to the layout element when there is one, otherwise to the rectangle itself.
 */
#include "ui/child_size_fillter.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/layout/layout.h"
#include "engine/canvas/layout/layout_element.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/class_info.h"
#include "engine/core/fields.h"

using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

MIREL_REGISTER(ChildSizeFillter);

void ChildSizeFillter::Describe(engine::Fields<ChildSizeFillter>& fields) {
    fields.Add("offset", &ChildSizeFillter::offset).Add("matchHeight", &ChildSizeFillter::matchHeight);
}

void ChildSizeFillter::OnCreate() {
    LookUp();
}

void ChildSizeFillter::LookUp() {
    rectTransform = RectTransform::Of(Owner());
    layoutElement = GetComponent<engine::LayoutElement>();
}

// With `matchHeight`, a centred child at the origin, 150 wide with a preferred size of 200 by 40,
// becomes 150 by 40; `v` = (0, 0) gives (-75, -20) and (1, 1) gives (75, 20).
Vector3 ChildSizeFillter::GetVertexPos(RectTransform& child, Vector2 v, bool matchHeight) {
    const Vector2 d = child.Pivot() - v;
    float width = engine::Layout::PreferredWidth(child);
    float height = engine::Layout::PreferredHeight(child);
    const Vector2 size = child.Size();
    if (matchHeight) {
        width = std::min(width, size.x);
        child.SetSizeDelta({size.x, height});
    } else {
        height = std::min(height, size.y);
        child.SetSizeDelta({width, size.y});
    }
    const Vector3 local = child.LocalPosition();
    return {local.x - d.x * width, local.y - d.y * height, 0};
}

UIMergeRect::Corners ChildSizeFillter::GetChildrenRect() {
    if (!rectTransform) LookUp();
    UIMergeRect::Corners box{};
    if (!rectTransform) return box;
    for (RectTransform* child : UIMergeRect::ActiveChildren(*rectTransform)) {
        const Vector3 lowerLeft = GetVertexPos(*child, {0, 0}, matchHeight);
        const Vector3 upperRight = GetVertexPos(*child, {1, 1}, matchHeight);
        UIMergeRect::Extend(box, lowerLeft, upperRight);
    }
    return box;
}

void ChildSizeFillter::UpdateSize() {
    if (!rectTransform) LookUp();
    if (!rectTransform || UIMergeRect::ActiveChildren(*rectTransform).empty()) return;
    const UIMergeRect::Corners r = GetChildrenRect();
    const Vector2 position = r[0] - Vector2{static_cast<float>(offset.left), static_cast<float>(offset.bottom)};
    // A box from (-75, -20) to (75, 20) with a left offset of 10 and a horizontal sum of 20 gives
    // x = -85 and a width of 170.
    const Vector2 size = (r[1] - r[0]) + Vector2{offset.Horizontal(), offset.Vertical()};
    const auto near = [](float a, float b) { return std::abs(a - b) <= 1; };

    if (!layoutElement) {
        const Vector2 own = rectTransform->Size();
        const float moved = Distance(position, rectTransform->LocalRect().Min());
        // The position takes part in this test alone; what gets written is the size.
        if (moved <= 1 && near(size.x, own.x) && near(size.y, own.y)) return;
        rectTransform->SetSizeDelta(size);
        return;
    }
    if (near(layoutElement->PreferredWidth(), size.x) && near(layoutElement->PreferredHeight(), size.y)) return;
    layoutElement->SetPreferredWidth(size.x);
    layoutElement->SetPreferredHeight(size.y);
}
