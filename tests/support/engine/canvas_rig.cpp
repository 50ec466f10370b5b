/*
 * Builds a camera and a canvas drawn through it, then plays a finger or a mouse on them. Press,
 * MoveTo and Release each inject their input and step one frame, so the engine meets every stage
 * in a frame of its own; Tap and Drag are made of these. The last point is kept in a member,
 * because Release is given none.
 */
#include "support/engine/canvas_rig.h"

#include "engine/device/input.h"
#include "engine/render/camera.h"
#include "support/engine/harness.h"

namespace test {

using namespace engine;

CanvasRig::CanvasRig(ScreenSize screen, Hand usedHand) : hand(usedHand) {
    Screen::SetDisplaySize(screen.width, screen.height);

    camera = SceneObject::Create("UI Camera")->AddComponent<Camera>();
    camera->orthographic = true;
    camera->clearMode = ClearMode::SolidColor;

    canvas = SceneObject::Create("Canvas")->AddComponent<Canvas>();
    canvas->SetWorldCamera(camera);
    canvas->SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
    caster = canvas->Owner().AddComponent<GraphicRayCaster>();
}

Ref<RectTransform> CanvasRig::AddRect(const Rect& area, const Ref<Component>& parent, std::string name) const {
    const Ref<RectTransform> rectangle = SceneObject::Create(std::move(name))->AddComponent<RectTransform>();
    rectangle->SetParent(parent ? &parent->GetTransform() : &canvas->GetTransform(), Keep::Local);
    // With both anchors on the parent's lower-left corner, the offsets are plain distances from
    // it: an area from (10, 20) to (110, 70) keeps those corners whatever the parent's size.
    rectangle->SetAnchors(Vector2::zero, Vector2::zero);
    rectangle->SetOffsets(area.Min(), area.Max());
    return rectangle;
}

Vector2 CanvasRig::CenterOf(const Component& component) const {
    // Corners 0 and 2 lie across from each other, so their mean is the middle even if the pivot is
    // elsewhere.
    const std::array<Vector3, 4> corners = RectTransform::Of(component.Owner())->WorldCorners();
    return camera->WorldToScreenPoint((corners[0] + corners[2]) / 2).XY();
}

void CanvasRig::Press(Vector2 point) {
    position = point;
    if (hand == Hand::Finger) {
        Input::InjectTouch(0, TouchPhase::Began, point);
    } else {
        // The move goes first, so that the button goes down at the new point and not where the
        // mouse was before.
        Input::InjectMouseMove(point);
        Input::InjectMouseButton(0, true);
    }
    Step();
}

void CanvasRig::MoveTo(Vector2 point) {
    position = point;
    if (hand == Hand::Finger) {
        Input::InjectTouch(0, TouchPhase::Moved, point);
    } else {
        Input::InjectMouseMove(point);
    }
    Step();
}

void CanvasRig::Release() {
    if (hand == Hand::Finger) {
        Input::InjectTouch(0, TouchPhase::Ended, position);
    } else {
        Input::InjectMouseButton(0, false);
    }
    Step();
}

void CanvasRig::Tap(Vector2 point) {
    Press(point);
    Release();
}

void CanvasRig::Drag(Vector2 from, Vector2 to, int moves) {
    Press(from);
    // Counting from 1 skips `from`, where the press already was, and the last fraction is 1, which
    // ends on `to`. From x 0 to 100 in 5 moves gives 20, 40, 60, 80, 100; with no moves the
    // release comes at `from`.
    for (int i = 1; i <= moves; ++i) MoveTo(Lerp(from, to, static_cast<float>(i) / static_cast<float>(moves)));
    Release();
}

}  // namespace test
