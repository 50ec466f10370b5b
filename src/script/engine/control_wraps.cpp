// Texts and the stock controls.

#include "engine/canvas/controls/input_field.h"
#include "engine/canvas/controls/scroll_view.h"
#include "engine/canvas/controls/slider.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/text.h"
#include "script/listener_event.h"
#include "script/wrap.h"

using namespace engine;

// The common base of InputField and Slider, which both get Select and interactable from here.
MIREL_WRAP(Selectable) {
    vm.Class<Selectable, CanvasBehaviour>("Selectable")
        .Function<&Selectable::Select>("Select")
        .Variable<&Selectable::Interactable, &Selectable::SetInteractable>("interactable");
}

// The two event getters return a new event object by value on each read, made from the field and
// its C++ event; scripts call AddListener on that object. They have no setters, so a script can
// add and remove listeners but cannot put another event in place. onValidateInput is different: it
// is bound as the member itself.
MIREL_WRAP(InputField) {
    vm.Class<InputField, Selectable>("InputField")
        .Function<&InputField::ActivateInputField>("ActivateInputField")
        .Function<&InputField::DeactivateInputField>("DeactivateInputField")
        .Variable<&InputField::GetText, &InputField::SetText>("text")
        .Variable<&InputField::CharacterLimit, &InputField::SetCharacterLimit>("characterLimit")
        .Variable<&InputField::IsFocused>("isFocused")
        .Variable<&InputField::onValidateInput>("onValidateInput")
        .Getter("onValueChanged", [](InputField& self) { return StringEvent(self, self.onValueChanged); })
        .Getter("onEndEdit", [](InputField& self) { return SubmitEvent(self, self.onEndEdit); });
}

// preferredWidth and preferredHeight have no setters; scripts read them and change the text or the
// font size instead.
MIREL_WRAP(Text) {
    vm.Class<Text, Graphic>("Text")
        .Variable<&Text::GetText, &Text::SetText>("text")
        .Variable<&Text::FontSize, &Text::SetFontSize>("fontSize")
        .Variable<&Text::SupportRichText, &Text::SetSupportRichText>("supportRichText")
        .Variable<&Text::PreferredWidth>("preferredWidth")
        .Variable<&Text::PreferredHeight>("preferredHeight");
}

// The event is a SliderEvent, which is registered as a FloatEvent without members of its own, so
// its listeners are of the type Engine.Events.EngineAction_float and receive one float.
MIREL_WRAP(Slider) {
    vm.Class<Slider, Selectable>("Slider")
        .Variable<&Slider::GetValue, &Slider::SetValue>("value")
        .Variable<&Slider::MinValue, &Slider::SetMinValue>("minValue")
        .Variable<&Slider::MaxValue, &Slider::SetMaxValue>("maxValue")
        .Variable<&Slider::WholeNumbers, &Slider::SetWholeNumbers>("wholeNumbers")
        .Getter("onValueChanged", [](Slider& self) { return SliderEvent(self, self.onValueChanged); });
}

MIREL_WRAP(ScrollView) {
    using View = ScrollView;
    // MovementType has no wrap of its own here, so its values get their names beside the one
    // property that uses them.
    vm.NameValues<MovementType>({{MovementType::Unrestricted, "Unrestricted"},
                                 {MovementType::Elastic, "Elastic"},
                                 {MovementType::Clamped, "Clamped"}});
    // content, horizontal, vertical and movementType are bound as plain members, whereas velocity
    // and the normalized positions go through accessors. onValueChanged passes a Vector2, for
    // which event_wraps.cpp registers no class, so the getter returns the ListenerEvent template
    // directly.
    vm.Class<View, CanvasBehaviour>("ScrollView")
        .Function<&View::StopMovement>("StopMovement")
        .Variable<&View::content>("content")
        .Variable<&View::horizontal>("horizontal")
        .Variable<&View::vertical>("vertical")
        .Variable<&View::movementType>("movementType")
        .Variable<&View::Velocity, &View::SetVelocity>("velocity")
        .Variable<&View::NormalizedPosition, &View::SetNormalizedPosition>("normalizedPosition")
        .Variable<&View::HorizontalNormalizedPosition, &View::SetHorizontalNormalizedPosition>(
            "horizontalNormalizedPosition")
        .Variable<&View::VerticalNormalizedPosition, &View::SetVerticalNormalizedPosition>("verticalNormalizedPosition")
        .Getter("onValueChanged", [](View& self) { return ListenerEvent<Vector2>(self, self.onValueChanged); });
}
