#pragma once

#include "engine/canvas/canvas_behaviour.h"
#include "engine/canvas/events/handlers.h"
#include "engine/math/color.h"

namespace engine {

class Graphic;

/// The base of the controls that can be pressed and selected. It shows its state by tinting a graphic.
class Selectable : public CanvasBehaviour,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public SelectHandler,
                   public DeselectHandler {
public:
    struct Tints {
        static void Describe(Fields<Tints>& fields);

        Color normal = Color::white;
        Color selected{0.96f, 0.96f, 0.96f};
        Color pressed{0.78f, 0.78f, 0.78f};
        Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    };

    static void Describe(Fields<Selectable>& fields);

    /// Its own switch. Switching it off gives the selection up.
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    /// Whether it is active, and neither its own switch nor a group forbids it.
    bool IsInteractable() const;

    void SetTargetGraphic(const Ref<Graphic>& value);
    const Tints& GetTints() const { return tints; }

    /// Makes its object the selected one.
    void Select();

    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;
    void OnSelect(UIEvent& event) override;
    void OnDeselect(UIEvent& event) override;

protected:
    /// Whether the event is the primary button's, and the control may answer it.
    bool Accepts(const PointerEvent& event) const { return event.button == PointerButton::Primary && IsInteractable(); }
    bool IsSelected() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowState();

    bool interactable = true;
    Ref<Graphic> targetGraphic;
    Tints tints;

    bool pressed = false;
    bool selected = false;
};

}  // namespace engine
