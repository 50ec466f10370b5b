// The chat and rich texts, the emoji input field and the typewriter effect.

#include "engine/render/camera.h"
#include "script/wrap.h"
#include "ui/widgets/text/emoji_href_text.h"
#include "ui/widgets/text/emoji_input_field.h"
#include "ui/widgets/text/rich_text.h"
#include "ui/widgets/text/typewriter_effect.h"

MIREL_WRAP(EmojiHrefText) {
    // The variables text and adjustEmojiSize are bound as a getter with a setter, so an assignment
    // from a script runs SetText or SetAdjustEmojiSize. Scripts can read emojiTags but not replace
    // it.
    vm.Class<EmojiHrefText, engine::Text>("EmojiHrefText")
        .Variable<&EmojiHrefText::onHrefClick>("onHrefClick")
        .Variable<&EmojiHrefText::GetText, &EmojiHrefText::SetText>("text")
        .Variable<&EmojiHrefText::AdjustEmojiSize, &EmojiHrefText::SetAdjustEmojiSize>("adjustEmojiSize")
        .ReadOnly<&EmojiHrefText::emojiTags>("emojiTags");
}

MIREL_WRAP(EmojiInputField) {
    // Assigning text or characterLimit runs the setter, while the two callbacks are bound without
    // one.
    vm.Class<EmojiInputField, engine::Behaviour>("EmojiInputField")
        .Variable<&EmojiInputField::onValueChanged>("onValueChanged")
        .Variable<&EmojiInputField::onEndEdit>("onEndEdit")
        .Variable<&EmojiInputField::text, &EmojiInputField::SetText>("text")
        .Variable<&EmojiInputField::characterLimit, &EmojiInputField::SetCharacterLimit>("characterLimit");
}

MIREL_WRAP(TypewriterEffect) {
    vm.Class<TypewriterEffect, engine::Behaviour>("TypewriterEffect").Function<&TypewriterEffect::Play>("Play");
}

MIREL_WRAP(RichText) {
    // The variable enabled goes through Enabled and SetEnabled of this class, so scripts that
    // switch the text on or off run its own code.
    vm.Class<RichText, engine::Text>("RichText")
        .Function<&RichText::Raycast>("Raycast")
        .Variable<&RichText::onHrefClick>("onHrefClick")
        .Variable<&RichText::GetText, &RichText::SetText>("text")
        .Variable<&RichText::Enabled, &RichText::SetEnabled>("enabled");
}
