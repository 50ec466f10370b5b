#pragma once

#include "engine/canvas/events/handlers.h"
#include "engine/canvas/events/raycast_filter.h"
#include "engine/core/behaviour.h"

/// Makes the graphics of its object transparent to pointer hits, so events go to what lies under them.
class ClickIgnore : public engine::Behaviour, public engine::RaycastFilter {
public:
    bool IsRaycastLocationValid(engine::Vector2, const engine::Ref<engine::Camera>&) override { return false; }
};

/// Hands a click on its object to the first object under the pointer that is neither the clicked one nor already
/// passing this click, so stacked ClickPass objects hand it down and never back to themselves.
class ClickPass : public engine::Behaviour, public engine::PointerClickHandler {
public:
    /// Ignores the clicks that end a drag.
    void OnPointerClick(engine::PointerEvent& event) override;
    bool IsPassingNow() const { return passing; }

private:
    bool passing = false;
};
