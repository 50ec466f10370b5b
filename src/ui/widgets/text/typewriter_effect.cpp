/*
 * Reveals a string on a Text component one character at a time. Play stores the validated UTF-8
 * and the callback, Reset finds where the characters end and sizes the rectangle for the whole
 * string, and OnUpdate shows a longer prefix as intervals pass until Finish stops the run and
 * calls back.
 */
#include "ui/widgets/text/typewriter_effect.h"

#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/text.h"
#include "engine/core/class_info.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/io/utf.h"

void TypewriterEffect::Describe(engine::Fields<TypewriterEffect>& fields) {
    fields.Add("interval", &TypewriterEffect::interval);
}

MIREL_REGISTER(TypewriterEffect);

void TypewriterEffect::OnCreate() {
    txt = Owner().GetComponent<engine::Text>();
    rect = Owner().GetComponent<engine::RectTransform>();
}

void TypewriterEffect::Play(std::string value, engine::Action callback) {
    words = engine::ToValidUtf8(value);
    if (words.empty()) {
        run = false;
        if (callback) callback();
        return;
    }
    completeAction = std::move(callback);
    Reset();
}

void TypewriterEffect::Reset() {
    ends.clear();
    for (std::size_t i = 0; i < words.size(); ++i) {
        // Entries are byte offsets just past a character: "aé" is 61 C3 A9 and gives {1, 3}, so no
        // prefix cuts a character in two.
        if (i + 1 == words.size() || !engine::IsContinuationByte(words[i + 1])) ends.push_back(i + 1);
    }
    if (txt) txt->SetText({});
    if (rect) rect->SetSizeDelta({CalcWordsWidth(), rect->LocalRect().height});
    time = 0;
    curIndex = 0;
    run = true;
}

void TypewriterEffect::Finish() {
    run = false;
    if (completeAction) {
        // The copy keeps the running callable alive if it calls Play, which replaces
        // completeAction.
        auto callback = completeAction;
        callback();
    }
}

float TypewriterEffect::CalcWordsWidth() const {
    if (!txt) return 0;
    return engine::TextGenerator::PreferredWidth(words, txt->GenerationSettings({})) / txt->PixelsPerUnit();
}

void TypewriterEffect::OnUpdate() {
    if (!run) return;
    time += engine::Time::Delta();
    if (time >= interval) {
        // The remainder carries over to the next character; a long frame still reveals one.
        time -= interval;
        ++curIndex;
        if (txt) txt->SetText(words.substr(0, ends[static_cast<std::size_t>(curIndex) - 1]));
    }
    if (curIndex >= static_cast<int>(ends.size())) Finish();
}
