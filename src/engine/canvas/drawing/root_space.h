#pragma once

#include "engine/core/transform.h"
#include "engine/math/shapes.h"

namespace engine {

class Canvas;

/// The local space of a root canvas, in which batches are built and clip rectangles are upright.
struct RootSpace {
    static RootSpace Of(const Canvas& root);

    Matrix4 From(const Transform& transform) const { return fromWorld * transform.LocalToWorld(); }
    /// The upright rectangle around a box in the transform's space.
    Rect Enclose(const Transform& transform, const Bounds& local) const;
    /// What moves a point onto the nearest corner of a pixel.
    Vector2 PixelSnap(Vector2 point) const;

    Matrix4 toWorld;
    Matrix4 fromWorld;
    /// The x and y of one pixel's corner, and as z the pixels to a unit; that is 0 for a world-space canvas.
    Vector3 pixelGrid;
};

}  // namespace engine
