#pragma once

#include <array>
#include <vector>

#include "engine/canvas/layout/alignment.h"
#include "engine/core/ref.h"
#include "engine/math/vector.h"

namespace engine {
class RectTransform;
}

/// The corner from which a merged rectangle is measured.
enum class MergeAnchor { LeftTop, LeftBottom, RightTop, RightBottom };

/// Measures the box that the active children of a rectangle cover, in its local space. A child's corner ignores its
/// rotation and scale. Every child that is measured must have a rectangle.
namespace UIMergeRect {

using Corners = std::array<engine::Vector2, 2>;

/// The child's corner at the normalised point `v`, in its parent's space.
engine::Vector3 GetVertexPos(const engine::RectTransform& rect, engine::Vector2 v);
inline engine::Vector3 GetVertexPos(const engine::RectTransform& rect, float x, float y) {
    return GetVertexPos(rect, engine::Vector2{x, y});
}
/// Lower-left and upper-right, after the content-size fitters and child-size fillers below have had their say.
Corners GetChildrenRect(const engine::Ref<engine::RectTransform>& self);
engine::Vector2 GetBoxSize(const engine::Ref<engine::RectTransform>& self);

/// Resizes the rectangle to its children's box plus the offset, keeping its anchored position; gives the new size.
engine::Vector2 MergeRect(const engine::Ref<engine::RectTransform>& self, MergeAnchor anchor,
                          const engine::RectOffset* offset = nullptr);
engine::Vector2 GetLeftTopAndRightBottom(const engine::Ref<engine::RectTransform>& self, bool left,
                                         const engine::RectOffset* offset);
engine::Vector2 GetLeftBottomAndRightTop(const engine::Ref<engine::RectTransform>& self, bool left,
                                         const engine::RectOffset* offset);
/// Gives the box size without the offset.
engine::Vector2 UpdateSelfLeftTop(engine::RectTransform& self, engine::Vector3 leftTop, engine::Vector3 rightBottom,
                                  bool left, const engine::RectOffset* offset);
/// Gives the new size delta, with the offset.
engine::Vector2 UpdateSelfLeftBottom(engine::RectTransform& self, engine::Vector3 leftBottom, engine::Vector3 rightTop,
                                     bool left, const engine::RectOffset* offset);
engine::Vector2 GetAnchorValue(MergeAnchor anchor);

/// Moves every child by (vertex - own local position - delta) and gives their new local positions.
std::vector<engine::Vector3> TranslateChildren(engine::RectTransform& self, engine::Vector3 vertex,
                                               engine::Vector3 delta);
/// Puts child i at positions[i] + (newVertex - vertex), and moves the rectangle itself back by as much.
void TranslateChildren(engine::RectTransform& self, const std::vector<engine::Vector3>& positions,
                       engine::Vector3 vertex, engine::Vector3 newVertex);

// For ChildSizeFillter.

/// The direct children whose own switch is on.
std::vector<engine::RectTransform*> ActiveChildren(const engine::RectTransform& self);
/// Widens the running box by a child's two corners; the first child, known by the box still being all zero, sets it.
void Extend(Corners& box, engine::Vector3 lowerLeft, engine::Vector3 upperRight);

}  // namespace UIMergeRect
