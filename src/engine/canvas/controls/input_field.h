#pragma once

#include <memory>
#include <string>

#include "engine/canvas/controls/selectable.h"
#include "engine/core/event.h"

namespace engine {

class Text;
class TouchKeyboard;
struct KeyEvent;

/// One line of text that the player edits: with the phone's keyboard where there is one, else with keys at a caret.
/// Its label shows as much as fits, without markup. Lengths and places count UTF-16 units; no edit splits a pair.
class InputField : public Selectable, public PointerClickHandler, public UpdateSelectedHandler {
public:
    enum class ContentType {
        Standard = 0,
        IntegerNumber = 1,
        DecimalNumber = 2,
        Alphanumeric = 3,
        /// Shown as asterisks, and kept from the clipboard.
        Password = 4,
    };

    /// Is given the text, the place and a character about to be added; gives the one to add, or 0 for none.
    using Validator = Callback<char16_t(const std::string& text, int index, char16_t added)>;

    static constexpr int kMaxLength = 16382;

    static void Describe(Fields<InputField>& fields);

    const std::string& GetText() const { return text; }
    /// Filtered and cut as if it were typed.
    void SetText(const std::string& value);

    /// 0 for none. Lowering it cuts the text.
    int CharacterLimit() const { return characterLimit; }
    void SetCharacterLimit(int limit);
    void SetContentType(ContentType type);
    void SetCaretPosition(int position);

    void SetTextComponent(const Ref<Text>& label);
    void SetPlaceholder(const Ref<Graphic>& graphic);

    bool IsFocused() const { return focused; }
    /// Selects the field and starts editing.
    void ActivateInputField();
    /// Ends the editing, if there is any, and raises onEndEdit.
    void DeactivateInputField();

    Event<const std::string&> onValueChanged;
    /// After Return, a press elsewhere or the closing of the keyboard. Escape and cancelling first bring back the text
    /// from before the editing.
    Event<const std::string&> onEndEdit;
    /// Takes the place of the content type's filter.
    Validator onValidateInput;

    void OnPointerClick(PointerEvent& event) override;
    void OnSelect(UIEvent& event) override;
    void OnDeselect(UIEvent& event) override;
    void OnUpdateSelected(UIEvent& event) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;

private:
    void OnKey(const KeyEvent& event);
    void OnShortcut(const KeyEvent& event);
    void OnCharacter(char16_t unit);
    void FollowKeyboard();
    void Cancel();

    /// Puts what passes the filter and the limit in the place of the units `from`..`to`, and the caret after it.
    void Replace(int from, int to, std::u16string_view added);
    char16_t Validate(const std::u16string& units, int index, char16_t added) const;

    void UpdateLabel();
    void PlaceCaret(float widthBefore);

    std::string text;
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    int characterLimit = 0;
    ContentType contentType = ContentType::Standard;

    bool focused = false;
    std::string textBeforeEditing;
    std::shared_ptr<TouchKeyboard> keyboard;
    /// The first half of a pair, whose second is still in the key queue.
    char16_t pendingUnit = 0;
    int caret = 0;
    /// The first unit that the label shows.
    int firstShown = 0;
    Vector2 labelSize;
    Ref<Graphic> caretGraphic;
    double blinkStart = 0;
};

}  // namespace engine
