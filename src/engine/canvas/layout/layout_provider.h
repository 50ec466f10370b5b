#pragma once

namespace engine {

/// A component that says how large its rectangle wants to be. A negative size means that it has no wish.
/// Read it through Layout, and call Layout::MarkForRebuild when an answer changes.
class LayoutProvider {
public:
    /// Called right before the widths are read, and the heights. The width has settled by the time of the second.
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}

    virtual float MinWidth() const { return -1; }
    virtual float PreferredWidth() const { return -1; }
    /// Its share of the room that is left once all have their preferred size.
    virtual float FlexibleWidth() const { return -1; }
    virtual float MinHeight() const { return -1; }
    virtual float PreferredHeight() const { return -1; }
    virtual float FlexibleHeight() const { return -1; }

    /// Among the providers of one object the highest priority wins, then the largest size.
    virtual int LayoutPriority() const { return 0; }

protected:
    virtual ~LayoutProvider() = default;
};

/// A component that sets rectangles when its own is laid out: all widths first, then all heights.
class LayoutController {
public:
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;

    /// False for one that only sizes its own rectangle; those run first. If true, a mark on a child reaches it.
    virtual bool ControlsChildren() const { return true; }

protected:
    virtual ~LayoutController() = default;
};

}  // namespace engine
