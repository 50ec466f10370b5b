/*
 * Forwards pointer events to callback lists that other code fills through On. Each override picks
 * the list of its Kind and passes on the very event it received, so callbacks can change what the
 * sender and later handlers see. Being a DragHandler, an enabled trigger becomes the drag target
 * of a press on it even with no callback listed.
 */
#pragma once

#include <array>

#include "engine/canvas/events/handlers.h"
#include "engine/core/behaviour.h"
#include "engine/core/event.h"

namespace engine {

/// Handles every kind of pointer event, so that none passes on to its ancestors, and runs the callbacks listed for it.
class EventTrigger : public Behaviour,
                     public PointerEnterHandler,
                     public PointerExitHandler,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler,
                     public PotentialDragHandler,
                     public BeginDragHandler,
                     public DragHandler,
                     public EndDragHandler,
                     public DropHandler,
                     public ScrollHandler {
public:
    // The values index `callbacks`, from Enter at 0 to Scroll at 10. Scroll has to stay last,
    // since the count of 11 is derived from it; for a kind placed after it, `at` would throw.
    enum class Kind { Enter, Exit, Down, Up, Click, PotentialDrag, BeginDrag, Drag, EndDrag, Drop, Scroll };
    static constexpr std::size_t kKindCount = static_cast<std::size_t>(Kind::Scroll) + 1;

    /// The callbacks for one kind of event.
    Event<PointerEvent&>& On(Kind kind) { return callbacks.at(static_cast<std::size_t>(kind)); }

    void OnPointerEnter(PointerEvent& event) override { On(Kind::Enter)(event); }
    void OnPointerExit(PointerEvent& event) override { On(Kind::Exit)(event); }
    void OnPointerDown(PointerEvent& event) override { On(Kind::Down)(event); }
    void OnPointerUp(PointerEvent& event) override { On(Kind::Up)(event); }
    void OnPointerClick(PointerEvent& event) override { On(Kind::Click)(event); }
    // Comes with the press, before it is known whether a drag will follow.
    void OnInitializePotentialDrag(PointerEvent& event) override { On(Kind::PotentialDrag)(event); }
    void OnBeginDrag(PointerEvent& event) override { On(Kind::BeginDrag)(event); }
    void OnDrag(PointerEvent& event) override { On(Kind::Drag)(event); }
    void OnEndDrag(PointerEvent& event) override { On(Kind::EndDrag)(event); }
    void OnDrop(PointerEvent& event) override { On(Kind::Drop)(event); }
    void OnScroll(PointerEvent& event) override { On(Kind::Scroll)(event); }

private:
    std::array<Event<PointerEvent&>, kKindCount> callbacks;
};

}  // namespace engine
