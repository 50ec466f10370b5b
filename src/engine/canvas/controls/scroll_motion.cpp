/*
 * Moves the content of a scroll view by drag, wheel, spring and inertia, within the edges that the
 * host's movement type sets. Drag, Scroll and Step measure the boxes of view and content, work out
 * a new place and hand it to the host. CalculateOffset reads those boxes and not the transforms,
 * so they must be measured after the content's last move. UpdatePrevData records the state from
 * which the next Step takes the drag's velocity and with which HasChanged compares.
 */
#include "engine/canvas/controls/scroll_motion.h"

#include <algorithm>
#include <limits>

#include "engine/canvas/canvas_update.h"

namespace engine {
namespace {

/// Anything slower, in units a second, has stopped.
constexpr float kRestingSpeed = 1;
constexpr float kRubberStiffness = 0.55f;
constexpr float kWheelSpringFactor = 3;
/// How quickly, per second, the measured velocity follows the finger.
constexpr float kVelocityResponse = 10;
/// How many units of the last place a box's edge may be off after the transforms that measure it.
constexpr float kRoundingUnits = 8;

// A speed that is infinite or not a number counts as resting too, so it cannot spoil the position.
float UnlessResting(float speed) {
    return std::abs(speed) >= kRestingSpeed && std::isfinite(speed) ? speed : 0;
}

}  // namespace

void ScrollMotion::Reset() {
    dragging = wheelTurned = false;
    velocity = {};
}

void ScrollMotion::BeginDrag(const PointerEvent& event) {
    if (rules.stopsAtBeginDrag) velocity = {};
    UpdateBounds();
    // Drag measures from this start and not from event to event, so rounding does not pile up.
    pointerStart = host.ViewRect().ScreenToLocal(event.position, event.PressCamera()).value_or(Vector2::zero);
    contentStart = ContentPosition();
    dragging = true;
}

void ScrollMotion::Drag(const PointerEvent& event) {
    if (!dragging) return;
    const std::optional<Vector2> pointer = host.ViewRect().ScreenToLocal(event.position, event.PressCamera());
    if (!pointer) return;

    UpdateBounds();
    Vector2 position = contentStart + (*pointer - pointerStart);
    // The boxes belong to the present place, so the offset is asked for the way from there to the
    // new one.
    const Vector2 offset = CalculateOffset(position - ContentPosition());
    position += offset;
    if (host.movementType == MovementType::Elastic) {
        // The offset has just put the content on the edge. This gives back a part of the
        // overstretching.
        for (int axis = 0; axis < 2; ++axis) position[axis] -= RubberDelta(offset[axis], viewBounds.Size()[axis]);
    }
    host.SetContentAnchoredPosition(position);
}

void ScrollMotion::Scroll(Vector2 wheelDelta) {
    UpdateBounds();
    Vector2 delta{wheelDelta.x, -wheelDelta.y};
    if (host.horizontal != host.vertical) {
        // A view with one axis takes the wheel's stronger direction for its own.
        const int own = host.horizontal ? 0 : 1;
        // With vertical scrolling alone, a wheel of (3, 1) becomes (3, -1) and then (0, 3).
        if (std::abs(delta[1 - own]) > std::abs(delta[own])) delta[own] = delta[1 - own];
        delta[1 - own] = 0;
    }
    // Holds until the end of the next Step, where it can make the spring softer.
    if (wheelDelta != Vector2::zero) wheelTurned = true;

    host.SetContentAnchoredPosition(ClampedToEdges(ContentPosition() + delta * host.scrollSensitivity));
    UpdateBounds();
}

void ScrollMotion::Step(float seconds) {
    UpdateBounds();
    if (!dragging) {
        const Vector2 offset = CalculateOffset({});
        if (offset != Vector2::zero || velocity != Vector2::zero) MoveFreely(offset, seconds);
    } else if (host.inertia && seconds > 0) {
        // Blends in the measured speed: at 0.02 seconds a fifth of the difference is taken over,
        // which smooths an uneven drag. A step of no length would divide by zero and is left out.
        velocity = Lerp(velocity, (ContentPosition() - previousPosition) / seconds, seconds * kVelocityResponse);
    }
    wheelTurned = false;
}

void ScrollMotion::MoveFreely(Vector2 offset, float seconds) {
    const float smoothTime = host.elasticity * (wheelTurned && rules.softSpringUnderWheel ? kWheelSpringFactor : 1);
    Vector2 position = ContentPosition();
    for (int axis = 0; axis < 2; ++axis) {
        float& speed = velocity[axis];
        if (host.movementType == MovementType::Elastic && offset[axis] != 0) {
            const float target = position[axis] + offset[axis];
            const float next = SmoothDamp(position[axis], target, speed, smoothTime, seconds);
            if (rules.springComesToRest) {
                speed = UnlessResting(speed);
            } else if (WouldNotMove(next - position[axis], axis)) {
                // The step is lost in the rounding of the content's place: the spring could only crawl on the spot
                // from here, so it ends on the edge.
                speed = 0;
                position[axis] = target;
                continue;
            }
            position[axis] = next;
        } else {
            // The power makes the slowing independent of the frame rate: with a rate of 0.25, half
            // a second halves the speed, in one step or in several.
            speed = host.inertia ? UnlessResting(speed * std::pow(host.decelerationRate, seconds)) : 0;
            position[axis] += speed * seconds;
        }
    }
    if (rules.movesOnlyWithVelocity && velocity == Vector2::zero) return;
    host.SetContentAnchoredPosition(ClampedToEdges(position));
}

bool ScrollMotion::WouldNotMove(float step, int axis) const {
    const float place = host.content->LocalPosition()[axis];
    // Near 100000, floats lie about 0.008 apart, so a step of 0.003 is rounded away.
    return place + step == place;
}

Vector2 ScrollMotion::ClampedToEdges(Vector2 position) const {
    if (host.movementType != MovementType::Clamped) return position;
    return position + CalculateOffset(position - ContentPosition());
}

void ScrollMotion::MoveContent(Vector2 position) {
    const Vector2 current = ContentPosition();
    if (!host.horizontal) position.x = current.x;
    if (!host.vertical) position.y = current.y;
    if (!host.content || position == current) return;

    host.content->SetAnchoredPosition(position);
    UpdateBounds(true);
}

void ScrollMotion::ShiftContent(Vector2 shift) {
    if (!host.content) return;
    host.content->SetAnchoredPosition(ContentPosition() + shift);
    // Both references move along, so that neither the measured velocity nor a running drag takes
    // the shift for a movement.
    previousPosition += shift;
    contentStart += shift;
}

bool ScrollMotion::JumpTo(int axis, float localCoordinate) {
    if (!host.content) return false;
    Vector3 position = host.content->LocalPosition();
    // Written as a negation, so that a coordinate that is not a number is turned down too.
    if (!(std::abs(position[axis] - localCoordinate) > 0.01f)) return false;

    position[axis] = localCoordinate;
    host.content->SetLocalPosition(position);
    velocity[axis] = 0;
    return true;
}

Bounds ScrollMotion::BoundsOf(const RectTransform& rectangle) const {
    const RectTransform& view = host.ViewRect();
    const Rect& rect = rectangle.LocalRect();
    Vector3 min{kInfinity, kInfinity, kInfinity};
    Vector3 max = -min;
    for (const Vector2 corner : {rect.Min(), Vector2{rect.x, rect.YMax()}, rect.Max(), Vector2{rect.XMax(), rect.y}}) {
        // Going up the tree, not through the world, is exact, and holds while a panel is scaled down to nothing.
        Vector3 point = ToVector3(corner);
        const Transform* node = &rectangle;
        for (; node && node != &view; node = node->Parent().Get()) {
            point = node->LocalPosition() + node->LocalRotation() * Scale(point, node->LocalScale());
        }
        // Reached without a node when the view is not above the rectangle. The point is then in
        // world space.
        if (!node) point = view.InverseTransformPoint(point);
        min = Min(min, point);
        max = Max(max, point);
    }
    return Bounds::MinMax(min, max);
}

void ScrollMotion::MeasureBounds() {
    const Rect& view = host.ViewRect().LocalRect();
    viewBounds = Bounds::MinMax(ToVector3(view.Min()), ToVector3(view.Max()));
    contentBounds = host.content ? BoundsOf(*host.content) : Bounds{};
}

void ScrollMotion::UpdateBounds(bool updateCells) {
    MeasureBounds();
    // Changed cells need their layout at once, or the second measurement would see the old sizes.
    // The content is checked again, as the host's call or the update may have taken it away.
    if (host.content && updateCells && host.UpdateCells(viewBounds, contentBounds)) {
        Canvases::ForceUpdate();
        if (host.content) MeasureBounds();
    }
    if (!host.content) return;

    for (int axis = 0; axis < 2; ++axis) {
        const float excess = viewBounds.Size()[axis] - contentBounds.Size()[axis];
        if (excess <= 0) continue;
        // Content smaller than the view gets a box of the view's size, grown away from its pivot.
        // With sizes 60 and 100 and a pivot of 1, the centre goes down by 20 and the half size
        // from 30 to 50, so the upper edge stays.
        contentBounds.center[axis] -= excess * (host.content->Pivot()[axis] - 0.5f);
        contentBounds.extents[axis] = viewBounds.extents[axis];
    }
}

Vector2 ScrollMotion::CalculateOffset(Vector2 delta) const {
    if (host.movementType == MovementType::Unrestricted) return {};
    // For a view from 0 to 100, content from -50 to 150 and a delta of 70, the lower edge would
    // come to 20. So toMin is -20, which is the way back.
    const Vector2 toMin = (viewBounds.Min() - contentBounds.Min()).XY() - delta;
    const Vector2 toMax = (viewBounds.Max() - contentBounds.Max()).XY() - delta;
    // Without a tolerance, an edge no farther off than the boxes' own rounding there is on its place: a content that
    // stands a few units of the last place from its edge could never be moved onto it, and its spring would never end.
    const auto slack = [this](float viewEdge, float contentEdge) {
        if (rules.edgeTolerance > 0) return rules.edgeTolerance;
        const float reach = std::max(std::abs(viewEdge), std::abs(contentEdge));
        return reach * kRoundingUnits * std::numeric_limits<float>::epsilon();
    };
    const auto along = [&](int axis, bool maxFirst) {
        const float lower = slack(viewBounds.Min()[axis], contentBounds.Min()[axis]);
        const float upper = slack(viewBounds.Max()[axis], contentBounds.Max()[axis]);
        if (maxFirst) return toMax[axis] > upper ? toMax[axis] : toMin[axis] < -lower ? toMin[axis] : 0.0f;
        return toMin[axis] < -lower ? toMin[axis] : toMax[axis] > upper ? toMax[axis] : 0.0f;
    };

    // The left and the top edge win over their opposites.
    Vector2 offset;
    if (host.horizontal) offset.x = along(0, false);
    if (host.vertical) offset.y = along(1, true);
    return offset;
}

float ScrollMotion::BoxRatio(int axis) const {
    const float passed = viewBounds.Min()[axis] - contentBounds.Min()[axis];
    const float contentSize = contentBounds.Size()[axis];
    const float viewSize = viewBounds.Size()[axis];
    if (contentSize <= viewSize || Approximately(contentSize, viewSize)) return passed > 0 ? 1 : 0;
    // Content of 300 in a view of 100 that stands 50 past its start gives 50 / 200 = 0.25.
    // Overstretching gives values below 0 or above 1.
    return passed / (contentSize - viewSize);
}

float ScrollMotion::RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    // Grows ever more slowly towards viewSize: 100 too far in a view of 100 gives about 35.
    return (1 - 1 / (std::abs(overStretching) * kRubberStiffness / viewSize + 1)) * viewSize * Sign(overStretching);
}

bool ScrollMotion::HasChanged() const {
    return viewBounds != previousViewBounds || contentBounds != previousContentBounds ||
           ContentPosition() != previousPosition;
}

// Called before HasChanged or a dragging Step, it would make them compare the present state with
// itself.
void ScrollMotion::UpdatePrevData() {
    previousPosition = ContentPosition();
    previousViewBounds = viewBounds;
    previousContentBounds = contentBounds;
}

}  // namespace engine
