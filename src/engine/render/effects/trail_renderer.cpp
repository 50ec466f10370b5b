/*
 * Keeps timed marks of where the object has been, drops the outdated ones in the late update and
 * gives the rest to the ribbon code, newest first.
 */
#include "engine/render/effects/trail_renderer.h"

#include "engine/core/class_info.h"
#include "engine/core/time.h"

namespace engine {

MIREL_REGISTER(TrailRenderer);

void TrailRenderer::Describe(Fields<TrailRenderer>& fields) {
    fields.Base<RibbonRenderer>()
        .Add("lifetime", &TrailRenderer::lifetime)
        .Add("minDistance", &TrailRenderer::minDistance);
}

void TrailRenderer::OnLateUpdate() {
    const double now = Time::PreciseNow();
    const Vector3 position = GetTransform().Position();
    std::erase_if(marks, [&](const Mark& mark) { return !(now - mark.time <= lifetime); });
    if (marks.empty() || Distance(marks.back().position, position) > minDistance) {
        marks.push_back({position, now});
    } else {
        // While the object stays near its newest mark, that mark is kept fresh; it starts to age
        // once the object has left.
        marks.back().time = now;
    }
}

void TrailRenderer::OnDisable() {
    RibbonRenderer::OnDisable();
    Clear();
}

void TrailRenderer::CollectPoints(std::vector<Vector3>& points) const {
    // Joins the band to the object itself, which may be up to `minDistance` from the newest mark.
    points.push_back(GetTransform().Position());
    for (auto mark = marks.rbegin(); mark != marks.rend(); ++mark) points.push_back(mark->position);
}

}  // namespace engine
