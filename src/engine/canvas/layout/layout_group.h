/*
 * Offers one implementation for rows and columns, which differ only in the axis that the
 * constructor receives. The group has two roles: as a provider it tells an outer group or a fitter
 * what size it wants, and as a controller it places its own children. Widths are completed before
 * heights, so the heights are measured with the children's final widths.
 */
#pragma once

#include "engine/canvas/canvas_behaviour.h"
#include "engine/canvas/layout/alignment.h"
#include "engine/canvas/layout/layout.h"
#include "engine/canvas/layout/layout_provider.h"

namespace engine {

/// Lines its active children up in a row or a column, and wants to be as large as they are together.
/// It anchors them at its top-left corner.
class LayoutGroup : public CanvasBehaviour, public LayoutProvider, public LayoutController {
public:
    static void Describe(Fields<LayoutGroup>& fields);

    const RectOffset& Padding() const { return padding; }
    void SetPadding(RectOffset value) { Change(padding, value); }
    float Spacing() const { return spacing; }
    void SetSpacing(float value) { Change(spacing, value); }
    void SetChildAlignment(Alignment value) { Change(childAlignment, value); }

    void SetChildControlWidth(bool value) { Change(childControlWidth, value); }
    void SetChildControlHeight(bool value) { Change(childControlHeight, value); }
    void SetChildForceExpandWidth(bool value) { Change(childForceExpandWidth, value); }
    void SetChildForceExpandHeight(bool value) { Change(childForceExpandHeight, value); }

    // The returned children are not needed here; the call is for the totals it stores. The size
    // getters below are only as fresh as the last measurement of their axis.
    void CalculateLayoutInputHorizontal() override { MeasureChildren(0); }
    void CalculateLayoutInputVertical() override { MeasureChildren(1); }
    float MinWidth() const override { return totals[0].min; }
    float PreferredWidth() const override { return totals[0].preferred; }
    float FlexibleWidth() const override { return totals[0].flexible; }
    float MinHeight() const override { return totals[1].min; }
    float PreferredHeight() const override { return totals[1].preferred; }
    float FlexibleHeight() const override { return totals[1].flexible; }

    // Measures again before placing, so it does not depend on an earlier
    // CalculateLayoutInputHorizontal.
    void SetLayoutHorizontal() override { Arrange(0); }
    void SetLayoutVertical() override { Arrange(1); }

protected:
    explicit LayoutGroup(int stackingAxis) : mainAxis(stackingAxis) {}

private:
    struct Child {
        RectTransform* rectangle;
        // For the axis being measured only.
        LayoutSizes sizes;
    };

    void OnEnable() override { MarkDirty(); }
    void OnDisable() override { MarkDirty(); }
    void MarkDirty();

    template <class T>
    void Change(T& field, T value) {
        // An inactive group just keeps the value, as OnEnable will mark the layout anyway.
        if (std::exchange(field, value) != value && IsActive()) MarkDirty();
    }

    bool ControlsSize(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
    float PaddingAlong(int axis) const { return axis == 0 ? padding.Horizontal() : padding.Vertical(); }
    /// 0 at the left or top, 1 at the other edge.
    float AlignmentAlong(int axis) const;
    /// Also sets the totals.
    std::vector<Child> MeasureChildren(int axis);
    void Arrange(int axis);
    // Reads the totals of this axis, so MeasureChildren must have run for it with the same
    // children.
    void Stack(int axis, const std::vector<Child>& children) const;
    void Align(int axis, const std::vector<Child>& children) const;
    /// Puts a child into the slot that begins `start` after the left or top padding.
    void Put(RectTransform& child, int axis, float start, float slot) const;

    RectOffset padding;
    float spacing = 0;
    Alignment childAlignment = Alignment::UpperLeft;
    // While off, the group moves its children along this axis but leaves their size alone.
    bool childControlWidth = false;
    bool childControlHeight = false;
    // Widens the slots even for children whose size is not controlled; these are then aligned
    // within the wider slot.
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    // The axis along which children follow one another: 0 for a row, 1 for a column. On the other
    // axis each child has the whole room to itself.
    int mainAxis;
    // Indexed by axis. Minimum and preferred size include padding, and spacing on the main axis.
    LayoutSizes totals[2];
};

// Adds up the widths of its children and takes the largest of their heights.
class HorizontalLayoutGroup final : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(0) {}
};

// Adds up the heights of its children and takes the largest of their widths.
class VerticalLayoutGroup final : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(1) {}
};

}  // namespace engine
