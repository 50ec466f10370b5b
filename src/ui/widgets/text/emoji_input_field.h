#pragma once

#include <memory>
#include <string>

#include "engine/canvas/canvas_behaviour.h"
#include "engine/canvas/events/handlers.h"
#include "engine/core/callback.h"
#include "engine/device/key.h"
#include "engine/io/pattern.h"

namespace engine {
class RectMask;
class Text;
class TouchKeyboard;
}  // namespace engine
class EmojiHrefText;

/// A one-line chat field whose label is an EmojiHrefText: emoji tags show as pictures while the player types, and are
/// never cut in half. Every edit happens at the end of the text. On a phone its touch keyboard edits.
class EmojiInputField : public engine::CanvasBehaviour,
                        public engine::PointerDownHandler,
                        public engine::PointerClickHandler,
                        public engine::SelectHandler,
                        public engine::DeselectHandler,
                        public engine::UpdateSelectedHandler {
public:
    enum class EditState { Continue = 0, Finish = 1 };

    /// What typing and pasting can produce, in UTF-16 units.
    static constexpr int k_MaxTextLength = 16382;

    static void Describe(engine::Fields<EmojiInputField>& fields);

    const std::string& text() const { return m_Text; }
    void SetText(std::string value);
    int characterLimit() const { return m_CharacterLimit; }
    /// Does not cut the present text.
    void SetCharacterLimit(int value);
    bool isFocused() const { return m_AllowInput; }

    void ActivateInputField();
    void DeactivateInputField();
    void UpdateLabel();
    void SendOnValueChangedAndUpdateLabel();
    /// Keeps the end of a text wider than the mask in view.
    void AdjustTextPivot();

    /// The first `limit` UTF-16 units of `str`, moved in front of an emoji tag "<t=2 ...>" that the cut would split,
    /// and never between the halves of a pair.
    static std::string CheckEmojiTag(std::string_view str, int limit);
    /// The emoji tag that a player types, "<t=2 ...>", with its parameters in group 1.
    static const engine::Pattern16& EmojiTagRegex();

    EditState KeyPressed(const engine::KeyEvent& event);
    void Backspace();
    void Append(std::string_view input);
    void Append(char32_t input);
    void Insert(char32_t input);
    bool IsValidChar(char32_t c) const;

    void OnPointerDown(engine::PointerEvent& event) override;
    void OnPointerClick(engine::PointerEvent& event) override;
    void OnSelect(engine::UIEvent& event) override;
    void OnDeselect(engine::UIEvent& event) override;
    void OnUpdateSelected(engine::UIEvent& event) override;

    engine::Callback<void(const std::string&)> onValueChanged;
    engine::Callback<void(const std::string&)> onEndEdit;

    engine::Ref<EmojiHrefText> m_TextComponent;
    engine::Ref<engine::RectMask> m_mask;
    engine::Ref<engine::Text> m_Placeholder;

private:
    void OnStart() override;
    void OnLateUpdate() override;
    void ActivateInputFieldInternal();
    bool HasTouchKeyboard() const;

    int m_CharacterLimit = 0;
    std::string m_Text;
    bool m_AllowInput = false;
    bool m_ShouldActivateNextUpdate = false;
    bool m_anchorLeft = false;
    std::shared_ptr<engine::TouchKeyboard> m_Keyboard;
};
