#pragma once

#include "engine/canvas/events/pointer_event.h"
#include "engine/canvas/rect_transform.h"

namespace engine {

enum class MovementType {
    Unrestricted = 0,
    /// The content can be pulled past its edges, and springs back.
    Elastic = 1,
    Clamped = 2,
};

/// What a panel sets on anything that scrolls.
struct ScrollSettings {
    Ref<RectTransform> content;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    /// The smoothing time of the spring, in seconds.
    float elasticity = 0.1f;
    bool inertia = true;
    /// The share of the velocity that is left after a second.
    float decelerationRate = 0.135f;
    /// Units to a step of the wheel.
    float scrollSensitivity = 1;
};

/// Where the kinds of view differ in their motion.
struct ScrollRules {
    /// An edge that is off by no more than this is left alone. At 0, one that is off by no more than the boxes' own
    /// rounding there, which grows with the edge's distance from the view's pivot.
    float edgeTolerance = 0.001f;
    /// The spring is three times slower in a frame in which the wheel turned.
    bool softSpringUnderWheel = true;
    /// The spring's speed, like that of coasting, counts as 0 below one unit a second.
    bool springComesToRest = true;
    bool stopsAtBeginDrag = false;
    /// Without it, a clamped content that lies past an edge is put back even while it stands still.
    bool movesOnlyWithVelocity = false;
    /// The late update first forces the canvases if there has been no layout pass since the view was enabled.
    bool awaitsFirstLayout = false;
};

/// Moves a content rectangle inside a view: drag, wheel, inertia, rubber band and spring. Its boxes are in the view's
/// space. Without a content it does nothing.
class ScrollMotion {
public:
    /// The view that holds the motion.
    class Host : public ScrollSettings {
    public:
        virtual RectTransform& ViewRect() = 0;
        /// Every drag, wheel step and free move comes through here; it ends in MoveContent.
        virtual void SetContentAnchoredPosition(Vector2 position) = 0;
        /// Lets a view that recycles cells follow the boxes. True if it changed the content.
        virtual bool UpdateCells(Bounds /*view*/, Bounds /*content*/) { return false; }

    protected:
        virtual ~Host() = default;
    };

    ScrollMotion(Host& host, ScrollRules rules) : host(host), rules(rules) {}

    const ScrollRules& Rules() const { return rules; }

    /// In units a second. One that is not finite counts as zero.
    Vector2 Velocity() const { return velocity; }
    void SetVelocity(Vector2 value) { velocity = IsFinite(value) ? value : Vector2::zero; }
    bool IsDragging() const { return dragging; }
    /// Ends the drag and all movement.
    void Reset();

    void BeginDrag(const PointerEvent& event);
    void Drag(const PointerEvent& event);
    void EndDrag() { dragging = false; }
    void Scroll(Vector2 wheelDelta);
    /// One frame of coasting or springing back; during a drag it measures the velocity.
    void Step(float seconds);

    /// Sets the anchored position along the axes that may move, and lets the cells follow.
    void MoveContent(Vector2 position);
    /// Moves the content so that neither a running drag nor the velocity notices.
    void ShiftContent(Vector2 shift);
    /// Sets one coordinate of the content's local position and stops that axis, unless it is within 0.01 already.
    /// Tells whether it moved.
    bool JumpTo(int axis, float localCoordinate);

    const Bounds& ViewBounds() const { return viewBounds; }
    const Bounds& ContentBounds() const { return contentBounds; }
    /// The box of any rectangle, now.
    Bounds BoundsOf(const RectTransform& rectangle) const;
    /// Takes the two boxes as they are.
    void MeasureBounds();
    /// The same, with a content that is smaller than the view grown to its size, away from its pivot.
    void UpdateBounds(bool updateCells = false);

    /// What brings the content back to the view's edges after it has moved by `delta`.
    Vector2 CalculateOffset(Vector2 delta) const;
    /// How far the view has come along the content: 0 at the left or bottom, 1 at the right or top.
    float BoxRatio(int axis) const;
    /// How far the content follows a pull past its edge.
    static float RubberDelta(float overStretching, float viewSize);

    /// Whether position or boxes differ from those at the last UpdatePrevData.
    bool HasChanged() const;
    void UpdatePrevData();

private:
    Vector2 ContentPosition() const { return host.content ? host.content->AnchoredPosition() : Vector2::zero; }
    Vector2 ClampedToEdges(Vector2 position) const;
    void MoveFreely(Vector2 offset, float seconds);
    /// A move of the content by `step` along the axis is lost in the rounding of its place.
    bool WouldNotMove(float step, int axis) const;

    Host& host;
    ScrollRules rules;

    Bounds viewBounds;
    Bounds contentBounds;
    Vector2 velocity;
    bool dragging = false;
    bool wheelTurned = false;
    Vector2 pointerStart;
    Vector2 contentStart;

    Vector2 previousPosition;
    Bounds previousViewBounds;
    Bounds previousContentBounds;
};

}  // namespace engine
