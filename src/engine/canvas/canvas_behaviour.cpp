/*
 * Gives canvas components their rectangle and canvas, both looked up anew on each call, and passes
 * their rebuild requests to the layout or graphics queue.
 */
#include "engine/canvas/canvas_behaviour.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/rebuild_queue.h"

namespace engine {

RectTransform& CanvasBehaviour::Rectangle() const {
    RectTransform* rectangle = RectTransform::Of(Owner());
    return rectangle ? *rectangle : *Owner().AddComponent<RectTransform>();
}

Ref<Canvas> CanvasBehaviour::GetCanvas() const {
    return Canvas::Above(GetTransform());
}

void CanvasBehaviour::RequestLayoutRebuild() {
    RebuildQueue::ForLayout().Add(*this);
}

void CanvasBehaviour::RequestGraphicRebuild() {
    RebuildQueue::ForGraphics().Add(*this);
}

void CanvasBehaviour::OnAttached() {
    // Called for its side effect, which is to add a missing RectTransform.
    Rectangle();
}

}  // namespace engine
