/*
 * Edits one line of chat text, by key events or through a phone's touch keyboard. Pointer and
 * selection events only request activation; OnLateUpdate then opens the keyboard or turns
 * composition on. After that OnUpdateSelected feeds key events to KeyPressed, while on a phone
 * OnLateUpdate waits for the keyboard to close and takes over its text. Both ways end in
 * DeactivateInputField, which reports the final text. m_Text is the one source of truth: the
 * label, placeholder and keyboard are set from it, and Backspace reads the label's emoji records,
 * so the label has to follow each edit.
 */
#include "ui/widgets/text/emoji_input_field.h"

#include "engine/canvas/events/event_system.h"
#include "engine/canvas/events/pointer_event.h"
#include "engine/canvas/graphics/mask.h"
#include "engine/canvas/layout/content_size_fitter.h"
#include "engine/canvas/layout/layout_element.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/font.h"
#include "engine/core/class_info.h"
#include "engine/core/scene_object.h"
#include "engine/device/input.h"
#include "engine/device/phone.h"
#include "engine/io/pattern.h"
#include "engine/io/utf.h"
#include "ui/widgets/text/emoji_href_text.h"

namespace {

const engine::Vector2 s_pivotLeft{0, 0.5f};
const engine::Vector2 s_pivoRight{1, 0.5f};

// Limits count UTF-16 units, not bytes or characters: a letter is 1, a character past the basic
// plane 2.
int Length(std::string_view text) {
    return static_cast<int>(engine::Utf16Length(text));
}

}  // namespace

void EmojiInputField::Describe(engine::Fields<EmojiInputField>& fields) {
    fields.Add("m_TextComponent", &EmojiInputField::m_TextComponent)
        .Add("m_mask", &EmojiInputField::m_mask)
        .Add("m_Placeholder", &EmojiInputField::m_Placeholder)
        .Add("m_CharacterLimit", &EmojiInputField::m_CharacterLimit);
}

MIREL_REGISTER(EmojiInputField);

const engine::Pattern16& EmojiInputField::EmojiTagRegex() {
    static const engine::Pattern16 pattern(u"<t=2 ([^>]*)>", engine::PatternMode::SingleLine);
    return pattern;
}

std::string EmojiInputField::CheckEmojiTag(std::string_view str, int limit) {
    // Matching on UTF-16 text makes the match positions directly comparable with the limit.
    const std::u16string units = engine::ToUtf16(str);
    if (limit < 0) limit = 0;
    if (static_cast<std::size_t>(limit) >= units.size()) return std::string(str);
    for (const auto& match : EmojiTagRegex().FindAll(units)) {
        if (match.Start() >= static_cast<std::size_t>(limit)) break;
        // Moves the cut to the start of the split tag. For "ab<t=2 a=x>cd" the tag spans 2 to 11:
        // a limit of 5 becomes 2 and leaves "ab", while a limit of 11 keeps the tag whole.
        if (match.End() > static_cast<std::size_t>(limit)) limit = static_cast<int>(match.Start());
    }
    // Half of a pair would reach the scripts and the server.
    if (limit > 0 && engine::IsHighSurrogate(units[static_cast<std::size_t>(limit) - 1])) --limit;
    return engine::ToUtf8(std::u16string_view(units).substr(0, static_cast<std::size_t>(limit)));
}

// The comparison is with the uncut value. A limit of 0 or less means none, and k_MaxTextLength is
// not applied here. Text and keyboard are set before onValueChanged runs, so a handler that reads
// the field sees the new text.
void EmojiInputField::SetText(std::string value) {
    if (value == m_Text) return;
    if (m_CharacterLimit > 0 && Length(value) > m_CharacterLimit) value = CheckEmojiTag(value, m_CharacterLimit);
    m_Text = std::move(value);
    if (m_Keyboard) m_Keyboard->SetText(m_Text);
    SendOnValueChangedAndUpdateLabel();
    AdjustTextPivot();
}

