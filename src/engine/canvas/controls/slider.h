#pragma once

#include "engine/canvas/controls/selectable.h"
#include "engine/core/event.h"

namespace engine {

/// A value in a range, shown by a fill and a handle that move within their parents. Either may be missing; a fill with
/// a filled image keeps its rectangle and changes its amount.
class Slider : public Selectable, public PotentialDragHandler, public DragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    static void Describe(Fields<Slider>& fields);

    float GetValue() const { return value; }
    /// Clamps; NaN counts as the minimum.
    void SetValue(float newValue);
    float NormalizedValue() const { return InverseLerp(minValue, maxValue, value); }
    void SetNormalizedValue(float share) { SetValue(Lerp(minValue, maxValue, share)); }

    float MinValue() const { return minValue; }
    void SetMinValue(float limit) { Change(minValue, std::isfinite(limit) ? limit : minValue); }
    float MaxValue() const { return maxValue; }
    void SetMaxValue(float limit) { Change(maxValue, std::isfinite(limit) ? limit : maxValue); }
    bool WholeNumbers() const { return wholeNumbers; }
    void SetWholeNumbers(bool whole) { Change(wholeNumbers, whole); }
    void SetDirection(Direction newDirection) { Change(direction, newDirection); }

    void SetFillRect(const Ref<RectTransform>& rectangle) { Change(fillRect, rectangle); }
    void SetHandleRect(const Ref<RectTransform>& rectangle) { Change(handleRect, rectangle); }

    Event<float> onValueChanged;

    void OnPointerDown(PointerEvent& event) override;
    void OnInitializePotentialDrag(PointerEvent& event) override { event.useDragThreshold = false; }
    void OnDrag(PointerEvent& event) override;

protected:
    void OnEnable() override;

private:
    template <class T>
    void Change(T& field, const T& newValue) {
        field = newValue;
        SetValue(value);
    }

    int Axis() const { return direction == Direction::BottomToTop || direction == Direction::TopToBottom ? 1 : 0; }
    bool IsReversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
    float Limited(float wanted) const;
    /// The rectangle that the pointer travels along; null without a fill or a handle.
    RectTransform* Track() const;
    void ShowValue();

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    float value = 0;

    /// Where on the handle the pointer took hold, so that the handle does not jump under it.
    Vector2 grip;
};

}  // namespace engine
