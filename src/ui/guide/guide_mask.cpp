/*
 * Runs the guide's overlay: it places a ring and an arrow at a target, answers a wrong click with
 * an animated hole that closes in on it, and forwards drags. Positions are converted from the
 * world through the UI camera into the mask's local space. SetTarget resets the look;
 * NotClickOnTarget then captures the hole's final shape, OnUpdate moves towards it frame by frame,
 * and CullAnimFinish restores the mask after a short delay.
 */
#include "ui/guide/guide_mask.h"

#include "assets/shader_manager.h"
#include "engine/canvas/controls/scroll_view.h"
#include "engine/canvas/graphics/image.h"
#include "engine/core/class_info.h"
#include "engine/core/fields.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "foundation/utils/hierarchy.h"
#include "ui/ui_manager.h"

using engine::PointerEvent;
using engine::RectTransform;
using engine::Ref;
using engine::Vector2;
using engine::Vector4;

MIREL_REGISTER(GuideMask);

namespace {

constexpr const char* kShader = "UI/GuideMask";
constexpr const char* kRectKeyword = "Cull_Rect";
constexpr const char* kCircleKeyword = "Cull_Circle";
constexpr const char* kHole = "_MaskCull";
constexpr std::string_view kFinishCall = "CullAnimFinish";
constexpr float kFinishDelay = 0.2f;

/// An arrow that points along negative x at angle 0 points at the target from each place, and travels away from it.
const GuidePointer::ArrowPose kArrowPoses[] = {
    {{0, 0}, {}, 0, {0, 0}},         // on the centre
    {{0, 1}, {}, 90, {0, 1}},        // 1 above
    {{0, -1}, {}, -90, {0, -1}},     // 2 below
    {{-1, 0}, {}, -180, {-1, 0}},    // 3 left
    {{1, 0}, {}, 0, {1, 0}},         // 4 right
    {{-1, 1}, {}, 135, {-1, 1}},     // 5 above left
    {{1, 1}, {}, 45, {1, 1}},        // 6 above right
    {{-1, -1}, {}, -135, {-1, -1}},  // 7 below left
    {{1, -1}, {}, -45, {1, -1}},     // 8 below right
};

}  // namespace

void GuideMask::Describe(engine::Fields<GuideMask>& fields) {
    fields.Add("arrowObj", &GuideMask::arrowObj)
        .Add("ringObj", &GuideMask::ringObj)
        .Add("ringObj1", &GuideMask::ringObj1)
        .Add("ringMinRadius", &GuideMask::ringMinRadius)
        .Add("cullType", &GuideMask::cullType)
        .Add("guideType", &GuideMask::guideType)
        .Add("dragDistacne", &GuideMask::dragDistacne)
        .Add("alphaOrigin", &GuideMask::alphaOrigin)
        .Add("alphaClickError", &GuideMask::alphaClickError)
        .Add("cullOffset", &GuideMask::cullOffset)
        .Add("cullOriginRadius", &GuideMask::cullOriginRadius)
        .Add("cullDuration", &GuideMask::cullDuration)
        .Add("arrowMoveDis", &GuideMask::arrowMoveDis)
        .Add("arrowMoveDuration", &GuideMask::arrowMoveDuration);
}

void GuideMask::OnCreate() {
    maskRect = RectTransform::Of(Owner());
    maskImage = GetComponent<engine::Image>();
    maskMat = ShaderManager::GetMaterial(kShader);
    // The material is obtained from ShaderManager and goes back to it in OnDestroy.
    if (maskMat && maskImage) maskImage->SetMaterial(maskMat);
}

void GuideMask::OnDestroy() {
    ShaderManager::DisposeMaterial(std::exchange(maskMat, {}), false);
    clickCallBack = {};
    dragCallBack = {};
}

void GuideMask::SetTarget(const Ref<engine::SceneObject>& obj, int arrowDir) {
    // Stored first, because the ring and the arrow below are both placed from it.
    target = obj ? RectTransform::Of(*obj) : nullptr;
    UpdateRingRect(target != nullptr);
    SetArrowDirection(arrowDir);
    SetMaskAlpha(alphaOrigin);
    showCullAnim = false;
    DisableCull();
}

void GuideMask::SetType(int guideTp, int /*cullTp*/) {
    // The hole is a circle from here on, whatever the second argument: cullType 1 takes the
    // circular branch in GetCullInfo and OnUpdate.
    guideType = guideTp;
    cullType = 1;
}