void EmojiInputField::SetCharacterLimit(int value) {
    if (value == m_CharacterLimit) return;
    m_CharacterLimit = value;
    UpdateLabel();
    if (m_Keyboard) m_Keyboard->SetCharacterLimit(value);
}

void EmojiInputField::SendOnValueChangedAndUpdateLabel() {
    if (onValueChanged) onValueChanged(m_Text);
    // Comes after the handler, so the label shows m_Text as the handler left it.
    UpdateLabel();
}

void EmojiInputField::UpdateLabel() {
    if (m_TextComponent) m_TextComponent->SetText(m_Text);
    if (m_Placeholder) m_Placeholder->Owner().SetActive(m_Text.empty());
}

void EmojiInputField::AdjustTextPivot() {
    if (!m_TextComponent || !m_mask) return;
    const float w = m_mask->Rectangle().LocalRect().width;
    const float preferred = m_TextComponent->PreferredWidth();
    engine::RectTransform& label = m_TextComponent->Rectangle();
    // Acts only when the text changes sides, and a text exactly as wide as the mask counts as too
    // wide. Anchored on the right, the label grows to the left and its end stays visible.
    // m_anchorLeft starts false, so the first call with a short text moves the label to the left.
    if (w <= preferred && m_anchorLeft) {
        label.SetPivot(s_pivoRight);
        label.SetAnchors({1, 0}, {1, 1});
        m_anchorLeft = false;
        // Set last, because the position is relative to the anchors and pivot just chosen. Only x
        // is reset; y keeps its value.
        label.SetAnchoredPosition({0, label.AnchoredPosition().y});
    } else if (w > preferred && !m_anchorLeft) {
        label.SetPivot(s_pivotLeft);
        label.SetAnchors({0, 0}, {0, 1});
        m_anchorLeft = true;
        label.SetAnchoredPosition({0, label.AnchoredPosition().y});
    }
}

void EmojiInputField::OnStart() {
    if (!m_TextComponent) return;
    engine::SceneObject& label = m_TextComponent->Owner();
    // The label becomes as wide as its text, which lets AdjustTextPivot shift it inside the mask.
    // The minimum of 1 keeps an empty label from shrinking to no width.
    label.GetOrAddComponent<engine::ContentSizeFitter>()->SetHorizontalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);
    const engine::Ref<engine::LayoutElement> element = label.GetOrAddComponent<engine::LayoutElement>();
    if (element->MinWidth() <= 0) element->SetMinWidth(1);
}

bool EmojiInputField::HasTouchKeyboard() const {
    return engine::Phone::Current().HasTouchKeyboard();
}

void EmojiInputField::ActivateInputField() {
    if (!IsActiveAndEnabled()) return;
    // The field is still in use but its keyboard was hidden, so the same keyboard is shown again
    // with the current text.
    if (m_AllowInput && m_Keyboard && !m_Keyboard->IsActive()) {
        m_Keyboard->SetActive(true);
        m_Keyboard->SetText(m_Text);
    }
    // Pointer down, click and selection may all ask within one frame; the flag merges them into a
    // single opening in OnLateUpdate.
    m_ShouldActivateNextUpdate = true;
}

void EmojiInputField::ActivateInputFieldInternal() {
    const engine::Ref<engine::SceneObject> self(&Owner());
    // The IsSelecting check avoids changing the selection from within a running change. Should
    // selecting call OnSelect, the request flag is merely set again, and the next OnLateUpdate
    // clears it because m_AllowInput is true by then.
    if (engine::EventSystem::Selected() != self && !engine::EventSystem::IsSelecting()) {
        engine::EventSystem::SetSelected(self);
    }
    if (HasTouchKeyboard()) {
        m_Keyboard = engine::Phone::Current().OpenTouchKeyboard(
            {.text = m_Text, .placeholder = {}, .characterLimit = m_CharacterLimit, .autocorrection = true});
    } else {
        engine::Input::SetCompositionOn(true);
    }
    m_AllowInput = true;
    UpdateLabel();
}

