#pragma once

#include <string>

#include "engine/canvas/canvas.h"
#include "engine/canvas/events/graphic_ray_caster.h"
#include "engine/device/screen.h"

namespace test {

/// A UI camera that clears to black, with a root canvas and its ray caster, and a hand that works them. Until a scaler
/// is added, a unit of the canvas is a pixel. It opens no window: do that first if the test reads pixels.
class CanvasRig {
public:
    enum class Hand { Finger, Mouse };

    explicit CanvasRig(engine::ScreenSize screen = {800, 600}, Hand hand = Hand::Finger);

    /// An object whose pivot is its middle and which covers `area`, counted from the bottom-left corner of `parent`
    /// or else of the canvas.
    engine::Ref<engine::RectTransform> AddRect(const engine::Rect& area,
                                               const engine::Ref<engine::Component>& parent = {},
                                               std::string name = "Rect") const;

    template <class T>
    engine::Ref<T> Add(const engine::Rect& area, const engine::Ref<engine::Component>& parent = {},
                       std::string name = "Rect") const {
        return AddRect(area, parent, std::move(name))->Owner().template AddComponent<T>();
    }

    /// The screen point at the middle of the component's rectangle.
    engine::Vector2 CenterOf(const engine::Component& component) const;

    // These take screen points, and step one frame for each press, move and release.
    void Press(engine::Vector2 point);
    void MoveTo(engine::Vector2 point);
    void Release();
    void Tap(engine::Vector2 point);
    void Tap(const engine::Component& component) { Tap(CenterOf(component)); }
    void Drag(engine::Vector2 from, engine::Vector2 to, int moves = 5);

    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::GraphicRayCaster> caster;

private:
    Hand hand;
    engine::Vector2 position;
};

}  // namespace test
