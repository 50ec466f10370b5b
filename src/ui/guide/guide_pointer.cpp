#include "ui/guide/guide_pointer.h"

#include "engine/core/scene_object.h"
#include "engine/tween/transform_tweens.h"

using engine::PointerEvent;
using engine::RectTransform;
using engine::Ref;

void GuidePointer::OnPointerDown(PointerEvent& event) {
    pressedOnTarget = target && IsOnTarget(event, event.pressPosition);
    if (pressedOnTarget) PassEvent1(event, &engine::PointerDownHandler::OnPointerDown);
}

void GuidePointer::OnPointerUp(PointerEvent& event) {
    bool clicked = false;
    if (target) {
        const bool inside = IsOnTarget(event, event.position);
        if (pressedOnTarget) PassEvent1(event, &engine::PointerUpHandler::OnPointerUp);
        clicked = inside && pressedOnTarget && PassesClicks();
        if (clicked) {
            PassEvent1(event, &engine::PointerClickHandler::OnPointerClick);
        } else {
            OnMissed();
        }
    }
    if (clickCallBack) clickCallBack(clicked);
}

bool GuidePointer::IsOnTarget(const PointerEvent& event, engine::Vector2 screenPoint) const {
    return target && target->ContainsScreenPoint(screenPoint, event.PressCamera());
}

void GuidePointer::SwingArrow(const ArrowPose& pose, engine::Vector2 origin, float reach, float distance,
                              float seconds) {
    StopArrow();
    Show(arrowObj, true);
    arrowObj->SetAnchoredPosition(origin + pose.offset * reach);
    engine::Vector3 angles = arrowObj->LocalEulerAngles();
    if (pose.angleY) angles.y = *pose.angleY;
    if (pose.angleZ) angles.z = *pose.angleZ;
    arrowObj->SetLocalEulerAngles(angles);
    const engine::Vector2 travel = pose.travel * distance;
    tweener = engine::Tweens::LocalMoveBy(*arrowObj, {travel.x, travel.y, 0}, seconds);
    tweener->SetEase(engine::Ease::Linear).SetLoops(engine::Tween::kEndless, engine::LoopType::BackAndForth);
}

void GuidePointer::StopArrow() {
    if (const engine::TweenHandle running = std::exchange(tweener, {})) running->Kill();
}

void GuidePointer::Show(const Ref<RectTransform>& part, bool visible) {
    if (part) part->Owner().SetActive(visible);
}

float GuidePointer::TargetExtent() const {
    if (!target) return 0;
    const engine::Vector2 size = target->Size();
    return (size.x + size.y) / 2;
}
