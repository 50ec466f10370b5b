#pragma once

#include <optional>

#include "engine/canvas/events/dispatch.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/behaviour.h"
#include "engine/core/callback.h"
#include "engine/tween/tween.h"

/// What the tutorial mask and the tips mask have in common: a target, to which presses, releases and clicks that
/// begin on it are handed, and an arrow that swings back and forth beside it. Each mask has its own table of arrow
/// places and its own ring.
class GuidePointer : public engine::Behaviour, public engine::PointerDownHandler, public engine::PointerUpHandler {
public:
    /// The arrow's place for one direction. Offset and travel are in units of the mask's reach and travel distance;
    /// an angle that is absent stays as it is.
    struct ArrowPose {
        engine::Vector2 offset;
        std::optional<float> angleY;
        std::optional<float> angleZ;
        engine::Vector2 travel;
    };

    /// Notes whether the press began on the target, and if so hands it on.
    void OnPointerDown(engine::PointerEvent& event) override;
    /// Hands the release to the object that took the press, then the click if it was one on the target, and then
    /// tells clickCallBack whether it was a click on the target.
    void OnPointerUp(engine::PointerEvent& event) override;

    /// Runs the handlers of that kind on the target's own object, not its parents, with the same event.
    template <class Handler>
    void PassEvent1(engine::PointerEvent& data, void (Handler::*handler)(engine::PointerEvent&)) {
        if (target) engine::Dispatch::Send(engine::Ref<engine::SceneObject>(&target->Owner()), handler, data);
    }

    engine::Ref<engine::RectTransform> arrowObj;
    engine::Ref<engine::RectTransform> ringObj;
    float ringMinRadius = 0;
    /// The current press began on the target.
    bool pressedOnTarget = false;
    /// Told of every release: true for a click on the target.
    engine::Callback<void(bool)> clickCallBack;
    /// The arrow's running tween.
    engine::TweenHandle tweener;

protected:
    /// A hidden guide gets no release: the object that took the press is released here, or else it stays pressed.
    void OnDisable() override;

    /// Whether the screen point lies in the target as the event's press camera sees it.
    bool IsOnTarget(const engine::PointerEvent& event, engine::Vector2 screenPoint) const;
    /// Whether a release on the target after a press on it is handed on as a click.
    virtual bool PassesClicks() const { return true; }
    /// A release, with a target, that was no click on it; after the release has been handed on.
    virtual void OnMissed() {}

    /// Shows the arrow at `origin` plus the offset times `reach`, turns it, and starts a tween that moves it by the
    /// travel times `distance` and back, `seconds` each way, without end.
    void SwingArrow(const ArrowPose& pose, engine::Vector2 origin, float reach, float distance, float seconds);
    /// Kills the running tween without completing it.
    void StopArrow();
    static void Show(const engine::Ref<engine::RectTransform>& part, bool visible);
    /// The mean of the target's own width and height.
    float TargetExtent() const;

    engine::Ref<engine::RectTransform> target;

private:
    /// Hands the press's release to the object that took it, once.
    void ReleasePressed(engine::PointerEvent& event);

    /// The object that took the current press; it keeps its release when the guide moves on to another target.
    engine::Ref<engine::SceneObject> pressedObject;
    /// The press, whose release a disable hands on.
    engine::PointerEvent pressEvent;
    /// A disable while the press is handed on waits until the target has taken it.
    bool passingPress = false;
};
