#pragma once

#include "engine/canvas/rect_transform.h"

namespace engine {

/// What a rectangle wants along one axis; 0 where no provider has a wish.
struct LayoutSizes {
    float min = 0;
    /// Never below the minimum.
    float preferred = 0;
    float flexible = 0;
};

namespace Layout {

/// Asks the rectangle's active providers now; no canvas update is needed. Axis 0 is the width and 1 the height.
LayoutSizes Measure(const RectTransform& rectangle, int axis);

inline float PreferredWidth(const RectTransform& rectangle) {
    return Measure(rectangle, 0).preferred;
}
inline float PreferredHeight(const RectTransform& rectangle) {
    return Measure(rectangle, 1).preferred;
}

/// Has the next canvas update lay the rectangle out, beginning at the outermost group that it is part of. A rectangle
/// does this by itself when it is resized, switched on or off, or its children change.
void MarkForRebuild(RectTransform& rectangle);
/// The same for a size-changed hook: it is ignored when that very layout is what changed the size.
void MarkResized(RectTransform& rectangle);

}  // namespace Layout
}  // namespace engine
