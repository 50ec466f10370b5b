/*
 * Looks up each listed key in ConfigMng once, on creation, and writes the text found into the
 * element paired with that key.
 */
#include "ui/effects/ui_text_coll_replace.h"

#include "config/config_mng.h"
#include "engine/canvas/text/text.h"
#include "engine/core/class_info.h"

MIREL_REGISTER(UITextCollReplace);

void UITextValue::Describe(engine::Fields<UITextValue>& fields) {
    fields.Add("replaceId", &UITextValue::replaceId).Add("dedLab", &UITextValue::dedLab);
}

void UITextCollReplace::Describe(engine::Fields<UITextCollReplace>& fields) {
    fields.Add("curUITextCollReplaceList", &UITextCollReplace::curUITextCollReplaceList);
}

void UITextCollReplace::OnCreate() {
    for (const UITextValue& value : curUITextCollReplaceList) {
        // An entry without an element is passed over before the lookup, and the entries after it
        // are still filled.
        if (!value.dedLab) continue;
        std::string text = ConfigMng::Instance().GetTextLanguageStr(value.replaceId);
        if (!text.empty()) value.dedLab->SetText(std::move(text));
    }
}
