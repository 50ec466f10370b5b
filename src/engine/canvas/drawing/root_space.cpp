#include "engine/canvas/drawing/root_space.h"

#include "engine/canvas/canvas.h"

namespace engine {

RootSpace RootSpace::Of(const Canvas& root) {
    RootSpace space;
    space.toWorld = root.GetTransform().LocalToWorld();
    // Flat things are often given a z scale of 0, which would leave the space without an inverse.
    if (root.GetTransform().LossyScale().z == 0) space.toWorld.columns[2] = ToVector4(root.GetTransform().Forward());
    space.fromWorld = Inverse(space.toWorld);
    if (root.GetRenderMode() == Canvas::RenderMode::ScreenSpaceCamera) {
        space.pixelGrid = ToVector3(root.Rectangle().LocalRect().Min(), root.ScaleFactor());
    }
    return space;
}

Rect RootSpace::Enclose(const Transform& transform, const Bounds& local) const {
    const Bounds box = local.Transformed(From(transform));
    return Rect::MinMax(box.Min().XY(), box.Max().XY());
}

Vector2 RootSpace::PixelSnap(Vector2 point) const {
    if (pixelGrid.z == 0) return {};
    // Points often lie right between two corners; the bias keeps rounding errors from choosing now one, now the other.
    constexpr float kBias = 0.52f;
    const Vector2 pixels = (point - pixelGrid.XY()) * pixelGrid.z;
    return (Vector2{std::floor(pixels.x + kBias), std::floor(pixels.y + kBias)} - pixels) / pixelGrid.z;
}

}  // namespace engine
