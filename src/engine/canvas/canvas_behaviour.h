#pragma once

#include "engine/canvas/rect_transform.h"
#include "engine/core/behaviour.h"

namespace engine {

class Canvas;

/// The steps of a canvas update, in order.
enum class RebuildPhase { PreLayout, Layout, PostLayout, PreRender };

/// The base of the components that live on a rectangle. It gives its object a RectTransform if that has none.
/// An override of any hook in a class derived from a stock one calls its base's.
class CanvasBehaviour : public Behaviour {
public:
    RectTransform& Rectangle() const;
    /// The nearest canvas on this object or above it.
    Ref<Canvas> GetCanvas() const;

    virtual bool IsActive() const { return IsActiveAndEnabled(); }

    /// Called by a canvas update for a behaviour that asked: in the three layout phases, or in PreRender.
    virtual void Rebuild(RebuildPhase) {}
    virtual void LayoutComplete() {}
    virtual void GraphicUpdateComplete() {}

protected:
    // Each asks once, for the next canvas update or the one that is running. It lapses if the behaviour is not active
    // and enabled by then.
    void RequestLayoutRebuild();
    void RequestGraphicRebuild();

    /// The rectangle's size or pivot has changed, also through a parent. Comes only while active and enabled.
    virtual void OnRectSizeChanged() {}
    /// A canvas above has come or gone, or the root's scale has changed. Also comes on inactive objects.
    virtual void OnCanvasChanged() {}

    void OnAttached() override;

private:
    friend class Canvas;
    friend class RebuildQueue;
    friend class RectTransform;

    bool layoutRequested = false;
    bool graphicRequested = false;
};

}  // namespace engine
