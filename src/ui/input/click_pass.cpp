/*
 * Sends a click on to what lies under the clicked object, by walking the raycast hits in order and
 * stopping at the first one that qualifies.
 */
#include "ui/input/click_pass.h"

#include "engine/canvas/events/dispatch.h"
#include "engine/canvas/events/event_system.h"
#include "engine/core/class_info.h"
#include "engine/core/scene_object.h"

MIREL_REGISTER(ClickIgnore);
MIREL_REGISTER(ClickPass);

namespace {

bool IsPassing(const engine::SceneObject& object) {
    bool passing = false;
    engine::ForEachActive<ClickPass>(object, [&](ClickPass& pass) { passing |= pass.IsPassingNow(); });
    return passing;
}

}  // namespace

void ClickPass::OnPointerClick(engine::PointerEvent& event) {
    if (event.dragging || passing) return;
    // Raised before the send, because the receiver can be another ClickPass whose own walk asks
    // IsPassing about this object.
    passing = true;
    const engine::Ref<engine::SceneObject> clicked = event.currentHit.object;
    for (const engine::RaycastHit& hit : engine::EventSystem::RaycastAll(event)) {
        if (!hit.object || hit.object == clicked || IsPassing(*hit.object)) continue;
        engine::Dispatch::Send(hit.object, &engine::PointerClickHandler::OnPointerClick, event);
        break;
    }
    passing = false;
}
