/*
 * Carries a press on the target through to its release and click, and swings the arrow. The press
 * fixes the object that will get the release, so a target changed in between does not leave the
 * first one held down. A disable ends the press early with the event stored at the press. The
 * arrow has one tween at a time: a new swing kills the last before it starts.
 */
#include "ui/guide/guide_pointer.h"

#include "engine/core/scene_object.h"
#include "engine/tween/transform_tweens.h"

using engine::PointerEvent;
using engine::RectTransform;
using engine::Ref;

void GuidePointer::OnPointerDown(PointerEvent& event) {
    pressedOnTarget = target && IsOnTarget(event, event.pressPosition);
    pressedObject = pressedOnTarget ? Ref<engine::SceneObject>(&target->Owner()) : nullptr;
    if (!pressedOnTarget) return;
    pressEvent = event;
    passingPress = true;
    PassEvent1(event, &engine::PointerDownHandler::OnPointerDown);
    passingPress = false;
    // The target's press handler closed the guide: it is released now that it has taken the whole press.
    if (!IsActiveAndEnabled()) ReleasePressed(pressEvent);
}

void GuidePointer::OnPointerUp(PointerEvent& event) {
    const Ref<engine::SceneObject> pressed = pressedObject;
    ReleasePressed(event);
    bool clicked = false;
    if (target) {
        const bool inside = IsOnTarget(event, event.position);
        // The release handler may have moved the guide on: pressed on A with B now the target is a
        // miss, even when the pointer lies inside B.
        clicked = inside && pressedOnTarget && pressed == &target->Owner() && PassesClicks();
        if (clicked) {
            PassEvent1(event, &engine::PointerClickHandler::OnPointerClick);
        } else {
            OnMissed();
        }
    }
    if (clickCallBack) clickCallBack(clicked);
}

void GuidePointer::OnDisable() {
    if (!passingPress) ReleasePressed(pressEvent);
}

void GuidePointer::ReleasePressed(PointerEvent& event) {
    // Emptied before the send, so a handler that disables the guide comes back here to find
    // nothing, and the release goes out once.
    if (const Ref<engine::SceneObject> pressed = std::exchange(pressedObject, {})) {
        engine::Dispatch::Send(pressed, &engine::PointerUpHandler::OnPointerUp, event);
    }
}

bool GuidePointer::IsOnTarget(const PointerEvent& event, engine::Vector2 screenPoint) const {
    return target && target->ContainsScreenPoint(screenPoint, event.PressCamera());
}

// Needs arrowObj to be set. With offset and travel (0, 1), reach 80 and distance 15, the arrow
// starts at origin + (0, 80) and swings 15 up and back.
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
