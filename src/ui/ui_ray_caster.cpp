/*
 * Puts three tests in front of the base class's ray cast: the click switch, the UI camera's layer
 * mask and the input transition of this frame. When one fails, the hit list stays as the caller
 * passed it.
 */
#include "ui/ui_ray_caster.h"

#include <algorithm>

#include "engine/core/class_info.h"
#include "engine/core/layers.h"
#include "engine/device/input.h"
#include "engine/render/camera.h"
#include "ui/ui_manager.h"

MIREL_REGISTER(UIRayCaster);

bool UIRayCaster::IsTransitionFrame() {
    using engine::TouchPhase;
    // A frame with a touch follows the touch rule, whatever the platform, so that one run takes fingers and the mouse.
    const std::vector<engine::Touch>& touches = engine::Input::Touches();
    // While a touch exists the mouse is not asked, so a finger that merely moves gives false even
    // if the button goes down.
    if (!touches.empty()) {
        return std::ranges::any_of(touches, [](const engine::Touch& touch) {
            return touch.phase == TouchPhase::Began || touch.phase == TouchPhase::Ended ||
                   touch.phase == TouchPhase::Canceled;
        });
    }
    return engine::Input::GetMouseButtonDown(0) || engine::Input::GetMouseButtonUp(0);
}

void UIRayCaster::Raycast(const engine::PointerEvent& event, std::vector<engine::RaycastHit>& hits) {
    if (!UIManager::ClickEnable) return;
    const engine::Ref<engine::Camera>& uiCamera = UIManager::uiCamera;
    // Without a UI camera the layer test is skipped and the cast may go on.
    if (uiCamera && (uiCamera->cullingMask & engine::Layers::Bit(Owner().Layer())) == 0) return;
    if (!IsTransitionFrame()) return;
    GraphicRayCaster::Raycast(event, hits);
}

engine::Ref<engine::Camera> UIRayCaster::EventCamera() {
    // An empty result is looked up again on the next call.
    if (!m_EventCamera) m_EventCamera = GraphicRayCaster::EventCamera();
    return m_EventCamera;
}
