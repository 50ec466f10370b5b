/*
 * Holds sizes that compete with those of the other providers on the same object when Layout
 * measures it. The setters go through Change, which stores the value and marks the layout if it
 * differs. The getters return the stored numbers without any calculation, so they can be read at
 * any time.
 */
#pragma once

#include "engine/canvas/canvas_behaviour.h"
#include "engine/canvas/layout/layout_provider.h"

namespace engine {

/// Sizes given by hand, which outrank those of the object's graphic or group. All start as "none".
class LayoutElement final : public CanvasBehaviour, public LayoutProvider {
public:
    static void Describe(Fields<LayoutElement>& fields);

    float MinWidth() const override { return minWidth; }
    void SetMinWidth(float value) { Change(minWidth, value); }
    float PreferredWidth() const override { return preferredWidth; }
    void SetPreferredWidth(float value) { Change(preferredWidth, value); }
    float FlexibleWidth() const override { return flexibleWidth; }
    void SetFlexibleWidth(float value) { Change(flexibleWidth, value); }
    float MinHeight() const override { return minHeight; }
    float PreferredHeight() const override { return preferredHeight; }
    void SetPreferredHeight(float value) { Change(preferredHeight, value); }
    float FlexibleHeight() const override { return flexibleHeight; }
    int LayoutPriority() const override { return layoutPriority; }
    void SetLayoutPriority(int value) { Change(layoutPriority, value); }

    /// Whether the parent's group passes the object over.
    bool IgnoreLayout() const { return ignoreLayout; }

private:
    void OnEnable() override { MarkDirty(); }
    void OnDisable() override { MarkDirty(); }
    void MarkDirty();

    template <class T>
    void Change(T& field, T value) {
        // While the element is inactive the value is stored without a mark; OnEnable makes the
        // mark later.
        if (std::exchange(field, value) != value && IsActive()) MarkDirty();
    }

    // Negative means no wish, but 0 is one: a minWidth of 0 at priority 1 beats a 50 at priority
    // 0.
    float minWidth = -1;
    float preferredWidth = -1;
    float flexibleWidth = -1;
    float minHeight = -1;
    float preferredHeight = -1;
    float flexibleHeight = -1;
    // One above the default of LayoutProvider, so a smaller size given here still wins.
    int layoutPriority = 1;
    bool ignoreLayout = false;
};

}  // namespace engine
