#pragma once

#include "engine/core/ref.h"
#include "engine/math/vector.h"

namespace engine {

class Camera;
class SceneObject;

/// An object under a pointer; `object` is empty for a miss.
struct RaycastHit {
    Ref<SceneObject> object;
    Ref<Camera> camera;

    // Its place in the drawing order, from the weightiest key to the lightest.
    float cameraDepth = 0;
    int sortingLayerRank = 0;
    int sortingOrder = 0;
    /// From the camera to the root canvas.
    float distance = 0;
    int canvasIndex = 0;
    int graphicIndex = 0;
};

/// What every handler is told.
struct UIEvent {
    virtual ~UIEvent() = default;

    /// Notes that a handler has dealt with the event.
    void Use() { used = true; }

    bool used = false;
};

enum class PointerButton { Primary, Secondary, Middle };

/// The state of one finger or mouse button. It lasts from the press to the release; its objects may die meanwhile.
struct PointerEvent : UIEvent {
    /// Fingers have their own ids, from 0; the mouse's further buttons are -2 and -3.
    static constexpr int kMouseId = -1;

    const Ref<Camera>& PressCamera() const { return pressHit.camera; }

    int pointerId = kMouseId;
    PointerButton button = PointerButton::Primary;
    Vector2 position;
    /// Since the last frame.
    Vector2 delta;
    Vector2 pressPosition;
    Vector2 scrollDelta;

    /// The top hit of this frame's cast, and of the press.
    RaycastHit currentHit;
    RaycastHit pressHit;

    /// The object that took the press, or else the one that would take the click.
    Ref<SceneObject> pressTarget;
    /// Empty once the click is cancelled.
    Ref<SceneObject> clickTarget;
    Ref<SceneObject> dragTarget;
    bool dragging = false;
    /// A potential-drag handler clears it to have the drag begin with the first move.
    bool useDragThreshold = true;
};

}  // namespace engine
