/*
 * Keeps the pressed and selected flags in step with pointer and selection events, and shows the
 * outcome as a tint on the target graphic. Handlers change their flag first and then call
 * ShowState, which works the tint out anew from all flags. The selection itself belongs to the
 * event system; the flag here only mirrors it.
 */
#include "engine/canvas/controls/selectable.h"

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/events/event_system.h"
#include "engine/canvas/graphics/graphic.h"
#include "engine/core/class_info.h"

namespace engine {

MIREL_REGISTER(Selectable);

void Selectable::Tints::Describe(Fields<Tints>& fields) {
    fields.Add("normal", &Tints::normal)
        .Add("selected", &Tints::selected)
        .Add("pressed", &Tints::pressed)
        .Add("disabled", &Tints::disabled);
}

void Selectable::Describe(Fields<Selectable>& fields) {
    fields.Add("interactable", &Selectable::interactable)
        .Add("targetGraphic", &Selectable::targetGraphic)
        .Add("tints", &Selectable::tints);
}

void Selectable::SetInteractable(bool value) {
    interactable = value;
    // A selection already under way is not interrupted by another.
    if (!value && IsSelected() && !EventSystem::IsSelecting()) EventSystem::SetSelected(nullptr);
    ShowState();
}

bool Selectable::IsInteractable() const {
    return interactable && IsActive() && CanvasGroup::AllowsInteraction(GetTransform());
}

void Selectable::SetTargetGraphic(const Ref<Graphic>& value) {
    // ShowState reaches only the present graphic, so the old one would keep its last tint.
    if (targetGraphic) targetGraphic->GetRenderer().SetTint(Color::white);
    targetGraphic = value;
    ShowState();
}

void Selectable::Select() {
    if (!EventSystem::IsSelecting()) EventSystem::SetSelected(&Owner());
}

bool Selectable::IsSelected() const {
    return EventSystem::Selected() == &Owner();
}

void Selectable::OnPointerDown(PointerEvent& event) {
    if (!Accepts(event)) return;
    // Set before the selection changes, so that a ShowState from OnSelect sees it.
    pressed = true;
    EventSystem::SetSelected(&Owner(), event);
    ShowState();
}

void Selectable::OnPointerUp(PointerEvent& event) {
    // Unlike the press, this does not ask whether the control is interactable: one switched off
    // while held must still let go.
    if (event.button != PointerButton::Primary) return;
    pressed = false;
    ShowState();
}

void Selectable::OnSelect(UIEvent&) {
    selected = true;
    ShowState();
}

void Selectable::OnDeselect(UIEvent&) {
    selected = false;
    ShowState();
}

void Selectable::OnEnable() {
    // OnDisable cleared the flag, so it is read again from the event system.
    selected = IsSelected();
    ShowState();
}

void Selectable::OnDisable() {
    pressed = selected = false;
    ShowState();
}

void Selectable::ShowState() {
    if (!targetGraphic) return;
    // Later tests win: a control that is both selected and pressed shows the pressed tint, and its
    // own switch overrides both.
    Color tint = tints.normal;
    if (selected) tint = tints.selected;
    if (pressed) tint = tints.pressed;
    if (!interactable) tint = tints.disabled;
    targetGraphic->GetRenderer().SetTint(IsActive() ? tint : Color::white);
}

}  // namespace engine