void EmojiInputField::DeactivateInputField() {
    if (!m_AllowInput) return;
    // Cleared before the handler runs, so a nested call returns at once and onEndEdit is called
    // once per activation.
    m_AllowInput = false;
    if (m_Placeholder) m_Placeholder->Owner().SetActive(m_Text.empty());
    if (onEndEdit) onEndEdit(m_Text);
    if (m_Keyboard) {
        // The member is emptied before the keyboard is closed, so nothing reached from the close
        // finds the old keyboard.
        std::exchange(m_Keyboard, nullptr)->SetActive(false);
    } else {
        engine::Input::SetCompositionOn(false);
    }
}

void EmojiInputField::OnLateUpdate() {
    if (m_ShouldActivateNextUpdate) {
        m_ShouldActivateNextUpdate = false;
        if (!m_AllowInput) {
            ActivateInputFieldInternal();
            // The state of a keyboard just opened is not read until the next frame.
            return;
        }
    }
    if (!HasTouchKeyboard() || !m_AllowInput) return;
    if (m_Keyboard && m_Keyboard->IsActive()) return;
    // Done, cancelled or lost: the keyboard's text is the field's, however it closed.
    if (m_Keyboard) SetText(m_Keyboard->Text());
    // Follows SetText, so onValueChanged comes before onEndEdit and the latter gets the keyboard's
    // final text.
    DeactivateInputField();
}

void EmojiInputField::OnPointerDown(engine::PointerEvent& event) {
    const engine::Ref<engine::SceneObject> self(&Owner());
    if (engine::EventSystem::Selected() != self && !engine::EventSystem::IsSelecting()) {
        engine::EventSystem::SetSelected(self, event);
    }
    // Without a touch keyboard m_Keyboard stays null, so this branch is taken on each press and
    // the event is left unused. Only a press while the keyboard is open uses it up.
    if (!m_Keyboard || !m_Keyboard->IsActive()) {
        ActivateInputField();
        return;
    }
    UpdateLabel();
    event.Use();
}

void EmojiInputField::OnPointerClick(engine::PointerEvent& event) {
    if (event.button == engine::PointerButton::Primary) ActivateInputField();
}

void EmojiInputField::OnSelect(engine::UIEvent&) {
    ActivateInputField();
}

void EmojiInputField::OnDeselect(engine::UIEvent&) {
    DeactivateInputField();
}

void EmojiInputField::OnUpdateSelected(engine::UIEvent& event) {
    // The frame's event is the field's while it is selected, whether or not it reads keys now.
    if (!m_AllowInput || m_Keyboard) return event.Use();
    bool handled = false;
    // Takes the queued events of the frame in order and ignores releases. A finishing key stops
    // the loop and leaves later events in the queue. Insert does not touch the label, so label and
    // pivot are updated once after the loop.
    while (const std::optional<engine::KeyEvent> key = engine::Input::PopKeyEvent()) {
        if (!key->down) continue;
        handled = true;
        if (KeyPressed(*key) == EditState::Finish) {
            DeactivateInputField();
            UpdateLabel();
            AdjustTextPivot();
            event.Use();
            return;
        }
    }
    if (handled) {
        UpdateLabel();
        AdjustTextPivot();
    }
    event.Use();
}

