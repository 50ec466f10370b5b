/*
 * Hands its stored points to the ribbon code in world space: world points go as they are, others
 * through the object's transform on each call.
 */
#include "engine/render/effects/line_renderer.h"

#include "engine/core/class_info.h"

namespace engine {

MIREL_REGISTER(LineRenderer);

void LineRenderer::Describe(Fields<LineRenderer>& fields) {
    fields.Base<RibbonRenderer>()
        .Add("positions", &LineRenderer::positions)
        .Add("worldSpace", &LineRenderer::worldSpace);
}

void LineRenderer::CollectPoints(std::vector<Vector3>& points) const {
    for (const Vector3 position : positions) {
        points.push_back(worldSpace ? position : GetTransform().TransformPoint(position));
    }
}

}  // namespace engine
