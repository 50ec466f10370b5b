/*
 * Edits one line of text, kept as UTF-8 and converted to UTF-16 where places are counted. Keys
 * reach it through OnUpdateSelected, while an open touch keyboard is polled in OnLateUpdate
 * instead. Typing, pasting, SetText, Cancel and a lowered limit all go through Replace, which
 * filters, stores the result, moves the caret and then raises onValueChanged. Moving the caret
 * redraws the label: UpdateLabel picks the part of the text that fits, and PlaceCaret puts the bar
 * into it. The caret must stay within the text, because UpdateLabel inserts the composition there.
 */
#include "engine/canvas/controls/input_field.h"

#include <algorithm>

#include "engine/canvas/text/text.h"
#include "engine/core/class_info.h"
#include "engine/core/time.h"
#include "engine/device/input.h"
#include "engine/device/phone.h"
#include "engine/io/utf.h"

namespace engine {
namespace {

constexpr float kCaretWidth = 2;
constexpr double kBlinkSeconds = 1;
constexpr std::string_view kCaretName = "Caret";

int LengthOf(std::u16string_view units) {
    return static_cast<int>(units.size());
}

/// The nearest place at or before `index` that is not inside a pair.
int WholePlace(std::u16string_view units, int index) {
    index = Clamp(index, 0, LengthOf(units));
    return index > 0 && index < LengthOf(units) && IsLowSurrogate(units[index]) ? index - 1 : index;
}

int PlaceBefore(std::u16string_view units, int index) {
    return WholePlace(units, index - 1);
}

int PlaceAfter(std::u16string_view units, int index) {
    if (index >= LengthOf(units)) return LengthOf(units);
    return index + (IsHighSurrogate(units[index]) ? 2 : 1);
}

bool Suits(InputField::ContentType type, std::u16string_view units, int index, char16_t added) {
    using enum InputField::ContentType;
    const bool digit = added >= u'0' && added <= u'9';
    if (type == Alphanumeric) return digit || (added >= u'a' && added <= u'z') || (added >= u'A' && added <= u'Z');
    if (type != IntegerNumber && type != DecimalNumber) return true;

    // Nothing may go before a minus: with "-5", a 3 is refused at place 0 but gives "-35" at place
    // 1.
    if (index == 0 && units.starts_with(u'-')) return false;
    if (added == u'.') return type == DecimalNumber && units.find(u'.') == std::u16string_view::npos;
    return digit || (added == u'-' && index == 0);
}

float WidthIn(const Text& label, std::u16string_view units) {
    return TextGenerator::PreferredWidth(ToUtf8(units), label.GenerationSettings({})) / label.PixelsPerUnit();
}

/// The place up to which the units fit into `room`, going from `from` by `step`.
int Reach(const Text& label, std::u16string_view units, int from, int (*step)(std::u16string_view, int), float room) {
    // Adds up the widths of single characters. With a room of 25 and characters 10 wide, two fit
    // and the third brings the room to -5. A step that stays on the spot marks the end of the
    // text.
    for (int next = step(units, from); next != from; next = step(units, from)) {
        room -= WidthIn(label, units.substr(std::min(from, next), std::abs(next - from)));
        if (room < 0) break;
        from = next;
    }
    return from;
}

}  // namespace

MIREL_REGISTER(InputField);

void InputField::Describe(Fields<InputField>& fields) {
    fields.Base<Selectable>()
        .Add("text", &InputField::text)
        .Add("textComponent", &InputField::textComponent)
        .Add("placeholder", &InputField::placeholder)
        .Add("characterLimit", &InputField::characterLimit)
        .Add("contentType", &InputField::contentType);
}

void InputField::SetText(const std::string& value) {
    if (value != text) Replace(0, static_cast<int>(Utf16Length(text)), ToUtf16(value));
}

void InputField::SetCharacterLimit(int limit) {
    characterLimit = std::max(limit, 0);
    if (keyboard) keyboard->SetCharacterLimit(characterLimit);
    const std::u16string units = ToUtf16(text);
    // A limit inside a pair drops the whole pair: for one plain character followed by a pair, a
    // limit of 2 leaves one unit.
    if (limit > 0 && LengthOf(units) > limit) Replace(WholePlace(units, limit), LengthOf(units), {});
}

void InputField::SetContentType(ContentType type) {
    contentType = type;
    UpdateLabel();
}

void InputField::SetCaretPosition(int position) {
    caret = WholePlace(ToUtf16(text), position);
    // Starts the blink again, so the caret shows right after a move.
    blinkStart = Time::Real();
    UpdateLabel();
}

void InputField::SetTextComponent(const Ref<Text>& label) {
    // The caret is a child of the old label. PlaceCaret makes a new one under the next label when
    // it needs it.
    if (caretGraphic) Destroy(&std::exchange(caretGraphic, nullptr)->Owner());
    textComponent = label;
    UpdateLabel();
}

void InputField::SetPlaceholder(const Ref<Graphic>& graphic) {
    placeholder = graphic;
    UpdateLabel();
}

void InputField::ActivateInputField() {
    if (focused || !IsInteractable()) return;
    // Set before Select, whose OnSelect may call this method again and then returns at the guard.
    // A handler may also end the editing during the selection, hence the second check.
    focused = true;
    if (!IsSelected()) Select();
    if (!focused) return;

    textBeforeEditing = text;
    if (Phone& phone = Phone::Current(); phone.HasTouchKeyboard()) {
        keyboard = phone.OpenTouchKeyboard({.text = text,
                                            .characterLimit = characterLimit,
                                            .autocorrection = contentType == ContentType::Standard,
                                            .secure = contentType == ContentType::Password});
    } else {
        Input::SetCompositionOn(true);
    }
    SetCaretPosition(kMaxLength);
}

void InputField::DeactivateInputField() {
    // Return, deselection and disabling may all come for the same editing. The first clears the
    // flag, so onEndEdit is raised once.
    if (!std::exchange(focused, false)) return;
    if (keyboard) {
        std::exchange(keyboard, nullptr)->SetActive(false);
    } else {
        Input::SetCompositionOn(false);
    }
    UpdateLabel();
    // A copy, so that a handler that changes the text does not change its own argument.
    onEndEdit(std::string(text));
}

void InputField::Cancel() {
    SetText(textBeforeEditing);
    DeactivateInputField();
}

void InputField::OnPointerClick(PointerEvent& event) {
    if (Accepts(event)) ActivateInputField();
}

void InputField::OnSelect(UIEvent& event) {
    Selectable::OnSelect(event);
    // A press may turn out to be a drag of the list round the field, so there the click decides.
    if (!dynamic_cast<PointerEvent*>(&event)) ActivateInputField();
}

void InputField::OnDeselect(UIEvent& event) {
    Selectable::OnDeselect(event);
    DeactivateInputField();
}

void InputField::OnUpdateSelected(UIEvent& event) {
    // A key such as Return can end the editing, and the loop then leaves the rest of the queue
    // alone.
    while (focused && !keyboard) {
        const std::optional<KeyEvent> key = Input::PopKeyEvent();
        if (!key) break;
        if (key->down) OnKey(*key);
        event.Use();
    }
}

void InputField::OnKey(const KeyEvent& event) {
    const std::u16string units = ToUtf16(text);
    switch (event.key) {
        case Key::None:
            return OnCharacter(event.character);
        case Key::Return:
        case Key::KeypadEnter:
            return DeactivateInputField();
        case Key::Escape:
            return Cancel();
        case Key::Backspace:
            return Replace(PlaceBefore(units, caret), caret, {});
        case Key::Delete:
            return Replace(caret, PlaceAfter(units, caret), {});
        case Key::Left:
            return SetCaretPosition(PlaceBefore(units, caret));
        case Key::Right:
            return SetCaretPosition(PlaceAfter(units, caret));
        case Key::Home:
            return SetCaretPosition(0);
        case Key::End:
            return SetCaretPosition(LengthOf(units));
        default:
            return OnShortcut(event);
    }
}

void InputField::OnShortcut(const KeyEvent& event) {
    // Control with Alt is AltGr on many keyboards and types characters, so it is no shortcut.
    if (!(event.modifiers.control || event.modifiers.command) || event.modifiers.alt || event.modifiers.shift) return;
    if (event.key == Key::V) Replace(caret, caret, ToUtf16(Clipboard::Text()));
    // A password can be pasted into, but not copied or cut. There is no selection, so both of
    // these take the whole text.
    if (contentType == ContentType::Password) return;
    if (event.key == Key::C || event.key == Key::X) Clipboard::SetText(text);
    if (event.key == Key::X) SetText({});
}

void InputField::OnCharacter(char16_t unit) {
    // Clears the kept half whatever comes next, so a half without its partner is dropped. U+1F600
    // arrives as D83D, which is kept, and goes in together with DE00.
    const char16_t high = std::exchange(pendingUnit, 0);
    if (IsHighSurrogate(unit)) {
        pendingUnit = unit;
    } else if (!IsLowSurrogate(unit)) {
        Replace(caret, caret, std::u16string{unit});
    } else if (high != 0) {
        Replace(caret, caret, std::u16string{high, unit});
    }
}

void InputField::FollowKeyboard() {
    const TouchKeyboard::Status status = keyboard->GetStatus();
    if (status == TouchKeyboard::Status::Canceled) return Cancel();
    // Taken over before the closing is acted on, so the last input counts. A handler of the change
    // may end the editing and drop the keyboard, which is why the status was read beforehand.
    SetText(keyboard->Text());
    if (status != TouchKeyboard::Status::Visible) DeactivateInputField();
}

void InputField::Replace(int from, int to, std::u16string_view added) {
    const int limit = characterLimit > 0 ? std::min(characterLimit, kMaxLength) : kMaxLength;
    std::u16string units = ToUtf16(text);
    units.erase(from, to - from);

    int place = from;
    for (int index = 0; index < LengthOf(added); index = PlaceAfter(added, index)) {
        std::u16string character(added.substr(index, PlaceAfter(added, index) - index));
        if (LengthOf(units) + LengthOf(character) > limit) break;
        // The filter sees what went in before: pasting 1.2.3 into an empty DecimalNumber field
        // gives 1.23. A refused half drops its whole pair.
        for (char16_t& unit : character) unit = Validate(units, place, unit);
        if (character.find(u'\0') != std::u16string::npos) continue;
        units.insert(place, character);
        place += LengthOf(character);
    }

    const std::string result = ToUtf8(units);
    const bool changed = std::exchange(text, result) != result;
    if (keyboard && keyboard->Text() != result) keyboard->SetText(result);
    SetCaretPosition(place);
    // Raised last, when text and caret are both set, so a handler may edit the field again.
    if (changed) onValueChanged(result);
}

char16_t InputField::Validate(const std::u16string& units, int index, char16_t added) const {
    // Control characters are refused before a custom validator sees them, so a pasted line break
    // cannot make a second line.
    if (added < u' ' || added == 127) return 0;
    if (onValidateInput) return onValidateInput(ToUtf8(units), index, added);
    return Suits(contentType, units, index, added) ? added : 0;
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    // A copy of a field comes with a copy of its caret.
    if (const Ref<Transform> copied = textComponent ? textComponent->GetTransform().Find(kCaretName) : nullptr) {
        caretGraphic = copied->GetComponent<Graphic>();
    }
    UpdateLabel();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::OnLateUpdate() {
    // Another field's onEndEdit may have activated this one while the selection could not change.
    if (focused && !IsSelected()) Select();
    if (keyboard) FollowKeyboard();
    // While editing, the label is redrawn in each frame for the blink and the composition.
    // Otherwise a new label size decides.
    if (focused || (textComponent && textComponent->Rectangle().Size() != labelSize)) UpdateLabel();
}

void InputField::UpdateLabel() {
    const std::u16string composed = focused && !keyboard ? ToUtf16(Input::CompositionText()) : std::u16string();
    std::u16string shown = ToUtf16(text).insert(caret, composed);
    if (contentType == ContentType::Password) shown.assign(shown.size(), u'*');
    if (placeholder) placeholder->SetEnabled(shown.empty());
    if (!textComponent) return;

    Text& label = *textComponent;
    // Markup that the player types must show and be measured as plain characters.
    label.SetSupportRichText(false);
    label.SetHorizontalOverflow(HorizontalOverflow::Overflow);
    labelSize = label.Rectangle().Size();

    // The window moves no further than it must to hold the caret, and leaves no room unused at the end.
    const int shownCaret = focused ? caret + LengthOf(composed) : 0;
    // With characters 10 wide in a label of 50 and the caret at the end of 8, the window is 3 to
    // 8. Moving the caret to 2 then gives 2 to 7. Deleting the last two characters instead pulls
    // the start back to 1.
    firstShown = std::min(firstShown, Reach(label, shown, LengthOf(shown), PlaceBefore, labelSize.x));
    const int earliest = Reach(label, shown, shownCaret, PlaceBefore, labelSize.x);
    firstShown = Clamp(WholePlace(shown, firstShown), earliest, shownCaret);
    // The widths are added in the other direction here, so rounding might stop short of the caret.
    // The maximum keeps it inside.
    const int end = std::max(shownCaret, Reach(label, shown, firstShown, PlaceAfter, labelSize.x));

    label.SetText(ToUtf8(shown.substr(firstShown, end - firstShown)));
    PlaceCaret(WidthIn(label, shown.substr(firstShown, shownCaret - firstShown)));
}

void InputField::PlaceCaret(float widthBefore) {
    if (!focused || keyboard) {
        if (caretGraphic) caretGraphic->SetEnabled(false);
        return;
    }
    const Text& label = *textComponent;
    if (!caretGraphic) {
        const Ref<SceneObject> object = SceneObject::Create(std::string(kCaretName));
        object->SetLayer(label.Owner().Layer());
        object->GetTransform().SetParent(&label.GetTransform(), Keep::Local);
        caretGraphic = object->AddComponent<Graphic>();
        caretGraphic->SetRaycastTarget(false);
    }

    const Vector2 alignment = PivotOf(label.GetAlignment());
    RectTransform& bar = caretGraphic->Rectangle();
    bar.SetAnchors(alignment, alignment);
    bar.SetPivot({0, alignment.y});
    bar.SetSizeDelta({kCaretWidth, label.PreferredHeight()});
    // The text begins left of the anchor by its width times the alignment: centred text 60 wide
    // with 20 before the caret puts the bar at 20 - 30 = -10. The label must have its new text by
    // now, since its preferred width is read here.
    bar.SetAnchoredPosition({widthBefore - label.PreferredWidth() * alignment.x, 0});
    caretGraphic->SetColor(label.GetColor());
    caretGraphic->SetEnabled(std::fmod(Time::Real() - blinkStart, kBlinkSeconds) < kBlinkSeconds / 2);
}

}  // namespace engine
