#pragma once

#include "engine/canvas/events/event_system.h"
#include "engine/math/vector.h"
#include "ui/guide/guide_pointer.h"

namespace engine {
class Image;
class Material;
}  // namespace engine

/// The tutorial's full-screen overlay. Its image dims the screen and takes every pointer event; around the current
/// target it shows a ring and a swinging arrow. Presses, clicks and, in a drag guide, drags that begin on the target
/// are handed to it; everything else is swallowed. A release that misses the target darkens the mask and closes a
/// hole in on the target, which the material "UI/GuideMask" draws from "_MaskCull" in the mask's local coordinates.
///
/// All positions are in the mask rectangle's local space.
class GuideMask : public GuidePointer,
                  public engine::BeginDragHandler,
                  public engine::DragHandler,
                  public engine::EndDragHandler {
public:
    static void Describe(engine::Fields<GuideMask>& fields);

    /// Points the guide at the object's rectangle and brings back the normal look; a scheduled end of the miss
    /// feedback stays scheduled. An object without a rectangle counts as none: ring and arrow are hidden.
    void SetTarget(const engine::Ref<engine::SceneObject>& obj, int arrowDir);
    /// 1 guides a click, 2 a drag. The hole is always a circle; `cullTp` is not used.
    void SetType(int guideTp, int cullTp);
    void SetDragDistance(int pixel) { dragDistacne = pixel; }
    /// Hides the arrow and the rings; the arrow's tween runs on, and the mask still takes every event.
    void HideGuide();
    void UpdateRingRect(bool visible);
    /// 1 above, 2 below, 3 left, 4 right, 5 above left, 6 above right, 7 below left, 8 below right; any other puts
    /// the arrow on the target's centre.
    void SetArrowDirection(int direction);
    /// The hole around the target, and switches the material to its shape: (min x, min y, max x, max y) for a
    /// rectangle, (centre x, centre y, radius, 0) for a circle.
    engine::Vector4 GetCullInfo();
    void DisableCull();
    /// The world point as the UI camera sees it, in the mask's space; (0, 0) when that fails.
    engine::Vector2 WorldToMaskPos(engine::Vector3 worldPoint) const;
    /// Darkens the mask and starts closing the hole; does nothing while that is showing.
    void NotClickOnTarget();
    void CullAnimFinish();

    /// Hands the event to the first object under it that is the target's own, whatever lies above.
    template <class Handler>
    void PassEvent(engine::PointerEvent& data, void (Handler::*handler)(engine::PointerEvent&));

    /// The content position of the scroll view around the target that brings it into view. Without such a view the
    /// content is none and x and y are 0.
    static void GetScrollMove(const engine::Ref<engine::SceneObject>& target,
                              engine::Ref<engine::RectTransform>& scrollContent, float& x, float& y);

    void OnBeginDrag(engine::PointerEvent& event) override;
    void OnDrag(engine::PointerEvent& event) override;
    void OnEndDrag(engine::PointerEvent& event) override;

    engine::Ref<engine::RectTransform> ringObj1;
    engine::Ref<engine::RectTransform> maskRect;
    engine::Ref<engine::Image> maskImage;
    engine::Ref<engine::Material> maskMat;
    /// 0 rectangle, any other value circle.
    int cullType = 0;
    /// 1 click guide, 2 drag guide.
    int guideType = 1;
    /// The shortest drag, in screen pixels, that reaches dragCallBack; 0 or less means any.
    int dragDistacne = -1;
    bool showCullAnim = false;
    bool cullAnimFinished = false;
    float cullAnimTime = 0;
    engine::Vector4 cullInfo;
    /// Told of every drag of the target that ends long enough.
    engine::Action dragCallBack;
    /// Out of 255.
    int alphaOrigin = 50;
    int alphaClickError = 200;
    float cullOffset = 15;
    float cullOriginRadius = 640;
    float cullDuration = 1;
    float arrowMoveDis = 15;
    float arrowMoveDuration = 1;

protected:
    bool PassesClicks() const override { return guideType == 1; }
    void OnMissed() override { NotClickOnTarget(); }

private:
    struct Corners {
        engine::Vector2 min;
        engine::Vector2 max;
        engine::Vector2 Centre() const { return (min + max) / 2; }
    };

    void OnCreate() override;
    void OnDisable() override {
        GuidePointer::OnDisable();
        pressedOnTarget = false;
    }
    void OnDestroy() override;
    void OnUpdate() override;

    bool PassesDrags() const { return target && guideType == 2 && pressedOnTarget; }
    /// The target's lower-left and upper-right corners.
    Corners TargetCorners() const;
    /// The ring's diameter: at least twice ringMinRadius.
    float RingSize() const { return std::max(TargetExtent(), 2 * ringMinRadius); }
    void SetMaskAlpha(int alpha);
    void SetHole(engine::Vector4 hole);

    /// CullAnimFinish is scheduled; the hole stands until it runs.
    bool cullFinishPending = false;
};

template <class Handler>
void GuideMask::PassEvent(engine::PointerEvent& data, void (Handler::*handler)(engine::PointerEvent&)) {
    if (!target) return;
    for (const engine::RaycastHit& hit : engine::EventSystem::RaycastAll(data)) {
        if (hit.object.Get() == &target->Owner()) return engine::Dispatch::Send(hit.object, handler, data);
    }
}
