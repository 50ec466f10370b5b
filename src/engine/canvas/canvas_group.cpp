/*
 * Registers a group's settings and answers whether controls under it may react. Switching a group
 * on or off marks the structure of the sorting canvas above it as changed.
 */
#include "engine/canvas/canvas_group.h"

#include "engine/canvas/canvas.h"
#include "engine/core/class_info.h"

namespace engine {

MIREL_REGISTER(CanvasGroup);

void CanvasGroup::Describe(Fields<CanvasGroup>& fields) {
    fields.Add("alpha", &CanvasGroup::alpha)
        .Add("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Add("interactable", &CanvasGroup::interactable);
}

bool CanvasGroup::AllowsInteraction(const Transform& transform) {
    for (const Transform* node = &transform; node; node = node->Parent().Get()) {
        for (const Component* component : node->Owner().Components()) {
            const auto* group = dynamic_cast<const CanvasGroup*>(component);
            // One enabled group that refuses settles it, and a group further down cannot allow it
            // again. A disabled group is passed over.
            if (group && group->Enabled() && !group->interactable) return false;
        }
    }
    return true;
}

void CanvasGroup::OnEnable() {
    Canvas::MarkStructureChanged(GetTransform());
}

void CanvasGroup::OnDisable() {
    Canvas::MarkStructureChanged(GetTransform());
}

}  // namespace engine
