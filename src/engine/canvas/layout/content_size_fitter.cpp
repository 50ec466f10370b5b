/*
 * Sets a rectangle to the minimum or preferred size measured from its own object's providers, for
 * each axis by its own mode. Enabling, disabling or changing a mode only marks the layout; the
 * size is set when a SetLayout method runs.
 */
#include "engine/canvas/layout/content_size_fitter.h"

#include "engine/canvas/layout/layout.h"
#include "engine/core/class_info.h"

namespace engine {

MIREL_REGISTER(ContentSizeFitter);

void ContentSizeFitter::Describe(Fields<ContentSizeFitter>& fields) {
    fields.Add("horizontalFit", &ContentSizeFitter::horizontalFit).Add("verticalFit", &ContentSizeFitter::verticalFit);
}

void ContentSizeFitter::OnEnable() {
    Layout::MarkForRebuild(Rectangle());
}

void ContentSizeFitter::OnDisable() {
    Layout::MarkForRebuild(Rectangle());
}

void ContentSizeFitter::Change(FitMode& field, FitMode mode) {
    if (std::exchange(field, mode) != mode) Layout::MarkForRebuild(Rectangle());
}

void ContentSizeFitter::Fit(int axis, FitMode mode) {
    // Leaves the size on this axis as it is, without asking the providers.
    if (mode == FitMode::Unconstrained) return;
    const LayoutSizes sizes = Layout::Measure(Rectangle(), axis);
    Rectangle().SetSizeOnAxis(axis, mode == FitMode::MinSize ? sizes.min : sizes.preferred);
}

}  // namespace engine
