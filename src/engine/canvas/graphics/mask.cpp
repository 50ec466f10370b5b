/*
 * Reports a structure change to the canvas when a mask is switched on or off or its graphic is
 * shown or hidden, and lets raycasts count only inside the rectangle.
 */
#include "engine/canvas/graphics/mask.h"

#include "engine/canvas/canvas.h"
#include "engine/core/class_info.h"

namespace engine {

MIREL_REGISTER(RectMask);
MIREL_REGISTER(Mask);

bool MaskBase::IsRaycastLocationValid(Vector2 screenPoint, const Ref<Camera>& camera) {
    return Rectangle().ContainsScreenPoint(screenPoint, camera);
}

void MaskBase::OnEnable() {
    Canvas::MarkStructureChanged(GetTransform());
}

void MaskBase::OnDisable() {
    Canvas::MarkStructureChanged(GetTransform());
}

void Mask::Describe(Fields<Mask>& fields) {
    fields.Add("showMaskGraphic", &Mask::showMaskGraphic);
}

void Mask::SetShowMaskGraphic(bool show) {
    // The exchange yields the old value, so setting the same one again marks nothing.
    if (std::exchange(showMaskGraphic, show) != show) Canvas::MarkStructureChanged(GetTransform());
}

}  // namespace engine