void GuideMask::HideGuide() {
    Show(arrowObj, false);
    Show(ringObj, false);
    Show(ringObj1, false);
}

void GuideMask::UpdateRingRect(bool visible) {
    if (!ringObj) return;
    if (!visible || !target) return Show(ringObj, false);
    Show(ringObj, true);
    const float size = RingSize();
    ringObj->SetSizeOnAxis(0, size);
    ringObj->SetSizeOnAxis(1, size);
    ringObj->SetAnchoredPosition(TargetCorners().Centre());
}

void GuideMask::SetArrowDirection(int direction) {
    StopArrow();
    if (!arrowObj) return;
    if (!target) return Show(arrowObj, false);
    // Directions 1 to 8 pick their own pose; 0, negative values and 9 or more fall back to entry
    // 0, on the centre.
    const bool listed = direction > 0 && direction < static_cast<int>(std::size(kArrowPoses));
    SwingArrow(kArrowPoses[listed ? direction : 0], TargetCorners().Centre(), RingSize() / 2, arrowMoveDis,
               arrowMoveDuration);
}

GuideMask::Corners GuideMask::TargetCorners() const {
    if (!target) return {};
    const auto corners = target->WorldCorners();
    const Vector2 lowerLeft = WorldToMaskPos(corners[0]);
    const Vector2 upperRight = WorldToMaskPos(corners[2]);
    // A mirrored target can swap its corners, so they are sorted per axis: (50, 0) and (10, 20)
    // become min (10, 0) and max (50, 20).
    return {Min(lowerLeft, upperRight), Max(lowerLeft, upperRight)};
}

// The meaning of the result depends on cullType: centre and radius for a circle, min and max
// corners for a rectangle. A centre of (100, 50), a ring size of 80 and a cullOffset of 10 give
// (100, 50, 50, 0). It also switches the shader keywords, one off before the other goes on, so
// that only one shape is active.
Vector4 GuideMask::GetCullInfo() {
    const Corners corners = TargetCorners();
    if (!maskMat) return {};
    if (cullType != 0) {
        maskMat->SetKeyword(kRectKeyword, false);
        maskMat->SetKeyword(kCircleKeyword, true);
        const Vector2 centre = corners.Centre();
        return {centre.x, centre.y, RingSize() / 2 + cullOffset, 0};
    }
    maskMat->SetKeyword(kCircleKeyword, false);
    maskMat->SetKeyword(kRectKeyword, true);
    return {corners.min.x, corners.min.y, corners.max.x, corners.max.y};
}

void GuideMask::DisableCull() {
    if (maskMat) {
        maskMat->SetKeyword(kRectKeyword, false);
        maskMat->SetKeyword(kCircleKeyword, false);
    }
    Show(ringObj1, false);
}

Vector2 GuideMask::WorldToMaskPos(engine::Vector3 worldPoint) const {
    const Ref<engine::Camera>& camera = UIManager::uiCamera;
    if (!camera || !maskRect) return {};
    const engine::Vector3 screen = camera->WorldToScreenPoint(worldPoint);
    // A point that can't be mapped becomes the mask's local origin, as does every point while the
    // camera or the mask is missing.
    return maskRect->ScreenToLocal(screen.XY(), camera).value_or(Vector2{});
}

void GuideMask::NotClickOnTarget() {
    // Further wrong clicks don't restart the animation. The flag stays set through the finish
    // delay too, until CullAnimFinish clears it.
    if (showCullAnim) return;
    SetMaskAlpha(alphaClickError);
    cullAnimFinished = false;
    showCullAnim = true;
    cullAnimTime = 0;
    cullFinishPending = false;
    // Captured once per animation, so the hole keeps closing in on this spot even if the target
    // moves meanwhile.
    cullInfo = GetCullInfo();
    if (ringObj1) {
        Show(ringObj1, true);
        ringObj1->SetAnchoredPosition(TargetCorners().Centre());
        ringObj1->SetSizeOnAxis(0, cullOriginRadius);
        ringObj1->SetSizeOnAxis(1, cullOriginRadius);
    }
}

