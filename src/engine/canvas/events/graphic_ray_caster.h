#pragma once

#include "engine/canvas/canvas_behaviour.h"
#include "engine/canvas/events/pointer_event.h"

namespace engine {

/// Lets pointers hit the graphics of the canvas on its object. Those of a nested canvas need a caster of their own.
class GraphicRayCaster : public CanvasBehaviour {
public:
    /// Those that are active and enabled.
    static const std::vector<GraphicRayCaster*>& All();

    /// Appends the graphics under the event's position, in any order.
    virtual void Raycast(const PointerEvent& event, std::vector<RaycastHit>& hits);
    /// The root canvas's camera; for a world-space canvas without one, the main camera.
    virtual Ref<Camera> EventCamera();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
