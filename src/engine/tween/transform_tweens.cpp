/*
 * Builds tweens that move, turn and scale a transform by handing closures that read and write it
 * to Start, To or AxisTo. Starting values are read when the motion is made, at the first step that
 * is applied, and not when these functions are called; LocalRotateThrough is told its start
 * instead. Tweens towards an end overwrite what they find, while relative moves, shakes and
 * punches go through AddOffset and mix with other movement. The closures hold the target by
 * reference, so they rely on the tween not running them once the target is gone.
 */
#include "engine/tween/transform_tweens.h"

#include <algorithm>

#include "engine/math/random.h"

namespace engine::Tweens {
namespace {

/// How often a shake or a punch changes direction in a second.
constexpr float kSwingsPerSecond = 10;
// Bounds the array of peaks. From 100 seconds on, the swings get longer instead of more numerous.
constexpr int kMaxSwings = 1000;

using Getter = Vector3 (Transform::*)() const;
using Setter = void (Transform::*)(Vector3);

/// Adds `offsetAt(progress)` to a property by writing only the change since the last step.
template <class OffsetAt>
TweenHandle AddOffset(Transform& target, Getter get, Setter set, float duration, OffsetAt offsetAt) {
    return Start(target, duration, [=, &target]() -> Tween::Motion {
        return [=, &target, applied = Vector3::zero](float progress) mutable {
            const Vector3 offset = offsetAt(progress);
            // With an offset of 10, progress 0.25 adds 2.5 and progress 0.5 adds another 2.5. A
            // step that is not finite is skipped before `applied` changes, so the next good step
            // still writes the right difference.
            if (IsFinite(offset)) (target.*set)((target.*get)() + (offset - std::exchange(applied, offset)));
        };
    });
}

/// Swings from no offset through the points that `peakAt(index)` gives, ever weaker, and back to none.
template <class PeakAt>
TweenHandle Swing(Transform& target, Getter get, Setter set, float duration, PeakAt peakAt) {
    // At least two swings, so that there is one peak between the ends and the divisor below is not
    // 0.
    const int swings = Clamp(ToInt(duration * kSwingsPerSecond), 2, kMaxSwings);
    std::vector<Vector3> peaks(swings + 1);
    for (int index = 1; index < swings; ++index) {
        // For 0.5 seconds there are 5 swings, and peaks 1 to 4 are weighted 1, 0.75, 0.5 and 0.25.
        // The first and last entries are not assigned, as they are the resting points.
        peaks[index] = peakAt(index) * (static_cast<float>(swings - index) / static_cast<float>(swings - 1));
    }

    TweenHandle tween = AddOffset(target, get, set, duration, [peaks, swings](float progress) {
        // Incremental loops push progress beyond 1, so it is wrapped before it picks a pair of
        // peaks. The clamp below keeps index + 1 inside the array.
        const float position = Repeat(progress, 1) * static_cast<float>(swings);
        const int index = Clamp(ToInt(position), 0, swings - 1);
        const float between = EvaluateEase(Ease::InOutSine, position - static_cast<float>(index));
        return Lerp(peaks[index], peaks[index + 1], between);
    });
    // Each swing is eased on its own above; the default OutQuad over the whole would crowd the
    // swings towards the start. A caller can still replace this before the first step.
    tween->SetEase(Ease::Linear);
    return tween;
}

Tween::Motion TurnBetween(Transform& target, void (Transform::*set)(Quaternion), Quaternion start, Quaternion end) {
    // An end that is not finite gets a motion that does nothing, so the tween still runs its time
    // and completes.
    if (!std::isfinite(Dot(end, end))) return [](float) {};
    return [=, &target](float progress) { (target.*set)(SlerpUnclamped(start, Normalized(end), progress)); };
}

}  // namespace

// Each step writes the whole position, so of two such moves running together, the one made later
// has the last word in a frame.
TweenHandle Move(Transform& target, Vector3 end, float duration) {
    return To(target, &Transform::Position, &Transform::SetPosition, end, duration);
}

TweenHandle MoveAxis(Transform& target, int axis, float end, float duration) {
    return AxisTo(target, &Transform::Position, &Transform::SetPosition, axis, end, duration);
}

TweenHandle LocalMove(Transform& target, Vector3 end, float duration) {
    return To(target, &Transform::LocalPosition, &Transform::SetLocalPosition, end, duration);
}

TweenHandle LocalMoveAxis(Transform& target, int axis, float end, float duration) {
    return AxisTo(target, &Transform::LocalPosition, &Transform::SetLocalPosition, axis, end, duration);
}

TweenHandle MoveBy(Transform& target, Vector3 offset, float duration) {
    return AddOffset(target, &Transform::Position, &Transform::SetPosition, duration,
                     [offset](float progress) { return offset * progress; });
}

TweenHandle LocalMoveBy(Transform& target, Vector3 offset, float duration) {
    return AddOffset(target, &Transform::LocalPosition, &Transform::SetLocalPosition, duration,
                     [offset](float progress) { return offset * progress; });
}

TweenHandle Rotate(Transform& target, Quaternion end, float duration) {
    return Start(target, duration,
                 [&target, end] { return TurnBetween(target, &Transform::SetRotation, target.Rotation(), end); });
}

TweenHandle LocalRotate(Transform& target, Quaternion end, float duration) {
    return Start(target, duration, [&target, end] {
        return TurnBetween(target, &Transform::SetLocalRotation, target.LocalRotation(), end);
    });
}

TweenHandle LocalRotate(Transform& target, Vector3 eulerAngles, float duration) {
    const auto readStart = [&target, eulerAngles] {
        Vector3 start = target.LocalEulerAngles();
        // Shifts each start angle by whole turns to lie within half a turn of its end. From 350 to
        // 10 the difference is 20, so the start becomes -10 and the angle rises by 20 instead of
        // falling by 340.
        for (int axis = 0; axis < 3; ++axis)
            start[axis] = eulerAngles[axis] - DeltaAngle(start[axis], eulerAngles[axis]);
        return start;
    };
    return To(
        target, readStart, [&target](Vector3 angles) { target.SetLocalEulerAngles(angles); }, eulerAngles, duration);
}

TweenHandle LocalRotateThrough(Transform& target, Vector3 from, Vector3 to, float duration) {
    return To(
        target, [from] { return from; }, [&target](Vector3 angles) { target.SetLocalEulerAngles(angles); }, to,
        duration);
}

TweenHandle LookAt(Transform& target, Vector3 point, float duration) {
    return Start(target, duration, [&target, point] {
        // The direction is worked out once, from where the target stands when the motion begins;
        // moving it during the turn does not correct the aim.
        const Quaternion facing = Quaternion::LookRotation(point - target.Position());
        return TurnBetween(target, &Transform::SetRotation, target.Rotation(), facing);
    });
}

TweenHandle Scale(Transform& target, Vector3 end, float duration) {
    return To(target, &Transform::LocalScale, &Transform::SetLocalScale, end, duration);
}

TweenHandle ScaleAxis(Transform& target, int axis, float end, float duration) {
    return AxisTo(target, &Transform::LocalScale, &Transform::SetLocalScale, axis, end, duration);
}

TweenHandle Jump(Transform& target, Vector3 end, float height, int jumps, float duration, Snap snap) {
    return Start(target, duration, [=, &target]() -> Tween::Motion {
        return [=, &target, start = target.Position()](float progress) {
            const float arc = Repeat(progress * static_cast<float>(std::max(jumps, 1)), 1);
            // The parabola is 0 at both ends of an arc and `height` in its middle: with 2 jumps,
            // progress 0.25 gives arc 0.5 and 4 * 0.5 * 0.5 = 1.
            Vector3 position = LerpUnclamped(start, end, progress) + Vector3::up * (height * 4 * arc * (1 - arc));
            if (snap == Snap::ToWholeValues) {
                // Rounding comes after the arc is added, so the height snaps as well, and so does
                // the final position.
                position = {std::round(position.x), std::round(position.y), std::round(position.z)};
            }
            if (IsFinite(position)) target.SetPosition(position);
        };
    });
}

TweenHandle ShakePosition(Transform& target, Vector3 amplitude, float duration) {
    // The points are drawn when the tween is made, so loops repeat the same shake. An axis with
    // amplitude 0 stays still.
    return Swing(target, &Transform::LocalPosition, &Transform::SetLocalPosition, duration,
                 [amplitude](int) { return engine::Scale(amplitude, Random::OnUnitSphere()); });
}

TweenHandle PunchScale(Transform& target, Vector3 punch, float duration) {
    // Odd peaks go with the punch and even ones against it, so the scale first moves towards
    // `punch`.
    return Swing(target, &Transform::LocalScale, &Transform::SetLocalScale, duration,
                 [punch](int index) { return index % 2 == 1 ? punch : -punch; });
}

}  // namespace engine::Tweens