EmojiInputField::EditState EmojiInputField::KeyPressed(const engine::KeyEvent& event) {
    using engine::Key;
    const engine::KeyModifiers& m = event.modifiers;
    // Control or command alone; with alt or shift the key is treated as typed text.
    const bool shortcut = (m.control || m.command) && !m.alt && !m.shift;
    switch (event.key) {
        case Key::Backspace:
            Backspace();
            return EditState::Continue;
        // There is no caret to move, as edits happen at the end, so these keys are swallowed
        // before they can insert a character.
        case Key::Delete:
        case Key::Up:
        case Key::Down:
        case Key::Left:
        case Key::Right:
        case Key::Home:
        case Key::End:
            return EditState::Continue;
        case Key::Return:
        case Key::Escape:
        case Key::KeypadEnter:
            return EditState::Finish;
        default:
            break;
    }
    if (shortcut) {
        switch (event.key) {
            case Key::A:
                return EditState::Continue;
            case Key::C:
                // There is no selection either: copy takes the whole text, and cut takes and
                // clears it.
                engine::Clipboard::SetText(m_Text);
                return EditState::Continue;
            case Key::X:
                engine::Clipboard::SetText(m_Text);
                m_Text.clear();
                SendOnValueChangedAndUpdateLabel();
                return EditState::Continue;
            case Key::V:
                Append(std::string_view(engine::Clipboard::Text()));
                return EditState::Continue;
            default:
                break;
        }
    }
    char32_t c = event.character;
    if (c == 9 || c == 10 || c == 13) return EditState::Continue;
    if (c == 3) c = 10;
    if (IsValidChar(c)) Append(c);
    return EditState::Continue;
}

// Without a label or font only 9 and 10 pass. Otherwise the font must have the character, so
// nothing is typed that it cannot show.
bool EmojiInputField::IsValidChar(char32_t c) const {
    if (c == 127) return false;
    if (c == 9 || c == 10) return true;
    if (engine::IsLowSurrogate(c)) return false;
    return m_TextComponent && m_TextComponent->GetFont() && m_TextComponent->GetFont()->HasCharacter(c);
}

namespace {

/// A character past the basic plane takes a pair of units, which goes in whole or not at all.
int Units(char32_t input) {
    return input > 0xffff ? 2 : 1;
}

}  // namespace

void EmojiInputField::Append(char32_t input) {
    // Character 0 means there is nothing to insert. At 16381 units one more letter fits, but a
    // pair would make 16383 and is refused.
    if (Length(m_Text) + Units(input) > k_MaxTextLength || input == 0 || HasTouchKeyboard()) return;
    Insert(input);
}

void EmojiInputField::Insert(char32_t input) {
    // At the limit a typed character is refused rather than cut: with limit 10 and 9 units
    // present, a pair does not go in.
    if (m_CharacterLimit > 0 && Length(m_Text) + Units(input) > m_CharacterLimit) return;
    m_Text += engine::ToUtf8(input);
    if (onValueChanged) onValueChanged(m_Text);
}

void EmojiInputField::Append(std::string_view input) {
    if (HasTouchKeyboard() || input.empty()) return;
    const std::string valid = engine::ToValidUtf8(input);
    // A paste past k_MaxTextLength is refused as a whole, while one past the character limit is
    // cut by SetText, which keeps emoji tags intact.
    if (Length(m_Text) + Length(valid) > k_MaxTextLength) return;
    SetText(m_Text + valid);
}

void EmojiInputField::Backspace() {
    if (m_Text.empty()) return;
    std::u16string units = engine::ToUtf16(m_Text);
    const std::vector<EmojiTagData>* tags = m_TextComponent ? &m_TextComponent->emojiTags() : nullptr;
    // True when the text ends with a converted emoji. "Hi<t=2 a=smile>" has 15 units and its tag
    // ends at 14, so everything from 2 on goes and "Hi" remains. A tag with an unknown name has no
    // record and loses one character at a time.
    if (tags && !tags->empty() && tags->back().endTextIndex + 1 == static_cast<int>(units.size()) &&
        tags->back().startTextIndex >= 0) {
        units.erase(static_cast<std::size_t>(tags->back().startTextIndex));
    } else {
        // A pair goes as a whole.
        std::size_t cut = units.size() - 1;
        if (cut > 0 && engine::IsLowSurrogate(units[cut]) && engine::IsHighSurrogate(units[cut - 1])) --cut;
        units.erase(cut);
    }
    m_Text = engine::ToUtf8(units);
    SendOnValueChangedAndUpdateLabel();
    AdjustTextPivot();
}
