#pragma once

#include <span>
#include <vector>

#include "ui/widgets/graphics/base_image.h"

/// A filled regular polygon, a circle when it has many corners, textured with the drawn sprite about its pivot. It may
/// be drawn only in part, and may take hits only inside its outline.
class PolygonImage : public BaseImage {
public:
    static void Describe(engine::Fields<PolygonImage>& fields);

    /// Whether p lies inside the closed outline through the points: a ray toward +x crosses it an odd number of times.
    static bool Contains(engine::Vector2 p, std::span<const engine::Vector3> outterVertices);

    /// Without a sprite the whole rectangle takes hits. The outline is that of the last mesh build, so switching
    /// `usePolygonRaycast` on takes effect with the next one.
    bool IsRaycastLocationValid(engine::Vector2 screenPoint, const engine::Ref<engine::Camera>& camera) override;

    /// The corners of the last mesh build, kept only while `usePolygonRaycast` is on.
    const std::vector<engine::Vector3>& OutterVertices() const { return outterVertices; }

    bool usePolygonRaycast = false;
    /// Corners over the full turn; below 1 nothing is drawn.
    int segments = 100;
    /// Degrees from +x, counter-clockwise, to the first corner.
    float angelOffset = 0;
    /// The share of the turn that is drawn. Only exactly 1 closes the fan.
    float fillPercent = 1;

protected:
    void OnPopulateMesh(engine::VertexHelper& mesh) override;

private:
    std::vector<engine::Vector3> outterVertices;
};
