#pragma once

#include "engine/canvas/rect_transform.h"

namespace engine {

/// The rectangles at which the next canvas update begins a layout.
class LayoutQueue {
public:
    /// Adds the outermost group that the rectangle is part of, or the rectangle itself if it has a controller.
    static void Add(RectTransform& rectangle, bool unlessRunning);
    static bool IsEmpty();
    /// Lays all out, outer ones first, and then those that this has marked.
    static void Flush();
};

}  // namespace engine
