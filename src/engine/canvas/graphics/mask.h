#pragma once

#include "engine/canvas/canvas_behaviour.h"
#include "engine/canvas/events/raycast_filter.h"

namespace engine {

/// What the two masks share: below them, nothing outside their rectangle is drawn or hit.
class MaskBase : public CanvasBehaviour, public RaycastFilter {
public:
    bool IsRaycastLocationValid(Vector2 screenPoint, const Ref<Camera>& camera) override;

protected:
    MaskBase() = default;

    void OnEnable() override;
    void OnDisable() override;
};

/// Clips its descendants to its rectangle, or if it is turned, to the upright box around it. It needs no graphic.
class RectMask final : public MaskBase {};

/// Clips its descendants to the shape of the graphic on its object, through the stencil buffer. A nested canvas that
/// overrides sorting is drawn at another time, and so is clipped to the rectangle only.
class Mask final : public MaskBase {
public:
    static void Describe(Fields<Mask>& fields);

    bool ShowMaskGraphic() const { return showMaskGraphic; }
    void SetShowMaskGraphic(bool show);

private:
    bool showMaskGraphic = true;
};

}  // namespace engine
