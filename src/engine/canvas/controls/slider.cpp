/*
 * Maps a pointer's place on the track to a value, and the value to the anchors of handle and fill.
 * Pointer input, setters and changed limits all end in SetValue, which limits the value, redraws,
 * and raises the event only on a real change. The track is the parent of the handle, or of the
 * fill if there is no handle.
 */
#include "engine/canvas/controls/slider.h"

#include "engine/canvas/graphics/image.h"
#include "engine/core/class_info.h"

namespace engine {
namespace {

/// Anchors the rectangle to the stretch `from`..`to` of its parent along the axis, and to all of it across.
void AnchorAlong(RectTransform& rectangle, int axis, float from, float to) {
    Vector2 min = Vector2::zero;
    Vector2 max = Vector2::one;
    min[axis] = from;
    max[axis] = to;
    rectangle.SetAnchors(min, max);
}

}  // namespace

MIREL_REGISTER(Slider);

void Slider::Describe(Fields<Slider>& fields) {
    fields.Base<Selectable>()
        .Add("fillRect", &Slider::fillRect)
        .Add("handleRect", &Slider::handleRect)
        .Add("direction", &Slider::direction)
        .Add("minValue", &Slider::minValue)
        .Add("maxValue", &Slider::maxValue)
        .Add("wholeNumbers", &Slider::wholeNumbers)
        .Add("value", &Slider::value);
}

void Slider::SetValue(float newValue) {
    const float previous = std::exchange(value, Limited(newValue));
    ShowValue();
    // Compared after limiting: with a maximum of 10 and a value of 10, asking for 12 raises
    // nothing. The display is up to date before listeners run.
    if (value != previous) onValueChanged(value);
}

float Slider::Limited(float wanted) const {
    // NaN is caught first, because it compares false with both limits.
    const float limited = std::isnan(wanted) ? minValue : Clamp(wanted, minValue, maxValue);
    return wholeNumbers ? std::round(limited) : limited;
}

void Slider::OnPointerDown(PointerEvent& event) {
    if (!Accepts(event)) return;
    Selectable::OnPointerDown(event);

    // A press beside the handle leaves the grip at zero and moves the value at once; one on the
    // handle only notes the hold.
    grip = {};
    if (handleRect && handleRect->ContainsScreenPoint(event.position, event.PressCamera())) {
        grip = handleRect->ScreenToLocal(event.position, event.PressCamera()).value_or(Vector2::zero);
    } else {
        OnDrag(event);
    }
}

void Slider::OnDrag(PointerEvent& event) {
    const RectTransform* track = Accepts(event) ? Track() : nullptr;
    if (!track || track->Size()[Axis()] <= 0) return;
    const std::optional<Vector2> pointer = track->ScreenToLocal(event.position, event.PressCamera());
    if (!pointer) return;

    // On a track from -100 to 100, a pointer at 60 with a grip of 10 gives (60 - 10 + 100) / 200 =
    // 0.75, or 0.25 when reversed.
    const float share = Clamp01((*pointer - grip - track->LocalRect().Min())[Axis()] / track->Size()[Axis()]);
    SetNormalizedValue(IsReversed() ? 1 - share : share);
}

RectTransform* Slider::Track() const {
    const Ref<RectTransform>& moving = handleRect ? handleRect : fillRect;
    return moving ? RectTransform::Of(moving->Parent().Get()) : nullptr;
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Written directly, so limiting a loaded value raises no event.
    value = Limited(value);
    ShowValue();
}

void Slider::ShowValue() {
    // In a range of 0 to 10, a value of 3 from right to left puts the handle at 0.7 and stretches
    // the fill from 0.7 to 1.
    const float place = IsReversed() ? 1 - NormalizedValue() : NormalizedValue();
    if (handleRect) AnchorAlong(*handleRect, Axis(), place, place);
    if (!fillRect) return;

    if (const Ref<Image> image = fillRect->GetComponent<Image>(); image && image->GetType() == Image::Type::Filled) {
        // The image gets the share as it is, without the reversal.
        image->SetFillAmount(NormalizedValue());
    } else if (IsReversed()) {
        AnchorAlong(*fillRect, Axis(), place, 1);
    } else {
        AnchorAlong(*fillRect, Axis(), 0, place);
    }
}

}  // namespace engine
