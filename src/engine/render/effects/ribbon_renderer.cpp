/*
 * Turns points into a band that faces the camera. `Points` collects them from the derived class
 * and drops equal neighbours; `Build` measures the whole length, then walks the points again and
 * adds a vertex pair for each by its share of that length.
 */
#include "engine/render/effects/ribbon_renderer.h"

#include <algorithm>

#include "engine/core/fields.h"

namespace engine {

void RibbonRenderer::Describe(Fields<RibbonRenderer>& fields) {
    fields.Base<Renderer>()
        .Add("startWidth", &RibbonRenderer::startWidth)
        .Add("endWidth", &RibbonRenderer::endWidth)
        .Add("startColor", &RibbonRenderer::startColor)
        .Add("endColor", &RibbonRenderer::endColor);
}

const std::vector<Vector3>& RibbonRenderer::Points() const {
    // Shared by all ribbons, so one result must be used up before the next is asked for.
    static std::vector<Vector3> points;
    points.clear();
    CollectPoints(points);
    points.erase(std::unique(points.begin(), points.end()), points.end());
    return points;
}

Bounds RibbonRenderer::WorldBounds() const {
    const std::vector<Vector3>& points = Points();
    Bounds bounds{points.empty() ? GetTransform().Position() : points.front(), {}};
    for (const Vector3 point : points) bounds.Encapsulate(point);
    // The band can turn any way, so half the greater width is added on each axis.
    bounds.extents += Vector3::one * (std::max(std::abs(startWidth), std::abs(endWidth)) / 2);
    return bounds;
}

void RibbonRenderer::Build(const View& view, MeshData& data) {
    const std::vector<Vector3>& points = Points();
    if (points.size() < 2) return;
    float length = 0;
    for (size_t i = 1; i < points.size(); ++i) length += Distance(points[i - 1], points[i]);

    float covered = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const Vector3 arriving = i > 0 ? points[i] - points[i - 1] : Vector3::zero;
        const Vector3 leaving = i + 1 < points.size() ? points[i + 1] - points[i] : Vector3::zero;
        // Unit directions are summed so that the band's edge halves the corner, however unequal
        // the two segments are.
        const Vector3 heading = Normalized(arriving) + Normalized(leaving);
        const Vector3 across = Normalized(Cross(heading, view.TowardsCamera(points[i])));
        covered += Length(arriving);
        // Segments of 1 and 3 put the middle point at 1 / 4, where widths from 1 to 2 give 1.25.
        const float share = covered / length;
        AddPair(data, points[i], across * (Lerp(startWidth, endWidth, share) / 2), share,
                Lerp(startColor, endColor, share), i > 0);
    }
}

}  // namespace engine
