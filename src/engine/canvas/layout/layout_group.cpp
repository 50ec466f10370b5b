/*
 * Measures the children of a group and places them in slots, one axis at a time. The
 * CalculateLayoutInput methods only measure, leaving totals for whoever asks what size the group
 * wants. The SetLayout methods measure again through Arrange, then place the children with Stack
 * along the main axis or Align across it, and both end in Put. Stack relies on the totals that
 * MeasureChildren has just stored.
 */
#include "engine/canvas/layout/layout_group.h"

#include "engine/canvas/layout/layout_element.h"
#include "engine/canvas/roles.h"
#include "engine/core/class_info.h"

namespace engine {
namespace {

bool TakesPart(const RectTransform& child) {
    // Only an active element is looked up, so a disabled one cannot take its object out of the
    // layout.
    const auto* element = FirstActive<LayoutElement>(child.Owner());
    return child.Owner().ActiveInHierarchy() && !(element && element->IgnoreLayout());
}

}  // namespace

MIREL_REGISTER(LayoutGroup);
MIREL_REGISTER(HorizontalLayoutGroup);
MIREL_REGISTER(VerticalLayoutGroup);

void LayoutGroup::Describe(Fields<LayoutGroup>& fields) {
    fields.Add("padding", &LayoutGroup::padding)
        .Add("spacing", &LayoutGroup::spacing)
        .Add("childAlignment", &LayoutGroup::childAlignment)
        .Add("childControlWidth", &LayoutGroup::childControlWidth)
        .Add("childControlHeight", &LayoutGroup::childControlHeight)
        .Add("childForceExpandWidth", &LayoutGroup::childForceExpandWidth)
        .Add("childForceExpandHeight", &LayoutGroup::childForceExpandHeight);
}

void LayoutGroup::MarkDirty() {
    Layout::MarkForRebuild(Rectangle());
}

float LayoutGroup::AlignmentAlong(int axis) const {
    const Vector2 place = PivotOf(childAlignment);
    // Pivots count upwards but the layout counts from the top, so y is turned round: an upper
    // alignment gives 0, a lower one 1.
    return axis == 0 ? place.x : 1 - place.y;
}

std::vector<LayoutGroup::Child> LayoutGroup::MeasureChildren(int axis) {
    std::vector<Child> children;
    const std::vector<Transform*> all = GetTransform().Children();
    for (Transform* transform : all) {
        RectTransform* child = RectTransform::Of(transform);
        if (!child || !TakesPart(*child)) continue;
        const float own = child->SizeDelta()[axis];
        // A child that keeps its own size reports it as both minimum and preferred, so its slot
        // never shrinks below it.
        LayoutSizes sizes = ControlsSize(axis) ? Layout::Measure(*child, axis) : LayoutSizes{own, own, 0};
        // Forced expansion gives the child at least one share of the surplus, and keeps a larger
        // wish.
        if (axis == 0 ? childForceExpandWidth : childForceExpandHeight) sizes.flexible = std::max(sizes.flexible, 1.f);
        children.push_back({child, sizes});
    }

    const bool stacked = axis == mainAxis;
    // Preferred widths of 50 and 70 with spacing 10 and padding 5 on each side make 140 in a row,
    // but 80 in a column.
    const auto combine = [stacked](float total, float size) { return stacked ? total + size : std::max(total, size); };
    LayoutSizes total;
    for (const Child& child : children) {
        total = {combine(total.min, child.sizes.min), combine(total.preferred, child.sizes.preferred),
                 combine(total.flexible, child.sizes.flexible)};
    }
    // Without the check for no children, the unsigned size() - 1 would wrap round to a huge
    // number.
    const float gaps = stacked && !children.empty() ? spacing * static_cast<float>(children.size() - 1) : 0;
    const float fixed = PaddingAlong(axis) + gaps;
    // The flexible total is a number of shares, not a length, so padding and gaps stay out of it.
    totals[axis] = {total.min + fixed, total.preferred + fixed, total.flexible};
    return children;
}

void LayoutGroup::Arrange(int axis) {
    const std::vector<Child> children = MeasureChildren(axis);
    if (axis == mainAxis) {
        Stack(axis, children);
    } else {
        Align(axis, children);
    }
}

void LayoutGroup::Stack(int axis, const std::vector<Child>& children) const {
    const LayoutSizes total = totals[axis];
    const float room = Rectangle().Size()[axis];
    // Room and totals both include padding and gaps. With a minimum of 100, a preferred size of
    // 200 and room for 150 this is 0.5, so a child wanting 40 to 100 gets 70.
    const float grown = InverseLerp(total.min, total.preferred, room);
    const float surplus = std::max(room - total.preferred, 0.f);
    const float surplusPerShare = total.flexible > 0 ? surplus / total.flexible : 0;

    // Flexible children use up the surplus; alignment matters only if there are none.
    float start = total.flexible > 0 ? 0 : surplus * AlignmentAlong(axis);
    for (const Child& child : children) {
        // A surplus of 60 with flexible sizes 1 and 2 adds 20 to the first slot and 40 to the
        // second.
        const float slot = Lerp(child.sizes.min, child.sizes.preferred, grown) + child.sizes.flexible * surplusPerShare;
        Put(*child.rectangle, axis, start, slot);
        start += slot + spacing;
    }
}

void LayoutGroup::Align(int axis, const std::vector<Child>& children) const {
    const float room = Rectangle().Size()[axis] - PaddingAlong(axis);
    for (const Child& child : children) {
        // In a room of 80, a child that prefers 50 gets 50, or all 80 if it is flexible. A minimum
        // of 100 sticks out, when centred by 10 on both sides.
        const float slot = Clamp(room, child.sizes.min, child.sizes.flexible > 0 ? kInfinity : child.sizes.preferred);
        Put(*child.rectangle, axis, (room - slot) * AlignmentAlong(axis), slot);
    }
}

void LayoutGroup::Put(RectTransform& child, int axis, float start, float slot) const {
    // The size-changed hook of an earlier child may have taken this one away.
    if (child.IsDestroyed() || child.Parent() != &GetTransform()) return;

    // Both anchors meet in the top-left corner, so the size delta is the size itself and positions
    // count from that corner.
    child.SetAnchors(Vector2::up, Vector2::up);
    if (ControlsSize(axis)) child.SetSizeOnAxis(axis, slot);

    const float size = child.SizeDelta()[axis];
    const auto leadingPadding = static_cast<float>(axis == 0 ? padding.left : padding.top);
    // A child that is smaller than its slot is aligned inside it: size 60 in a slot of 100 moves
    // by 20 when centred.
    const float inset = leadingPadding + start + (slot - size) * AlignmentAlong(axis);
    Vector2 position = child.AnchoredPosition();
    // The y axis points up, so going down is negative: inset 10, height 40 and pivot 0.5 give -30.
    position[axis] = axis == 0 ? inset + size * child.Pivot().x : -inset - size * (1 - child.Pivot().y);
    child.SetAnchoredPosition(position);
}

}  // namespace engine
