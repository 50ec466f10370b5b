/*
 * Carries a target along a Catmull-Rom curve, using a share of the way in 0..1 as its only
 * position. Each late update while playing adds the frame's part of the duration and passes the
 * result to Seek, which places the target.
 */
#include "engine/animation/path_animator.h"

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/spline.hpp>

#include "engine/core/class_info.h"
#include "engine/core/time.h"
#include "engine/math/glm_bridge.h"

namespace engine {

MIREL_REGISTER(PathAnimator);

void PathAnimator::Describe(Fields<PathAnimator>& fields) {
    fields.Add("target", &PathAnimator::target)
        .Add("points", &PathAnimator::points)
        .Add("duration", &PathAnimator::duration)
        .Add("loop", &PathAnimator::loop)
        .Add("faceForward", &PathAnimator::faceForward)
        .Add("playOnStart", &PathAnimator::playOnStart);
}

void PathAnimator::Play() {
    if (progress >= 1) progress = 0;
    playing = true;
}

void PathAnimator::Stop() {
    playing = false;
    progress = 0;
}

void PathAnimator::Seek(float share) {
    // The comparison also turns NaN into 0.
    progress = share > 0 ? Clamp01(share) : 0;
    PlaceTarget();
}

void PathAnimator::OnStart() {
    if (playOnStart) Play();
}

void PathAnimator::OnLateUpdate() {
    if (!playing) return;
    // Without a duration the way is done at once.
    const float reached = duration > 0 ? progress + Time::Delta() / duration : 1;
    playing = loop || reached < 1;
    Seek(loop ? Repeat(reached, 1) : reached);
}

Vector3 PathAnimator::PointAt(float share) const {
    const auto count = static_cast<int>(points.size());
    const auto point = [&](int index) {
        // Of 4 points, a loop takes index -1 as 3 and 5 as 1; an open curve repeats its end
        // points.
        return ToGlm(points[loop ? (index % count + count) % count : Clamp(index, 0, count - 1)]);
    };
    // A loop has one stretch more, back to the start: halfway through 4 points is 2 there and 1.5
    // on an open curve.
    const float place = loop ? share * count : Clamp01(share) * (count - 1);
    const int from = FloorToInt(place);
    const glm::vec3 local =
        glm::catmullRom(point(from - 1), point(from), point(from + 1), point(from + 2), place - from);
    return GetTransform().TransformPoint(FromGlm(local));
}

void PathAnimator::PlaceTarget() {
    if (!target || points.empty()) return;
    constexpr float kGlance = 0.001f;
    const Vector3 heading = PointAt(progress + kGlance) - PointAt(progress - kGlance);
    target->SetPosition(PointAt(progress));
    // Where the points coincide there is no direction, and the target keeps its own.
    if (faceForward && heading != Vector3::zero) target->SetForward(heading);
}

}  // namespace engine
