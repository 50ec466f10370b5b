#pragma once

#include "engine/canvas/events/graphic_ray_caster.h"

/// The ray caster of every panel canvas. It casts only while the UI manager lets clicks through, only for objects that
/// the UI camera draws, and only in frames in which a touch or the mouse button goes down or up.
class UIRayCaster : public engine::GraphicRayCaster {
public:
    void Raycast(const engine::PointerEvent& event, std::vector<engine::RaycastHit>& hits) override;
    /// Looked up once and kept.
    engine::Ref<engine::Camera> EventCamera() override;

    /// Whether this frame has a touch or mouse transition, the only frames in which pointers are cast.
    static bool IsTransitionFrame();

private:
    engine::Ref<engine::Camera> m_EventCamera;
};
