/*
 * Exposes the hand-set sizes as fields and turns their changes into requests for a new layout.
 */
#include "engine/canvas/layout/layout_element.h"

#include "engine/canvas/layout/layout.h"
#include "engine/core/class_info.h"

namespace engine {

MIREL_REGISTER(LayoutElement);

void LayoutElement::Describe(Fields<LayoutElement>& fields) {
    fields.Add("minWidth", &LayoutElement::minWidth)
        .Add("preferredWidth", &LayoutElement::preferredWidth)
        .Add("flexibleWidth", &LayoutElement::flexibleWidth)
        .Add("minHeight", &LayoutElement::minHeight)
        .Add("preferredHeight", &LayoutElement::preferredHeight)
        .Add("flexibleHeight", &LayoutElement::flexibleHeight)
        .Add("layoutPriority", &LayoutElement::layoutPriority)
        .Add("ignoreLayout", &LayoutElement::ignoreLayout);
}

// Marks the element's own rectangle; the queue climbs from there to the outermost group, whose
// arrangement may depend on these sizes.
void LayoutElement::MarkDirty() {
    Layout::MarkForRebuild(Rectangle());
}

}  // namespace engine