void GuideMask::OnUpdate() {
    if (!showCullAnim || cullFinishPending) return;
    cullAnimTime += engine::Time::Delta();
    // Reaching the duration exactly also ends the animation, or the mask would stay dark.
    if (cullAnimTime >= cullDuration) {
        // Keeps the following frames from scheduling the finish again; the last hole drawn stays
        // up during the delay.
        cullFinishPending = true;
        CallLater(kFinishCall, kFinishDelay, {this, &GuideMask::CullAnimFinish});
        return;
    }
    // Here t is below 1, and a duration of zero has already returned above, so it is never the
    // divisor.
    const float t = cullAnimTime / cullDuration;
    if (cullType != 0) {
        // Going from 1000 to 50, the radius is 525 at half time, and the ring, sized by its
        // diameter, is 1050.
        const float radius = engine::Lerp(cullOriginRadius, cullInfo.z, t);
        SetHole({cullInfo.x, cullInfo.y, radius, 0});
        if (ringObj1) {
            ringObj1->SetSizeOnAxis(0, 2 * radius);
            ringObj1->SetSizeOnAxis(1, 2 * radius);
        }
        return;
    }
    // The rectangle itself is fixed and only its margin shrinks, ending near cullOffset. From 1000
    // to 10 it is 505 at half time, so x edges of 40 and 160 are drawn at -465 and 665.
    const float margin = engine::Lerp(cullOriginRadius, cullOffset, t);
    SetHole({cullInfo.x - margin, cullInfo.y - margin, cullInfo.z + margin, cullInfo.w + margin});
}

void GuideMask::CullAnimFinish() {
    cullFinishPending = false;
    DisableCull();
    SetMaskAlpha(alphaOrigin);
    showCullAnim = false;
    cullAnimFinished = true;
}

void GuideMask::SetMaskAlpha(int alpha) {
    // Alpha is given from 0 to 255: 51 becomes 0.2. The cast keeps the division from being an
    // integer one.
    if (maskImage) maskImage->SetColor(maskImage->GetColor().WithAlpha(static_cast<float>(alpha) / 255));
}

void GuideMask::SetHole(Vector4 hole) {
    if (maskMat) maskMat->SetVector(kHole, hole);
}

void GuideMask::OnBeginDrag(PointerEvent& event) {
    if (PassesDrags()) PassEvent1(event, &engine::BeginDragHandler::OnBeginDrag);
}

void GuideMask::OnDrag(PointerEvent& event) {
    if (PassesDrags()) PassEvent1(event, &engine::DragHandler::OnDrag);
}

void GuideMask::OnEndDrag(PointerEvent& event) {
    if (!PassesDrags()) return;
    // Passed on before the distance test, so that a drag too short for the guide is still ended
    // for its receiver.
    PassEvent1(event, &engine::EndDragHandler::OnEndDrag);
    // With a distance of 100, a drag from (0, 0) to (60, 80) measures exactly 100 and counts. Zero
    // or less accepts a drag of any length.
    if (dragDistacne > 0 && Distance(event.pressPosition, event.position) < static_cast<float>(dragDistacne)) return;
    if (dragCallBack) dragCallBack();
}

void GuideMask::GetScrollMove(const Ref<engine::SceneObject>& target, Ref<RectTransform>& scrollContent, float& x,
                              float& y) {
    // Without a scroll view or its content, the caller gets a null content and zeros.
    scrollContent = nullptr;
    x = y = 0;
    const Ref<engine::ScrollView> view =
        target ? Ref<engine::ScrollView>(Utils::GetComponentInParent<engine::ScrollView>(target)) : nullptr;
    if (!view || !view->content) return;
    scrollContent = view->content;
    const RectTransform* rect = RectTransform::Of(*target);
    const Vector2 position = rect ? rect->AnchoredPosition() : Vector2{};
    const Vector2 size = rect ? rect->Size() : Vector2{};
    const Vector2 pivot = scrollContent->Pivot();
    const Vector2 contentSize = scrollContent->Size();
    const Vector2 current = scrollContent->AnchoredPosition();
    // An axis that doesn't scroll keeps its current position. With a content pivot of (0, 1), a
    // target at (300, -500) sized 100 by 80 gives x = 0 - (300 - 100) = -200 and y = -(-500 + 80)
    // - 0 = 420. The result isn't clamped to the content's range.
    x = view->horizontal ? pivot.x * contentSize.x - (position.x - size.x) : current.x;
    y = view->vertical ? -(position.y + size.y) - (1 - pivot.y) * contentSize.y : current.y;
}
