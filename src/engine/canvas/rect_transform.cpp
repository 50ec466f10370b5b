/*
 * Keeps a tree of rectangles solved from anchors, pivot, anchored position and size delta. The
 * setters store their values and call Refresh, which solves this rectangle and its descendants
 * from the parent's rectangle downwards and then announces the ones that changed. A local position
 * that is set directly goes the other way and is turned back into an anchored position. The screen
 * queries cast a ray onto the rectangle's plane and give the hit in local coordinates.
 */
#include "engine/canvas/rect_transform.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/layout/layout.h"
#include "engine/canvas/roles.h"
#include "engine/core/class_info.h"
#include "engine/render/camera.h"

namespace engine {

MIREL_REGISTER(RectTransform);

void RectTransform::Describe(Fields<RectTransform>& fields) {
    fields.Base<Transform>()
        .Add("anchorMin", &RectTransform::anchorMin)
        .Add("anchorMax", &RectTransform::anchorMax)
        .Add("anchoredPosition", &RectTransform::anchoredPosition)
        .Add("sizeDelta", &RectTransform::sizeDelta)
        .Add("pivot", &RectTransform::pivot);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if ((Identical(min, anchorMin) && Identical(max, anchorMax)) || !AcceptsFinite(min, max)) return;
    anchorMin = min;
    anchorMax = max;
    Refresh();
}

void RectTransform::SetPivot(Vector2 value) {
    if (Identical(value, pivot) || !AcceptsFinite(value, {})) return;
    pivot = value;
    Refresh();
}

void RectTransform::SetAnchoredPosition3D(Vector3 value) {
    if (!AcceptsFinite(value.XY(), {value.z, 0})) return;
    // Place handles only x and y, and Solve carries the local z along, so a new z has to be stored
    // here first.
    if (value.z != LocalPosition().z) StoreLocalPosition(ToVector3(LocalPosition().XY(), value.z));
    SetAnchoredPosition(value.XY());
}

void RectTransform::SetOffsets(Vector2 min, Vector2 max) {
    // The pivot lies its own share of the way between the two corners. With offsets of 10 and -10
    // on an axis and a pivot of 0.5, the delta is -20 and the position 10 - 10 = 0.
    Place(min + Scale(max - min, pivot), max - min);
}

void RectTransform::SetSizeOnAxis(int axis, float size) {
    Vector2 delta = sizeDelta;
    // Solve adds the anchored share of the parent to the delta, so that share is taken off here.
    // For a size of 500 in a parent 800 wide with anchors at 0.25 and 0.75, the delta is 500 - 400
    // = 100.
    delta[axis] = size - ParentRect().Size()[axis] * (anchorMax[axis] - anchorMin[axis]);
    SetSizeDelta(delta);
}

void RectTransform::Stretch() {
    // All four values are written before the one Refresh, so no hook sees a half-stretched
    // rectangle.
    anchorMin = Vector2::zero;
    anchorMax = Vector2::one;
    anchoredPosition = Vector2::zero;
    sizeDelta = Vector2::zero;
    Refresh();
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
    return {TransformPoint({rect.x, rect.y}), TransformPoint({rect.x, rect.YMax()}),
            TransformPoint({rect.XMax(), rect.YMax()}), TransformPoint({rect.XMax(), rect.y})};
}

std::optional<Vector3> RectTransform::ScreenToWorld(Vector2 screenPoint, const Ref<Camera>& camera) const {
    const std::optional<Vector2> local = ScreenToLocal(screenPoint, camera);
    if (!local) return std::nullopt;
    return TransformPoint(ToVector3(*local));
}

std::optional<Vector2> RectTransform::ScreenToLocal(Vector2 screenPoint, const Ref<Camera>& camera) const {
    return RayToLocal(ScreenRay(screenPoint, camera));
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint, const Ref<Camera>& camera) const {
    const std::optional<Vector2> local = ScreenToLocal(screenPoint, camera);
    return local && rect.Contains(*local);
}

Ray RectTransform::ScreenRay(Vector2 screenPoint, const Ref<Camera>& camera) {
    // RayToLocal drops hits behind the ray's start, so without a camera the ray starts far down
    // the z axis to reach rectangles at negative z too.
    constexpr float kFarBehind = -10000;
    return camera ? camera->ScreenPointToRay(screenPoint) : Ray{ToVector3(screenPoint, kFarBehind), Vector3::forward};
}

std::optional<Vector2> RectTransform::RayToLocal(const Ray& ray) const {
    // Only the x and y axes take part, so that a z scale of 0 does no harm.
    const Matrix4& placement = LocalToWorld();
    // The axes are not normalized: their lengths hold the scale, which the division by the squared
    // normal takes out again.
    const Vector3 xAxis = placement.columns[0].XYZ();
    const Vector3 yAxis = placement.columns[1].XYZ();
    const Vector3 normal = Cross(xAxis, yAxis);
    const float facing = Dot(normal, ray.direction);
    // Measured against the normal's length, so the limit does not depend on the scale. It catches
    // a ray that runs along the plane, and also a rectangle with a zero x or y scale, whose normal
    // is zero and would be divided by below.
    if (std::abs(facing) <= 1e-6f * Length(normal)) return std::nullopt;

    const Vector3 start = ray.origin - placement.columns[3].XYZ();
    const float distance = -Dot(normal, start) / facing;
    const Vector3 point = start + ray.direction * distance;
    // Solves point = a * xAxis + b * yAxis. The cross product with one axis removes that axis's
    // share and leaves the other factor times the normal. This also holds when the axes are skewed
    // by a parent's scale and rotation.
    const Vector2 local =
        Vector2{Dot(Cross(point, yAxis), normal), Dot(Cross(xAxis, point), normal)} / SqrLength(normal);
    if (distance < 0 || !IsFinite(local)) return std::nullopt;
    return local;
}

void RectTransform::OnAttached() {
    Transform::OnAttached();
    Refresh();
}

void RectTransform::OnLocalPositionSet() {
    // The reverse of the position step in Solve. The rectangle itself does not depend on the
    // position, so neither it nor the children need solving.
    anchoredPosition = LocalPosition().XY() - AnchorPoint(ParentRect());
}

void RectTransform::OnParentChanged() {
    Refresh();
}

void RectTransform::OnChildrenChanged() {
    if (!Owner().ActiveInHierarchy()) return;
    Canvas::MarkStructureChanged(*this);
    Layout::MarkForRebuild(*this);
}

void RectTransform::SyncActivity() {
    // Even a bare rectangle takes room in its parent's group.
    Layout::MarkForRebuild(*this);
}

void RectTransform::Place(Vector2 position, Vector2 delta) {
    if (Identical(position, AnchoredPosition()) && Identical(delta, sizeDelta)) return;
    if (!AcceptsFinite(position, delta)) return;
    anchoredPosition = position;
    sizeDelta = delta;
    Refresh();
}

bool RectTransform::AcceptsFinite(Vector2 first, Vector2 second) const {
    if (IsFinite(first) && IsFinite(second)) return true;
    Log::Error("The rectangle of \"{}\" was given a value that is not finite", Name());
    return false;
}

Rect RectTransform::ParentRect() const {
    const RectTransform* above = Of(Parent().Get());
    // Under a plain transform or at the root the anchors have no area to act on, and the size
    // comes from the size delta alone.
    return above ? above->rect : Rect{};
}

Vector2 RectTransform::AnchorPoint(const Rect& parentRect) const {
    // Takes the point inside the anchored area at the pivot's share. For a parent from -400 to
    // 400, anchors 0 and 0.5 and a pivot of 0.5, that is -400 + 800 * 0.25 = -200.
    return parentRect.Min() + Scale(parentRect.Size(), anchorMin + Scale(anchorMax - anchorMin, pivot));
}

void RectTransform::Refresh() {
    std::vector<RectTransform*> changed;
    Solve(ParentRect(), changed);
    for (RectTransform* rectangle : changed) {
        // Checked for each one just before its turn, since the hooks of an earlier rectangle may
        // have destroyed or deactivated it.
        if (!rectangle->IsDestroyed() && rectangle->Owner().ActiveInHierarchy()) rectangle->AnnounceResize();
    }
}

void RectTransform::Solve(const Rect& parentRect, std::vector<RectTransform*>& changed) {
    anchoredPosition = AnchoredPosition();
    const Vector3 position = ToVector3(AnchorPoint(parentRect) + *anchoredPosition, LocalPosition().z);
    const Vector2 size = Scale(parentRect.Size(), anchorMax - anchorMin) + sizeDelta;
    // Finite inputs can still overflow when multiplied. The last position and rectangle then stay,
    // and the children are left alone.
    if (!IsFinite(position) || !IsFinite(size)) return;
    if (!Identical(position, LocalPosition())) StoreLocalPosition(position);

    // Puts the pivot at the origin: a size of 200 by 100 with a pivot of (0.5, 0) starts at (-100,
    // 0).
    const Rect solved{-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
    // Children are solved from this rectangle alone, so the descent can stop when it is unchanged.
    // A mere move therefore costs no visit to the children and announces no resize, while a new
    // pivot usually does both.
    if (solved == rect) return;
    rect = solved;
    changed.push_back(this);
    for (Transform* child : Children()) {
        // A plain transform ends the descent, because ParentRect gives the rectangles below it
        // nothing of this one.
        if (RectTransform* rectangle = Of(child)) rectangle->Solve(rect, changed);
    }
}

void RectTransform::AnnounceResize() {
    Layout::MarkResized(*this);
    ForEachActive<CanvasBehaviour>(Owner(), [](CanvasBehaviour& behaviour) { behaviour.OnRectSizeChanged(); });
}

}  // namespace engine
