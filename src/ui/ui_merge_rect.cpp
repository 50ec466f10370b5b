/*
 * Measures the box around a rectangle's active children and resizes the rectangle to it. MergeRect
 * picks two opposite corners, and MergeFrom then forces the fitters, measures with Box and applies
 * the result with Resize. GetChildrenRect and GetBoxSize measure without resizing the rectangle
 * itself, while the UpdateSelf functions resize to corners that the caller supplies. In a Corners
 * value, element 0 is the lower left and element 1 the upper right, both in the space of the
 * children's local positions. Resizing does not reposition the children; the two TranslateChildren
 * functions do that.
 */
#include "ui/ui_merge_rect.h"

#include <algorithm>
#include <ranges>

#include "engine/canvas/layout/content_size_fitter.h"
#include "engine/canvas/rect_transform.h"
#include "ui/child_size_fillter.h"

using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

namespace UIMergeRect {
namespace {

const engine::RectOffset kNoOffset;

/// Active objects only, from the last found to the first, as a fitter may resize what an earlier one measures.
template <class T>
std::vector<engine::Ref<T>> ActiveInTree(const RectTransform& self) {
    std::vector<engine::Ref<T>> found;
    for (const auto& component : self.Owner().GetComponentsInChildren<T>(engine::Inactive::Include)) {
        if (component->Owner().ActiveInHierarchy()) found.emplace_back(component);
    }
    std::ranges::reverse(found);
    return found;
}

// Runs the fitters now, so that the sizes measured next are current. Horizontal goes first because
// a height can depend on the width, as with wrapped text.
void ForceFitters(const RectTransform& self) {
    for (const auto& fitter : ActiveInTree<engine::ContentSizeFitter>(self)) {
        if (!fitter) continue;
        fitter->SetLayoutHorizontal();
        if (fitter) fitter->SetLayoutVertical();
    }
}

// Any two opposite corners will do, since min and max sort them into lower left and upper right;
// all four anchors therefore end in the same box. Without active children the box stays zero.
UIMergeRect::Corners Box(const RectTransform& self, Vector2 first, Vector2 second) {
    Corners box{};
    for (RectTransform* child : ActiveChildren(self)) {
        const Vector3 a = GetVertexPos(*child, first);
        const Vector3 b = GetVertexPos(*child, second);
        Extend(box, {std::min(a.x, b.x), std::min(a.y, b.y), 0}, {std::max(a.x, b.x), std::max(a.y, b.y), 0});
    }
    return box;
}

/// The rectangle takes the box plus the offset as its size and keeps its anchored position.
Vector2 Resize(RectTransform& self, const Corners& box, const engine::RectOffset& offset) {
    // Read before the size changes and written back after, so that the resize cannot shift it. For
    // a box from (-50, -20) to (150, 60) and an offset of 10 across and 6 down, the size delta
    // becomes 210 by 86, while the returned size is the bare 200 by 80.
    const Vector2 position = self.AnchoredPosition();
    const Vector2 size = box[1] - box[0];
    self.SetSizeDelta({size.x + offset.Horizontal(), size.y + offset.Vertical()});
    self.SetAnchoredPosition(position);
    return size;
}

Vector2 MergeFrom(const engine::Ref<RectTransform>& self, Vector2 first, Vector2 second,
                  const engine::RectOffset* offset) {
    if (!self) return {};
    ForceFitters(*self);
    Resize(*self, Box(*self, first, second), offset ? *offset : kNoOffset);
    return self->SizeDelta();
}

}  // namespace

// Goes by the child's own active flag, so the children still count when the parent is hidden.
// Inactive children are skipped before the rectangle test and so cannot throw.
std::vector<RectTransform*> ActiveChildren(const RectTransform& self) {
    std::vector<RectTransform*> children;
    for (engine::Transform* child : self.Children()) {
        if (!child->Owner().ActiveSelf()) continue;
        RectTransform* rect = RectTransform::Of(child);
        if (!rect) throw std::logic_error("UIMergeRect: the child " + child->Name() + " has no rectangle");
        children.push_back(rect);
    }
    return children;
}

// A box of two zero corners means empty and is replaced, not extended; otherwise the origin would
// count as a point of each box. From empty, (0, 0) to (10, 10) is taken as it is, and adding (-5,
// 2) to (4, 20) then gives (-5, 0) to (10, 20).
void Extend(Corners& box, Vector3 lowerLeft, Vector3 upperRight) {
    if (box[0] == Vector2::zero && box[1] == Vector2::zero) {
        box = {lowerLeft.XY(), upperRight.XY()};
        return;
    }
    box[0] = {std::min(box[0].x, lowerLeft.x), std::min(box[0].y, lowerLeft.y)};
    box[1] = {std::max(box[1].x, upperRight.x), std::max(box[1].y, upperRight.y)};
}

// `v` is a corner in fractions of the size, with (0, 0) at the lower left. At local position (100,
// 50) with size 40 by 20 and a central pivot, (1, 1) gives (120, 60) and (0, 0) gives (80, 40).
// Scale and rotation are not applied.
Vector3 GetVertexPos(const RectTransform& rect, Vector2 v) {
    const Vector2 size = rect.Size();
    const Vector3 local = rect.LocalPosition();
    const Vector2 d = rect.Pivot() - v;
    return {local.x - d.x * size.x, local.y - d.y * size.y, local.z};
}

Corners GetChildrenRect(const engine::Ref<RectTransform>& self) {
    if (!self) return {};
    ForceFitters(*self);
    // MergeFrom has no such step. It comes before Box so that the sizes set here are measured.
    for (const auto& filler : ActiveInTree<ChildSizeFillter>(*self)) {
        if (filler) filler->UpdateSize();
    }
    return Box(*self, {0, 0}, {1, 1});
}

Vector2 GetBoxSize(const engine::Ref<RectTransform>& self) {
    const Corners box = GetChildrenRect(self);
    return box[1] - box[0];
}

Vector2 MergeRect(const engine::Ref<RectTransform>& self, MergeAnchor anchor, const engine::RectOffset* offset) {
    switch (anchor) {
        case MergeAnchor::LeftTop:
            return GetLeftTopAndRightBottom(self, true, offset);
        case MergeAnchor::RightBottom:
            return GetLeftTopAndRightBottom(self, false, offset);
        case MergeAnchor::LeftBottom:
            return GetLeftBottomAndRightTop(self, true, offset);
        case MergeAnchor::RightTop:
            return GetLeftBottomAndRightTop(self, false, offset);
    }
    return {};
}

Vector2 GetLeftTopAndRightBottom(const engine::Ref<RectTransform>& self, bool, const engine::RectOffset* offset) {
    return MergeFrom(self, {0, 1}, {1, 0}, offset);
}

Vector2 GetLeftBottomAndRightTop(const engine::Ref<RectTransform>& self, bool, const engine::RectOffset* offset) {
    return MergeFrom(self, {0, 0}, {1, 1}, offset);
}

Vector2 UpdateSelfLeftTop(RectTransform& self, Vector3 leftTop, Vector3 rightBottom, bool,
                          const engine::RectOffset* offset) {
    // Builds the lower left and upper right from mixed coordinates: (10, 90) and (60, 30) become
    // (10, 30) and (60, 90), a size of 50 by 60. Nothing sorts them, so swapped corners give a
    // negative size. The result leaves out the offset, whereas UpdateSelfLeftBottom returns the
    // size delta, which includes it.
    const Corners box{Vector2{leftTop.x, rightBottom.y}, Vector2{rightBottom.x, leftTop.y}};
    return Resize(self, box, offset ? *offset : kNoOffset);
}

Vector2 UpdateSelfLeftBottom(RectTransform& self, Vector3 leftBottom, Vector3 rightTop, bool,
                             const engine::RectOffset* offset) {
    Resize(self, {leftBottom.XY(), rightTop.XY()}, offset ? *offset : kNoOffset);
    return self.SizeDelta();
}

Vector2 GetAnchorValue(MergeAnchor anchor) {
    switch (anchor) {
        case MergeAnchor::LeftTop:
            return {0, 1};
        case MergeAnchor::LeftBottom:
            return {0, 0};
        case MergeAnchor::RightTop:
            return {1, 1};
        case MergeAnchor::RightBottom:
            return {1, 0};
    }
    return {0.5f, 0.5f};
}

// Moves inactive children too and returns the new positions in child order, the form the other
// overload takes. With the rectangle at (100, 0), a vertex of (130, 20) and a delta of (10, 0),
// each child moves by (20, 20).
std::vector<Vector3> TranslateChildren(RectTransform& self, Vector3 vertex, Vector3 delta) {
    const Vector3 shift = vertex - self.LocalPosition() - delta;
    std::vector<Vector3> positions;
    for (engine::Transform* child : self.Children()) {
        child->SetLocalPosition(child->LocalPosition() + shift);
        positions.push_back(child->LocalPosition());
    }
    return positions;
}

// Moves the rectangle back by as much as the children go forward, so on screen they stay put while
// its origin moves. The children are set from the recorded positions, not from where they are now,
// so the list must match the present child order; children beyond its end are left alone.
void TranslateChildren(RectTransform& self, const std::vector<Vector3>& positions, Vector3 vertex, Vector3 newVertex) {
    const Vector3 shift = newVertex - vertex;
    const std::vector<engine::Transform*> children = self.Children();
    for (std::size_t i = 0; i < children.size() && i < positions.size(); ++i) {
        children[i]->SetLocalPosition(positions[i] + shift);
    }
    self.SetLocalPosition(self.LocalPosition() - shift);
}

}  // namespace UIMergeRect
