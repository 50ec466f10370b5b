#pragma once

#include <array>
#include <optional>

#include "engine/core/transform.h"
#include "engine/math/shapes.h"

namespace engine {

class Camera;

/// A transform with a rectangle: y runs up and the origin is at the pivot.
///
/// The anchors mark an area of the parent's rectangle. The size is that area's plus the size delta, and the anchored
/// position is the pivot's distance from its counterpart in that area. All values agree with each other, in the whole
/// tree, right after any write. A value that is not finite is refused with an error.
class RectTransform final : public Transform {
public:
    static void Describe(Fields<RectTransform>& fields);

    /// Null for a plain transform.
    static RectTransform* Of(Transform* transform) { return dynamic_cast<RectTransform*>(transform); }
    static RectTransform* Of(const SceneObject& object) { return Of(&object.GetTransform()); }

    /// In its own space. Its size may be negative.
    const Rect& LocalRect() const { return rect; }
    Vector2 Size() const { return rect.Size(); }

    Vector2 AnchorMin() const { return anchorMin; }
    void SetAnchorMin(Vector2 value) { SetAnchors(value, anchorMax); }
    Vector2 AnchorMax() const { return anchorMax; }
    void SetAnchorMax(Vector2 value) { SetAnchors(anchorMin, value); }
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 Pivot() const { return pivot; }
    void SetPivot(Vector2 value);
    Vector2 SizeDelta() const { return sizeDelta; }
    void SetSizeDelta(Vector2 value) { Place(AnchoredPosition(), value); }
    Vector2 AnchoredPosition() const { return anchoredPosition.value_or(LocalPosition().XY()); }
    void SetAnchoredPosition(Vector2 value) { Place(value, sizeDelta); }
    /// With the local z.
    Vector3 AnchoredPosition3D() const { return ToVector3(AnchoredPosition(), LocalPosition().z); }
    void SetAnchoredPosition3D(Vector3 value);

    /// From the lower anchor to the bottom-left corner, and from the upper anchor to the top-right one.
    Vector2 OffsetMin() const { return AnchoredPosition() - Scale(sizeDelta, pivot); }
    void SetOffsetMin(Vector2 value) { SetOffsets(value, OffsetMax()); }
    Vector2 OffsetMax() const { return OffsetMin() + sizeDelta; }
    void SetOffsetMax(Vector2 value) { SetOffsets(OffsetMin(), value); }
    void SetOffsets(Vector2 min, Vector2 max);

    /// Resizes about the pivot, whatever the anchors are. Axis 0 is the width and 1 the height.
    void SetSizeOnAxis(int axis, float size);
    /// Makes it cover its parent from now on.
    void Stretch();

    /// Bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> WorldCorners() const;

    // Where the camera's ray through a screen point meets the rectangle's plane; none if it never does. Without a
    // camera, world x and y are screen points.
    std::optional<Vector3> ScreenToWorld(Vector2 screenPoint, const Ref<Camera>& camera) const;
    std::optional<Vector2> ScreenToLocal(Vector2 screenPoint, const Ref<Camera>& camera) const;
    bool ContainsScreenPoint(Vector2 screenPoint, const Ref<Camera>& camera) const;

    // The two halves of that conversion, for testing many rectangles against one point.
    static Ray ScreenRay(Vector2 screenPoint, const Ref<Camera>& camera);
    std::optional<Vector2> RayToLocal(const Ray& ray) const;

private:
    friend class LayoutQueue;

    void OnAttached() override;
    void OnLocalPositionSet() override;
    void OnParentChanged() override;
    void OnChildrenChanged() override;
    void SyncActivity() override;

    void Place(Vector2 position, Vector2 delta);
    bool AcceptsFinite(Vector2 first, Vector2 second) const;
    Rect ParentRect() const;
    /// Where the pivot lies in the parent's space at an anchored position of zero.
    Vector2 AnchorPoint(const Rect& parentRect) const;
    /// Works out the tree's rectangles first, and only then runs the hooks of those that changed.
    void Refresh();
    void Solve(const Rect& parentRect, std::vector<RectTransform*>& changed);
    void AnnounceResize();

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    /// Until it is given, the local position stands in for it.
    std::optional<Vector2> anchoredPosition;
    Vector2 sizeDelta{100, 100};
    Vector2 pivot{0.5f, 0.5f};

    Rect rect{-50, -50, 100, 100};
    bool layoutQueued = false;
};

}  // namespace engine
