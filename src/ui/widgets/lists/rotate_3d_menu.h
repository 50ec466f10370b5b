#pragma once

#include <string>
#include <vector>

#include "engine/canvas/events/handlers.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/behaviour.h"

/// Lays a fixed set of items out on a tilted ellipse like a carousel seen at an angle: the selected item stands at
/// the front, at the bottom and full size, the others shrink towards the back, and nearer items are drawn over
/// farther ones. A sideways drag or a step turns it smoothly to the next or previous item. Angles are radians.
class Rotate3DMenu : public engine::Behaviour,
                     public engine::BeginDragHandler,
                     public engine::DragHandler,
                     public engine::EndDragHandler {
public:
    static void Describe(engine::Fields<Rotate3DMenu>& fields);

    /// Selects an item; smoothly, the carousel turns one step for every item between, and steps closer than 0.2 s
    /// to the last accepted one are ignored. An index below 0 counts as -1, one past the end as the count, and both
    /// wrap round. Nothing happens in a menu without items.
    void SetIndex(int index, bool smooth);
    void SmoothToNext() { SetIndex(curIndex + 1, true); }
    void SmoothToPrev() { SetIndex(curIndex - 1, true); }

    void OnBeginDrag(engine::PointerEvent& event) override;
    void OnDrag(engine::PointerEvent& event) override;
    /// Any sideways drag turns exactly one step.
    void OnEndDrag(engine::PointerEvent& event) override;

    int RectTransformCnt() const { return static_cast<int>(rectTransList.size()); }
    int CurIndex() const { return curIndex; }
    /// Empty in a menu without items.
    std::string CurObjName() const;
    engine::Ref<engine::SceneObject> CurObj() const;

    /// Lays the items out for the present angle and orders their drawing by size.
    void SetPosiztionAndScale();

    std::vector<engine::Ref<engine::RectTransform>> rectTransList;
    bool updateDepthOrder = false;
    int depthOrderFactor = 1;
    float radiusX = 500;
    float radiusY = 50;
    /// At the back, and at the front.
    float minScale = 0.6f;
    float maxScale = 1;
    /// The tilt of the whole ellipse.
    float originalRotation = 0;

private:
    void OnCreate() override;
    void OnUpdate() override;
    static float Normalised(float angle);

    std::vector<engine::Ref<engine::RectTransform>> rectTransSortList;
    float rectDeltaAngle = 0;
    float dragX = 0;
    float lastX = 0;
    int curIndex = -1;
    /// The angle of item 0; item i stands at rotateAngle + i * rectDeltaAngle, and the front is at pi.
    float rotateAngle = 0;
    /// Radians a second; only its size counts, the direction is that of angleOffset.
    float speedAngle = 0;
    /// What is still to turn.
    float angleOffset = 0;
    /// Real time of the last accepted smooth step; the start of the run counts as one.
    double lastSmoothTime = 0;
};
